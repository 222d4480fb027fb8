// The rich-text box: CR LF positions, Change once per assignment, selection font, find,
// Locked and MaxLength, whole-file load and save. The window holding the box is never shown:
// the program uses such boxes as hidden work buffers.
#include "platform/widgets/RichTextBox.h"
#include "tests/support/platform/PlatformFakes.h"

#include <sys/stat.h>
#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

using namespace platform;

namespace {

// A form that owns one rich-text box named "RText1" and counts each onChange call the box makes;
// the window is never shown, matching how the program uses such boxes as hidden buffers.
class Host : public Form {
public:
    Host() : Form(QStringLiteral("Host")), Box(*this, *this, QStringLiteral("RText1"), 0) {
        // Every Change raised by the box lands here; tests zero the count after their setup text
        // so that only the action under test is counted.
        Box.onChange = [this] { ++changes; };
    }
    RichTextBox Box;
    int changes = 0;
};

// Each test gets a fresh Host built after the platform fakes are set up, so no text, selection or
// limit carries over from one test to the next.
class RichTextBoxTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        host = std::make_unique<Host>();
    }
    void TearDown() override {
        // The host goes before the base tear-down, so the box is destroyed while the platform
        // fakes it was built on still exist.
        host.reset();
        PlatformTest::TearDown();
    }
    RichTextBox& box() { return host->Box; }
    int changes() const { return host->changes; }
    std::unique_ptr<Host> host;
};

// ---- the position map --------------------------------------------------------------------

// Document "ab|cd||xyz": text "ab\r\ncd\r\n\r\nxyz" (13 characters).
//   text: a0 b1 CR2 LF3 c4 d5 CR6 LF7 CR8 LF9 x10 y11 z12 end13
//   doc:  a0 b1 br2 c3 d4 br5 br6 x7 y8 z9 end10
struct MapCase {
    // A position in the CR LF text, where each paragraph break counts as two characters.
    int textPos;
    // The position that textPos is expected to map to in the QTextDocument, where each break
    // counts as one.
    int docPos;
};

class TextPositionMapTest : public ::testing::TestWithParam<MapCase> {
protected:
    // The document holds plain "\n" breaks, ten characters in all; the map has to present each
    // break as CR LF, which makes 13 text characters.
    TextPositionMapTest() { doc.setPlainText(QStringLiteral("ab\ncd\n\nxyz")); }
    QTextDocument doc;
};

TEST_P(TextPositionMapTest, TextPositionToDocument) {
    TextPositionMap map(doc);
    // 13 = 10 document characters + 3 breaks, each worth one extra character.
    EXPECT_EQ(map.textLength(), 13);
    // The cases show the rules: a position between CR and LF maps to just after the break (text 3
    // → 3, text 7 → 6), and out-of-range input is clamped (-5 → 0, 99 → 10).
    EXPECT_EQ(map.toDocument(GetParam().textPos), GetParam().docPos);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextPositionMapTest,
                         ::testing::Values(MapCase{0, 0}, MapCase{2, 2}, MapCase{3, 3},  // between CR and LF
                                           MapCase{4, 3}, MapCase{6, 5}, MapCase{7, 6}, MapCase{8, 6}, MapCase{9, 7},
                                           MapCase{10, 7}, MapCase{13, 10}, MapCase{-5, 0}, MapCase{99, 10}));

TEST(TextPositionMap, EveryDocumentPositionMapsBackToItself) {
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("ab\ncd\n\nxyz"));
    TextPositionMap map(doc);
    // Each break adds one to every later text position: doc 3 ("c") → text 4, doc 6 (the second
    // break) → 8, doc 7 ("x") → 10.
    const int expected[] = {0, 1, 2, 4, 5, 6, 8, 10, 11, 12, 13};
    for (int p = 0; p <= 10; ++p) {
        EXPECT_EQ(map.toText(p), expected[p]) << p;
        EXPECT_EQ(map.toDocument(map.toText(p)), p) << p;
    }
}

// ---- text and Change -----------------------------------------------------------------------

