// The RTF writer: what the bytes hold, and that our reader gives the document back unchanged.
#include "platform/documents/RtfReader.h"
#include "platform/documents/RtfWriter.h"

#include <gtest/gtest.h>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>

using platform::readRtfDocument;
using platform::writeRtf;
using platform::writeRtfRange;

namespace {

// Joins the text of every block with '|' so that empty paragraphs stay visible in a comparison:
// "abc" followed by an empty block reads "abc|", while an empty document, which still holds one
// block, reads "".
QString paragraphs(const QTextDocument& doc) {
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) out << b.text();
    return out.join(QLatin1Char('|'));
}

// Starts from an empty char format and lets the lambda set only what it needs, so every property
// it leaves alone stays unset in the returned format.
QTextCharFormat fmt(std::function<void(QTextCharFormat&)> f) {
    QTextCharFormat c;
    f(c);
    return c;
}

// A document with every format the writer knows.
void buildRichDocument(QTextDocument& doc) {
    QTextCursor c(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);
    // The title paragraph puts a bold 16-point run before plain text that holds braces, a
    // backslash, characters inside code page 1252 and one outside it, all of which the writer must
    // escape.
    c.insertText("Title ", fmt([](auto& f) {
                     f.setFontWeight(QFont::Bold);
                     f.setFontPointSize(16);
                 }));
    c.insertText("caf\u00e9 \u00a7 \u20ac \u0105 {braces} \\ back", QTextCharFormat());
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    // Margins are given in pixels. The byte test expects twips at 15 per pixel, so 48 becomes
    // \li720, 24 becomes \ri360 and -24 becomes \fi-360.
    right.setLeftMargin(48);
    right.setRightMargin(24);
    right.setTextIndent(-24);
    c.insertBlock(right);
    c.insertText("italic", fmt([](auto& f) { f.setFontItalic(true); }));
    c.insertText(" under", fmt([](auto& f) { f.setFontUnderline(true); }));
    c.insertText(" struck", fmt([](auto& f) { f.setFontStrikeOut(true); }));
    c.insertText(" red", fmt([](auto& f) { f.setForeground(QColor(255, 0, 0)); }));
    c.insertText(" mono", fmt([](auto& f) {
                     f.setFontFamilies({"Courier New"});
                     f.setFontPointSize(9.5);
                 }));
    c.insertBlock(QTextBlockFormat());
    c.insertText(QString("tab\there") + QChar(0x2028) + "line " + QString::fromUcs4(U"\U0001F600"));
    c.insertBlock(QTextBlockFormat());  // an empty paragraph
    c.insertBlock(QTextBlockFormat());
    // The 300-character word is longer than the 230-character line limit checked below, so the
    // writer has to break its output inside a word.
    c.insertText(QString(300, QLatin1Char('x')) + " " + QString(50, QLatin1Char('y')));
}

TEST(RtfWriter, SaveLoadSaveGivesIdenticalBytes) {
    QTextDocument doc;
    doc.setDefaultFont(QFont("Arial", 10));
    buildRichDocument(doc);
    const QByteArray first = writeRtf(doc);
    QTextDocument again;
    readRtfDocument(first, again);
    EXPECT_EQ(paragraphs(again).toStdString(), paragraphs(doc).toStdString());
    const QByteArray second = writeRtf(again);
    // Comparing the bytes of the first and second writes checks that the reader keeps everything
    // the writer emits, including formats and tables, and not only the text.
    EXPECT_EQ(second.toStdString(), first.toStdString());
}

