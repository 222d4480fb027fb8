// The search panel of the Security Rule window: whole words, case ignored, from the last match
// or the caret, the end-of-document message and the restart.
#include "tests/library/PrivRuleFixture.h"
#include "tests/support/platform/RealInput.h"

#include "frame/Startfrm.h"
#include "frame/model/Settings.h"
#include "workbook/WorkArea1.h"

#include <QRect>

using namespace platform;
using namespace privruletest;

namespace {

// Title shared by the end-of-document message box; the tests filter boxes() by it and script its
// answer under it.
const QString SearchTitle = QStringLiteral("Search Document");
const QString EndText = QStringLiteral("Search has reached the end of the document.");

// "risk analysis" stands at 12 and 56; "risky analysis" and "analysis" alone are no match.
const QByteArray Document =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs22 "
    "Security. A risk analysis comes first.\\par "
    "Then a {\\b Risk Analysis} is repeated; risky analysis is not one.}";

class SearchTest : public PrivRuleTest {
protected:
    // Writes the known test document into section 5 so that match offsets are fixed, opens the
    // window on that section, and opens the search panel with SSCommand5, which resets SearchFrom
    // to 1 and empties the words box.
    PrivRule& ready() {
        writeSection(5, Document);
        PrivRule& w = openAt(5);
        w.SSCommand5.click();
        return w;
    }
    // Sets the words box directly; as the caret test shows, a change of words puts SearchFrom back
    // to 1.
    void type(PrivRule& w, const QString& words) { w.Text1.setText(words); }
    // One press of the panel's "Search" that finds a match (any message box fails the test).
    void press(PrivRule& w) { w.Command5.click(); }
    // One press that runs past the last match.
    void pressToEnd(PrivRule& w) {
        // Counts the boxes already shown and scripts an OK answer before the click, so the check
        // holds whether or not earlier presses showed boxes; exactly one more box must appear.
        const std::size_t before = boxes(SearchTitle).size();
        dialogs->answer(SearchTitle, Answer::OK);
        w.Command5.click();
        EXPECT_EQ(boxes(SearchTitle).size(), before + 1);
    }
};

// SearchFrom is set to 40 first to prove that opening the panel puts it back to 1; the panel is
// then closed once through the mOSearch menu and once through Command6, and a closed panel leaves
// the viewer hiding its selection.
TEST_F(SearchTest, PanelOpensEmptyFromTheTopAndCloses) {
    writeSection(5, Document);
    PrivRule& w = openAt(5);
    w.SearchFrom = 40;
    w.SSCommand5.click();
    EXPECT_TRUE(w.Panel3D3.visible());
    EXPECT_EQ(w.Panel3D3.caption(), QStringLiteral("  Enter Word(s) for Search"));
    EXPECT_EQ(w.SearchFrom, 1);
    EXPECT_TRUE(w.Text1.text().isEmpty());
    w.mOSearch.click();
    EXPECT_FALSE(w.Panel3D3.visible());
    w.SSCommand5.click();
    w.Command6.click();
    EXPECT_FALSE(w.Panel3D3.visible());
    EXPECT_TRUE(w.RText2.hideSelection());
}

TEST_F(SearchTest, TwoMatchesThenTheEndMessageThenTheFirstAgain) {
    PrivRule& w = ready();
    type(w, QStringLiteral("risk analysis"));
    // A case-sensitive lookup of the capitalised form skips the lower-case first match and lands
    // on the bold one in the second sentence, whose offset depends on how the RTF renders.
    const int second = int(w.RText2.text().indexOf(QStringLiteral("Risk Analysis")));

    press(w);
    EXPECT_EQ(w.RText2.selStart(), 12);
    EXPECT_EQ(w.RText2.selLength(), 13);
    EXPECT_EQ(w.FoundPos, 12);
    // The next search starts just past the match: 12 + 13 characters of "risk analysis" = 25.
    EXPECT_EQ(w.SearchFrom, 25);
    EXPECT_FALSE(w.RText2.hideSelection());

    press(w);
    EXPECT_EQ(w.RText2.selStart(), second);
    EXPECT_EQ(w.RText2.selText(), QStringLiteral("Risk Analysis"));

    pressToEnd(w);
    auto shown = boxes(SearchTitle);
    // Only one box in all, since the two earlier presses found matches and showed none.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, EndText);
    EXPECT_EQ(shown[0].flags, Msg::Information | Msg::OKOnly);
    // After the end message both SearchFrom and the caret stand at 1, so the following press
    // starts from the top again.
    EXPECT_EQ(w.SearchFrom, 1);
    EXPECT_EQ(w.RText2.selStart(), 1);

    press(w);
    EXPECT_EQ(w.RText2.selStart(), 12);
}

// name becomes the suffix of the test's name; words is what is typed into the search box.
struct NoMatchCase {
    const char* name;
    const char* words;
};

class NoMatchTest : public SearchTest, public ::testing::WithParamInterface<NoMatchCase> {};

TEST_P(NoMatchTest, GivesTheEndMessageAndStartsAgainAtTheTop) {
    PrivRule& w = ready();
    type(w, QString::fromLatin1(GetParam().words));
    // Starting mid-document at 30 shows that the end message resets SearchFrom to 1 from anywhere,
    // not only after a full run.
    w.SearchFrom = 30;
    pressToEnd(w);
    EXPECT_EQ(w.SearchFrom, 1);
}

// "ris" and "nalysis" are only parts of words, so whole-word matching rejects them; "security"
// stands only at offset 0, before the starting point of 30.
INSTANTIATE_TEST_SUITE_P(Words, NoMatchTest,
                         ::testing::Values(NoMatchCase{"Prefix", "ris"},  // only inside "risk"
                                           NoMatchCase{"Suffix", "nalysis"}, NoMatchCase{"Empty", ""},
                                           NoMatchCase{"OnlyAtTheFirstCharacter", "security"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearchTest, CaseIsIgnored) {
    PrivRule& w = ready();
    // Typed in capitals, the search still finds the lower-case "repeated", and the selection keeps
    // the document's own case.
    type(w, QStringLiteral("REPEATED"));
    press(w);
    EXPECT_EQ(w.RText2.selText(), QStringLiteral("repeated"));
}

TEST_F(SearchTest, NewWordsStartAtTheTopAndAClickStartsAtTheCaret) {
    PrivRule& w = ready();
    type(w, QStringLiteral("risk analysis"));
    press(w);
    press(w);
    // Two presses have passed both matches, so SearchFrom lies beyond 40.
    ASSERT_GT(w.SearchFrom, 40);
    // Only the case of one letter differs, yet this still counts as new words and resets
    // SearchFrom to 1.
    type(w, QStringLiteral("risk analysiS"));
    EXPECT_EQ(w.SearchFrom, 1);
    press(w);
    EXPECT_EQ(w.RText2.selStart(), 12);

    // A click behind the first match (at the start of the second line, beside the search
    // panel): the next press finds the second, not the first.
    testsupport::clickInText(w.RText2, 42);
    // A click in the text moves SearchFrom to the caret; the range of 42 to 43 allows the click to
    // land on either side of a character boundary.
    EXPECT_EQ(w.SearchFrom, w.RText2.selStart());
    EXPECT_GE(w.SearchFrom, 42);
    EXPECT_LE(w.SearchFrom, 43);
    press(w);
    EXPECT_GT(w.RText2.selStart(), 42);
    EXPECT_EQ(w.RText2.selText(), QStringLiteral("Risk Analysis"));
}

// Focus is set both on the box and as the window's focused control so that dispatchKey routes
// Return (13) to the words box; Enter searches and leaves the panel open, and Esc (27) closes it
// with no message box.
TEST_F(SearchTest, EnterInTheWordsBoxSearchesAndEscClosesThePanel) {
    PrivRule& w = ready();
    w.Text1.setFocus();
    w.setFocusedControl(&w.Text1);
    w.Text1.type(QStringLiteral("risk analysis"));
    w.dispatchKey(Key::Return, 0, 13);
    EXPECT_EQ(w.RText2.selStart(), 12);
    EXPECT_TRUE(w.Panel3D3.visible());
    w.dispatchKey(Key::Escape, 0, 27);
    EXPECT_FALSE(w.Panel3D3.visible());
    EXPECT_TRUE(dialogs->shown().empty());
}

// With no section loaded the viewer is empty, so a direct call to SearchDocument can only give the
// end message; the OK answer is scripted first.
TEST_F(SearchTest, NothingLoadedFindsNothing) {
    PrivRule& w = showRule();
    w.Text1.setText(QStringLiteral("rule"));
    dialogs->answer(SearchTitle, Answer::OK);
    w.SearchDocument();
    EXPECT_EQ(boxes(SearchTitle).size(), 1u);
}

// The section the user meets first: "E. Admin. Safeguards" as shipped.
TEST_F(PrivRuleTest, AdministrativeSafeguardsSearchRunsToTheEndAndRestarts) {
    PrivRule& w = openAt(9);
    w.SSCommand5.click();
    w.Text1.setText(QStringLiteral("risk analysis"));
    // The expected offsets come from the lower-cased viewer text, stepping indexOf forward one
    // character at a time, so the test follows the shipped document rather than fixed numbers.
    const QString text = w.RText2.text().toLower();
    std::vector<int> expected;
    for (int at = int(text.indexOf(QStringLiteral("risk analysis"))); at >= 0;
         at = int(text.indexOf(QStringLiteral("risk analysis"), at + 1)))
        expected.push_back(at);
    ASSERT_FALSE(expected.empty());
    for (int at : expected) {
        w.Command5.click();
        EXPECT_EQ(w.RText2.selStart(), at);
        EXPECT_EQ(w.RText2.selText().toLower(), QStringLiteral("risk analysis"));
    }
    // No end message is shown while matches remain; one extra press shows it, and the next press
    // restarts at the first match.
    EXPECT_TRUE(boxes(QStringLiteral("Search Document")).empty());
    dialogs->answer(QStringLiteral("Search Document"), Answer::OK);
    w.Command5.click();
    EXPECT_EQ(boxes(QStringLiteral("Search Document")).size(), 1u);
    w.Command5.click();
    EXPECT_EQ(w.RText2.selStart(), expected.front());
}

// The search bar stands above the text while it shows, covering neither a section's heading nor
// any of its text, in the window as the Action Area's tab opens it at 800 by 600 and 1280 by
// 1024, in both displays, under a window manager; closed, the text has its room back.
struct SearchScreen {
    const char* name;
    // Size in twips: 12000 by 9000 is 800 by 600 pixels at 15 twips each, and 19200 by 15360 is
    // 1280 by 1024.
    int width, height;  // twips
    bool smaller;
};

class SearchBarPlaceTest : public PrivRuleTest, public ::testing::WithParamInterface<SearchScreen> {};

// Sizes the screen, puts windows under a window manager, stores the display mode, then goes from
// Startfrm through the hub's Security Rule tab; doEvents lets the window open before the test
// looks for it.
TEST_P(SearchBarPlaceTest, TheBarCoversNoText) {
    screen->setSize(GetParam().width, GetParam().height);
    screen->frameWindows();
    frame::writeDisplayModeSetting(GetParam().smaller);
    Startfrm& start = platform::defaultInstance<Startfrm>();
    start.show();
    start.Command2.click();
    platform::defaultInstance<WorkArea1>().SSCommand4[2].click();
    doEvents();
    PrivRule* w = openWindow();
    ASSERT_NE(w, nullptr);
    w->SSOption1[13].click();
    // The text area's rectangle with a section shown and the bar closed; closing the bar must
    // bring it back exactly.
    const QRect text(w->RText2.left(), w->RText2.top(), w->RText2.width(), w->RText2.height());
    w->SSCommand5.click();
    ASSERT_TRUE(w->Panel3D3.visible());
    const QRect bar(w->Panel3D3.left(), w->Panel3D3.top(), w->Panel3D3.width(), w->Panel3D3.height());
    const QRect shown(w->RText2.left(), w->RText2.top(), w->RText2.width(), w->RText2.height());
    EXPECT_FALSE(bar.intersects(shown));
    // The bar must not overlap the text, and the text must keep at least half of its former
    // height.
    EXPECT_GE(shown.height(), text.height() / 2);
    EXPECT_LE(bar.right(), w->SSPanel1.width());
    w->Command6.click();
    EXPECT_EQ(QRect(w->RText2.left(), w->RText2.top(), w->RText2.width(), w->RText2.height()), text);
}

INSTANTIATE_TEST_SUITE_P(Screens, SearchBarPlaceTest,
                         ::testing::Values(SearchScreen{"Full800x600", 12000, 9000, false},
                                           SearchScreen{"Smaller800x600", 12000, 9000, true},
                                           SearchScreen{"Full1280x1024", 19200, 15360, false},
                                           SearchScreen{"Smaller1280x1024", 19200, 15360, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
