// The RTF reader: the text and formats it gives back, and its survival of bad input.
#include "platform/documents/RtfReader.h"
#include "platform/documents/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QTextLayout>

#include <gtest/gtest.h>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

#include <map>
#include <random>

using platform::readRtfDocument;

namespace {

// The document's paragraphs joined with "|", so a case shows its paragraph breaks at a glance.
QString paragraphs(const QTextDocument& doc) {
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) out << b.text();
    return out.join(QLatin1Char('|'));
}

QString read(const QByteArray& rtf) {
    QTextDocument doc;
    readRtfDocument(rtf, doc);
    return paragraphs(doc);
}

// The character format of the first character of `needle`.
QTextCharFormat formatOf(const QTextDocument& doc, const QString& needle) {
    const QTextCursor found = doc.find(needle, 0, QTextDocument::FindCaseSensitively);
    if (found.isNull()) {
        ADD_FAILURE() << "text not found: " << needle.toStdString();
        return {};
    }
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    c.setPosition(found.selectionStart() + 1);
    return c.charFormat();
}

QTextBlockFormat blockOf(const QTextDocument& doc, const QString& needle) {
    const QTextCursor found = doc.find(needle, 0, QTextDocument::FindCaseSensitively);
    EXPECT_FALSE(found.isNull()) << needle.toStdString();
    return found.block().blockFormat();
}

QString family(const QTextCharFormat& f) {
    const QStringList l = f.property(QTextFormat::FontFamilies).toStringList();
    return l.isEmpty() ? QString() : l.first();
}

struct TextCase {
    const char* name;
    QByteArray input;
    QString expected;  // paragraphs joined with "|"
};

class RtfReaderText : public ::testing::TestWithParam<TextCase> {};

TEST_P(RtfReaderText, GivesTheTextAWordProcessorShows) {
    EXPECT_EQ(read(GetParam().input).toStdString(), GetParam().expected.toStdString());
}

