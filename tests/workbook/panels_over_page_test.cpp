// The panels laid over a page of the Action Area (the print panel, the worksheet-title panel)
// go with the page: another page, a modal window or a round trip through a reference window
// closes them, so that nothing printed or named afterwards belongs to a page no longer shown.
#include "frame/Navigation.h"
#include "library/PrivRule.h"
#include "tests/support/platform/RealInput.h"
#include "tests/timeline/ToDoFixture.h"

#include <functional>

using namespace platform;
using testsupport::mouseClick;

namespace {

// ---- the print panel ---------------------------------------------------------------------------

struct Opener {
    // name becomes part of the test name; open drives the hub with real mouse clicks until the
    // print panel shows; leavesUnsavedWork marks openers after which leaving asks to save changes.
    const char* name;
    std::function<void(todotest::ToDoTest&, WorkArea1&)> open;
    bool leavesUnsavedWork;
};

struct Leaving {
    const char* name;
    std::function<void(todotest::ToDoTest&, WorkArea1&)> leave;
};

// Two ways to open the print panel: an entry page's Print button, and Options Print on the
// timeline page after adding an item, which leaves unsaved work.
const Opener Openers[] = {
    {"TheAdditionalInformationOfAnEntry",
     [](todotest::ToDoTest&, WorkArea1& w) {
         mouseClick(w.SSCommand11[catalogue::PageTechnical]);
         mouseClick(w.SSCommand16[0]);  // "Unique User Identification"
         mouseClick(w.SSOption7);       // "Additional Information"
         mouseClick(w.SSCommand5);      // "&Print"
     },
     false},
    {"TheToDoList",
     [](todotest::ToDoTest& t, WorkArea1& w) {
         mouseClick(w.SSCommand11[catalogue::PageTimeline]);
         t.typeName(w, QStringLiteral("Review badges"));
         mouseClick(w.SSCommand19[2]);  // "&Add to To Do Grid"
         w.mOPrint.click();
     },
     true},
};

// Three ways off the page: the Backup and Restore menu entries, and a trip to the security-rule
// window and back through its SSCommand2[0].
const Leaving Leavings[] = {
    {"BackupWindow", [](todotest::ToDoTest&, WorkArea1& w) { w.Menus.mUBack.click(); }},
    {"RestoreWindow", [](todotest::ToDoTest&, WorkArea1& w) { w.Menus.mURestore.click(); }},
    {"SecurityRuleAndBack",
     [](todotest::ToDoTest&, WorkArea1& w) {
         w.mOTab(Area::SecurityRule).click();
         PrivRule& rule = platform::defaultInstance<PrivRule>();
         ASSERT_TRUE(rule.isVisible());
         mouseClick(rule.SSCommand2[0]);
         ASSERT_TRUE(w.isVisible());
     }},
};

// Points into the static Openers and Leavings arrays, which outlive every test.
struct PanelCase {
    const Opener* opener;
    const Leaving* leaving;
};

void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.opener->name << " then " << c.leaving->name; }

class PrintPanelLeftTest : public todotest::ToDoTest, public ::testing::WithParamInterface<PanelCase> {
protected:
    // The Backup1 window is unloaded as soon as it shows modally, so the backup leaving returns
    // with no user present.
    void SetUp() override {
        ToDoTest::SetUp();
        onModal(QStringLiteral("Backup1"), [](Form& f) { f.unload(); });
    }
};

TEST_P(PrintPanelLeftTest, ThePanelClosesAndItsBoxesComposeNothingForTheOverview) {
    const PanelCase& c = GetParam();
    WorkArea1& w = openHub();
    c.opener->open(*this, w);
    ASSERT_TRUE(w.SSPanel80.visible());
    // The question is answered No before leaving, since it is asked while leaving runs.
    if (c.opener->leavesUnsavedWork) dialogs->answer(QStringLiteral("Save Changes?"), Answer::No);
    c.leaving->leave(*this, w);

    EXPECT_EQ(w.AreaMode, catalogue::PageOverview);
    EXPECT_FALSE(w.SSPanel80.visible()) << "the print panel stands over the overview";
    // Whatever the panel's boxes and font say now, nothing is composed behind the user's back.
    const int pagesBefore = w.VSP1.document().pageCount();
    const QString before = hubtest::previewText(w.VSP1);
    // The first check box is flipped between 1 and 0; with the panel closed, the preview text and
    // page count must stay as they were.
    w.SSCheck80[0].setValue(w.SSCheck80[0].value() == 1 ? 0 : 1);
    EXPECT_EQ(hubtest::previewText(w.VSP1), before);
    EXPECT_EQ(w.VSP1.document().pageCount(), pagesBefore);
}

// Every opener is paired with every leaving: two by three gives six cases.
std::vector<PanelCase> panelCases() {
    std::vector<PanelCase> cases;
    for (const Opener& o : Openers)
        for (const Leaving& l : Leavings) cases.push_back({&o, &l});
    return cases;
}

// Produces names such as TheToDoList_BackupWindow.
INSTANTIATE_TEST_SUITE_P(Panels, PrintPanelLeftTest, ::testing::ValuesIn(panelCases()),
                         [](const ::testing::TestParamInfo<PanelCase>& i) {
                             return std::string(i.param.opener->name) + "_" + i.param.leaving->name;
                         });

class PanelsOverPageTest : public todotest::ToDoTest {};

// ---- the worksheet-title panel -------------------------------------------------------------------

TEST_F(PanelsOverPageTest, APageSwitchClosesTheTitlePanelStoresNothingAndNamesTheNewPage) {
    WorkArea1& w = openHub();
    mouseClick(w.SSCommand11[catalogue::PageWorksheets]);
    // The third worksheet is chosen before its title panel opens; the title typed below is never
    // stored.
    mouseClick(w.SSCommand12[2]);
    w.mORATitle.click();
    ASSERT_TRUE(w.SSPanel4.visible());
    w.Text3[2].setText(QStringLiteral("Front desk"));

    // The switch must close the title panel, write no RAList.Fil and name the physical page with
    // no worksheet number.
    mouseClick(w.SSCommand11[catalogue::PagePhysical]);

    EXPECT_EQ(w.AreaMode, catalogue::PagePhysical);
    EXPECT_FALSE(w.SSPanel4.visible());
    EXPECT_FALSE(folder->exists(QStringLiteral("RAList.Fil")));
    EXPECT_FALSE(w.caption().contains(QStringLiteral("Risk Analysis #"))) << w.caption().toStdString();
    EXPECT_TRUE(w.caption().startsWith(QStringLiteral("Action Area - Physical Safeguards")))
        << w.caption().toStdString();
    // Back on the worksheets, the buttons keep their titles.
    mouseClick(w.SSCommand11[catalogue::PageWorksheets]);
    // The button keeps its numbered title, not the typed one.
    EXPECT_EQ(w.SSCommand12[2].caption(), QStringLiteral("Risk Analysis # 3"));
}

TEST_F(PanelsOverPageTest, TheBackupWindowClosesTheTitlePanel) {
    // Registered before openHub, so the Backup1 window closes as soon as the menu opens it,
    // leaving the hub on the overview with the title panel shut.
    onModal(QStringLiteral("Backup1"), [](Form& f) { f.unload(); });
    WorkArea1& w = openHub();
    mouseClick(w.SSCommand11[catalogue::PageWorksheets]);
    w.mORATitle.click();
    ASSERT_TRUE(w.SSPanel4.visible());
    w.Menus.mUBack.click();
    EXPECT_EQ(w.AreaMode, catalogue::PageOverview);
    EXPECT_FALSE(w.SSPanel4.visible());
}

}  // namespace
