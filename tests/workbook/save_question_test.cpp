// "Save changes/entries before next action?" from every action that asks it. A No, or a Yes
// whose save worked, lets the action go on; a Yes whose save failed stops it where it is: the
// typed text stays in the editor, still marked unsaved, and nothing the user asked for happens.
#include "HubFixture.h"
#include "catalogue/Catalogue.h"
#include "tests/support/platform/DiskFaults.h"

#include <cstring>
#include <functional>
#include <optional>

using namespace platform;

namespace {

// Titles of the question box and of the failed-save report; answers are queued and shown boxes
// counted by these titles.
const QString AskTitle = QStringLiteral("Save Changes?");
const QString SaveTitle = QStringLiteral("Save Command");
// Typed into Action Taken before each case; after a failed save it must still be the whole editor
// text.
const QString Typed = QStringLiteral("Badges are collected on the last day.");

struct AskingAction {
    const char* name;
    // act performs the action on the hub; a null carriedOut, as for TheExitTab, skips every check
    // that would call it.
    std::function<void(WorkArea1&)> act;
    // What the user sees when the action was carried out (empty where nothing shows yet).
    std::function<bool(WorkArea1&)> carriedOut;
    // A box that carrying it out asks, and the answer to give.
    std::optional<std::pair<const char*, int>> afterwards = std::nullopt;
};

// The backup windows opened in this test (the backup is modal: the test closes it at once).
int backupWindowsShown = 0;

// Each check fits where the action lands: SpecIndex 5 after the sixth entry button, the chosen
// page after a page button or the editor's exit, Comment2.Fil after SSOption4, the locked rule
// view, the hub hidden after the security rule tab or menu entry, the runtime ended after closing,
// and a counted backup window; TheExitTab answers No to its "Exit" box instead.
const AskingAction Actions[] = {
    {"AnotherEntry", [](WorkArea1& w) { w.SSCommand14[5].click(); }, [](WorkArea1& w) { return w.SpecIndex == 5; }},
    {"AnotherPage", [](WorkArea1& w) { w.SSCommand11[catalogue::PagePhysical].click(); },
     [](WorkArea1& w) { return w.AreaMode == catalogue::PagePhysical; }},
    {"TheEditorsExit", [](WorkArea1& w) { w.SSCommand7.click(); },
     [](WorkArea1& w) { return w.AreaMode == catalogue::PageOverview; }},
    {"AnotherDocumentOption", [](WorkArea1& w) { w.SSOption4.click(); },
     [](WorkArea1& w) { return w.CurFileName == QStringLiteral("Comment2.Fil"); }},
    {"TheRuleTextView", [](WorkArea1& w) { w.SSOption6.click(); },
     [](WorkArea1& w) { return w.SSOption6.value() && w.Rtext3.locked(); }},
    {"TheSecurityRuleTab", [](WorkArea1& w) { w.SSCommand4[Area::SecurityRule].click(); },
     [](WorkArea1& w) { return !w.isVisible(); }},
    {"TheSecurityRuleMenuEntry", [](WorkArea1& w) { w.mOTab(Area::SecurityRule).click(); },
     [](WorkArea1& w) { return !w.isVisible(); }},
    {"TheExitTab", [](WorkArea1& w) { w.SSCommand4[Area::Exit].click(); }, nullptr,
     std::make_pair("Exit", int(Answer::No))},
    {"TheCloseBox", [](WorkArea1& w) { w.widget()->close(); }, [](WorkArea1&) { return runtime().ended(); }},
    {"TheBackupEntry", [](WorkArea1& w) { w.Menus.mUBack.click(); }, [](WorkArea1&) { return backupWindowsShown > 0; }},
    {"TheRestoreEntry", [](WorkArea1& w) { w.Menus.mURestore.click(); },
     [](WorkArea1&) { return backupWindowsShown > 0; }},
};

// The three answers each action is tried with; the order must match the name arrays indexed by
// int(reply) in PrintTo and caseName.
enum class Reply { No, YesSaved, YesFailed };

struct Case {
    const AskingAction* action;
    Reply reply;
};

// Lets GoogleTest print a Case readably in failure messages.
void PrintTo(const Case& c, std::ostream* os) {
    const char* reply[] = {"No", "Yes that saves", "Yes whose save fails"};
    *os << c.action->name << ", " << reply[int(c.reply)];
}

class SaveQuestionTest : public hubtest::HubTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        HubTest::SetUp();
        // The counter is a global, so it is reset for each test.
        backupWindowsShown = 0;
        // Registers a handler for the modal Backup1 form that counts it and unloads it at once, so
        // the modal window does not hold the test.
        onModal(QStringLiteral("Backup1"), [](Form& f) {
            ++backupWindowsShown;
            f.unload();
        });
    }
    // Specification 3 (Administrative page, third entry) with its Action Taken typed into.
    WorkArea1& typedIntoActionTaken() {
        folder->copyContent();
        // Specification 3 edits Action2.Fil, the entry number less one, which is the file checked
        // for below.
        WorkArea1& w = openSpec(3);
        typeUnsaved(w, Typed);
        return w;
    }
};