const QString kE = QString(QChar(0xE9));

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfReaderText,
    ::testing::Values(
        TextCase{"Simple", "{\\rtf1\\ansi Hello world}", "Hello world"},
        TextCase{"ParagraphsAndFinalParDropped", "{\\rtf1 one\\par two\\par}", "one|two"},
        TextCase{"FinalEmptyParagraphKeptWhenTwoPars", "{\\rtf1 one\\par\\par}", "one|"},
        TextCase{"BackslashNewlineIsPar", "{\\rtf1 a\\\nb}", "a|b"},
        TextCase{"NewlinesInTextIgnored", "{\\rtf1 a\r\nb\nc}", "abc"},
        TextCase{"EscapedSymbols", "{\\rtf1 \\{x\\} \\\\ y}", "{x} \\ y"},
        TextCase{"HexInCp1252", "{\\rtf1\\ansi caf\\'e9 \\'80 \\'a7}",
                 "caf" + kE + " " + QChar(0x20AC) + " " + QChar(0xA7)},
        TextCase{"AnsiCpg1250", "{\\rtf1\\ansi\\ansicpg1250 \\'b9\\'9a}", QString(QChar(0x0105)) + QChar(0x0161)},
        TextCase{"FontCharsetDecidesCodePage", "{\\rtf1{\\fonttbl{\\f0 A;}{\\f1\\fcharset204 B;}}\\f1\\'c0\\f0\\'c0}",
                 QString(QChar(0x0410)) + QChar(0xC0)},
        TextCase{"UnicodeWithDefaultSkip", "{\\rtf1 \\u233?x}", kE + "x"},
        TextCase{"UnicodeNegative", "{\\rtf1 \\u-4064?}", QString(QChar(0xF020))},
        TextCase{"UcTwoSkipsTwoHex", "{\\rtf1\\uc2 \\u233\\'65\\'65x}", kE + "x"},
        TextCase{"UcZeroSkipsNothing", "{\\rtf1\\uc0 \\u233 x}", kE + "x"},
        TextCase{"UcIsScopedToGroup", "{\\rtf1 {\\uc0 \\u233}\\u233?}", kE + kE},
        TextCase{"SkipStopsAtBrace", "{\\rtf1\\uc3 {\\u233}y}", kE + "y"},
        TextCase{"SurrogatePair", "{\\rtf1 \\u-10179?\\u-8704?}", QString::fromUcs4(U"\U0001F600")},
        TextCase{"IgnorableDestination", "{\\rtf1 a{\\*\\foo secret {nested}}b}", "ab"},
        TextCase{"InfoAndStylesheet", "{\\rtf1{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}body}", "body"},
        TextCase{"PictureTheEditorCannotDrawSkipped", "{\\rtf1 a{\\pict\\wmetafile8 01000900}b}", "ab"},
        TextCase{"BinarySkipsRawBytes", "{\\rtf1 a{\\pict\\bin4 }}{x}b}", "ab"},
        TextCase{"BinaryBeyondEndIsBounded", "{\\rtf1 a\\bin999999999999 zzz", "a"},
        TextCase{"FieldResultKept", "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}} end}", "link end"},
        TextCase{
            "StarredFieldResultShown",
            "{\\rtf1\\ansi See {\\field{\\*\\fldinst HYPERLINK \"http://x.org\"}{\\*\\fldrslt the site}} now.\\par}",
            "See the site now."},
        TextCase{"StarredKnownSkippedDestination", "{\\rtf1 a{\\*\\bkmkstart mark}b{\\*\\fldrslt {\\*\\x y}c}}", "abc"},
        TextCase{"StarBeforeTextSkipsTheGroup", "{\\rtf1 a{\\* hidden \\fldrslt x}b}", "ab"},
        TextCase{"NonNestedTablesFallbackSkipped", "{\\rtf1 A{\\nonesttables B\\par}C}", "AC"},
        TextCase{"FieldInstWithoutStar", "{\\rtf1 {\\field{\\fldinst PAGE}{\\fldrslt 3}}}", "3"},
        // The bullet of an old-style list item is the list's, not typed text.
        TextCase{"OldStyleBulletText", "{\\rtf1 {\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}Item\\par}",
                 "Item"},
        TextCase{"PnWithoutStarSkipped", "{\\rtf1 {\\pn\\pnlvlblt{\\pntxtb X}}Item}", "Item"},
        TextCase{"UnicodeFormOfAnsiAndUnicodePair", "{\\rtf1 [{\\upr{G}{\\*\\ud{\\uc0\\u915}}}]}",
                 QString::fromUtf16(u"[\u0393]")},
        TextCase{"FontTableInAnsiAndUnicodePair",
                 "{\\rtf1\\deff0{\\upr{\\fonttbl{\\f0 A;}}{\\*\\ud{\\fonttbl{\\f0 A;}}}}x}", "x"},
        TextCase{"NestedRowPropertiesHoldingCellText",
                 "{\\rtf1\\trowd\\cellx2000\\cellx4000\\intbl A\\cell\\itap2{\\*\\nesttableprops\\trowd\\cellx900 "
                 "B\\nestcell\\nestrow}C\\cell\\row after}",
                 "A\tB\tC|after"},
        TextCase{"AnsiFontInAMultiByteDocument",
                 "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset128 G;}{\\f1\\fcharset0 T;}}"
                 "\\f1 J\\'e4rvi \\f0\\'82\\'b1}",
                 QString::fromUtf16(u"J\u00E4rvi \u3053")},
        TextCase{"TextUnderThousandsOfOpenGroups",
                 "{\\rtf1 " + QByteArray("{\\lang1033 {\\*\\htmltag84 <SPAN>}").repeated(3000) + "Shown" +
                     QByteArray(3000, '}') + " after}",
                 "Shown after"},
        TextCase{"TableDegradesToTabs",
                 "{\\rtf1 \\trowd\\cellx100\\cellx200 \\intbl A\\cell B\\cell\\row \\pard after}", "A\tB|after"},
        TextCase{"TableRowsWithEmptyCellsKeepTheirLines",
                 "{\\rtf1 \\trowd\\cellx100\\cellx200 \\intbl A\\cell B\\cell\\row "
                 "\\trowd\\cellx100\\cellx200 \\pard\\intbl \\cell \\cell\\row "
                 "\\trowd\\cellx100\\cellx200 \\pard\\intbl \\cell C\\cell\\row \\pard after}",
                 "A\tB|\t|\tC|after"},
        TextCase{"TableCellsEndingWithPar", "{\\rtf1 {\\pard\\intbl A\\par}\\cell{\\pard\\intbl B\\par}\\cell\\row}",
                 "A\tB"},
        TextCase{"TabAndLine", "{\\rtf1 a\\tab b\\line c}", QString("a\tb") + QChar(0x2028) + "c"},
        TextCase{"NamedSymbols", "{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\~}",
                 QString::fromUtf16(u"\u2014\u2013\u2022\u2018\u2019\u201C\u201D\u00A0")},
        TextCase{"HiddenTextNotShown", "{\\rtf1 a{\\v hidden}b\\v c\\v0 d}", "abd"},
        TextCase{"MissingFinalBrace", "{\\rtf1 {\\b bold} tail", "bold tail"},
        TextCase{"TruncatedInControlWord", "{\\rtf1 text\\pa", "text"},
        TextCase{"ExtraClosingBraceEndsDocument", "{\\rtf1 a}b}", "a"},
        TextCase{"UnknownWordsIgnored", "{\\rtf1 \\foo\\bar12 \\baz-3 x}", "x"},
        TextCase{"HugeNumbersClamped", "{\\rtf1\\fs99999999999999999999 \\li-99999999999 x}", "x"},
        TextCase{"PlainTextCrLf", "one\r\ntwo\nthree\rfour", "one|two|three|four"},
        TextCase{"PlainTextCp1252", "caf\xe9 \x80", "caf" + kE + " " + QChar(0x20AC)},
        TextCase{"PlainTextTrailingBreakKept", "a\r\n", "a|"}, TextCase{"EmptyInput", "", ""}),
    [](const ::testing::TestParamInfo<TextCase>& i) { return std::string(i.param.name); });

