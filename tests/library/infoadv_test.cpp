// The Information Advisor: its topics and risk-analysis sub-topics, the web button, the
// compliance-date countdown, missing documents, keys, menus and the ways back.
#include "library/InfoAdv.h"
#include "frame/HINFO1.h"
#include "frame/SharedBehaviours.h"
#include "library/Miscform1.h"
#include "library/PrivRule.h"
#include "library/WebAddresses.h"
#include "platform/base/Files.h"
#include "tests/library/ReferenceWindowFixture.h"
#include "workbook/WorkArea1.h"

using namespace platform;

namespace {

const QString MissingTitle = QStringLiteral("Information Advisor");
const QString PdfCaption = QStringLiteral("Click to view NIST Security Rule Resource Guide - PDF File");
const QString NistCaption = QStringLiteral("Click for NIST Website");

using InfoAdvTest = referencetest::ReferenceWindowTest<InfoAdv>;
using referencetest::documentText;

// Returns the InfoAdv the program currently holds, or null once it has been unloaded. Tests
// compare it with the opened window to prove whether the window closed.
InfoAdv* openWindow() { return existingInstance<InfoAdv>(); }

// The chosen button of a list is flat and blue, every other one raised and black.
void expectChosen(ControlArray<SSCommand>& buttons, int chosen) {
    // Each entry pairs an index with a pointer to its button. The streamed name and index show
    // which button broke the rule when an expectation fails.
    for (auto& [i, b] : buttons) {
        EXPECT_EQ(b->bevelWidth(), i == chosen ? 0 : 2) << b->name().toStdString() << " " << i;
        EXPECT_EQ(b->foreColor(), paletteColor(i == chosen ? 9 : 0)) << b->name().toStdString() << " " << i;
    }
}

// ---- opening ---------------------------------------------------------------------------------

TEST_F(InfoAdvTest, OpensOnAddressableSafeguardsWithItsOwnTabAndTheFirstSubTopicMarked) {
    // Area 1 is the Advisor's own. It is set before open() so that Load meets a request and has to
    // leave it for Unload.
    RequestedArea = 1;
    InfoAdv& w = open();
    EXPECT_EQ(w.caption(), QStringLiteral("Information Advisor - Addressable Safeguards"));
    EXPECT_EQ(w.RText1.text(), documentText(3));
    EXPECT_TRUE(w.RText1.locked());
    expectChosen(w.SSCommand11, 0);
    // Tab 1 is the Advisor's own area tab, so it alone is blue and every other area tab stays
    // black.
    for (auto& [i, tab] : w.SSCommand4) EXPECT_EQ(tab->foreColor(), paletteColor(i == 1 ? 9 : 0)) << i;
    // The sub-topic row starts with its first button marked, even though the frame holding that
    // row is still hidden.
    EXPECT_EQ(w.SSCommand1[0].foreColor(), paletteColor(9));
    for (int i = 1; i < 4; ++i) EXPECT_EQ(w.SSCommand1[i].foreColor(), paletteColor(0)) << i;
    // The opening topic needs neither the sub-topic frame, nor the web button, nor the countdown
    // panel.
    EXPECT_FALSE(w.SSFrame1.visible());
    EXPECT_FALSE(w.SSCommand2.visible());
    EXPECT_FALSE(w.SSPanel2.visible());
    EXPECT_EQ(RequestedArea, 1);  // Load leaves the request for the window's Unload
    // No hourglass is left over and no box is shown, so every document the opening topic needed
    // was read.
    EXPECT_FALSE(pointer->hourglass());
    EXPECT_TRUE(dialogs->shown().empty());
}

// ---- the ten topics --------------------------------------------------------------------------

struct TopicCase {
    // index is the button's position in SSCommand11. document is the N of the MiscN.Hlp file; the
    // missing-document tests build file names from that same number.
    int index;
    const char* button;   // as a person sees it
    const char* caption;  // the window's caption
    int document;
    const char* webButton;  // "" hidden
};

// One row per topic button, in button order. The non-empty assertion in the test body guards every
// row, the row with document 0 included.
const TopicCase Topics[] = {
    {0, "Addressable Safeguards", "Information Advisor - Addressable Safeguards", 3, ""},
    {1, "Concepts", "Information Advisor - Concepts of the Final Security Rule", 6, ""},
    {2, "Getting Started", "Information Advisor - Getting Started", 7, ""},
    {3, "Impact", "Information Advisor - Impact of not complying with the Security Final Rule", 8, ""},
    {4, "Key Information & Guide", "Information Advisor - Key Information && Guide", 9,
     "Click to view NIST Security Rule Resource Guide - PDF File"},
    {5, "Policy Insert Template", "Information Advisor - Policy Insert Template Information", 0, ""},
    {6, "Risk Analysis", "Information Advisor - Risk Analysis - Risk Analysis Overview", 10, ""},
    {7, "Security and Privacy", "Information Advisor - Security Rule and Privacy Rule Distinctions", 4, ""},
    {8, "Selected HIPAA Q. & A.", "Information Advisor - Selected HIPAA Questions and Answers", 11, ""},
    {9, "Timeline", "Information Advisor - The HIPAA Security Rule Timeline", 5, ""},
};

// With WithParamInterface, GetParam() hands each row of the table to the one test body below.
class AdvisorTopicTest : public InfoAdvTest, public ::testing::WithParamInterface<TopicCase> {};

TEST_P(AdvisorTopicTest, ButtonShowsItsDocumentUnderItsCaption) {
    const TopicCase& c = GetParam();
    InfoAdv& w = open();
    // From another topic, so that every trace of the first one has to go.
    w.SSCommand11[c.index == 4 ? 6 : 4].click();
    // Topic 4 starts from topic 6, so it must hide the sub-topic frame. Every other topic starts
    // from topic 4, so it must hide the web button. Either way the tested click has to clear what
    // the previous topic showed.
    w.SSCommand11[c.index].click();
    // stripAccessKey drops the access-key marker, so the button compares with the text a person
    // sees. The window caption is compared raw, which is why topic 4's row holds a doubled
    // ampersand.
    EXPECT_EQ(stripAccessKey(w.SSCommand11[c.index].caption()), QString::fromLatin1(c.button));
    EXPECT_EQ(w.caption(), QString::fromLatin1(c.caption));
    const QString expected = documentText(c.document);
    // This is an ASSERT, so a missing test document stops the row instead of letting two empty
    // texts compare equal.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(w.RText1.text(), expected);
    expectChosen(w.SSCommand11, c.index);
    // An empty webButton string in the table means the button must be hidden.
    EXPECT_EQ(w.SSCommand2.visible(), *c.webButton != 0);
    if (*c.webButton) {
        EXPECT_EQ(w.SSCommand2.caption(), QString::fromLatin1(c.webButton));
    }
    // The sub-topic frame belongs to the Risk Analysis topic alone.
    EXPECT_EQ(w.SSFrame1.visible(), c.index == 6);
    // The fake clock stands in 2026: long after the compliance date, so no countdown.
    EXPECT_FALSE(w.SSPanel2.visible());
    EXPECT_TRUE(dialogs->shown().empty());
}

// The name generator gives each instance a readable suffix such as Topic4 instead of a bare
// number.
INSTANTIATE_TEST_SUITE_P(Topics, AdvisorTopicTest, ::testing::ValuesIn(Topics),
                         [](const auto& info) { return "Topic" + std::to_string(info.param.index); });

// ---- the risk-analysis sub-topics ------------------------------------------------------------

struct SubTopicCase {
    int index;
    const char* caption;
    int document;
    // True only in the NIST recommendations row, where the web button must appear with the NIST
    // caption.
    bool webButton;
};

// Sub-topic 0 shares document 10 with the Risk Analysis topic itself, so choosing the topic and
// choosing its first sub-topic show the same text.
const SubTopicCase SubTopics[] = {
    {0, "Information Advisor - Risk Analysis - Risk Analysis Overview", 10, false},
    {1, "Information Advisor - Risk Analysis - Recommendations from NIST", 12, true},
    {2, "Information Advisor - Risk Analysis - Common Risk Analysis Mistakes", 13, false},
    {3, "Information Advisor - Risk Analysis - Risk Analysis Worksheet", 58, false},
};

class AdvisorSubTopicTest : public InfoAdvTest, public ::testing::WithParamInterface<SubTopicCase> {};

TEST_P(AdvisorSubTopicTest, ButtonShowsItsDocumentAndOnlyTheNistOneOffersTheWebButton) {
    const SubTopicCase& c = GetParam();
    InfoAdv& w = open();
    // The sub-topic buttons only come into play once the Risk Analysis topic has brought up their
    // frame.
    w.SSCommand11[6].click();
    expectChosen(w.SSCommand1, 0);
    // A different sub-topic is chosen first, so the tested click has to replace another
    // sub-topic's text, caption and marking.
    w.SSCommand1[c.index == 1 ? 2 : 1].click();
    w.SSCommand1[c.index].click();
    EXPECT_EQ(w.caption(), QString::fromLatin1(c.caption));
    EXPECT_EQ(w.RText1.text(), documentText(c.document));
    // Each sub-topic button's tooltip repeats its caption.
    EXPECT_EQ(w.SSCommand1[c.index].toolTipText(), w.SSCommand1[c.index].caption());
    expectChosen(w.SSCommand1, c.index);
    EXPECT_TRUE(w.SSFrame1.visible());
    EXPECT_EQ(w.SSCommand2.visible(), c.webButton);
    if (c.webButton) {
        EXPECT_EQ(w.SSCommand2.caption(), NistCaption);
    }
    // The sub-topics lie below the row of sub-topic buttons, inside the panel.
    EXPECT_GE(w.RText1.top(), w.SSFrame1.top() + w.SSFrame1.height());
    EXPECT_LE(w.RText1.top() + w.RText1.height(), w.SSPanel1.height());
    // When the web button is shown, it sits below the viewer.
    if (c.webButton) {
        EXPECT_GE(w.SSCommand2.top(), w.RText1.top() + w.RText1.height());
    }
}

INSTANTIATE_TEST_SUITE_P(SubTopics, AdvisorSubTopicTest, ::testing::ValuesIn(SubTopics),
                         [](const auto& info) { return "SubTopic" + std::to_string(info.param.index); });

TEST_F(InfoAdvTest, AnotherTopicPutsAwayTheWebButtonTheSubTopicsAndTheCountdown) {
    // A clock set before the compliance date lets the Timeline topic show its countdown, so the
    // loop also has a countdown to put away when it starts from topic 9.
    clock->setDate(2005, 4, 1);
    InfoAdv& w = open();
    // Topic 4 brings up the web button. Topic 6 with sub-topic 1 brings up the frame and the NIST
    // web button. Topic 9 brings up the countdown panel.
    for (int from : {4, 6, 9}) {
        w.SSCommand11[from].click();
        if (from == 6) w.SSCommand1[1].click();
        // This is checked first so that a row which showed nothing cannot pass the hiding checks
        // trivially.
        ASSERT_TRUE(w.SSCommand2.visible() || w.SSPanel2.visible()) << from;
        // Topic 2 has none of the three extras, so every one of them must go.
        w.SSCommand11[2].click();
        EXPECT_FALSE(w.SSCommand2.visible()) << from;
        EXPECT_FALSE(w.SSFrame1.visible()) << from;
        EXPECT_FALSE(w.SSPanel2.visible()) << from;
    }
}

// ---- the compliance-date countdown -----------------------------------------------------------

struct CountdownCase {
    const char* name;
    QDate today;
    int days;  // -1: no line
};

class AdvisorCountdownTest : public InfoAdvTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(AdvisorCountdownTest, TimelineCountsTheDaysUntilTheComplianceDateOnTheClock) {
    const CountdownCase& c = GetParam();
    // The clock is set one minute before midnight. The count must still come from the calendar day
    // and not be pushed to the next day.
    clock->set(QDateTime(c.today, QTime(23, 59, 0)));
    InfoAdv& w = open();
    // LoopIndex is a shared global. Setting it to -1 shows whether the Timeline click wrote to it;
    // when the window shows the line, it leaves the day count there.
    LoopIndex = -1;
    w.SSCommand11[9].click();
    // In the rows after the compliance date there is no line at all, and LoopIndex keeps its -1.
    if (c.days < 0) {
        EXPECT_FALSE(w.SSPanel2.visible());
        EXPECT_EQ(LoopIndex, -1);
        return;
    }
    EXPECT_TRUE(w.SSPanel2.visible());
    EXPECT_EQ(w.SSPanel2.caption(),
              QStringLiteral("Days Remaining Until April 21, 2005  =  ") + QString::number(c.days));
    EXPECT_EQ(LoopIndex, c.days);
    // The line is worked out when the topic is chosen; it does not tick on its own.
    clock->setDate(2005, 4, 20);
    EXPECT_EQ(w.SSPanel2.caption(),
              QStringLiteral("Days Remaining Until April 21, 2005  =  ") + QString::number(c.days));
}

// Ten days before the compliance date gives 10, a year before gives 365, and the day itself gives
// 0. So the line still shows on the due day and disappears from the next day on, as in the row at
// the test clock's own year.
INSTANTIATE_TEST_SUITE_P(Dates, AdvisorCountdownTest,
                         ::testing::Values(CountdownCase{"TenDaysBefore", QDate(2005, 4, 11), 10},
                                           CountdownCase{"AYearBefore", QDate(2004, 4, 21), 365},
                                           CountdownCase{"OnTheDay", QDate(2005, 4, 21), 0},
                                           CountdownCase{"ADayLater", QDate(2005, 4, 22), -1},
                                           CountdownCase{"Today", QDate(2026, 12, 10), -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the web button --------------------------------------------------------------------------

TEST_F(InfoAdvTest, WebButtonOpensTheResourceGuideOnKeyInformationAndThePublicationsIndexOnNist) {
    InfoAdv& w = open();
    w.SSCommand11[4].click();
    // ASSERTs on the caption make sure each click goes to the button meant for it, so the recorded
    // addresses come in a known order.
    ASSERT_EQ(w.SSCommand2.caption(), PdfCaption);
    w.SSCommand2.click();
    w.SSCommand11[6].click();
    w.SSCommand1[1].click();
    ASSERT_EQ(w.SSCommand2.caption(), NistCaption);
    w.SSCommand2.click();
    // shell keeps every address the desktop was asked to open, in call order: the guide first,
    // then the publications index.
    ASSERT_EQ(shell->urls.size(), 2u);
    EXPECT_EQ(shell->urls[0], webAddress(NistSecurityRuleGuideAddress));
    // The guide's address must be a secure link that leads straight to a PDF file.
    EXPECT_TRUE(shell->urls[0].startsWith(QStringLiteral("https://")) &&
                shell->urls[0].endsWith(QStringLiteral(".pdf")));
    EXPECT_EQ(shell->urls[1], webAddress(NistPublicationsIndexAddress));
    EXPECT_TRUE(dialogs->shown().empty());
}

TEST_F(InfoAdvTest, WebButtonSaysSoWhenTheDesktopCannotOpenTheAddress) {
    // With result set to false, the desktop refuses every address it is handed.
    shell->result = false;
    InfoAdv& w = open();
    w.SSCommand11[4].click();
    // The answer is queued before the click that raises the box, because the box is answered from
    // this queue when it appears.
    dialogs->answer(QStringLiteral("Unable to Connect to Internet"), Answer::OK);
    w.SSCommand2.click();
    auto shown = boxes(QStringLiteral("Unable to Connect to Internet"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Unable to connect to Internet.\r\rPlease insure your Internet is "
                                            "running in \rthe background, then please try again!"));
    // The report is a single exclamation box with only an OK button.
    EXPECT_EQ(shown[0].flags, Msg::Exclamation | Msg::OKOnly);
    // A refused address leaves the window open.
    EXPECT_EQ(openWindow(), &w);
}

// ---- missing documents -----------------------------------------------------------------------

struct MissingCase {
    // N of the MiscN.Hlp file that is deleted from the test folder before the click.
    int document;
    int topic;     // the topic button pressed
    int subTopic;  // then this sub-topic; -1 none
};

class AdvisorMissingDocumentTest : public InfoAdvTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(AdvisorMissingDocumentTest, ShowsAnEmptyViewerAndSaysWhichDocumentIsMissing) {
    const MissingCase& c = GetParam();
    InfoAdv& w = open();
    // Another topic is shown first so the viewer holds text. The emptiness check later then proves
    // that the failed load cleared it. Topic 2 is used when topic 1 is the one under test.
    w.SSCommand11[c.topic == 1 ? 2 : 1].click();
    ASSERT_FALSE(w.RText1.text().isEmpty());
    const QString name = QStringLiteral("Misc%1.Hlp").arg(c.document);
    // This is an ASSERT, so the test stops if the document was never there to delete.
    ASSERT_TRUE(QFile::remove(folder->file(name)));
    const QString text = QStringLiteral("The topic document ") + name + QStringLiteral(" could not be read.");
    // Choosing the risk-analysis topic loads the mistakes' and the overview's documents too.
    const int expected = (c.document == 10 || c.document == 13) && c.subTopic >= 0 ? 2 : 1;
    // One OK is queued per expected box. For example, deleting document 13 and pressing sub-topic
    // 2 fails once when topic 6 loads it and again when the sub-topic loads it, giving two boxes.
    // Deleting document 12 fails only at sub-topic 1, giving one box.
    for (int i = 0; i < expected; ++i) dialogs->answer(MissingTitle, Answer::OK);
    w.SSCommand11[c.topic].click();
    if (c.subTopic >= 0) w.SSCommand1[c.subTopic].click();
    auto shown = boxes(MissingTitle);
    ASSERT_EQ(int(shown.size()), expected);
    for (const auto& box : shown) {
        // Every box names the missing file and offers only OK.
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.flags, Msg::Exclamation | Msg::OKOnly);
    }
    // The previous topic's text is never left under this topic's caption.
    EXPECT_TRUE(w.RText1.text().isEmpty());
    // A failed load keeps the window open and takes down the hourglass.
    EXPECT_EQ(openWindow(), &w);
    EXPECT_FALSE(pointer->hourglass());
    // The other topics stay readable.
    w.SSCommand11[2].click();
    EXPECT_EQ(w.RText1.text(), documentText(7));
}

// The rows reach each risk-analysis document through its sub-topic and the Concepts document
// through its topic. Document 10 is also reached by the topic alone, which gives the single-box
// case.
INSTANTIATE_TEST_SUITE_P(Documents, AdvisorMissingDocumentTest,
                         ::testing::Values(MissingCase{10, 6, 0}, MissingCase{12, 6, 1}, MissingCase{13, 6, 2},
                                           MissingCase{58, 6, 3}, MissingCase{6, 1, -1}, MissingCase{10, 6, -1}),
                         [](const auto& info) {
                             // Suffixes such as Misc10SubTopic and Misc10Topic keep the two
                             // document-10 rows apart.
                             return "Misc" + std::to_string(info.param.document) +
                                    (info.param.subTopic >= 0 ? "SubTopic" : "Topic");
                         });

class AdvisorDisplayTest : public InfoAdvTest, public ::testing::WithParamInterface<int> {};

TEST_P(AdvisorDisplayTest, MainPanelFillsTheWindowAndFollowsItOnlyInTheFullScreenDisplay) {
    // DisplayMode is a global, so it is set before open() loads the window.
    DisplayMode = GetParam();
    InfoAdv& w = open();
    // The elastic resizer is switched on only in the full-screen display.
    EXPECT_EQ(w.vsElasticLight1.enabled, GetParam() == FullScreenDisplay);
    // The panel's bottom edge ends within 120 units of the window's inner height, so the panel
    // fills the window.
    EXPECT_LE(w.scaleHeight() - (w.SSPanel1.top() + w.SSPanel1.height()), 120);
    const int before = w.SSPanel1.height();
    // Growing the window by 1500 must grow the panel by exactly 1500 in full screen.
    w.setHeight(w.height() + 1500);
    if (GetParam() == FullScreenDisplay) {
        // For example, a panel of 8000 becomes 9500, and the viewer becomes int(9500 * 0.9) =
        // 8550.
        EXPECT_EQ(w.SSPanel1.height(), before + 1500);
        // The viewer keeps its share of the panel.
        EXPECT_EQ(w.RText1.height(), int(w.SSPanel1.height() * 0.9));
    } else {
        // In the smaller display the panel keeps its height when the window grows.
        EXPECT_EQ(w.SSPanel1.height(), before);
    }
}

// Both display modes run through the same test body, named by their mode.
INSTANTIATE_TEST_SUITE_P(Modes, AdvisorDisplayTest, ::testing::Values(FullScreenDisplay, SmallerScreenDisplay),
                         [](const auto& info) {
                             return info.param == FullScreenDisplay ? "FullScreen" : "SmallerScreen";
                         });

// ---- keys, menus and the right button --------------------------------------------------------

TEST_F(InfoAdvTest, F1ShowsTheInformationAdvisorTopic) {
    InfoAdv& w = open();
    w.SSCommand11[4].click();
    // F1 is pressed while a topic other than the opening one is chosen.
    w.dispatchKey(Key::F1, 0, 0);
    ASSERT_EQ(help->calls.size(), 1u);
    // The second member of each recorded call is the help context id passed on.
    EXPECT_EQ(help->calls[0].second, 3066);
}

TEST_F(InfoAdvTest, OptionsMenuListsTheOtherAreasAndTheRightButtonPopsItUp) {
    InfoAdv& w = open();
    QStringList entries;
    // The entries are read in menu order. The Advisor's own area does not appear among them.
    for (Menu* m : w.mO.children()) entries << m->caption();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("&Action Area"), QStringLiteral("&Security Rule"),
                                    QStringLiteral("&Miscellaneous"), QStringLiteral("&Exit Program")}));
    // A left-button release pops up nothing.
    w.SSPanel1.raiseMouseUp(Mouse::Left, 0, 0, 0);
    EXPECT_TRUE(popups().empty());
    // Seven controls plus the form itself, each released once with the right button, give eight
    // pop-ups, all of the Options menu mO.
    for (Control* c : std::initializer_list<Control*>{&w.SSPanel1, &w.SSFrame1, &w.SSCommand2, &w.SSPanel2,
                                                      &w.SSCommand1[3], &w.SSCommand4[0], &w.SSCommand11[9]})
        c->raiseMouseUp(Mouse::Right, 0, 0, 0);
    w.Form_MouseUp(Mouse::Right, 0, 0, 0);
    EXPECT_EQ(popups().size(), 8u);
    for (const QString& name : popups()) EXPECT_EQ(name, QStringLiteral("mO"));
}