TEST_F(RichTextBoxTest, TextUsesCrLfAndCountsBreaksAsTwo) {
    // Lone CR and lone LF are both stored as CR LF: three breaks give four blocks, and
    // 3+2+3+2+5+2+4 = 21 characters.
    box().setText(QStringLiteral("one\r\ntwo\rthree\nfour"));
    EXPECT_EQ(box().text(), QStringLiteral("one\r\ntwo\r\nthree\r\nfour"));
    EXPECT_EQ(box().textLength(), 21);
    EXPECT_EQ(box().document()->blockCount(), 4);
    // Position 5 is just past "one\r\n", so the three selected characters are "two".
    box().setSelStart(5);
    box().setSelLength(3);
    EXPECT_EQ(box().selText(), QStringLiteral("two"));
    // A selection from 1 to 5 ends just after the LF, so it holds the whole break, and selStart
    // and selLength read back in the same CR LF units.
    box().setSelStart(1);
    box().setSelLength(4);
    EXPECT_EQ(box().selText(), QStringLiteral("ne\r\n"));
    EXPECT_EQ(box().selStart(), 1);
    EXPECT_EQ(box().selLength(), 4);
}

// One Change scenario: action works on the box (with the temp folder to hand), changes is the
// expected Change count, and textAfter is the expected text.
struct ChangeCase {
    const char* name;
    std::function<void(RichTextBox&, testsupport::TempProgramFolder&)> action;
    int changes;
    const char* textAfter;
};