TEST(RtfReader, TruncatedHexWithOneDigitReadsThatDigit) {
    // "\'e" at the end of the input is one hex digit: byte 0x0E, a control character, dropped.
    EXPECT_EQ(read("{\\rtf1 text\\'e").toStdString(), "text");
}

TEST(RtfReader, CharacterFormatsFollowGroupsAndPlain) {
    QTextDocument doc;
    readRtfDocument(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}"
        "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
        "normal {\\b bold {\\i bolditalic}} {\\ul under\\ulnone gone} {\\strike struck} "
        "{\\f1\\fs20 courier} {\\cf1 red}{\\cf2 blue} \\b\\i\\fs40 loud\\plain quiet}",
        doc);
    struct Expect {
        const char* word;
        bool bold, italic, underline, strike;
        const char* family;
        double pt;
        QColor color;
    };
    const Expect expects[] = {
        {"normal", false, false, false, false, "Arial", 12, QColor()},
        {"bold", true, false, false, false, "Arial", 12, QColor()},
        {"bolditalic", true, true, false, false, "Arial", 12, QColor()},
        {"under", false, false, true, false, "Arial", 12, QColor()},
        {"gone", false, false, false, false, "Arial", 12, QColor()},
        {"struck", false, false, false, true, "Arial", 12, QColor()},
        {"courier", false, false, false, false, "Courier New", 10, QColor()},
        {"red", false, false, false, false, "Arial", 12, QColor(255, 0, 0)},
        {"blue", false, false, false, false, "Arial", 12, QColor(0, 0, 255)},
        {"loud", true, true, false, false, "Arial", 20, QColor()},
        {"quiet", false, false, false, false, "Arial", 12, QColor()},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.word);
        const QTextCharFormat f = formatOf(doc, QString::fromLatin1(e.word));
        EXPECT_EQ(f.fontWeight() >= QFont::DemiBold, e.bold);
        EXPECT_EQ(f.fontItalic(), e.italic);
        EXPECT_EQ(f.fontUnderline(), e.underline);
        EXPECT_EQ(f.fontStrikeOut(), e.strike);
        EXPECT_EQ(family(f).toStdString(), e.family);
        EXPECT_DOUBLE_EQ(f.fontPointSize(), e.pt);
        if (e.color.isValid()) EXPECT_EQ(f.foreground().color(), e.color);
        else
            EXPECT_FALSE(f.hasProperty(QTextFormat::ForegroundBrush));
    }
}

// A paragraph of many short runs: every run keeps its own format and ends where it ended in
// the file, and half a surrogate pair in each of two runs is two broken characters.
TEST(RtfReader, EachRunOfAParagraphKeepsItsFormatAndItsBounds) {
    QTextDocument doc;
    readRtfDocument(
        "{\\rtf1 n{\\b B}n{\\i I}nn{\\b B}\\par "
        "n{\\b B}n{\\i I}n\\u-10179?{\\b \\u-8704?}n\\par}",
        doc);
    const QChar bad = QChar::ReplacementCharacter;
    const QString second = QStringLiteral("nBnIn") + bad + bad + QStringLiteral("n");
    ASSERT_EQ(paragraphs(doc), QStringLiteral("nBnInnB|") + second);
    QString kinds;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat c = f.charFormat();
            kinds += QString(f.length(), c.fontWeight() >= QFont::DemiBold ? 'b' : c.fontItalic() ? 'i' : 'n');
            kinds += QLatin1Char('/');
        }
        kinds += QLatin1Char('|');
    }
    EXPECT_EQ(kinds, QStringLiteral("n/b/n/i/nn/b/|n/b/n/i/nn/b/n/|"));
}