// ---- area tabs and Unload --------------------------------------------------------------------

class InfoAdvLeavingTest : public InfoAdvTest {
protected:
    // Loads the hub and places it at 600,450 with a size of 12000 by 9000. A window that copies
    // this place can then be told apart from one that keeps its own.
    WorkArea1& hubUp() {
        WorkArea1& hub = defaultInstance<WorkArea1>();
        hub.load();
        hub.move(600, 450, 12000, 9000);
        return hub;
    }
};

TEST_F(InfoAdvLeavingTest, OpensInTheHubsPlaceAndHidesIt) {
    WorkArea1& hub = hubUp();
    hub.show();
    InfoAdv& w = open();
    // Opening the Advisor hides the hub and takes over its position and size.
    EXPECT_FALSE(hub.isVisible());
    EXPECT_EQ(w.left(), hub.left());
    EXPECT_EQ(w.top(), hub.top());
    EXPECT_EQ(w.width(), 12000);
    EXPECT_EQ(w.height(), 9000);
}

struct AreaCase {
    // tab is an index into SSCommand4. Tab 0 is reached through the Options menu entry mOTab0
    // instead.
    int tab;
    const char* opened;  // the caption the hub's next window shows; "" the hub itself
};

class AdvisorTabTest : public InfoAdvLeavingTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(AdvisorTabTest, AnotherAreasTabHandsOverToTheHubWhichOpensThatArea) {
    WorkArea1& hub = hubUp();
    RequestedArea = 1;
    InfoAdv& w = open();
    // The window is moved off the hub's 600,450, so a next window at left 900 proves it took the
    // Advisor's place.
    w.move(900, 700);
    if (GetParam().tab == 0) {
        w.mOTab0.click();
    } else {
        w.SSCommand4[GetParam().tab].click();
    }
    // Whichever tab is pressed, the Advisor is unloaded.
    EXPECT_EQ(openWindow(), nullptr);
    // Served by the hub; the Security Rule window then holds its own request while it is up.
    EXPECT_EQ(RequestedArea, GetParam().tab == 2 ? 2 : 0);
    Form* next = nullptr;
    // Only tabs 2 and 3 open another window. Tab 0 goes back to the hub itself.
    if (GetParam().tab == 2) next = existingInstance<PrivRule>();
    if (GetParam().tab == 3) next = existingInstance<Miscform1>();
    if (*GetParam().opened) {
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(next->isVisible());
        EXPECT_TRUE(next->caption().startsWith(QString::fromLatin1(GetParam().opened)));
        EXPECT_EQ(next->left(), 900);
        // The hub stays hidden behind the area it opened.
        EXPECT_FALSE(hub.isVisible());
    } else {
        EXPECT_TRUE(hub.isVisible());
        // With no area to open, the hub shows itself where the Advisor last stood.
        EXPECT_EQ(hub.left(), 900);
    }
}

