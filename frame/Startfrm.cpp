/*
 * Runs the program's first window: a centred panel with the product name, a picture, a begin
 * button and a display-mode button, under an Options menu and the shared menus. Form_Load recovers
 * from interrupted saves and restores, then applies the stored display mode, checks the screen
 * size, shows the splash once per run and loads the background colour. Form_Activate centres and
 * shows the panel and makes the content files visible. A display change is stored first, then
 * applied by running Form_Load again. The shared DisplayMode, StartUnloadFlag, StartBackColor and
 * SplashShown values carry state between these handlers and other windows.
 */
#include "frame/Startfrm.h"

#include "backup/model/DiskRestore.h"

#include "frame/Artwork.h"
#include "frame/HINFO1.h"
#include "frame/Navigation.h"
#include "frame/SharedBehaviours.h"
#include "frame/model/Settings.h"
#include "platform/base/Services.h"
#include "platform/widgets/Dialogs.h"

using namespace platform;

Startfrm::Startfrm()
    : Form(QStringLiteral("Startfrm")),
      SSPanel1(*this, *this, QStringLiteral("SSPanel1")),
      Command2(*this, SSPanel1, QStringLiteral("Command2")),
      Label8(*this, SSPanel1, QStringLiteral("Label8")),
      Image1(*this, SSPanel1, QStringLiteral("Image1")),
      Label1(*this, SSPanel1, QStringLiteral("Label1")),
      mO(*this, QStringLiteral("mO"), QStringLiteral("&Options")),
      mOBC(*this, QStringLiteral("mOBC"), QStringLiteral("&Background Color")),
      mOP(*this, QStringLiteral("mOP"), QStringLiteral("&Program Display")),
      mOPF(*this, QStringLiteral("mOPF"), QStringLiteral("&Full Screen Display")),
      mOPS(*this, QStringLiteral("mOPS"), QStringLiteral("&Smaller Screen Display")),
      mOSep1(*this, QStringLiteral("mOSep1"), QStringLiteral("-")),
      mOB(*this, QStringLiteral("mOB"), QStringLiteral("&Begin Program")),
      mOSep2(*this, QStringLiteral("mOSep2"), QStringLiteral("-")),
      mOE(*this, QStringLiteral("mOE"), QStringLiteral("E&xit")) {
    setCaption(QStringLiteral("Quorvane - Start Screen"));
    setHelpContextId(HelpContext::ProgramOverview);
    move(0, 0, 12000, 9000);

    // The start panel: the product name, the picture and the buttons.
    SSPanel1.move(0, 0, 6600, 4700);
    SSPanel1.setBevelOuter(2);
    SSPanel1.setBevelInner(1);
    Image1.move(300, 300, 1800, 1800);
    Image1.setPicture(StartPicture(120));
    Image1.setAccessibleName(QStringLiteral("Program picture: a document with a checked shield"));
    Label8.setCaption(QStringLiteral("Quorvane"));
    Label8.setFont(ProgramFont(FontFace::Title, 28, true));
    Label8.setForeColor(rgb(10, 40, 110));
    Label8.move(2300, 450, 4100, 800);
    Label1.setCaption(QStringLiteral("HIPAA Security Rule compliance workbook"));
    Label1.setBackColor(SysButtonFace);
    Label1.move(2300, 1300, 4100, 600);
    const QString displayCaptions[2] = {QStringLiteral("&Full Screen Display"),
                                        QStringLiteral("&Smaller Screen Display")};
    for (int i = 0; i < 2; ++i) {
        CommandButton& b = Command1.add(*this, SSPanel1, i);
        b.setCaption(displayCaptions[i]);
        // Both display buttons stand at the same place; only one is visible.
        b.move(900, 3700, 4800, 500);
    }
    // The index reaches Command1_Click: 0 (Full Screen Display) switches to full screen, and 1
    // (Smaller Screen Display) switches to the smaller display.
    Command1.setOnClick([this](int i) { Command1_Click(i); });
    Command2.setCaption(QStringLiteral("&Click Here to Begin Program"));
    Command2.move(900, 2500, 4800, 900);
    Command2.setFont(ProgramFont(FontFace::Program, 12, true));
    Command2.onClick = [this] { Command2_Click(); };

    // Menus.
    mO.add(mOBC);
    mO.add(mOP);
    mOP.add(mOPF);
    mOP.add(mOPS);
    mO.add(mOSep1);
    mO.add(mOB);
    mO.add(mOSep2);
    mO.add(mOE);
    // Program Display is a submenu holding the two display entries, whose check marks tell
    // SwitchDisplay which mode is current.
    Menus.AddToMenuBar(mO);
    mO.onClick = [this] { mO_Click(); };
    mOP.onClick = [this] { mOP_Click(); };
    mOPF.onClick = [this] { mOPF_Click(); };
    mOPS.onClick = [this] { mOPS_Click(); };
    mOBC.onClick = [this] { mOBC_Click(); };
    mOB.onClick = [this] { mOB_Click(); };
    mOE.onClick = [this] { mOE_Click(); };

    Menus.AttachOptionsPopup({&Command1[0], &Command1[1], &Command2, &Image1, &Label1, &Label8, &SSPanel1});
    Menus.AttachOptionsPopupToEveryOtherControl();
}