TEST(RtfReader, ColourIndexPastTheTableIsAutomatic) {
    QTextDocument doc;
    readRtfDocument("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf2 x\\cf1 y\\cf99 z}", doc);
    EXPECT_FALSE(formatOf(doc, "x").hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_EQ(formatOf(doc, "y").foreground().color(), QColor(255, 0, 0));
    EXPECT_FALSE(formatOf(doc, "z").hasProperty(QTextFormat::ForegroundBrush));
}

TEST(RtfReader, ParagraphFormatsAndPardReset) {
    QTextDocument doc;
    readRtfDocument(
        "{\\rtf1 \\qc centred\\par \\qr right\\par \\qj just\\par carried\\par \\pard\\li720\\ri360\\fi-360 "
        "indented\\par \\pard plain\\par {\\qc grouped}\\par}",
        doc);
    EXPECT_EQ(blockOf(doc, "centred").alignment(), Qt::AlignHCenter);
    EXPECT_EQ(blockOf(doc, "right").alignment(), Qt::AlignRight);
    EXPECT_EQ(blockOf(doc, "just").alignment(), Qt::AlignJustify);
    // Paragraph properties carry over to the next paragraph until \pard.
    EXPECT_EQ(blockOf(doc, "carried").alignment(), Qt::AlignJustify);
    const QTextBlockFormat ind = blockOf(doc, "indented");
    EXPECT_EQ(ind.alignment(), Qt::AlignLeft);
    EXPECT_DOUBLE_EQ(ind.leftMargin() * 15, 720);
    EXPECT_DOUBLE_EQ(ind.rightMargin() * 15, 360);
    EXPECT_DOUBLE_EQ(ind.textIndent() * 15, -360);
    EXPECT_EQ(blockOf(doc, "plain").alignment(), Qt::AlignLeft);
    EXPECT_EQ(blockOf(doc, "plain").leftMargin(), 0);
    // The group closed before \par: the paragraph takes the state at \par.
    EXPECT_EQ(blockOf(doc, "grouped").alignment(), Qt::AlignLeft);
}

// Tab stops set columns: left, right and centred stops in twips from the left margin, until
// \pard; a paragraph keeps no more than 64 of them, whatever the file holds.
TEST(RtfReader, TabStopsOfAParagraph) {
    QTextDocument doc;
    QByteArray many = "{\\rtf1 \\pard\\tx1440\\tqr\\tx4320\\tqc\\tx6000 columns\\par \\pard plain\\par \\pard";
    for (int i = 1; i <= 1000; ++i) many += "\\tx" + QByteArray::number(i * 10);
    many += " many\\par}";
    readRtfDocument(many, doc);
    const QList<QTextOption::Tab> tabs = blockOf(doc, "columns").tabPositions();
    ASSERT_EQ(tabs.size(), 3);
    EXPECT_DOUBLE_EQ(tabs[0].position * 15, 1440);
    EXPECT_EQ(tabs[0].type, QTextOption::LeftTab);
    EXPECT_DOUBLE_EQ(tabs[1].position * 15, 4320);
    EXPECT_EQ(tabs[1].type, QTextOption::RightTab);
    EXPECT_EQ(tabs[2].type, QTextOption::CenterTab);
    EXPECT_TRUE(blockOf(doc, "plain").tabPositions().isEmpty());
    EXPECT_EQ(blockOf(doc, "many").tabPositions().size(), 64);
}

// A table row shown as one line of tab-separated cells: a tab stop where each cell after the
// first begins (its left boundary and the row's gap), so the rows' columns line up as in the
// table; a row whose paragraph sets its own stops keeps them, a paragraph after the table none.
TEST(RtfReader, TableRowsLineUpTheirCellsAtTabStops) {
    QTextDocument doc;
    readRtfDocument(
        "{\\rtf1 \\trowd\\trgaph100\\cellx1900\\cellx3800\\cellx5700 "
        "\\pard\\intbl head\\cell two\\cell three\\cell\\row "
        "\\trowd\\trgaph100\\cellx1900\\cellx3800\\cellx5700 "
        "\\pard\\intbl \\cell \\cell \\cell\\row "
        "\\trowd\\cellx3000\\cellx6000 \\pard\\intbl\\tx500 own\\cell stops\\cell\\row "
        "\\pard after\\par}",
        doc);
    ASSERT_EQ(doc.findBlockByNumber(1).text(), QStringLiteral("\t\t"));
    for (const QTextBlock& row : {doc.findBlockByNumber(0), doc.findBlockByNumber(1)}) {
        const QList<QTextOption::Tab> tabs = row.blockFormat().tabPositions();
        ASSERT_EQ(tabs.size(), 2) << row.text().toStdString();
        EXPECT_DOUBLE_EQ(tabs[0].position * 15, 2000);
        EXPECT_DOUBLE_EQ(tabs[1].position * 15, 3900);
        EXPECT_EQ(tabs[0].type, QTextOption::LeftTab);
    }
    const QList<QTextOption::Tab> own = blockOf(doc, "own").tabPositions();
    ASSERT_EQ(own.size(), 1);
    EXPECT_DOUBLE_EQ(own[0].position * 15, 500);
    EXPECT_TRUE(blockOf(doc, "after").tabPositions().isEmpty());
}

// A cell that ends at the widest place a file may give: its tab stop stays within the limit that
// a written tab stop is read back under, so saving the document again gives the same bytes.
TEST(RtfReader, ATableCellAtTheWidestPlaceKeepsItsStopWithinTheLimit) {
    QTextDocument doc;
    readRtfDocument("{\\rtf1 \\trowd\\trgaph120\\cellx31680\\cellx40000 \\pard\\intbl A\\cell B\\cell\\row }", doc);
    const QList<QTextOption::Tab> tabs = doc.firstBlock().blockFormat().tabPositions();
    ASSERT_EQ(tabs.size(), 1);
    EXPECT_DOUBLE_EQ(tabs[0].position * 15, 31680);
    const QByteArray first = platform::writeRtf(doc);
    QTextDocument again;
    readRtfDocument(first, again);
    EXPECT_EQ(platform::writeRtf(again), first);
}

// A numbered paragraph with a hanging indent: its number at 360 twips, its text at the tab stop
// of 720 twips, measured from the left margin as word processors measure it.
TEST(RtfReader, ATabStopStandsWhereTheFileMeasuresItFromTheLeftMargin) {
    QTextDocument doc;
    readRtfDocument("{\\rtf1 \\pard\\li720\\fi-360\\tx720 1.\\tab item\\par}", doc);
    doc.setTextWidth(600);
    doc.documentLayout()->documentSize();
    const QTextLine line = doc.firstBlock().layout()->lineAt(0);
    EXPECT_DOUBLE_EQ(line.x(), 360 / 15.0);
    EXPECT_NEAR(line.cursorToX(3), 720 / 15.0, 0.5);
}

TEST(RtfReader, FontTableWithoutGroupsAndWithAlternates) {
    QTextDocument doc;
    readRtfDocument(
        "{\\rtf1{\\fonttbl\\f0\\fnil Alpha;\\f1\\fnil Beta{\\*\\falt Gamma};\\f2 Caf\\'e9 Sans;}"
        "\\f1 one \\f2 two \\f0 three \\f9 four}",
        doc);
    EXPECT_EQ(family(formatOf(doc, "one")).toStdString(), "Beta");
    EXPECT_EQ(family(formatOf(doc, "two")), QStringLiteral("Caf") + QChar(0xE9) + " Sans");
    EXPECT_EQ(family(formatOf(doc, "three")).toStdString(), "Alpha");
    EXPECT_EQ(family(formatOf(doc, "four")).toStdString(), "");
}

TEST(RtfReader, InsertAtCursorKeepsTheRestOfTheParagraph) {
    QTextDocument doc;
    doc.setPlainText("startend");
    QTextCursor c(&doc);
    c.setPosition(5);
    platform::insertRtf("{\\rtf1 {\\b A}\\par B}", c);
    EXPECT_EQ(paragraphs(doc).toStdString(), "startA|Bend");
    EXPECT_EQ(c.position(), 8);
    EXPECT_TRUE(formatOf(doc, "A").fontWeight() >= QFont::DemiBold);
}

TEST(RtfReader, InsertReplacesSelection) {
    QTextDocument doc;
    doc.setPlainText("one two three");
    QTextCursor c(&doc);
    c.setPosition(4);
    c.setPosition(7, QTextCursor::KeepAnchor);
    platform::insertRtf("{\\rtf1 2}", c);
    EXPECT_EQ(paragraphs(doc).toStdString(), "one 2 three");
}

// ---- survival of bad input ---------------------------------------------------------------

TEST(RtfReaderRobustness, DeepNestingIsCappedAndTextStillRead) {
    QByteArray rtf = "{\\rtf1 ";
    rtf += QByteArray(100000, '{');
    rtf += "\\b deep";
    rtf += QByteArray(100000, '}');
    rtf += " after}";
    QTextDocument doc;
    readRtfDocument(rtf, doc);
    EXPECT_EQ(paragraphs(doc).toStdString(), "deep after");
    EXPECT_TRUE(formatOf(doc, "deep").fontWeight() >= QFont::DemiBold);
}

TEST(RtfReaderRobustness, EveryPrefixOfADocumentLoads) {
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}{\\colortbl;\\red1\\green2\\blue3;}"
        "\\uc1\\pard\\qc\\li100 {\\b b\\'e9\\u8364?} {\\*\\x y}{\\pict\\bin3 {}}\\cell\\row z\\par}";
    for (int n = 0; n <= rtf.size(); ++n) {
        QTextDocument doc;
        readRtfDocument(rtf.left(n), doc);
        EXPECT_LE(doc.characterCount(), n + 1);
    }
}