INSTANTIATE_TEST_SUITE_P(Tabs, AdvisorTabTest,
                         ::testing::Values(AreaCase{0, ""}, AreaCase{2, "Security Rule"}, AreaCase{3, "Miscellaneous"}),
                         [](const auto& info) { return "Tab" + std::to_string(info.param.tab); });

TEST_F(InfoAdvLeavingTest, TheCloseBoxHandsTheHubBackInThisWindowsPlaceWithNoRequest) {
    WorkArea1& hub = hubUp();
    RequestedArea = 1;
    InfoAdv& w = open();
    w.move(900, 700);
    // unload() stands for pressing the close box.
    w.unload();
    EXPECT_EQ(openWindow(), nullptr);
    // Unload clears the request that Load left in place.
    EXPECT_EQ(RequestedArea, 0);
    EXPECT_TRUE(hub.isVisible());
    EXPECT_EQ(hub.left(), 900);
    EXPECT_EQ(hub.top(), 700);
    EXPECT_EQ(StartUnloadFlag, 0);  // only the Security Rule window sets it
    // Closing the window returns to the hub and does not end the program.
    EXPECT_FALSE(runtime().ended());
}

TEST_F(InfoAdvLeavingTest, TheOwnTabOnlyRecoloursAndADeclinedExitKeepsTheWindow) {
    InfoAdv& w = open();
    // RequestedArea is cleared after open(), so any change to it comes from the tab click.
    RequestedArea = 0;
    // Tab 1 is this window's own: it changes no request and keeps the window open.
    w.SSCommand4[1].click();
    EXPECT_EQ(RequestedArea, 0);
    EXPECT_EQ(openWindow(), &w);
    // No and Cancel both decline the exit. Each Escape raises one Exit box, answered from the
    // queue.
    for (int answer : {Answer::No, Answer::Cancel}) {
        dialogs->answer(QStringLiteral("Exit"), answer);
        w.dispatchKey(Key::Escape, 0, 27);
        EXPECT_EQ(openWindow(), &w);
        // After each declined exit, the own tab is still the only blue one.
        for (auto& [i, tab] : w.SSCommand4) EXPECT_EQ(tab->foreColor(), paletteColor(i == 1 ? 9 : 0)) << i;
    }
    auto shown = boxes(QStringLiteral("Exit"));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Exit Quorvane?"));
    // The exit question is a question box with Yes, No and Cancel.
    EXPECT_EQ(shown[0].flags, Msg::Question | Msg::YesNoCancel);
    EXPECT_EQ(RequestedArea, 0);
    EXPECT_FALSE(runtime().ended());
}

TEST_F(InfoAdvLeavingTest, ExitYesHidesTheContentDocumentsAndEndsTheProgram) {
    InfoAdv& w = open();
    // Yes is queued before the menu's exit entry raises the box.
    dialogs->answer(QStringLiteral("Exit"), Answer::Yes);
    w.mOTab4.click();
    EXPECT_TRUE(runtime().ended());
    // Once the program has ended, both checked document files are hidden.
    EXPECT_TRUE(isFileHidden(QStringLiteral("Misc3.Hlp")));
    EXPECT_TRUE(isFileHidden(QStringLiteral("PR0.Hlp")));
}

}  // namespace