class RichTextBoxChange : public RichTextBoxTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(RichTextBoxChange, RaisesChangeOncePerAssignmentAndOnEachUserEdit) {
    // The file is written as "Doc.Fil" while the LoadFile case asks for "doc.fil", so that case
    // only passes if the name is matched without regard to case.
    folder->write(QStringLiteral("Doc.Fil"), "{\\rtf1 {\\b loaded} text\\par second\\par}");
    box().setText(QStringLiteral("start"));
    // Zeroed after setting "start", so the count covers only the case's action and not the setup
    // assignment.
    host->changes = 0;
    GetParam().action(box(), *folder);
    EXPECT_EQ(changes(), GetParam().changes);
    EXPECT_EQ(box().text().toStdString(), GetParam().textAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextBoxChange,
    ::testing::Values(
        ChangeCase{"SetText", [](RichTextBox& b, auto&) { b.setText("a\r\nb\r\nc"); }, 1, "a\r\nb\r\nc"},
        // The window code's "program is assigning" flag is cleared by this Change, so it
        // must come even when the text stays the same.
        ChangeCase{"SetSameText", [](RichTextBox& b, auto&) { b.setText("start"); }, 1, "start"},
        ChangeCase{"SetTextEmpty", [](RichTextBox& b, auto&) { b.setText(""); }, 1, ""},
        ChangeCase{"SetTextRTF", [](RichTextBox& b, auto&) { b.setTextRTF("{\\rtf1 x\\par y\\par z}"); }, 1,
                   "x\r\ny\r\nz"},
        ChangeCase{"LoadFile", [](RichTextBox& b, auto&) { EXPECT_EQ(b.loadFile("doc.fil"), ReadStatus::Ok); }, 1,
                   "loaded text\r\nsecond"},
        ChangeCase{"LoadMissingFileKeepsText",
                   [](RichTextBox& b, auto&) { EXPECT_EQ(b.loadFile("None.Fil"), ReadStatus::Missing); }, 0, "start"},
        ChangeCase{"SelText",
                   [](RichTextBox& b, auto&) {
                       // Position 5 is the end of "start", so the inserted break and "end" are
                       // appended as one edit.
                       b.setSelStart(5);
                       b.setSelText("\r\nend");
                   },
                   1, "start\r\nend"},
        ChangeCase{"SelRTF",
                   [](RichTextBox& b, auto&) {
                       // The italic RTF piece goes in between "st" and "art"; the plain text keeps
                       // only its characters.
                       b.setSelStart(2);
                       b.setSelRTF("{\\rtf1 {\\i X}}");
                   },
                   1, "stXart"},
        ChangeCase{"BoldOnSelection",
                   [](RichTextBox& b, auto&) {
                       // A formatting change with no change to the text still counts as one
                       // Change.
                       b.setSelStart(0);
                       b.setSelLength(3);
                       b.setSelBold(true);
                   },
                   1, "start"},
        ChangeCase{"BoldTwiceIsOneEdit",
                   [](RichTextBox& b, auto&) {
                       // The second setSelBold finds the selection already bold and adds no
                       // further Change.
                       b.setSelLength(3);
                       b.setSelBold(true);
                       b.setSelBold(true);
                   },
                   1, "start"},
        ChangeCase{"AlignmentAlreadyLeftIsNoEdit", [](RichTextBox& b, auto&) { b.setSelAlignment(0); }, 0, "start"},
        ChangeCase{"BoldWithoutSelectionIsNoEdit", [](RichTextBox& b, auto&) { b.setSelBold(true); }, 0, "start"},
        ChangeCase{"SelectingAndFindingIsNoEdit",
                   [](RichTextBox& b, auto&) {
                       // Moving the selection and searching leave the text as it was, so no Change
                       // is expected.
                       b.setSelStart(1);
                       b.setSelLength(2);
                       b.find("art");
                   },
                   0, "start"},
        ChangeCase{"FontIsNoEdit",
                   [](RichTextBox& b, auto&) {
                       // Changing the box's font is not counted as an edit.
                       b.setFont(Font{"Arial", 12});
                   },
                   0, "start"},
        ChangeCase{"UserTypingOnePerKey",
                   [](RichTextBox& b, auto&) {
                       // Each typed key is a separate user edit: two characters give two Changes.
                       b.setSelStart(5);
                       b.type("ab");
                   },
                   2, "startab"},
        ChangeCase{"UserEnterAndBackspace",
                   [](RichTextBox& b, auto&) {
                       // Enter inserts CR LF, "x" is typed and backspace removes it again: three
                       // edits, leaving the text ending in the new break.
                       b.setSelStart(5);
                       b.type("\rx\b");
                   },
                   3, "start\r\n"}),
    [](const ::testing::TestParamInfo<ChangeCase>& i) { return std::string(i.param.name); });

// ---- RTF of the whole text and of the selection -------------------------------------------------

// A long document is laid out to its end once the events run, a part at a time; the next
// document put in is laid out likewise, and the scroll bar then spans the whole text.
TEST_F(RichTextBoxTest, ALongDocumentIsLaidOutToItsEndAfterItIsShown) {
    // Unlike the other tests, this one sizes and shows the box, because it reads the scroll range
    // that the layout produces.
    box().move(0, 0, 6000, 4000);
    host->show();
    QTextEdit* edit = box().editor();
    auto longDocument = [](int paragraphs) {
        // The RTF header sets Arial at \fs20, which is 10 points because \fs counts half-points.
        QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
        for (int i = 0; i < paragraphs; ++i)
            rtf += "Paragraph " + QByteArray::number(i) + " of a long document, {\\b with bold} and plain words.\\par ";
        return rtf + "}";
    };
    // The 9000-paragraph document replaces the 6000-paragraph one in the same box, which checks
    // that a second document is also laid out to its end.
    for (int paragraphs : {6000, 9000}) {
        box().setRtfBytes(longDocument(paragraphs));
        // The layout object is fetched after the new document is put in, and it is the object
        // whose timers the loop below watches.
        const QObject* layout = edit->document()->documentLayout();
        // The layout has steps still to take while it keeps timers; every turn moves it on.
        int turns = 0;
        // The loop runs while the layout still has timers registered; the cap of a million turns
        // stops a layout that never finishes from hanging the test.
        while (!QAbstractEventDispatcher::instance()->registeredTimers(const_cast<QObject*>(layout)).isEmpty() &&
               ++turns < 1000000)
            QCoreApplication::processEvents();
        // One more turn after the timers stop, so events posted by the last layout step are
        // handled before the range is read.
        QCoreApplication::processEvents();
        const int range = edit->verticalScrollBar()->maximum();
        // Laid out whole already: asking for the whole size changes nothing.
        const double height = edit->document()->documentLayout()->documentSize().height();
        QCoreApplication::processEvents();
        EXPECT_EQ(edit->verticalScrollBar()->maximum(), range) << paragraphs;
        // Each paragraph needs at least 10 pixels, so 6000 paragraphs must be taller than 60000.
        EXPECT_GT(height, paragraphs * 10.0) << paragraphs;
        // The final \par adds no trailing break, so N paragraphs give N-1 CR LF pairs.
        EXPECT_EQ(box().text().count(QStringLiteral("\r\n")), paragraphs - 1);  // breaks between them
    }
}

TEST_F(RichTextBoxTest, SaveAndLoadGiveTheSameRichText) {
    box().setTextRTF(
        QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl;\\red255\\green0\\blue0;}"
                       "\\qc {\\b Title}\\par \\pard\\f1\\fs20\\cf1 caf\\'e9 \\u937?\\par}"));
    const QString rtf = box().textRTF();
    // The file has to match textRTF converted to Latin-1, so for this text rtfBytes and textRTF
    // carry the same content.
    ASSERT_TRUE(platform::writeWholeFile(QStringLiteral("Wksht3.Fil"), box().rtfBytes()));
    EXPECT_EQ(folder->read(QStringLiteral("Wksht3.Fil")), rtf.toLatin1());
    Host other;
    // The name is given in upper case, and a second, separate box must rebuild both the identical
    // RTF and the plain text.
    EXPECT_EQ(other.Box.loadFile(QStringLiteral("WKSHT3.FIL")), ReadStatus::Ok);
    EXPECT_EQ(other.Box.textRTF(), rtf);
    EXPECT_EQ(other.Box.text(), QStringLiteral("Title\r\ncaf") + QChar(0xE9) + " " + QChar(0x3A9));
}

