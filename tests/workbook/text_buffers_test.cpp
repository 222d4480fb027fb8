// The "Implementation specification" view of every entry: the rule text in the editor with
// the entry's name bold and underlined wherever it stands as whole words; the print-only fill
// of the buffer; the buffers and the printed page's name marking.
#include "../workbook/HubFixture.h"
#include "catalogue/Catalogue.h"
#include "catalogue/RuleText.h"
#include "catalogue/Texts.h"

#include <QRegularExpression>

using namespace platform;
using catalogue::toQString;

namespace {

// Every whole-word occurrence of word in text, letter case ignored: (start, length).
std::vector<std::pair<int, int>> wholeWordSpans(const QString& text, const QString& word) {
    // An empty word yields no spans, so a caller checking against an empty name expects no
    // character of the text to be marked.
    std::vector<std::pair<int, int>> spans;
    if (word.isEmpty()) return spans;
    // Whole word means the match is neither preceded nor followed by a letter, digit or underscore
    // in any script. The word is escaped so names with brackets or dots match literally. For
    // example, in "Encryption (A)\r\n(iv) Encryption and decryption. Decryption; encryptions." the
    // word Encryption matches at 0 and after "(iv) ", but not in "encryptions", because an s
    // follows.
    const QRegularExpression re(QStringLiteral("(?<![\\p{L}\\p{N}_])") + QRegularExpression::escape(word) +
                                    QStringLiteral("(?![\\p{L}\\p{N}_])"),
                                QRegularExpression::CaseInsensitiveOption);
    // globalMatch returns non-overlapping matches from left to right, so the spans come out in
    // ascending order, which expectMarkedExactly depends on.
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        spans.emplace_back(int(m.capturedStart()), int(m.capturedLength()));
    }
    return spans;
}

// The spans are bold and underlined, and nothing between them is.
void expectMarkedExactly(RichTextBox& box, const std::vector<std::pair<int, int>>& spans) {
    // from is the end of the last span checked, so each gap between spans is checked unmarked
    // before the next span is checked marked.
    int from = 0;
    auto expectRange = [&](int start, int length, bool marked) {
        // Adjacent spans, a span at offset 0, or one ending at the text's end leave an empty gap,
        // and an empty selection has no formatting to test.
        if (length <= 0) return;
        box.setSelStart(start);
        box.setSelLength(length);
        EXPECT_EQ(box.selBold(), marked) << "at " << start << " length " << length;
        EXPECT_EQ(box.selUnderline(), marked) << "at " << start << " length " << length;
    };
    // With a text of length 30 and spans {(5,4)}, the checks are (0,5) unmarked, (5,4) marked and
    // then (9,21) unmarked.
    for (const auto& [start, length] : spans) {
        expectRange(from, start - from, false);
        expectRange(start, length, true);
        from = start + length;
    }
    // The tail after the last span is checked too. With no spans, the whole text must be unmarked.
    // With an empty text, nothing is checked.
    expectRange(from, box.textLength() - from, false);
}

// The parameter is the entry number k, passed to openSpec.
class RuleTextViewTest : public hubtest::HubTest, public ::testing::WithParamInterface<int> {};

TEST_P(RuleTextViewTest, ShowsTheRuleWithTheNameBoldAndUnderlined) {
    const int k = GetParam();
    WorkArea1& w = openSpec(k);
    // An unsaved edit is made first, so turning the option on must raise the save question. The
    // test answers No.
    typeUnsaved(w);
    dialogs->answer(QStringLiteral("Save Changes?"), Answer::No);
    w.SSOption6.setValue(true);  // set from code: the two overview entries disable the option
    // The question is asked exactly once for the one pending change.
    EXPECT_EQ(dialogs->shownWithTitle(QStringLiteral("Save Changes?")).size(), 1u);

    const QString expected = toQString(catalogue::composeRuleText(k));
    // The editor and the first buffer must hold the same composed text, character for character.
    EXPECT_EQ(w.Rtext3.text(), expected);
    EXPECT_EQ(w.RText1[0].text(), expected);
    // LoopIndex is left at the text length, but at least 1, so an empty rule text still leaves it
    // at 1.
    EXPECT_EQ(LoopIndex, std::max(1, w.RText1[0].textLength()));
    // Answering No discards the typed edit, so no change is pending afterwards.
    EXPECT_EQ(w.UnsavedChanges, 0);
    const catalogue::RuleText rule = catalogue::ruleText(k);
    const auto spans = wholeWordSpans(expected, toQString(rule.highlight));
    // For these two entries the rule text is empty, so the spans are empty and the marking checks
    // below have no characters to look at.
    if (k == 43 || k == 46) {
        EXPECT_TRUE(expected.isEmpty());
    } else {
        EXPECT_TRUE(expected.startsWith(QStringLiteral("Implementation Specification:\r\n\r\n")));
        // Every other entry must contain its own highlight name as whole words, or the marking
        // checks would only prove that nothing is bold.
        EXPECT_FALSE(spans.empty()) << "the name " << rule.highlight << " is not in its own rule text";
    }
    expectMarkedExactly(w.Rtext3, spans);
    expectMarkedExactly(w.RText1[0], spans);
}