TEST(RtfReaderRobustness, RandomBytesNeverCrash) {
    std::mt19937 rng(20031);
    const char alphabet[] = "{}\\'*0123456789abcdefuparbinlc-; \r\n\xe9\x80";
    for (int round = 0; round < 300; ++round) {
        QByteArray rtf = "{\\rtf1 ";
        const int len = int(rng() % 400);
        for (int i = 0; i < len; ++i) rtf += alphabet[rng() % (sizeof alphabet - 1)];
        QTextDocument doc;
        readRtfDocument(rtf, doc);
        QTextCursor c(&doc);
        c.movePosition(QTextCursor::End);
        platform::insertRtf(rtf, c);
        SUCCEED();
    }
}

// ---- lists, and what the editor keeps without showing it ------------------------------------

// Each paragraph as "text" for a plain one, "<style>.<level>:<number>:text" for a list item
// (style: d disc, 1 decimal, a, A, i, I), joined with "|".
QString listItems(const QByteArray& rtf) {
    QTextDocument doc;
    readRtfDocument(rtf, doc);
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextList* list = b.textList();
        if (!list) {
            out << b.text();
            continue;
        }
        static const std::map<QTextListFormat::Style, const char*> styles = {{QTextListFormat::ListDisc, "d"},
                                                                             {QTextListFormat::ListCircle, "o"},
                                                                             {QTextListFormat::ListDecimal, "1"},
                                                                             {QTextListFormat::ListLowerAlpha, "a"},
                                                                             {QTextListFormat::ListUpperAlpha, "A"},
                                                                             {QTextListFormat::ListLowerRoman, "i"},
                                                                             {QTextListFormat::ListUpperRoman, "I"}};
        const auto it = styles.find(list->format().style());
        out << QStringLiteral("%1.%2:%3:%4")
                   .arg(QLatin1String(it == styles.end() ? "?" : it->second))
                   .arg(list->format().indent())
                   .arg(list->itemNumber(b) + 1)
                   .arg(b.text());
    }
    return out.join(QLatin1Char('|'));
}