TEST_F(RichTextBoxTest, UnreadableFileIsReportedApartFromMissing) {
    // mkfifo makes a path that exists but is a named pipe rather than a regular file, so loading
    // it has to give Unreadable and not Missing.
    const QByteArray fifo = folder->file(QStringLiteral("Pipe.Fil")).toLocal8Bit();
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    box().setText(QStringLiteral("kept"));
    host->changes = 0;
    EXPECT_EQ(box().loadFile(QStringLiteral("Pipe.Fil")), ReadStatus::Unreadable);
    EXPECT_EQ(box().loadFile(QStringLiteral("Nothing.Fil")), ReadStatus::Missing);
    EXPECT_EQ(box().text(), QStringLiteral("kept"));
    // Neither failed load replaces the text or raises Change.
    EXPECT_EQ(changes(), 0);
}

TEST_F(RichTextBoxTest, FailedSaveIsReportedAndLeavesTheOldFile) {
    folder->write(QStringLiteral("Plan.Fil"), "old");
    box().setText(QStringLiteral("new"));
    QString error;
    // The folder path does not exist, so the write fails and the error text is filled in, while
    // the existing Plan.Fil stays as it was.
    EXPECT_FALSE(platform::writeWholeFile(QStringLiteral("no/such/folder/Plan.Fil"), box().rtfBytes(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(folder->read(QStringLiteral("Plan.Fil")), QByteArray("old"));
}

TEST_F(RichTextBoxTest, SelRtfCarriesFormatsIntoAnotherBox) {
    box().setTextRTF(QStringLiteral("{\\rtf1 plain {\\b bold} {\\ul under}\\par next}"));
    // "plain " is six characters, so position 6 begins "bold", and 10 characters reach the end of
    // "under".
    box().setSelStart(6);
    box().setSelLength(10);  // "bold under"
    const QString piece = box().selRTF();
    Host other;
    other.Box.setText(QStringLiteral("[]"));
    other.Box.setSelStart(1);
    // The piece goes in between the brackets; the caret ends at 1 + 10 = 11.
    other.Box.setSelRTF(piece);
    EXPECT_EQ(other.Box.text(), QStringLiteral("[bold under]"));
    EXPECT_EQ(other.Box.selStart(), 11);  // the caret stands behind the inserted text
    // The first four characters must keep their bold and the last five their underline, which
    // shows the formats came across in the RTF piece.
    other.Box.setSelStart(1);
    other.Box.setSelLength(4);
    EXPECT_EQ(other.Box.selBold(), true);
    other.Box.setSelStart(6);
    other.Box.setSelLength(5);
    EXPECT_EQ(other.Box.selUnderline(), true);
    EXPECT_EQ(other.Box.selBold(), false);
}

TEST_F(RichTextBoxTest, TextRtfStringMayHoldAccentedCharacters) {
    // The string passed in is not escaped RTF; the characters outside Latin-1 still come through
    // unchanged.
    box().setTextRTF(QStringLiteral("{\\rtf1 caf") + QChar(0xE9) + QChar(0x20AC) + QChar(0x3A9) + "}");
    EXPECT_EQ(box().text(), QStringLiteral("caf") + QChar(0xE9) + QChar(0x20AC) + QChar(0x3A9));
    // Text that does not begin as RTF is taken as plain text, with its CR LF kept.
    box().setTextRTF(QStringLiteral("not rich\r\ntext"));
    EXPECT_EQ(box().text(), QStringLiteral("not rich\r\ntext"));
}

// ---- selection font and alignment ---------------------------------------------------------------

TEST_F(RichTextBoxTest, MixedSelectionReadsAsNoValue) {
    // The box font is set first; text whose RTF names no font of its own reads back with it.
    box().setFont(Font{QStringLiteral("MS Sans Serif"), 8.25});
    box().setTextRTF(
        QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl;\\red0\\green0\\blue255;}"
                       "{\\b\\i\\ul\\strike\\fs28\\cf1 aa}{\\f1\\fs20 bb}}"));
    box().setSelStart(0);
    box().setSelLength(2);
    EXPECT_EQ(box().selBold(), true);
    EXPECT_EQ(box().selItalic(), true);
    EXPECT_EQ(box().selUnderline(), true);
    EXPECT_EQ(box().selStrikethru(), true);
    // \fs28 is in half-points, so 14 points.
    EXPECT_EQ(box().selFontSize(), 14.0);
    EXPECT_EQ(box().selFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(box().selColor(), rgb(0, 0, 255));
    // Four characters span both runs; every property differs between them and so reads as no
    // value.
    box().setSelLength(4);
    EXPECT_EQ(box().selBold(), std::nullopt);
    EXPECT_EQ(box().selItalic(), std::nullopt);
    EXPECT_EQ(box().selUnderline(), std::nullopt);
    EXPECT_EQ(box().selStrikethru(), std::nullopt);
    EXPECT_EQ(box().selFontSize(), std::nullopt);
    EXPECT_EQ(box().selFontName(), std::nullopt);
    EXPECT_EQ(box().selColor(), std::nullopt);
}

TEST_F(RichTextBoxTest, SelectionFontSettersApplyToTheSelectionOnly) {
    // Plain text, so "two" sits at positions 4 to 6.
    box().setText(QStringLiteral("one two three"));
    box().setSelStart(4);
    box().setSelLength(3);
    box().setSelFontName(QStringLiteral("Courier New"));
    box().setSelFontSize(15);
    box().setSelItalic(true);
    box().setSelStrikethru(true);
    box().setSelColor(rgb(255, 0, 0));
    EXPECT_EQ(box().selFontName(), QStringLiteral("Courier New"));
    EXPECT_EQ(box().selFontSize(), 15.0);
    EXPECT_EQ(box().selItalic(), true);
    EXPECT_EQ(box().selColor(), rgb(255, 0, 0));
    box().setSelStart(0);
    box().setSelLength(3);
    EXPECT_EQ(box().selItalic(), false);
    // "one" was never touched and keeps the box font.
    EXPECT_EQ(box().selFontName(), QStringLiteral("MS Sans Serif"));
    const QString rtf = box().textRTF();
    // Courier New is font 1 and red is colour 1 in the written tables, 15 points is \fs30, and
    // font 0 resumes right after "two".
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\f1\\fs30\\i\\strike\\cf1 two\\f0")));
}

TEST_F(RichTextBoxTest, TypingTakesTheFormatSetWithoutSelection) {
    box().setText(QStringLiteral("ab"));
    box().setSelStart(2);
    // With an empty selection at the end of the text, bold is not an edit (no Change), but it
    // becomes the format for what is typed next.
    box().setSelBold(true);
    box().type(QStringLiteral("cd"));
    box().setSelStart(2);
    box().setSelLength(2);
    EXPECT_EQ(box().selBold(), true);
    box().setSelStart(0);
    box().setSelLength(2);
    EXPECT_EQ(box().selBold(), false);
}

TEST_F(RichTextBoxTest, AlignmentOfTheSelectedParagraphs) {
    // Three paragraphs: "one" centred (0-2), "two" right-aligned (5-7), "three" left (10-14); the
    // breaks take 3-4 and 8-9.
    box().setTextRTF(QStringLiteral("{\\rtf1 \\qc one\\par \\qr two\\par \\pard three}"));
    struct {
        int start, length;
        std::optional<int> alignment;
    } cases[] = {{0, 0, 2}, {1, 1, 2}, {5, 2, 1}, {10, 3, 0}, {0, 6, std::nullopt}, {2, 10, std::nullopt}};
    for (const auto& c : cases) {
        box().setSelStart(c.start);
        box().setSelLength(c.length);
        EXPECT_EQ(box().selAlignment(), c.alignment) << c.start << "+" << c.length;
    }
    box().setSelStart(0);
    box().setSelLength(6);
    host->changes = 0;
    // Both selected paragraphs become right-aligned in a single Change, while "three", which was
    // not selected, stays left.
    box().setSelAlignment(1);
    EXPECT_EQ(box().selAlignment(), 1);
    EXPECT_EQ(changes(), 1);
    box().setSelStart(10);
    EXPECT_EQ(box().selAlignment(), 0);
}

// ---- find -------------------------------------------------------------------------------------

//           0         1         2            3         4
//           0123456789012345678901234 5 6 7 8901234567890123456789
const char* kFindText = "Encryption and decryption.\r\nencryptions ENCRYPTION";

// One search: the text to find, the range start and end (-1 runs to the end of the text), option
// bits, and the expected position or -1.
struct FindCase {
    const char* what;
    int start, end, options;
    int expected;
};

class RichTextBoxFind : public RichTextBoxTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(RichTextBoxFind, FindsInsideTheRangeWithTheOptions) {
    box().setText(QString::fromLatin1(kFindText));
    const FindCase& c = GetParam();
    EXPECT_EQ(box().find(QString::fromLatin1(c.what), c.start, c.end, c.options), c.expected);
    // A highlighted hit must be selected; the text is compared in upper case because a search
    // without MatchCase may select a match of a different case.
    if (c.expected >= 0 && !(c.options & RichTextBox::NoHighlight)) {
        EXPECT_EQ(box().selStart(), c.expected);
        EXPECT_EQ(box().selText().toUpper(), QString::fromLatin1(c.what).toUpper());
    } else {
        // A miss, or a hit found with NoHighlight, leaves the selection empty.
        EXPECT_EQ(box().selLength(), 0);
    }
}

// Short names keep the case table below readable.
constexpr int WW = RichTextBox::WholeWord;
constexpr int MC = RichTextBox::MatchCase;
constexpr int NH = RichTextBox::NoHighlight;

// Traced on the text: "decryption" at 15, "encryptions" at 28, "ENCRYPTION" at 40-49 and the end
// at 50; a match must end at or before `end`, so 49 misses and 50 finds 40.
INSTANTIATE_TEST_SUITE_P(Cases, RichTextBoxFind,
                         ::testing::Values(FindCase{"Encryption", 0, -1, WW, 0},
                                           FindCase{"Encryption", 1, -1, WW, 40},  // not inside "encryptions"
                                           FindCase{"Encryption", 1, -1, 0, 28},   // part of a word
                                           FindCase{"Encryption", 1, -1, WW | MC, -1},
                                           FindCase{"encryption", 0, -1, MC, 28},
                                           FindCase{"Encryption", 41, -1, WW, -1},
                                           FindCase{"Encryption", 1, 49, WW, -1},  // the match would end past `end`
                                           FindCase{"Encryption", 1, 50, WW, 40}, FindCase{"and", 0, -1, WW, 11},
                                           FindCase{"cryption", 0, -1, WW, -1},
                                           FindCase{"n.\r\ne", 0, -1, 0, 24},  // a match across the break
                                           FindCase{"decryption", 0, -1, WW | NH, 15}, FindCase{"", 0, -1, 0, -1},
                                           FindCase{"Encryption", 99, -1, 0, -1}));

// Misses leave nothing stale: once " word" is appended after position 12, a search from 3 finds it
// at 13.
TEST_F(RichTextBoxTest, FindAfterAFailureSeesNewText) {
    box().setText(QStringLiteral("nothing here"));
    EXPECT_EQ(box().find(QStringLiteral("word"), 0, -1, WW), -1);
    EXPECT_EQ(box().find(QStringLiteral("word"), 3, -1, WW), -1);
    box().setSelStart(12);
    box().setSelText(QStringLiteral(" word"));
    EXPECT_EQ(box().find(QStringLiteral("word"), 3, -1, WW), 13);
}

// The marking loop of the hidden buffers: every whole-word occurrence bold and underlined,
// in a box whose window is never shown.
TEST_F(RichTextBoxTest, HiddenBufferMarksWholeWords) {
    // The loop below runs on a box whose window was never shown.
    ASSERT_FALSE(host->isVisible());
    box().setTextRTF(
        QStringLiteral("{\\rtf1 {\\i Workstation use} and workstation uses.\\par "
                       "WORKSTATION USE again; workstation user.}"));
    const QString word = QStringLiteral("Workstation use");
    // The search starts at 1, jumps past each hit, and on a miss only advances `loop`, repeating
    // the same search until `loop` reaches the text length.
    int searchFrom = 1, loop = 1, marked = 0;
    while (loop < box().textLength()) {
        const int found = box().find(word, searchFrom, -1, WW);
        // A find that returns 0 fails this test, so the whole-word hit at the start of the text is
        // never marked.
        if (found > 0) {
            searchFrom = found + int(word.size());
            loop = searchFrom;
            box().setSelStart(found);
            box().setSelLength(int(word.size()));
            box().setSelBold(true);
            box().setSelUnderline(true);
            ++marked;
        } else {
            ++loop;
        }
    }
    // Collapses the selection before the checks that follow.
    box().setSelStart(1);
    EXPECT_EQ(marked, 1);  // position 0 is not counted as a match by the loop
    box().setSelStart(0);
    EXPECT_EQ(box().find(word, 0, -1, WW), 0);
    const int second = int(box().text().indexOf(QStringLiteral("WORKSTATION")));
    box().setSelStart(second);
    box().setSelLength(int(word.size()));
    EXPECT_EQ(box().selBold(), true);
    EXPECT_EQ(box().selUnderline(), true);
    box().setSelStart(0);
    box().setSelLength(int(word.size()));
    // The first occurrence was never marked, so it keeps its italic from the RTF and is not bold.
    EXPECT_EQ(box().selBold(), false);
    EXPECT_EQ(box().selItalic(), true);
}

// ---- Locked, MaxLength, HideSelection -------------------------------------------------------------

TEST_F(RichTextBoxTest, LockedStopsTheUserNotTheCode) {
    // Locked ignores typing and key handling, but program assignments through setText still go
    // through.
    box().setLocked(true);
    box().type(QStringLiteral("typed"));
    EXPECT_EQ(box().text(), QString());
    box().setText(QStringLiteral("code"));
    EXPECT_EQ(box().text(), QStringLiteral("code"));
    box().setSelStart(4);
    box().handleKey(Key::Back, 0, 8);
    EXPECT_EQ(box().text(), QStringLiteral("code"));
    box().setLocked(false);
    // Once unlocked, the same key route inserts text.
    box().handleKey(65, 0, 'A');
    EXPECT_EQ(box().text(), QStringLiteral("codeA"));
}

TEST_F(RichTextBoxTest, MaxLengthLimitsTypingOnly) {
    // "abc" (3) + CR LF (2) + "d" (1) reaches 6, so "efg" is dropped.
    box().setMaxLength(6);
    box().type(QStringLiteral("abc\rdefg"));  // the break counts two
    EXPECT_EQ(box().text(), QStringLiteral("abc\r\nd"));
    // An assignment may go past the limit; the limit applies to typing only.
    box().setText(QStringLiteral("longer than six"));
    EXPECT_EQ(box().text(), QStringLiteral("longer than six"));
    box().setMaxLength(10);
    box().type(QStringLiteral("!"));
    EXPECT_EQ(box().text(), QStringLiteral("longer than six"));
    box().setSelStart(0);
    box().setSelLength(6);
    // Six characters give way to one, leaving 15 - 6 + 1 = 10, within the new limit.
    box().type(QStringLiteral("x"));  // replacing a selection makes room
    EXPECT_EQ(box().text(), QStringLiteral("x than six"));
}

TEST_F(RichTextBoxTest, KeysFromTheWindowSystemRespectMaxLengthAndLocked) {
    // Sends real key events to the editor widget, which tests the window-system path rather than
    // type().
    auto press = [&](int key, const QString& text) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(box().editor(), &down);
    };
    box().setMaxLength(4);
    press(Qt::Key_A, QStringLiteral("a"));
    press(Qt::Key_Return, QStringLiteral("\r"));
    // "a" + CR LF + "b" fills the limit of 4, so "c" is refused; after backspace "d" is refused
    // because the box is locked.
    press(Qt::Key_B, QStringLiteral("b"));  // "a" + CR LF + "b" is 4
    press(Qt::Key_C, QStringLiteral("c"));
    EXPECT_EQ(box().text(), QStringLiteral("a\r\nb"));
    press(Qt::Key_Backspace, QString());
    EXPECT_EQ(box().text(), QStringLiteral("a\r\n"));
    box().setLocked(true);
    press(Qt::Key_D, QStringLiteral("d"));
    EXPECT_EQ(box().text(), QStringLiteral("a\r\n"));
}

// A text longer than the limit (a long template, a document written elsewhere) stays editable:
// keys that delete always work, and a selection may be replaced by as much text as it holds.
struct OverLimitKey {
    // Name of the case, shown in failure messages.
    const char* what;
    int key;
    // The key's text as the window system sends it.
    const char* keyText;  // what the window system sends with the key
    int selStart, selLength;
    // The expected text after the key.
    const char* after;
};

class OverTheLimit : public RichTextBoxTest, public ::testing::WithParamInterface<OverLimitKey> {};

// The text is 27 characters against a limit of 10, so it is over the limit before any key is sent.
TEST_P(OverTheLimit, KeysFromTheWindowSystem) {
    const OverLimitKey& k = GetParam();
    box().setMaxLength(10);
    box().setText(QStringLiteral("a plan much longer than ten"));
    box().setSelStart(k.selStart);
    box().setSelLength(k.selLength);
    QKeyEvent down(QEvent::KeyPress, k.key, Qt::NoModifier, QString::fromLatin1(k.keyText));
    QCoreApplication::sendEvent(box().editor(), &down);
    EXPECT_EQ(box().text(), QString::fromLatin1(k.after)) << k.what;
}

// Each case must match its expected text: Return for one selected letter is refused because CR LF
// counts two, while Return for " m" (two characters) is taken. Cases are named by index because
// their names contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Keys, OverTheLimit,
    ::testing::Values(OverLimitKey{"BackSpace", Qt::Key_Backspace, "\b", 27, 0, "a plan much longer than te"},
                      OverLimitKey{"Delete", Qt::Key_Delete, "\x7f", 0, 0, " plan much longer than ten"},
                      OverLimitKey{"BackSpace on a word", Qt::Key_Backspace, "\b", 7, 5, "a plan longer than ten"},
                      OverLimitKey{"a letter for a letter", Qt::Key_P, "P", 0, 1, "P plan much longer than ten"},
                      OverLimitKey{"a letter for a word", Qt::Key_X, "x", 7, 4, "a plan x longer than ten"},
                      OverLimitKey{"a letter added", Qt::Key_X, "x", 6, 0, "a plan much longer than ten"},
                      OverLimitKey{"Return for a letter", Qt::Key_Return, "\r", 0, 1, "a plan much longer than ten"},
                      OverLimitKey{"Return for two", Qt::Key_Return, "\r", 6, 2, "a plan\r\nuch longer than ten"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Pasting nine characters over the four-character "much" keeps only the first four, "very".
TEST_F(RichTextBoxTest, PastingOverTheLimitReplacesASelectionWithAsMuchAsItHeld) {
    box().setMaxLength(10);
    box().setText(QStringLiteral("a plan much longer than ten"));
    box().setSelStart(7);
    box().setSelLength(4);
    QApplication::clipboard()->setText(QStringLiteral("very much"));
    box().editor()->paste();
    EXPECT_EQ(box().text(), QStringLiteral("a plan very longer than ten"));
}

TEST_F(RichTextBoxTest, HideSelectionDecidesWhetherAnUnfocusedSelectionShows) {
    QPalette pal = box().editor()->palette();
    // By default an unfocused selection is painted in the background colour and so cannot be seen;
    // turning HideSelection off gives it the active highlight colour.
    EXPECT_EQ(pal.color(QPalette::Inactive, QPalette::Highlight), pal.color(QPalette::Inactive, QPalette::Base));
    box().setHideSelection(false);
    pal = box().editor()->palette();
    EXPECT_EQ(pal.color(QPalette::Inactive, QPalette::Highlight), pal.color(QPalette::Active, QPalette::Highlight));
}

}  // namespace