// Range is half-open, so the entries run from 1 to 47, named k1 to k47.
INSTANTIATE_TEST_SUITE_P(EverySpecification, RuleTextViewTest, ::testing::Range(1, 48),
                         [](const auto& info) { return "k" + std::to_string(info.param); });

using RuleTextBufferTest = RuleTextViewTest;

// The specification page report fills the buffer only: plain text, and the editor untouched.
TEST_F(RuleTextBufferTest, PrintModeFillsTheBufferOnlyAndUnmarked) {
    // With the print flag set, the call below must leave the user's text in the editor alone.
    WorkArea1& w = openSpec(37);
    w.SSOption6.setValue(true);
    w.Rtext3.setText(QStringLiteral("the user's view"));
    w.PrintModeFlag = -999;
    w.LoadRuleText();
    EXPECT_EQ(w.RText1[0].text(), toQString(catalogue::composeRuleText(37)));
    // An empty span list means every character of the buffer must be plain.
    expectMarkedExactly(w.RText1[0], {});
    EXPECT_EQ(w.Rtext3.text(), QStringLiteral("the user's view"));
}

// With the option off, the editor stays empty, but the buffer is still filled and marked.
TEST_F(RuleTextBufferTest, WithTheViewNotChosenOnlyTheBufferIsMarked) {
    WorkArea1& w = openSpec(1);
    w.SSOption6.setValue(false);
    w.LoadRuleText();
    const QString expected = toQString(catalogue::composeRuleText(1));
    EXPECT_EQ(w.RText1[0].text(), expected);
    expectMarkedExactly(w.RText1[0], wholeWordSpans(expected, QStringLiteral("Risk Analysis")));
    EXPECT_TRUE(w.Rtext3.text().isEmpty());
}

// On the sample page, entry 15's text is shown even though the pressed index is 3.
TEST_F(RuleTextBufferTest, TheSamplePageAlwaysShowsPasswordManagement) {
    // The fourth entry of the administrative page was the last one pressed.
    WorkArea1& w = openSpec(4);
    answerPageBoxes(9);
    page(w, catalogue::PageSample);
    ASSERT_EQ(w.SpecIndex, 3);
    w.SSOption6.setValue(true);
    w.LoadRuleText();
    const QString expected = toQString(catalogue::composeRuleText(15));
    EXPECT_EQ(w.Rtext3.text(), expected);
    EXPECT_TRUE(expected.contains(QStringLiteral("(D) Password management (Addressable).")));
    expectMarkedExactly(w.Rtext3, wholeWordSpans(expected, QStringLiteral("Password management")));
}

TEST_F(RuleTextBufferTest, ClearingEmptiesTheThreeViewBuffersButNotThePrintedPage) {
    WorkArea1& w = openHub();
    // All four buffers get distinct text, so a clear that reached the fourth would show.
    for (int i = 0; i < 4; ++i) w.RText1[i].setText(QStringLiteral("buffer %1").arg(i));
    w.ClearSpecBuffers();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(w.RText1[i].text().isEmpty()) << i;
    EXPECT_EQ(w.RText1[3].text(), QStringLiteral("buffer 3"));
    // The clearing loop leaves its counter at 3, one past the last cleared buffer.
    EXPECT_EQ(LoopIndex, 3);
}

// Each case holds a selected entry, the text of a printed page, and the name expected to be marked
// on it.
struct PageMarkCase {
    int spec;
    const char* page;
    const char* name;  // expected to be marked ("" nothing)
};

class HighlightSpecNameTest : public hubtest::HubTest, public ::testing::WithParamInterface<PageMarkCase> {};

// The page text goes into the fourth buffer and SpecNumber selects the entry. HighlightSpecName
// must mark only the name's whole-word occurrences.
TEST_P(HighlightSpecNameTest, MarksTheNameOverThePrintedPage) {
    const PageMarkCase c = GetParam();
    WorkArea1& w = openHub();
    w.RText1[3].setText(QString::fromUtf8(c.page));
    w.SpecNumber = c.spec;
    w.HighlightSpecName();
    // Afterwards the selection is left starting at 1.
    EXPECT_EQ(w.RText1[3].selStart(), 1);
    // For entry 16 the page writes the name in a different letter case, and it is still marked.
    // Entries 43 and 46, and no entry (0), mark nothing, even where a page holds another entry's
    // name.
    expectMarkedExactly(w.RText1[3], wholeWordSpans(w.RText1[3].text(), QString::fromUtf8(c.name)));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, HighlightSpecNameTest,
    ::testing::Values(PageMarkCase{42, "Encryption (A)\r\n(iv) Encryption and decryption. Decryption; encryptions.",
                                   "Encryption"},
                      PageMarkCase{16, "Security incident procedures\r\n(ii) Response and Reporting (Required).",
                                   "response and reporting"},
                      PageMarkCase{43, "Organizational Requirements Overview\r\nBusiness associate contracts", ""},
                      PageMarkCase{46, "Policies and Procedures and Documentation Requirements\r\nDocumentation", ""},
                      PageMarkCase{0, "No entry selected: Risk Analysis", ""}),
    [](const auto& info) { return "k" + std::to_string(info.param.spec); });

}  // namespace