// ---- life cycle ------------------------------------------------------------------------------

// A restore stopped while it replaced the user files (the program was killed, the power
// failed) is undone before anything reads them, and the user is told.
void Startfrm::FinishInterruptedRestore() {
    QString why;
    backup::SetAside aside;
    // Every outcome except None and Cleared is reported. For Failed, the call fills why with the
    // reason shown; for the two set-aside cases, setAsideMessage builds the text from aside.
    switch (backup::finishInterruptedRestore(&why, &aside)) {
    case backup::InterruptedRestore::PutBack:
        msgBox(QStringLiteral("Quorvane was stopped while it restored the User Created Files.") + CR +
                   QStringLiteral("They have been put back as they were before the restore."),
               Msg::OKOnly | Msg::Information, QStringLiteral("Restore Function"));
        break;
    case backup::InterruptedRestore::Failed:
        msgBox(QStringLiteral("Quorvane was stopped while it restored the User Created Files, and they could not be "
                              "put back as they were before the restore:") +
                   CR + why + CR + QStringLiteral("Quorvane will try again when it is started next."),
               Msg::OKOnly | Msg::Critical, QStringLiteral("Restore Function"));
        break;
    case backup::InterruptedRestore::SetAside:
        msgBox(backup::setAsideMessage(aside, CR), Msg::OKOnly | Msg::Exclamation, backup::SetAsideTitle);
        break;
    case backup::InterruptedRestore::NotSetAside:
        msgBox(backup::setAsideMessage(aside, CR), Msg::OKOnly | Msg::Critical, backup::SetAsideTitle);
        break;
    case backup::InterruptedRestore::None:
    case backup::InterruptedRestore::Cleared: break;
    }
}

void Startfrm::Form_Load() {
    // The settings files are opened by bare names, so the program folder must be current before
    // the display setting and colour are read below.
    makeProgramFolderCurrent();
    removeInterruptedSaves();  // what a save cut off by a crash or power loss left behind
    FinishInterruptedRestore();
    HourglassOn();
    SSPanel1.setVisible(false);
    if (frame::readSmallerScreenSetting()) {
        DisplayMode = SmallerScreenDisplay;
        setWindowState(WindowState::Normal);
    } else {
        DisplayMode = FullScreenDisplay;
        setWindowState(WindowState::Maximized);
    }
    doEvents();
    CheckScreenResolution();
    StartHeight = height();
    StartWidth = width();
    // SplashShown survives the reruns of Form_Load made by SwitchDisplay, so the splash appears
    // only at the first load.
    if (SplashShown == SplashNotShown) {
        frame::ShowSplash();
        doEvents();
        SplashShown = SplashWasShown;
    }
    LoadBackgroundColor();
    // The visible button always offers the other mode.
    Command1[0].setVisible(DisplayMode == SmallerScreenDisplay);
    Command1[1].setVisible(DisplayMode != SmallerScreenDisplay);
    doEvents();
    // Clearing the flag keeps Form_Activate from unloading the window, as it does after
    // SecurityRuleReturned.
    StartUnloadFlag = StartUnloadNormal;
    doEvents();
    HourglassOff();
}

