// The Utilities and Help menus and the Options popup, as every window shows them.
#include "frame/SharedMenus.h"

#include "frame/HINFO1.h"
#include "frame/Navigation.h"
#include "platform/widgets/RichTextBox.h"

using namespace platform;

// Only the menus are built here, with mURestore, mHScreen and mHWeb named from names. The
// screen-topic entry exists only when its name is not empty, and nothing reaches the menu bar
// until AddToMenuBar.
SharedMenus::SharedMenus(Form& form, const SharedMenuNames& names)
    : mU(form, QStringLiteral("mU"), names.utilities),
      mUBack(form, QStringLiteral("mUBack"), QStringLiteral("&Backup User Created Files")),
      mURestore(form, names.restore, QStringLiteral("&Restore User Created Files")),
      mH(form, QStringLiteral("mH"), QStringLiteral("&Help")),
      mHCont(form, QStringLiteral("mHCont"), QStringLiteral("&Help Contents")),
      mHI(form, QStringLiteral("mHI"), QStringLiteral("&Program Overview")),
      mHScreen(form, names.screenTopic, names.screenTopicCaption),
      mHSep1(form, QStringLiteral("mHSep1"), QStringLiteral("-")),
      mHA(form, QStringLiteral("mHA"), QStringLiteral("&About Quorvane")),
      mHSep2(form, QStringLiteral("mHSep2"), QStringLiteral("-")),
      mHWeb(form, names.web, MakerWebCaption),
      form_(form),
      hasScreenTopic_(!names.screenTopic.isEmpty()) {}

void SharedMenus::AddToMenuBar(Menu& options) {
    // options_ is set here first, so the popup does nothing before this call.
    options_ = &options;
    // The order of the addMenu calls makes the menu bar read Options, Utilities and then Help.
    form_.addMenu(options);
    form_.addMenu(mU);
    mU.add(mUBack);
    mU.add(mURestore);
    form_.addMenu(mH);
    mH.add(mHCont);
    mH.add(mHI);
    // The screen-topic entry is added and wired only when the window has a topic of its own.
    if (hasScreenTopic_) mH.add(mHScreen);
    mH.add(mHSep1);
    mH.add(mHA);
    mH.add(mHSep2);
    mH.add(mHWeb);
    mUBack.onClick = [this] { mUBack_Click(); };
    mURestore.onClick = [this] { mURestore_Click(); };
    // The Help title has its own handler for the print-preview case in mH_Click.
    mH.onClick = [this] { mH_Click(); };
    mHCont.onClick = [this] { mHCont_Click(); };
    mHI.onClick = [this] { mHI_Click(); };
    if (hasScreenTopic_) mHScreen.onClick = [this] { mHScreen_Click(); };
    mHA.onClick = [this] { mHA_Click(); };
    mHWeb.onClick = [this] { mHWeb_Click(); };
}

// ---- the Options popup ---------------------------------------------------------------------------

void SharedMenus::PopupOptionsMenu(int button) {
    if (options_ && button == Mouse::Right) form_.popupMenu(*options_);
}

void SharedMenus::AttachOptionsPopup(std::initializer_list<Control*> controls) {
    // Each lambda replaces any mouse-up handler the control had.
    for (Control* c : controls) c->onMouseUp = [this](int button, int, int, int) { PopupOptionsMenu(button); };
}

void SharedMenus::AttachOptionsPopupToEveryOtherControl() {
    for (Control* c : form_.controls()) {
        // A control with either mouse handler is skipped, so controls wired earlier by
        // AttachOptionsPopup keep their handler. This is why this call comes last.
        if (c->onMouseUp || c->onMouseDown) continue;
        // Text, combo and rich-text boxes are left alone.
        if (dynamic_cast<TextBox*>(c) || dynamic_cast<ComboBox*>(c) || dynamic_cast<RichTextBox*>(c)) continue;
        c->onMouseUp = [this](int button, int, int, int) { PopupOptionsMenu(button); };
    }
}

// ---- Utilities -------------------------------------------------------------------------------

void SharedMenus::mUBack_Click() {
    // A missing callback lets the backup go ahead; only an explicit false stops it.
    if (BeforeBackup && !BeforeBackup()) return;
    BackupUserFiles();
}

void SharedMenus::mURestore_Click() {
    if (BeforeRestore && !BeforeRestore()) return;
    RestoreUserFiles();
    // AfterRestore runs only when the restore went ahead, never after BeforeRestore refused.
    if (AfterRestore) AfterRestore();
}

// ---- Help ------------------------------------------------------------------------------------

void SharedMenus::mH_Click() {
    // Without a PreviewShowing callback, or while no preview shows, the Help menu simply opens.
    if (!PreviewShowing || !PreviewShowing()) return;
    ShowHelpTopic(HelpContext::PrintPreview);
    mH.setVisible(false);
    // Events are processed while the title is hidden so that the hide takes effect before the
    // title comes back.
    doEvents();
    mH.setVisible(true);
}

void SharedMenus::mHCont_Click() { ShowHelpContents(); }

void SharedMenus::mHI_Click() { ShowHelpTopic(HelpContext::ProgramOverview); }

void SharedMenus::mHScreen_Click() {
    // BeforeScreenTopic runs even when no ScreenTopic is set, and then no topic opens.
    if (BeforeScreenTopic) BeforeScreenTopic();
    if (ScreenTopic) ShowHelpTopic(ScreenTopic());
}

void SharedMenus::mHA_Click() { frame::ShowAbout(); }

void SharedMenus::mHWeb_Click() { OpenWebSite(); }
