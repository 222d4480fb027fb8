/*
 * Area-window events go to the subclass hooks: mouse-up to the Options popup, F1 to the screen
 * help topic, and resize to ArrangeControls.
 */
#include "frame/AreaWindow.h"

#include "frame/SharedMenus.h"

void AreaWindow::Form_MouseUp(int button, int, int, int) { AreaMenus().PopupOptionsMenu(button); }

void AreaWindow::Form_KeyDown(int& keyCode, int) {
    // Only F1 is handled, and it only sets the help context id to the topic of what the window
    // shows now; other keys pass through untouched.
    if (keyCode == platform::Key::F1) setHelpContextId(ScreenHelpTopic());
}

void AreaWindow::Form_Resize() {
    if (vsElasticLight1.enabled) ArrangeControls();
}