TEST(RtfWriter, OutputIsShortLinesOfAscii) {
    QTextDocument doc;
    buildRichDocument(doc);
    const QByteArray rtf = writeRtf(doc);
    ASSERT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
    // Every output byte must be 7-bit; the streamed value names the first byte that is not.
    for (char ch : rtf) ASSERT_TRUE((unsigned char)ch < 128) << int((unsigned char)ch);
    for (const QByteArray& line : rtf.split('\n')) EXPECT_LE(line.size(), 230) << line.toStdString();
    EXPECT_TRUE(rtf.contains("caf\\'e9 \\'a7 \\'80 \\u261\\'3f"));
    EXPECT_TRUE(rtf.contains("\\{braces\\} \\\\ back"));
    // U+1F600 is written as its two UTF-16 surrogates in signed 16-bit form: 0xD83D = 55357, and
    // 55357 − 65536 = −10179; 0xDE00 = 56832, and 56832 − 65536 = −8704.
    EXPECT_TRUE(rtf.contains("\\u-10179\\'3f\\u-8704\\'3f"));
    // The colour table opens with an empty entry before the single red, so that entry sits at
    // index 1.
    EXPECT_TRUE(rtf.contains("{\\colortbl;\\red255\\green0\\blue0;}"));
    // Courier New is font 1, because font 0 is the default given by \deff0 in the header.
    EXPECT_TRUE(rtf.contains("\\f1\\fnil\\fcharset0 Courier New;"));
    // \fs counts half-points, so 9.5 pt × 2 = 19.
    EXPECT_TRUE(rtf.contains("\\fs19"));
    EXPECT_TRUE(rtf.contains("\\pard\\qr\\li720\\ri360\\fi-360"));
}

TEST(RtfWriter, FormatsSurviveTheRoundTrip) {
    QTextDocument doc;
    buildRichDocument(doc);
    QTextDocument back;
    readRtfDocument(writeRtf(doc), back);
    auto at = [&](const QString& needle) {
        QTextCursor f = back.find(needle, 0, QTextDocument::FindCaseSensitively);
        EXPECT_FALSE(f.isNull()) << needle.toStdString();
        QTextCursor c(&back);
        // QTextCursor::charFormat gives the format of the character before the cursor, so the
        // cursor is placed one past the match start to read the found word's own first character.
        c.setPosition(f.selectionStart() + 1);
        return std::make_pair(c.charFormat(), c.blockFormat());
    };
    // The reader may bring bold back as a different weight value, so any weight from DemiBold up
    // passes.
    EXPECT_GE(at("Title").first.fontWeight(), QFont::DemiBold);
    EXPECT_EQ(at("Title").first.fontPointSize(), 16);
    EXPECT_EQ(at("Title").second.alignment(), Qt::AlignHCenter);
    EXPECT_TRUE(at("italic").first.fontItalic());
    EXPECT_TRUE(at("under").first.fontUnderline());
    EXPECT_TRUE(at("struck").first.fontStrikeOut());
    EXPECT_EQ(at("red").first.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(at("mono").first.property(QTextFormat::FontFamilies).toStringList(), QStringList{"Courier New"});
    EXPECT_EQ(at("mono").first.fontPointSize(), 9.5);
    const QTextBlockFormat r = at("italic").second;
    EXPECT_EQ(r.alignment(), Qt::AlignRight);
    EXPECT_EQ(r.leftMargin(), 48);
    EXPECT_EQ(r.rightMargin(), 24);
    EXPECT_EQ(r.textIndent(), -24);
}

TEST(RtfWriter, TabStopsSurviveTheRoundTrip) {
    // The values are in twips. The first paragraph has a left tab at 2800 and a right-aligned tab
    // at 4000, because \tqr applies to the \tx after it. The second paragraph is a hanging list
    // item with one tab at 720.
    const QByteArray rtf =
        "{\\rtf1 \\pard\\li4000\\fi-4000\\tx2800\\tqr\\tx4000 a\\tab b\\tab c\\par "
        "\\pard\\li720\\fi-360\\tx720 1.\\tab item\\par}";
    QTextDocument doc;
    readRtfDocument(rtf, doc);
    const QByteArray written = writeRtf(doc);
    // The writer must emit the stops in the same order and of the same kind as the reader built
    // them from the input.
    EXPECT_TRUE(written.contains("\\tx2800\\tqr\\tx4000")) << written.toStdString();
    EXPECT_TRUE(written.contains("\\li720\\fi-360\\tx720")) << written.toStdString();
    QTextDocument back;
    readRtfDocument(written, back);
    EXPECT_EQ(back.firstBlock().blockFormat().tabPositions(), doc.firstBlock().blockFormat().tabPositions());
    EXPECT_EQ(writeRtf(back), written);
}

struct RoundTripCase {
    const char* name;
    QString text;  // paragraphs separated by '\n'
};

class RtfWriterRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RtfWriterRoundTrip, ParagraphsComeBackAsTheyWere) {
    QTextDocument doc;
    // setPlainText cuts the text at each '\n' into a block of its own, so "abc\n" gives "abc" and
    // an empty block.
    doc.setPlainText(GetParam().text);
    const QByteArray rtf = writeRtf(doc);
    QTextDocument back;
    readRtfDocument(rtf, back);
    EXPECT_EQ(paragraphs(back).toStdString(), paragraphs(doc).toStdString()) << rtf.toStdString();
    EXPECT_EQ(writeRtf(back).toStdString(), rtf.toStdString());
}

