/*
 * Carries out the behaviours the windows share: help by context id, the web site, backup and
 * restore through the modal backup window, the exit question, the rich-text copy, hiding and
 * showing the content documents, button and tab marking, and reports of setting writes. Backup and
 * restore set both shared mode globals before the window opens. The backup, restore, exit and
 * setting-report paths turn the hourglass off.
 */
#include "frame/SharedBehaviours.h"

#include "catalogue/ContentDocuments.h"

#include "frame/WebLink.h"

#include "frame/HINFO1.h"
#include "frame/Navigation.h"
#include "platform/base/Files.h"
#include "platform/base/Services.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/RichTextBox.h"

// The contents are asked for with context id 0; ShowHelpTopic passes its topic's id to the same
// file.
void ShowHelpContents() { platform::help().showHelp(platform::resolvePath(HelpFileName), 0); }

void ShowHelpTopic(int contextId) { platform::help().showHelp(platform::resolvePath(HelpFileName), contextId); }

// A desktop that cannot open the address is reported, as the web links of the reference
// windows are.
void OpenWebSite() { OpenWebAddress(MakerWebAddress); }

void BackupUserFiles() {
    // LoopIndex is cleared on this path only; a restore leaves it as it was.
    LoopIndex = 0;
    ModeFlag = ModeFlagBackup;
    BackupMode = BackupModeBackup;
    // ModeFlag and BackupMode are both set before this modal call, so the window opens with one
    // mode in both globals.
    frame::ShowBackupWindow();
    HourglassOff();
}

void RestoreUserFiles() {
    ModeFlag = ModeFlagRestore;
    BackupMode = BackupModeRestore;
    frame::ShowBackupWindow();
    // The files behind what the windows hold may have changed, whichever window asked.
    frame::UserFilesRestored();
    // Pending events are processed after the windows have reread their files and before the
    // hourglass goes off.
    platform::doEvents();
    HourglassOff();
}

// The raw answer is returned; callers such as AskExitFromAreaTab compare it with
// platform::Answer::Yes, so No and Cancel are treated alike there.
int ConfirmExit() {
    return platform::msgBox(QStringLiteral("Exit Quorvane?"), platform::Msg::Question | platform::Msg::YesNoCancel,
                            QStringLiteral("Exit"));
}

void CopyAsRichText(const platform::RichTextBox& box) {
    namespace Msg = platform::Msg;
    const QString title = QStringLiteral("Copy Option");
    // The message tells what happened: a copy the clipboard refused is not reported as made.
    if (platform::clipboard().setRichText(box.rtfBytes(), box.text()))
        platform::msgBox(QStringLiteral("A copy has been copied to the Windows Clipboard."),
                         Msg::Information | Msg::OKOnly, title);
    else
        platform::msgBox(QStringLiteral("The copy could not be put on the Windows Clipboard."),
                         Msg::Exclamation | Msg::OKOnly, title);
}

// The names of every Misc and rule-section document index are gathered first and then changed in a
// single setFilesHidden call.
static void setContentFilesHidden(bool hidden) {
    QStringList names;
    for (int n = 0; n < catalogue::MiscDocumentCount; ++n) names << catalogue::miscDocument(n);
    for (int n = 0; n < catalogue::RuleSectionDocumentCount; ++n) names << catalogue::ruleSectionDocument(n);
    platform::setFilesHidden(names, hidden);
}

void ShowContentFiles() { setContentFilesHidden(false); }

// A missing document is skipped, as the show loop does, so that no exit path can fail here.
void HideContentFiles() { setContentFilesHidden(true); }

void ReportSettingNotStored(const QString& file, const QString& kept) {
    HourglassOff();
    // The kept text goes on a second line after the CR. The Critical icon sets this box apart from
    // the Exclamation warning in SettingWritten.
    platform::msgBox(QStringLiteral("The setting could not be stored in ") + file + QStringLiteral(".") + platform::CR +
                         kept + QStringLiteral(" Please check that the program folder can be written to."),
                     platform::Msg::Critical | platform::Msg::OKOnly, QStringLiteral("Setting Not Stored"));
}

void UnmarkButtons(platform::ControlArray<platform::SSCommand>& buttons, bool boldChosen) {
    // Each element comes as an index and a pointer. The font is rewritten only when boldChosen, so
    // lists that never bold keep each button's own font.
    for (auto& [i, b] : buttons) {
        b->setForeColor(platform::paletteColor(0));
        if (boldChosen) {
            platform::Font f = b->font();
            f.bold = false;
            b->setFont(f);
        }
        b->setBevelWidth(2);
    }
}

void MarkChosenButton(platform::ControlArray<platform::SSCommand>& buttons, int index, bool boldChosen) {
    // Unmarking the whole list first leaves exactly one button marked, whatever was chosen before.
    // index must name an element of the list.
    UnmarkButtons(buttons, boldChosen);
    platform::SSCommand& chosen = buttons[index];
    chosen.setBevelWidth(0);
    chosen.setForeColor(platform::paletteColor(9));
    if (boldChosen) {
        platform::Font bold = chosen.font();
        bold.bold = true;
        chosen.setFont(bold);
    }
}

void MarkPressedTab(platform::ControlArray<platform::SSCommand>& tabs, int index) {
    // The tab pressed shows in blue, and a screen reader tells it as the chosen one.
    for (auto& [i, tab] : tabs) {
        tab->setForeColor(platform::paletteColor(0));
        tab->setAccessibleCurrent(i == index);
    }
    // This comes after the loop so that the blue overrides the black the loop gave every tab.
    tabs[index].setForeColor(platform::paletteColor(9));
}

void AskExitFromAreaTab(platform::Form& window, platform::ControlArray<platform::SSCommand>& tabs, int ownTab) {
    HourglassOff();
    // The answer is kept in the shared LoopIndex as the last answer.
    LoopIndex = ConfirmExit();
    if (LoopIndex == platform::Answer::Yes) {
        // On Yes the function returns right after the unload and touches no tab.
        window.unload();
        return;
    }
    // No and Cancel both press the window's own tab again, so the exit tab is not left chosen; the
    // hourglass then goes off once more.
    tabs[ownTab].setValue(true);
    HourglassOff();
}

bool SettingWritten(const platform::WriteResult& written, const QString& file, const QString& kept) {
    switch (written.outcome) {
    case platform::WriteOutcome::Done: return true;
    case platform::WriteOutcome::NotDurable:
        HourglassOff();
        platform::msgBox(QStringLiteral("The setting is in ") + file +
                             QStringLiteral(", but it may not survive a power loss.") + platform::CR +
                             QStringLiteral(
                                 "The disk did not confirm it. Please check the disk the program folder is on."),
                         platform::Msg::Exclamation | platform::Msg::OKOnly, QStringLiteral("Setting Not Confirmed"));
        // A file that holds the new value counts as written, so the setting takes effect despite
        // the warning.
        return true;
    case platform::WriteOutcome::Failed: break;
    }
    // Failed, and any outcome not listed above, reaches this report and returns false.
    ReportSettingNotStored(file, kept);
    return false;
}