TEST_P(SaveQuestionTest, AFailedSaveStopsTheActionAndAnyOtherAnswerLetsItGoOn) {
    const AskingAction& action = *GetParam().action;
    const Reply reply = GetParam().reply;
    WorkArea1& w = typedIntoActionTaken();
    // The faulty disk is held in an optional so only the YesFailed case installs it, and reset()
    // can remove it partway through the test.
    std::optional<testsupport::FaultyDisk> disk;
    if (reply == Reply::YesFailed) {
        disk.emplace();
        // The save's first rename fails with EIO, and Action2.Fil must still not exist afterwards.
        disk->failStep(FileStep::Rename, 1, EIO);
        // The failure report is a box too, so its OK is queued before the action runs.
        dialogs->answer(SaveTitle, Answer::OK);
    }
    // Both YesSaved and YesFailed answer Yes; only the disk tells them apart.
    dialogs->answer(AskTitle, reply == Reply::No ? Answer::No : Answer::Yes);
    // The action's own follow-up box is answered only where the action is expected to go on; after
    // a failed save it must not appear.
    if (reply != Reply::YesFailed && action.afterwards)
        dialogs->answer(QString::fromLatin1(action.afterwards->first), action.afterwards->second);
    action.act(w);

    // Every case asks the question exactly once.
    EXPECT_EQ(dialogs->shownWithTitle(AskTitle).size(), 1u);
    if (reply != Reply::YesFailed) {
        if (action.carriedOut) {
            EXPECT_TRUE(action.carriedOut(w));
        }
        if (action.afterwards) {
            EXPECT_EQ(dialogs->shownWithTitle(QString::fromLatin1(action.afterwards->first)).size(), 1u);
        }
        // Action2.Fil exists only after a Yes that saved; a No writes nothing.
        EXPECT_EQ(folder->exists(QStringLiteral("Action2.Fil")), reply == Reply::YesSaved);
        EXPECT_TRUE(dialogs->shownWithTitle(SaveTitle).empty());
        return;
    }
    // The failed save said so, and then nothing moved.
    const auto said = dialogs->shownWithTitle(SaveTitle);
    // The report joins the file name, the system's message for EIO from strerror, and the closing
    // sentence, separated by "\r" characters.
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].text, QStringLiteral("Unable to save Action2.Fil.\r") +
                                QString::fromLocal8Bit(std::strerror(EIO)) +
                                QStringLiteral("\r\rYour text is still in the editor and has not been saved."));
    if (action.carriedOut) {
        EXPECT_FALSE(action.carriedOut(w));
    }
    if (action.afterwards) {
        EXPECT_TRUE(dialogs->shownWithTitle(QString::fromLatin1(action.afterwards->first)).empty());
    }
    // Nothing the action does may have happened: the program runs, the hub is visible, the text,
    // lock and unsaved mark are unchanged, the Administrative page and entry 2 stay chosen with
    // Action Taken, no area is requested and no file is written.
    EXPECT_FALSE(runtime().ended());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Rtext3.text(), Typed);
    EXPECT_FALSE(w.Rtext3.locked());
    EXPECT_EQ(w.UnsavedChanges, 1);
    EXPECT_EQ(w.AreaMode, catalogue::PageAdministrative);
    EXPECT_EQ(w.SpecIndex, 2);
    EXPECT_EQ(w.SSCommand14[2].bevelWidth(), 0);  // the entry still shows as chosen
    EXPECT_TRUE(w.SSPanel1.visible());
    EXPECT_EQ(w.CurFileName, QStringLiteral("Action2.Fil"));
    EXPECT_TRUE(w.SSOption3.value());
    EXPECT_FALSE(w.SSOption4.value());
    EXPECT_FALSE(w.SSOption6.value());
    EXPECT_EQ(RequestedArea, Area::None);
    EXPECT_FALSE(folder->exists(QStringLiteral("Action2.Fil")));

    // The disk works again: the same text saves, and the action then goes on without a question.
    disk.reset();
    // Clearing shown boxes makes the emptiness check below see only boxes from the retry.
    dialogs->clearShown();
    w.SSCommand6.click();
    EXPECT_EQ(w.UnsavedChanges, 0);
    EXPECT_TRUE(folder->read(QStringLiteral("Action2.Fil")).contains("Badges are collected"));
    // With nothing unsaved after the manual save, repeating the action must not ask again; its
    // follow-up box is queued once more.
    if (action.afterwards) dialogs->answer(QString::fromLatin1(action.afterwards->first), action.afterwards->second);
    action.act(w);
    EXPECT_TRUE(dialogs->shownWithTitle(AskTitle).empty());
    if (action.carriedOut) {
        EXPECT_TRUE(action.carriedOut(w));
    }
}

std::vector<Case> allCases() {
    std::vector<Case> cases;
    // 11 actions times 3 replies gives 33 cases.
    for (const AskingAction& a : Actions)
        for (Reply r : {Reply::No, Reply::YesSaved, Reply::YesFailed}) cases.push_back({&a, r});
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    const char* reply[] = {"No", "YesSaved", "YesFailed"};
    // Gives names such as "TheCloseBox_YesFailed"; the array order must follow Reply.
    return std::string(info.param.action->name) + "_" + reply[int(info.param.reply)];
}