void Startfrm::CheckScreenResolution() {
    // A screen narrower or shorter than these limits, in twips as screen() reports them, gets the
    // warning and is forced to full screen, and the fixed smaller-screen size below is skipped.
    if (screen().widthTwips() < 9945 || screen().heightTwips() < 7590) {
        msgBox(QStringLiteral("Monitor Resolution Settings (Screen Area) and Program Size requirements are at "
                              "least 800 by 600 or Higher.") +
                   CR +
                   QStringLiteral("If you do not set your screen resolution to this setting or higher this "
                                  "program will not function properly!"),
               Msg::Information | Msg::OKOnly, QStringLiteral("Program Display Option"));
        // This goes through SwitchDisplay, which stores full screen and, unless mOPF is already
        // checked, runs Form_Load again; the check mark it sets makes the nested call return at
        // once.
        mOPF_Click();
        return;
    }
    if (DisplayMode == SmallerScreenDisplay) {
        // The smaller display keeps the window at 12000 by 9000 and centres it: on a screen 19200
        // wide, left is 9600 - 6000 = 3600.
        setWidth(12000);
        setHeight(9000);
        setTop(screen().heightTwips() / 2 - height() / 2);
        setLeft(screen().widthTwips() / 2 - width() / 2);
    }
}

void Startfrm::Form_Activate() {
    // When the Security Rule window returns with this flag set, activating closes this window, and
    // Form_Unload then ends the program.
    if (StartUnloadFlag == SecurityRuleReturned) {
        unload();
        doEvents();
        return;
    }
    HourglassOn();
    // Restoring or maximising the window by hand switches the stored display mode.
    if (windowState() == WindowState::Normal && DisplayMode == FullScreenDisplay) mOPS_Click();
    if (windowState() == WindowState::Maximized && DisplayMode == SmallerScreenDisplay) mOPF_Click();
    StartWidth = width();
    StartHeight = height();
    // Only an integer colour is applied; the text value that SaveBackgroundColor sets while
    // storing the system default leaves the current colour as it is.
    if (StartBackColor.type == VariantValue::Integer) setBackColor(Color(StartBackColor.integer));
    makeProgramFolderCurrent();
    refresh();
    doEvents();
    HourglassOff();
    doEvents();
    CentreStartPanel();
    doEvents();
    SSPanel1.setVisible(true);
    HourglassOff();
    makeProgramFolderCurrent();
    // The content files made visible here are hidden again by Form_Unload.
    ShowContentFiles();
    Command2.setFocus();
}

void Startfrm::Form_Resize() {
    // While the window is about to close after the Security Rule return, a resize switches
    // nothing.
    if (StartUnloadFlag == SecurityRuleReturned) return;
    if (windowState() == WindowState::Normal && DisplayMode == FullScreenDisplay) mOPS_Click();
    if (windowState() == WindowState::Maximized && DisplayMode == SmallerScreenDisplay) mOPF_Click();
    StartWidth = width();
}

void Startfrm::Form_Unload(int&) {
    // Closing this window ends the whole program, after the content files are hidden.
    HideContentFiles();
    doEvents();
    endProgram();
}

void Startfrm::Form_MouseUp(int button, int, int, int) { Menus.PopupOptionsMenu(button); }

void Startfrm::CentreStartPanel() {
    // The panel sits 400 above centre: a 9000-high window and the 4700-high panel give top 4500 -
    // 2350 - 400 = 1750, and a 12000-wide window gives left 6000 - 3300 = 2700.
    SSPanel1.setTop(height() / 2 - SSPanel1.height() / 2 - 400);
    SSPanel1.setLeft(width() / 2 - SSPanel1.width() / 2);
}

// ---- display mode ----------------------------------------------------------------------------

void Startfrm::Command1_Click(int index) {
    if (index == 0) mOPF_Click();
    else
        mOPS_Click();
}

void Startfrm::mO_Click() {
    // Clicking Options refreshes the Program Display check mark for the current mode.
    doEvents();
    mOP_Click();
}

void Startfrm::mOP_Click() {
    // Only ever sets a mark; the display entries clear them.
    if (DisplayMode != SmallerScreenDisplay) mOPF.setChecked(true);
    else
        mOPS.setChecked(true);
}