// DigitsAfterControls puts digits and a minus sign right after a paragraph start, where the writer
// must keep them from being read as a control word's parameter. LongWordsBreakLines makes the
// writer break a line inside a single 1000-character word.
INSTANTIATE_TEST_SUITE_P(
    Cases, RtfWriterRoundTrip,
    ::testing::Values(
        RoundTripCase{"Empty", ""}, RoundTripCase{"OneLine", "abc"}, RoundTripCase{"TrailingEmptyParagraph", "abc\n"},
        RoundTripCase{"OnlyEmptyParagraphs", "\n\n"}, RoundTripCase{"LeadingBlanks", "  two blanks\n\tand a tab"},
        RoundTripCase{"DigitsAfterControls", "1\n-2\n 3"},
        RoundTripCase{
            "EveryCp1252Byte",
            QString::fromUtf16(
                u"\u20ac\u201a\u0192\u201e\u2026\u2020\u2021\u02c6\u2030\u0160\u2039\u0152\u017d\u2018\u2019\u201c\u201d\u2022\u2013\u2014\u02dc\u2122\u0161\u203a\u0153\u017e\u0178\u00a0\u00ff\u0081")},
        RoundTripCase{"OutsideCp1252", QString::fromUtf16(u"\u0410\u03a9\u4e2d\uffff")},
        RoundTripCase{"LongWordsBreakLines", QString(1000, QLatin1Char('w'))}),
    [](const ::testing::TestParamInfo<RoundTripCase>& i) { return std::string(i.param.name); });

struct RangeCase {
    const char* name;
    int from, to;
    const char* inserted;  // what the range gives when inserted into an empty document
};

class RtfWriterRange : public ::testing::TestWithParam<RangeCase> {};

// "one" 0-2, break 3, "two" 4-6, break 7, "three" 8-12
TEST_P(RtfWriterRange, WritesExactlyTheSelectedCharactersAndBreaks) {
    QTextDocument doc;
    doc.setPlainText("one\ntwo\nthree");
    // The range runs from the first position up to but not including the second, and both are
    // clamped to the document.
    const QByteArray rtf = writeRtfRange(doc, GetParam().from, GetParam().to);
    QTextDocument target;
    QTextCursor c(&target);
    // The range is inserted at the cursor of an empty document, so the result shows only what the
    // range carried.
    platform::insertRtf(rtf, c);
    EXPECT_EQ(paragraphs(target).toStdString(), GetParam().inserted) << rtf.toStdString();
}

// IncludingTheBreak covers "one" and the block break at position 3, which makes two paragraphs,
// "one|". In BeyondTheEndIsClamped, 99 is cut to 13, which leaves positions 10 to 12, "ree".
INSTANTIATE_TEST_SUITE_P(
    Cases, RtfWriterRange,
    ::testing::Values(RangeCase{"InsideOneParagraph", 1, 3, "ne"}, RangeCase{"UpToTheBreak", 0, 3, "one"},
                      RangeCase{"IncludingTheBreak", 0, 4, "one|"}, RangeCase{"AcrossParagraphs", 2, 6, "e|tw"},
                      RangeCase{"Everything", 0, 13, "one|two|three"}, RangeCase{"Empty", 5, 5, ""},
                      RangeCase{"BeyondTheEndIsClamped", 10, 99, "ree"}),
    [](const ::testing::TestParamInfo<RangeCase>& i) { return std::string(i.param.name); });

TEST(RtfWriter, TextWithoutOwnFontUsesTheGivenDefaults) {
    QTextDocument doc;
    doc.setPlainText("x");
    // 8.25 pt is 16.5 half-points, which is written as \fs17. The font named here becomes font 0
    // because the text has no font of its own.
    const QByteArray rtf = writeRtf(doc, platform::RtfDefaults{"MS Sans Serif", 8.25});
    EXPECT_TRUE(rtf.contains("{\\f0\\fnil\\fcharset0 MS Sans Serif;}"));
    EXPECT_TRUE(rtf.contains("\\fs17"));
}

}  // namespace