INSTANTIATE_TEST_SUITE_P(EveryAction, SaveQuestionTest, ::testing::ValuesIn(allCases()), caseName);

// The same from an open worksheet: another worksheet, another page or a tab after a failed
// save keeps the worksheet and its text.
struct WorksheetAction {
    const char* name;
    std::function<void(WorkArea1&)> act;
};

// Three actions that leave an open worksheet, each tried with a Yes whose save fails.
const WorksheetAction WorksheetActions[] = {
    {"AnotherWorksheet", [](WorkArea1& w) { w.SSCommand12[5].click(); }},
    {"AnotherPage", [](WorkArea1& w) { w.SSCommand11[catalogue::PageOverview].click(); }},
    {"TheSecurityRuleTab", [](WorkArea1& w) { w.SSCommand4[Area::SecurityRule].click(); }},
};

void PrintTo(const WorksheetAction& a, std::ostream* os) { *os << a.name; }

class WorksheetSaveQuestionTest : public hubtest::HubTest, public ::testing::WithParamInterface<WorksheetAction> {};

TEST_P(WorksheetSaveQuestionTest, AFailedSaveKeepsTheOpenWorksheetAndItsText) {
    folder->copyContent();
    // A known RTF in Wksht3.Fil lets the end of the test show that its bytes were left untouched.
    const QByteArray old = "{\\rtf1\\ansi Locks on every door.\\par}";
    folder->write(QStringLiteral("Wksht3.Fil"), old);
    WorkArea1& w = openHub();
    page(w, catalogue::PageWorksheets);
    // SSCommand12[3] opens worksheet 3, whose document is Wksht3.Fil.
    w.SSCommand12[3].click();
    w.Rtext3.type(QStringLiteral("Visitors sign in. "));
    const QString typed = w.Rtext3.text();
    ASSERT_EQ(w.UnsavedChanges, 1);
    testsupport::FaultyDisk disk;
    // Here the first write fails with ENOSPC, a different step and error from the rename failure
    // above.
    disk.failStep(FileStep::Write, 1, ENOSPC);
    dialogs->answer(AskTitle, Answer::Yes);
    dialogs->answer(SaveTitle, Answer::OK);
    GetParam().act(w);
    ASSERT_EQ(dialogs->shownWithTitle(SaveTitle).size(), 1u);
    EXPECT_TRUE(dialogs->shownWithTitle(SaveTitle)[0].text.startsWith(QStringLiteral("Unable to save Wksht3.Fil.")));
    EXPECT_EQ(w.AreaMode, catalogue::PageWorksheets);
    EXPECT_EQ(w.WorksheetNo, 3);
    // WorksheetNo and SpecIndex both stay 3, and the worksheet's button keeps bevel 0, shown as
    // chosen.
    EXPECT_EQ(w.SpecIndex, 3);
    EXPECT_EQ(w.SSCommand12[3].bevelWidth(), 0);
    EXPECT_EQ(w.Rtext3.text(), typed);
    EXPECT_EQ(w.UnsavedChanges, 1);
    EXPECT_TRUE(w.isVisible());
    // A byte comparison with the old content shows the failed write neither truncated nor replaced
    // the file.
    EXPECT_EQ(folder->read(QStringLiteral("Wksht3.Fil")), old);
}

INSTANTIATE_TEST_SUITE_P(EveryAction, WorksheetSaveQuestionTest, ::testing::ValuesIn(WorksheetActions),
                         [](const ::testing::TestParamInfo<WorksheetAction>& info) {
                             return std::string(info.param.name);
                         });

class SavePlanQuestionTest : public hubtest::HubTest {};

// The recovery plan is saved by the same question; a failed save keeps the plan page and its
// text.
TEST_F(SavePlanQuestionTest, AFailedSaveOfTheRecoveryPlanKeepsThePlanPage) {
    folder->copyContent();
    WorkArea1& w = openHub();
    answerPageBoxes(catalogue::PageRecoveryPlan);
    page(w, catalogue::PageRecoveryPlan);
    // Typing at position 0 puts the sentence before the sample plan's text.
    w.Rtext3.setSelStart(0);
    w.Rtext3.type(QStringLiteral("Call the on-call officer first. "));
    const QString typed = w.Rtext3.text();
    testsupport::FaultyDisk disk;
    disk.failStep(FileStep::Write, 1, ENOSPC);
    dialogs->answer(AskTitle, Answer::Yes);
    dialogs->answer(SaveTitle, Answer::OK);
    // Changing to the Overview page asks the question; with the write failing, the page must stay
    // on the recovery plan.
    page(w, catalogue::PageOverview);
    EXPECT_EQ(w.AreaMode, catalogue::PageRecoveryPlan);
    EXPECT_EQ(w.Rtext3.text(), typed);
    EXPECT_EQ(w.UnsavedChanges, 1);
    // DRPln1.Fil must not exist, so the plan is not stored anywhere after the failed write.
    EXPECT_FALSE(folder->exists(QStringLiteral("DRPln1.Fil")));
}

}  // namespace