void Startfrm::SwitchDisplay(bool smaller) {
    Menu& mine = smaller ? mOPS : mOPF;
    Menu& other = smaller ? mOPF : mOPS;
    // Choosing the mode already checked does nothing, and so does any choice while the window is
    // closing after the Security Rule return.
    if (StartUnloadFlag == SecurityRuleReturned || mine.checked()) return;
    // The start reads the display back from its file, so one that could not be stored would
    // change nothing on screen: it is told, and the display stays as it is.
    if (!SettingWritten(frame::writeDisplayModeSetting(smaller), QString::fromLatin1(frame::DisplaySettingsFile),
                        QStringLiteral("The display stays as it is.")))
        return;
    other.setChecked(false);
    mine.setChecked(true);
    doEvents();
    // Running Form_Load again reads back the mode just stored and applies its window state, size
    // and buttons. The splash is skipped, and the panel that Form_Load hides is shown again below.
    Form_Load();
    doEvents();
    CentreStartPanel();
    SSPanel1.setVisible(true);
    Command2.setFocus();
}

void Startfrm::mOPF_Click() { SwitchDisplay(false); }

void Startfrm::mOPS_Click() { SwitchDisplay(true); }

// ---- background colour -----------------------------------------------------------------------

void Startfrm::mOBC_Click() {
    // The shown colour to go back to when the choice cannot be stored.
    const Color previous = backColor();
    int answer = msgBox(QStringLiteral("Select New Color or Use System Default Color?") + CR + CR +
                            QStringLiteral("Yes = Color Selection Panel will appear.") + CR +
                            QStringLiteral("No = Current System Default Color will be selected."),
                        Msg::Information | Msg::YesNoCancel, QStringLiteral("Background Color"));
    if (answer == Answer::Cancel) return;
    if (answer == Answer::Yes) {
        // A cancelled colour dialog gives no value and changes nothing.
        std::optional<Color> chosen = dialogs().colorDialog(backColor());
        if (chosen) {
            StartBackColor = VariantValue::fromInt(std::int32_t(*chosen));
            setBackColor(*chosen);
            UseDefaultColor = 0;
            if (!SaveBackgroundColor()) setBackColor(previous);
        }
    } else {
        // Label1's back colour, the system button face colour set in the constructor, stands for
        // the system default.
        StartBackColor = VariantValue::fromInt(std::int32_t(Label1.backColor()));
        setBackColor(Label1.backColor());
        UseDefaultColor = 1;
        if (!SaveBackgroundColor()) setBackColor(previous);
        // SaveBackgroundColor turned StartBackColor into the stored text, so the integer colour is
        // put back for Form_Activate, which applies only integers.
        StartBackColor = VariantValue::fromInt(std::int32_t(Label1.backColor()));
    }
    // This is reset so that any later save stores a number rather than the default text.
    UseDefaultColor = 0;
}

bool Startfrm::SaveBackgroundColor() {
    // The default choice is stored as text, and the next start reads it back as Label1's colour at
    // that time rather than a fixed number.
    if (UseDefaultColor == 1) StartBackColor = VariantValue::fromText(QStringLiteral("Def"));
    // Not stored, the colour would come back the old way at the next start: the old one stays.
    return SettingWritten(frame::writeBackColorSetting(StartBackColor), QString::fromLatin1(frame::BackColorFile),
                          QStringLiteral("The previous colour is kept."));
}

void Startfrm::LoadBackgroundColor() {
    // backColorFromSetting always yields an integer: DefaultBackColor when nothing is stored, and
    // Label1's colour for the default text.
    StartBackColor = VariantValue::fromInt(
        frame::backColorFromSetting(frame::readBackColorSetting(), std::int32_t(Label1.backColor())));
    setBackColor(Color(StartBackColor.integer));
}

// ---- begin, exit -------------------------------------------------------------

void Startfrm::Command2_Click() { frame::ShowActionArea(); }

void Startfrm::mOB_Click() { Command2_Click(); }

// Unloading this window runs Form_Unload, which ends the program.
void Startfrm::mOE_Click() { unload(); }