// A list table of two lists: list 1 bullets then decimal numbers, list 2 lower-case letters.
const QByteArray ListTable =
    "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}\\li720}"
    "{\\listlevel\\levelnfc0{\\leveltext\\'02\\'01.;}{\\levelnumbers\\'01;}\\li1440}\\listid10}"
    "{\\list\\listtemplateid2{\\listlevel\\levelnfc4{\\leveltext\\'02\\'00);}{\\levelnumbers\\'01;}\\li720}\\listid20}}"
    "{\\*\\listoverridetable{\\listoverride\\listid10\\listoverridecount0\\ls1}"
    "{\\listoverride\\listid20\\listoverridecount0\\ls2}}";

struct ListCase {
    const char* name;
    QByteArray body;
    QString expected;
};

class RtfReaderLists : public ::testing::TestWithParam<ListCase> {};

TEST_P(RtfReaderLists, ShowsListItemsAsTheListsNumberThem) {
    EXPECT_EQ(listItems("{\\rtf1\\ansi" + ListTable + GetParam().body + "}").toStdString(),
              GetParam().expected.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfReaderLists,
    ::testing::Values(
        // The typed bullet and number (\listtext) are the list's, not text.
        ListCase{"BulletsAndNumbers",
                 "\\pard{\\listtext \\'95\\tab}\\ls1\\ilvl0 One\\par{\\listtext 1.\\tab}\\ls1\\ilvl1 Sub one\\par"
                 "{\\listtext 2.\\tab}\\ls1\\ilvl1 Sub two\\par\\pard Plain\\par",
                 "d.1:1:One|1.2:1:Sub one|1.2:2:Sub two|Plain"},
        // An item of a higher level numbers the lower level anew; another list's items do not.
        ListCase{
            "HigherLevelRestartsTheLower",
            "\\pard\\ls1\\ilvl1 A\\par\\ls2\\ilvl0 x\\par\\ls1\\ilvl1 B\\par\\ls1\\ilvl0 Top\\par\\ls1\\ilvl1 C\\par",
            "1.2:1:A|a.1:1:x|1.2:2:B|d.1:1:Top|1.2:1:C"},
        // A paragraph between items does not end the list: its numbers go on.
        ListCase{"NumbersGoOnAfterPlainText", "\\pard\\ls2 p\\par\\pard Text\\par\\pard\\ls2 q\\par",
                 "a.1:1:p|Text|a.1:2:q"},
        // A list the file does not define keeps its typed number as text.
        ListCase{"UndefinedListKeepsItsText", "\\pard{\\listtext 7.\\tab}\\ls9 Item\\par", "7.\tItem"},
        // The last paragraph keeps its list (and other paragraph properties) when no \par
        // ends it.
        ListCase{"LastItemWithoutParagraphMark", "\\pard\\ls2 p\\par\\ls2 q", "a.1:1:p|a.1:2:q"},
        // Lists are told apart by their whole ids, however large.
        ListCase{
            "LargeListIds",
            "{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}}\\listid1517575639}"
            "{\\list{\\listlevel\\levelnfc3{\\leveltext\\'02\\'00.;}}\\listid1517575640}}"
            "{\\*\\listoverridetable{\\listoverride\\listid1517575639\\ls3}{\\listoverride\\listid1517575640\\ls4}}"
            "\\pard\\ls3 dot\\par\\ls4 letter\\par",
            "d.1:1:dot|A.1:1:letter"},
        ListCase{"OldStyleNumbers",
                 "\\pard{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}First\\par"
                 "{\\pntext 2.\\tab}{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}Second\\par\\pard After\\par",
                 "1.1:1:First|1.1:2:Second|After"},
        ListCase{"OldStyleBulletsAfterNumbersStartAList",
                 "\\pard{\\*\\pn\\pnlvlbody\\pnucrm}One\\par{\\*\\pn\\pnlvlblt}Dot\\par", "I.1:1:One|d.1:1:Dot"}),
    [](const ::testing::TestParamInfo<ListCase>& i) { return std::string(i.param.name); });

// Hidden text, bookmarks, double underline and line spacing are kept in the document, and a
// save writes them back as they were read.
TEST(RtfReaderKeeps, HiddenTextBookmarksDoubleUnderlineAndLineSpacingThroughASave) {
    const QByteArray rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\sl360\\slmult1 Shown {\\v secret }text "
        "{\\*\\bkmkstart here}{\\*\\bkmkend here}{\\uldb twice} end{\\v  at the end}\\par"
        "\\pard\\sl-300\\slmult0 Exact\\par\\pard\\sl280\\slmult0 Least\\par}";
    QTextDocument doc;
    platform::RtfReadReport report;
    readRtfDocument(rtf, doc, &report);
    EXPECT_EQ(report.notKept, 0u);
    EXPECT_EQ(paragraphs(doc).toStdString(), "Shown text twice end|Exact|Least");
    EXPECT_EQ(formatOf(doc, "text").stringProperty(platform::RtfHiddenBefore).toStdString(), "secret ");
    EXPECT_EQ(formatOf(doc, "twice").property(platform::RtfBookmarks).toStringList(), QStringList{"here"});
    EXPECT_TRUE(formatOf(doc, "twice").fontUnderline());
    EXPECT_TRUE(formatOf(doc, "twice").boolProperty(platform::RtfDoubleUnderline));
    EXPECT_FALSE(formatOf(doc, "end").boolProperty(platform::RtfDoubleUnderline));
    EXPECT_EQ(blockOf(doc, "Shown").stringProperty(platform::RtfHiddenAtEnd).toStdString(), " at the end");
    EXPECT_EQ(blockOf(doc, "Shown").lineHeightType(), QTextBlockFormat::ProportionalHeight);
    EXPECT_DOUBLE_EQ(blockOf(doc, "Shown").lineHeight(), 150);
    EXPECT_EQ(blockOf(doc, "Exact").lineHeightType(), QTextBlockFormat::FixedHeight);
    EXPECT_DOUBLE_EQ(blockOf(doc, "Exact").lineHeight(), 20);
    EXPECT_EQ(blockOf(doc, "Least").lineHeightType(), QTextBlockFormat::MinimumHeight);

    // Typing next to the text that holds them does not repeat them in the file.
    QTextCursor c = doc.find(QStringLiteral("text"));
    c.clearSelection();
    c.insertText(QStringLiteral("more "));
    const QByteArray saved = platform::writeRtf(doc);
    EXPECT_EQ(saved.count("secret"), 1) << saved.toStdString();
    EXPECT_EQ(saved.count("bkmkstart here"), 1) << saved.toStdString();
    QTextDocument again;
    readRtfDocument(saved, again);
    EXPECT_EQ(paragraphs(again).toStdString(), "Shown textmore  twice end|Exact|Least");
    EXPECT_EQ(platform::writeRtf(again), saved);
}

TEST(RtfReaderKeeps, FieldsOtherThanLinksAreShownAsTheirResultAndSaidToBeLeftOut) {
    struct {
        const char* rtf;
        unsigned notKept;
    } cases[] = {
        {"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"https://a.org\"}{\\fldrslt site}}}", 0},
        {"{\\rtf1 Page {\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}}", platform::NotKeptFields},
        {"{\\rtf1 {\\field{\\*\\fldinst { DATE \\\\@ \"d MMMM yyyy\" }}{\\fldrslt 1 May 2024}}}",
         platform::NotKeptFields},
        {"{\\rtf1 {\\field{\\*\\fldinst {FORMTEXT {\\*\\formfield{\\fftype0}}}}{\\fldrslt Name}}}",
         platform::NotKeptFields},
    };
    for (const auto& c : cases) {
        QTextDocument doc;
        platform::RtfReadReport report;
        readRtfDocument(c.rtf, doc, &report);
        EXPECT_EQ(report.notKept, c.notKept) << c.rtf;
    }
}

TEST(RtfReaderKeeps, TheLastParagraphsPropertiesWithoutAParagraphMark) {
    QTextDocument doc;
    readRtfDocument("{\\rtf1 First\\par\\pard\\qc\\tx720 Centred {\\i end}}", doc);
    EXPECT_EQ(paragraphs(doc).toStdString(), "First|Centred end");
    EXPECT_EQ(blockOf(doc, "First").alignment(), Qt::AlignLeft);
    EXPECT_EQ(blockOf(doc, "Centred").alignment(), Qt::AlignHCenter);
    EXPECT_EQ(blockOf(doc, "Centred").tabPositions().size(), 1);
}

// Whatever size a picture asks for, what a save of it writes reads back as the same size: a
// save of what was read, read again and saved, gives the same bytes.
TEST(RtfReader, APictureOfAnySizeSavesTheSameAfterAReadOfItsSave) {
    const char* const sizes[] = {
        "\\picw10\\pich500000",                             // a height in pixels beyond any goal
        "\\picw10\\pich10\\pichgoal7500000",                // a goal beyond the limit
        "\\picw10\\pich10\\picwgoal999999\\picscalex1000",  // a goal scaled beyond it
        "\\picw10\\pich10\\picscaley1000000",               // a scale beyond it
        "\\picw10\\pich10\\picwgoal157\\pichgoal233",       // an ordinary size
        "\\picw4\\pich2\\pichgoal1\\picscaley1",            // shown smaller than a twip
    };
    // A 4x2 PNG: its header gives the bitmap's own size, which a save writes as \picw, \pich.
    const QByteArray png =
        "89504e470d0a1a0a0000000d49484452000000040000000201030000004566ef"
        "2000000006504c5445ff00000000ff6ca1fd8e0000000c4944415408d7636060"
        "7000000044004146ac77940000000049454e44ae426082";
    for (const QByteArray& bytes : {QByteArray("0102030405"), png}) {
        for (const char* size : sizes) {
            const QByteArray rtf = QByteArray("{\\rtf1\\ansi before{\\pict\\pngblip") + size + " " + bytes + "} after}";
            QTextDocument doc;
            platform::readRtfDocument(rtf, doc);
            const QByteArray first = platform::writeRtf(doc);
            ASSERT_TRUE(first.contains("\\pict")) << size << " " << bytes.left(8).constData();
            QTextDocument again;
            platform::readRtfDocument(first, again);
            EXPECT_EQ(platform::writeRtf(again), first) << size << " " << bytes.left(8).constData();
        }
    }
}

// The same hidden text at two places of a paragraph stays at both, even where the text
// between them looks alike.
TEST(RtfReaderKeeps, TheSameHiddenTextAtTwoPlaces) {
    const QByteArray rtf = "{\\rtf1 One {\\v note }two {\\v note }three\\par}";
    QTextDocument doc;
    readRtfDocument(rtf, doc);
    EXPECT_EQ(paragraphs(doc).toStdString(), "One two three");
    const QByteArray saved = platform::writeRtf(doc);
    EXPECT_EQ(saved.count("{\\v note }"), 2) << saved.toStdString();
    QTextDocument again;
    readRtfDocument(saved, again);
    EXPECT_EQ(platform::writeRtf(again), saved);
}

}  // namespace
