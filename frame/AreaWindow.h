// What the windows of the program's areas (the Action Area and the three reference windows) do
// alike as windows: the right button released on the window pops up its Options menu, the help
// key opens the topic of what it shows, and its controls follow its size while its resizer is
// on (in the full-screen display).
#pragma once

#include "frame/ElasticResizer.h"
#include "platform/widgets/Form.h"

class SharedMenus;

class AreaWindow : public platform::Form {
public:
    using platform::Form::Form;

    void Form_MouseUp(int button, int shift, int x, int y) override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_Resize() override;

    // The help topic of what the window shows now.
    virtual int ScreenHelpTopic() const = 0;

    // The resizer: off in the smaller-screen display.
    ElasticResizer vsElasticLight1;

protected:
    // The window's Utilities and Help menus, which pop up its Options menu.
    virtual SharedMenus& AreaMenus() = 0;
    // Places the controls in the window's present size.
    virtual void ArrangeControls() = 0;
};
