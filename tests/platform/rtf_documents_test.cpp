// Documents as word processors write them (tests/fixtures/rtf/cases, one small file per thing a
// word processor puts in a document): each is opened in a rich-text box on a shown window, its
// text and formats are what the word processor shows, and the box's saved copy reads back to
// the same document, byte for byte when saved again.
#include "platform/documents/RtfReader.h"
#include "platform/widgets/RichTextBox.h"
#include "tests/support/platform/PlatformFakes.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextImageFormat>
#include <QTextList>
#include <QUrl>

#include <functional>

using namespace platform;

namespace {

// A Form named "Host" that owns one RichTextBox, "RText1". Members are built after the base class,
// so Box can be handed the finished Form as both of its first two arguments.
class Host : public Form {
public:
    Host() : Form(QStringLiteral("Host")), Box(*this, *this, QStringLiteral("RText1"), 0) {}
    RichTextBox Box;
};

// The paragraphs joined with "|".
QString paragraphs(const QTextDocument& doc) {
    QStringList out;
    // Every block gives one entry in document order, so an empty paragraph still adds its
    // separator. Two empty paragraphs read as "|".
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) out << b.text();
    return out.join(QLatin1Char('|'));
}

// The character format of the first character of needle, and its paragraph's format.
struct At {
    QTextCharFormat chars;
    QTextBlockFormat block;
};
// Takes the first case-sensitive match from the start of the document, so each needle must be
// unique or must hit the occurrence the check means.
At at(const QTextDocument& doc, const QString& needle) {
    const QTextCursor f = doc.find(needle, 0, QTextDocument::FindCaseSensitively);
    // A miss records a failure without stopping the case and returns default formats, so the
    // case's remaining checks still run and report.
    if (f.isNull()) {
        ADD_FAILURE() << "not found: " << needle.toStdString();
        return {};
    }
    // QTextCursor takes only a non-const document; this cursor only moves and reads.
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    // charFormat reports the character just before the cursor. At the match start it would give
    // the character before the needle, so the cursor goes one past it to read the needle's first
    // character.
    c.setPosition(f.selectionStart() + 1);
    return {c.charFormat(), c.blockFormat()};
}

// Qt keeps font families as a list. value(0) gives an empty string when the property is unset,
// rather than reading past an empty list.
QString family(const QTextCharFormat& f) { return f.property(QTextFormat::FontFamilies).toStringList().value(0); }

// The pictures of the document in order, with what they show.
struct Shown {
    QTextImageFormat format;
    QImage image;
};
// Walks every fragment of every block. Each fragment with an image format yields that format,
// which carries the shown size, and the image decoded from the document resource the format names,
// which carries the picture's own pixels.
std::vector<Shown> pictures(const QTextDocument& doc) {
    std::vector<Shown> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
                out.push_back(
                    {f, QImage::fromData(doc.resource(QTextDocument::ImageResource, QUrl(f.name())).toByteArray())});
            }
    return out;
}

// Qt puts this character in a block's text for each inline image, so expected text spells a
// picture as Object.
const QString Object(QChar(QChar::ObjectReplacementCharacter));

// One fixture file and what it must show. formats runs against both the opened document and the
// reopened saved copy, so each of its checks must hold for both.
struct DocumentCase {
    const char* file;                                   // in tests/fixtures/rtf/cases
    QString text;                                       // paragraphs joined with "|"
    std::function<void(const QTextDocument&)> formats;  // what else the document shows
    unsigned notKept = 0;                               // what the reader says it leaves out
};

// Parameterised on DocumentCase. The fixture base supplies folder, where the test writes and reads
// files by name.
class WordProcessorDocument : public testsupport::PlatformTest, public ::testing::WithParamInterface<DocumentCase> {};

// The case runs in two halves. The word processor's file is opened in a shown Host and checked;
// then the box's RTF is saved, opened in a second Host and checked again against the same
// expectations. The last check asks that the second box writes exactly the bytes of the first
// save, so after one save no further save changes the copy. The first save may differ from the
// fixture.
TEST_P(WordProcessorDocument, IsShownAsWrittenAndItsSavedCopyReadsBackTheSame) {
    const DocumentCase& c = GetParam();
    folder->write(QStringLiteral("Doc.Fil"),
                  testsupport::readFixture(QStringLiteral("rtf/cases/") + QLatin1String(c.file)));
    Host shown;
    shown.show();
    // ASSERT stops the case on a failed load, since every later check reads the box's document.
    ASSERT_EQ(shown.Box.loadFile(QStringLiteral("Doc.Fil")), ReadStatus::Ok);
    // Every fixture here uses a code page that can be decoded, so the reader must report none it
    // could not decode.
    EXPECT_EQ(shown.Box.lastRead().undecodableCodePage, 0);
    // notKept defaults to 0, so a case that names nothing requires that the reader leave nothing
    // out.
    EXPECT_EQ(shown.Box.lastRead().notKept, c.notKept);
    const QTextDocument& doc = *shown.Box.document();
    EXPECT_EQ(paragraphs(doc).toStdString(), c.text.toStdString());
    // Code-page cases have no formats and are checked on their text only.
    if (c.formats) c.formats(doc);

    // The comparison at the end uses the bytes read back from the folder, so it covers what was
    // written to the file, not only what rtfBytes returned.
    ASSERT_TRUE(writeWholeFile(QStringLiteral("Saved.Fil"), shown.Box.rtfBytes()));
    const QByteArray saved = folder->read(QStringLiteral("Saved.Fil"));
    // The second Host is never shown; only its loading and writing are checked.
    Host again;
    ASSERT_EQ(again.Box.loadFile(QStringLiteral("Saved.Fil")), ReadStatus::Ok);
    EXPECT_EQ(paragraphs(*again.Box.document()).toStdString(), c.text.toStdString());
    if (c.formats) c.formats(*again.Box.document());
    // The strings are compared as std::string, so a failure prints both copies in full.
    EXPECT_EQ(again.Box.rtfBytes().toStdString(), saved.toStdString());
}

// Each case names a fixture, its paragraphs joined with "|", optional format checks and the
// notKept value expected from the reader.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordProcessorDocument,
    ::testing::Values(
        DocumentCase{"codepage-japanese.rtf", QString::fromUtf8("これは アソ|こ Latin"),
                     [](const QTextDocument& d) {
                         // The Japanese run and the Latin run carry different font families, so
                         // each run kept its own font through decoding.
                         EXPECT_EQ(family(at(d, QString::fromUtf8("これは")).chars),
                                   QString::fromUtf8("ＭＳ ゴシック"));
                         EXPECT_EQ(family(at(d, QStringLiteral("Latin")).chars), QStringLiteral("Times New Roman"));
                     }},
        // Line height, hidden text, double underline and a numbered list: shown or kept, and
        // written back by a save.
        DocumentCase{"kept-formats.rtf", QStringLiteral("Spaced text with two lines.|First step|Second step|After."),
                     [](const QTextDocument& d) {
                         // In Qt, proportional line height is a percentage, so 150 means one and a
                         // half lines.
                         EXPECT_EQ(at(d, QStringLiteral("Spaced")).block.lineHeightType(),
                                   QTextBlockFormat::ProportionalHeight);
                         EXPECT_DOUBLE_EQ(at(d, QStringLiteral("Spaced")).block.lineHeight(), 150);
                         // The hidden words are not in the paragraph text. They are kept as a
                         // property on the character after them, here the first letter of "text",
                         // so a save can write them back.
                         EXPECT_EQ(at(d, QStringLiteral("text")).chars.stringProperty(platform::RtfHiddenBefore),
                                   QStringLiteral("hidden "));
                         // Double underline has no Qt format of its own and is kept as a custom
                         // property.
                         EXPECT_TRUE(at(d, QStringLiteral("two")).chars.boolProperty(platform::RtfDoubleUnderline));
                         // find without flags is enough here because "Second" occurs once.
                         const QTextBlock second = d.find(QStringLiteral("Second")).block();
                         ASSERT_TRUE(second.textList());
                         EXPECT_EQ(second.textList()->format().style(), QTextListFormat::ListDecimal);
                         // itemText numbers this item "2.", which shows that both steps belong to
                         // one decimal list.
                         EXPECT_EQ(second.textList()->itemText(second).toStdString(), "2.");
                         // The list ends before "After", so that paragraph has no list.
                         EXPECT_FALSE(d.find(QStringLiteral("After")).block().textList());
                     }},
        DocumentCase{"codepage-mac.rtf", QString::fromUtf8("Äéö"), {}},
        DocumentCase{"codepage-mac-japanese.rtf", QString::fromUtf8("Server シンセサーバー構造"), {}},
        DocumentCase{"codepage-chinese-simplified.rtf", QString::fromUtf8("中文文档"), {}},
        DocumentCase{"codepage-chinese-traditional.rtf", QString::fromUtf8("café 中文"), {}},
        DocumentCase{"codepage-korean.rtf", QString::fromUtf8("한국어 갂"), {}},
        DocumentCase{"codepage-thai.rtf", QString::fromUtf8("ภาษาไทย"), {}},
        DocumentCase{"codepage-pc.rtf", QString::fromUtf8("über Straße"), {}},
        DocumentCase{"codepage-pca.rtf", QString::fromUtf8("ø ð"), {}},
        // The page number is shown as its last result, and said to be a field not kept.
        DocumentCase{"field-result-starred.rtf",
                     QStringLiteral("See the site now.|Page 3 of the policy."),
                     {},
                     platform::NotKeptFields},
        DocumentCase{"nested-table.rtf", QStringLiteral("Outer A\tInner 1\tInner 2\tOuter B|after"), {}},
        DocumentCase{"hyperlink.rtf", QStringLiteral("Read the HHS site today.|Back to the top"),
                     [](const QTextDocument& d) {
                         // The link text carries the anchor together with the link's look, blue
                         // and underlined. "today" after it and "Read" before it fall outside the
                         // link.
                         const QTextCharFormat link = at(d, QStringLiteral("HHS site")).chars;
                         EXPECT_TRUE(link.isAnchor());
                         EXPECT_EQ(link.anchorHref(), QStringLiteral("https://www.hhs.gov/hipaa"));
                         EXPECT_TRUE(link.fontUnderline());
                         EXPECT_EQ(link.foreground().color(), QColor(0, 0, 255));
                         EXPECT_FALSE(at(d, QStringLiteral("today")).chars.isAnchor());
                         EXPECT_FALSE(at(d, QStringLiteral("Read")).chars.isAnchor());
                         // A link inside the document keeps its target as "#top".
                         EXPECT_EQ(at(d, QStringLiteral("the top")).chars.anchorHref(), QStringLiteral("#top"));
                     }},
        DocumentCase{
            "superscript-subscript.rtf", QStringLiteral("E = mc2, H2O, xn and yk."),
            [](const QTextDocument& d) {
                // Each needle starts at the raised or lowered character: "2," is the 2 of mc2,
                // "2O" the 2 of H2O, and "n and" and "k." are the n and the k. "mc" checks that
                // the text before stays normal.
                EXPECT_EQ(at(d, QStringLiteral("2,")).chars.verticalAlignment(), QTextCharFormat::AlignSuperScript);
                EXPECT_EQ(at(d, QStringLiteral("2O")).chars.verticalAlignment(), QTextCharFormat::AlignSubScript);
                EXPECT_EQ(at(d, QStringLiteral("n and")).chars.verticalAlignment(), QTextCharFormat::AlignSuperScript);
                EXPECT_EQ(at(d, QStringLiteral("k.")).chars.verticalAlignment(), QTextCharFormat::AlignSubScript);
                EXPECT_EQ(at(d, QStringLiteral("mc")).chars.verticalAlignment(), QTextCharFormat::AlignNormal);
            }},
        DocumentCase{"highlight-shading.rtf", QStringLiteral("A marked word, shaded and patterned ones."),
                     [](const QTextDocument& d) {
                         // Highlight, shading and pattern each become the character background, in
                         // the colour the fixture gives. "word", right after the marked word, has
                         // no background brush at all.
                         EXPECT_EQ(at(d, QStringLiteral("marked")).chars.background().color(), QColor(255, 255, 0));
                         EXPECT_EQ(at(d, QStringLiteral("shaded")).chars.background().color(), QColor(0, 255, 0));
                         EXPECT_EQ(at(d, QStringLiteral("patterned")).chars.background().color(), QColor(255, 0, 0));
                         EXPECT_EQ(at(d, QStringLiteral("word")).chars.background().style(), Qt::NoBrush);
                     }},
        DocumentCase{"capitals.rtf", QStringLiteral("Capitals and Small Caps here."),
                     [](const QTextDocument& d) {
                         // Capitals and small capitals map to Qt's capitalisation, and the text
                         // after them is back to mixed case.
                         EXPECT_EQ(at(d, QStringLiteral("Capitals")).chars.fontCapitalization(), QFont::AllUppercase);
                         EXPECT_EQ(at(d, QStringLiteral("Small")).chars.fontCapitalization(), QFont::SmallCaps);
                         EXPECT_EQ(at(d, QStringLiteral("here")).chars.fontCapitalization(), QFont::MixedCase);
                     }},
        DocumentCase{"stylesheet.rtf", QStringLiteral("Security Policy|Body with stress here."),
                     [](const QTextDocument& d) {
                         // The heading has a weight of at least demi-bold, 16 points, its own
                         // family and margins of 16 above and 4 below. The body is lighter, at 12
                         // points and in another family. Testing weight as a range lets any heavy
                         // weight pass.
                         const At heading = at(d, QStringLiteral("Security"));
                         EXPECT_GE(heading.chars.fontWeight(), QFont::DemiBold);
                         EXPECT_EQ(heading.chars.fontPointSize(), 16);
                         EXPECT_EQ(family(heading.chars), QStringLiteral("Arial"));
                         EXPECT_EQ(heading.block.topMargin(), 16);
                         EXPECT_EQ(heading.block.bottomMargin(), 4);
                         const At body = at(d, QStringLiteral("Body"));
                         EXPECT_LT(body.chars.fontWeight(), QFont::DemiBold);
                         EXPECT_EQ(body.chars.fontPointSize(), 12);
                         EXPECT_EQ(family(body.chars), QStringLiteral("Times New Roman"));
                         // "stress" is italic and red, and "here" after it is not, so the emphasis
                         // ends where the word ends.
                         EXPECT_TRUE(at(d, QStringLiteral("stress")).chars.fontItalic());
                         EXPECT_EQ(at(d, QStringLiteral("stress")).chars.foreground().color(), QColor(255, 0, 0));
                         EXPECT_FALSE(at(d, QStringLiteral("here")).chars.fontItalic());
                     }},
        DocumentCase{"right-to-left.rtf", QString::fromUtf8("שלום עליכם|Left again"),
                     [](const QTextDocument& d) {
                         // The Hebrew paragraph is laid out right to left and aligned right; the
                         // Latin paragraph after it is not right to left.
                         const QTextBlockFormat rtl = at(d, QString::fromUtf8("שלום")).block;
                         EXPECT_EQ(rtl.layoutDirection(), Qt::RightToLeft);
                         EXPECT_TRUE(rtl.alignment() & Qt::AlignRight);
                         EXPECT_NE(at(d, QStringLiteral("Left")).block.layoutDirection(), Qt::RightToLeft);
                     }},
        DocumentCase{"table-cell-alignment.rtf", QStringLiteral("Name\tMiddle\tRight|Alone|after"),
                     [](const QTextDocument& d) {
                         // Middle stands centred in its cell (2000-5000 twips), Right against its
                         // cell's right edge less the gap (8000 - 108): 15 twips a pixel.
                         const QList<QTextOption::Tab> tabs = at(d, QStringLiteral("Name")).block.tabPositions();
                         // The row's two tabs need one stop each; the first cell's text starts at
                         // the line's start.
                         ASSERT_EQ(tabs.size(), 2);
                         EXPECT_EQ(tabs[0].type, QTextOption::CenterTab);
                         // 3500 / 15 is about 233.33 pixels, the midpoint of 2000 and 5000 twips.
                         EXPECT_DOUBLE_EQ(tabs[0].position, 3500 / 15.0);
                         EXPECT_EQ(tabs[1].type, QTextOption::RightTab);
                         // 7892 / 15 is about 526.13 pixels.
                         EXPECT_DOUBLE_EQ(tabs[1].position, 7892 / 15.0);
                         // The paragraph "Alone" has no tabs, and its centring is kept as
                         // paragraph alignment. The paragraph after the table is left-aligned.
                         EXPECT_EQ(at(d, QStringLiteral("Alone")).block.alignment(), Qt::AlignHCenter);
                         EXPECT_EQ(at(d, QStringLiteral("after")).block.alignment(), Qt::AlignLeft);
                     }},
        DocumentCase{"table-first-cell-alignment.rtf",
                     QStringLiteral("\tCode\tName\tTotal|\t164.308\tRisk analysis\t12|after"),
                     [](const QTextDocument& d) {
                         // The first cell's text after a tab of its own: centred in 0-2000 twips,
                         // or against 2000 less the gap; 15 twips a pixel.
                         using T = QTextOption;
                         // Lists a paragraph's stops as "type@twips". Multiplying the pixel
                         // positions back by 15 lets the expectations be written in the fixture's
                         // twips.
                         const auto stops = [&](const char* needle) {
                             QStringList out;
                             for (const T::Tab& t : at(d, QLatin1String(needle)).block.tabPositions())
                                 out << QStringLiteral("%1@%2").arg(int(t.type)).arg(t.position * 15);
                             return out.join(QLatin1Char(' ')).toStdString();
                         };
                         // The header row opens with a tab. A centre stop at 1000 is the middle of
                         // 0-2000, a left stop at 2108 is 108 past the 2000 edge for Name, and a
                         // right stop at 7892 serves Total.
                         EXPECT_EQ(stops("Code"), QStringLiteral("%1@1000 %2@2108 %3@7892")
                                                      .arg(int(T::CenterTab))
                                                      .arg(int(T::LeftTab))
                                                      .arg(int(T::RightTab))
                                                      .toStdString());
                         // In the data row the first cell's stop is a right stop at 2000 less 108,
                         // which is 1892. The last cell's centre stop sits at 6500.
                         EXPECT_EQ(stops("164.308"), QStringLiteral("%1@1892 %2@2108 %3@6500")
                                                         .arg(int(T::RightTab))
                                                         .arg(int(T::LeftTab))
                                                         .arg(int(T::CenterTab))
                                                         .toStdString());
                         // The first cell's alignment is carried by a stop, so the paragraph
                         // itself stays left-aligned.
                         EXPECT_EQ(at(d, QStringLiteral("Code")).block.alignment(), Qt::AlignLeft);
                     }},
        DocumentCase{"nested-table-rows.rtf",
                     QStringLiteral("Outer A|Inner 1\tInner 2\tInner 3\tInner 4\tOuter B|after"),
                     [](const QTextDocument& d) {
                         // The outer row's second cell, right-aligned, keeps its stop.
                         const QList<QTextOption::Tab> tabs = at(d, QStringLiteral("Inner 1")).block.tabPositions();
                         // One stop only, at 7892 twips (8000 less the 108 gap), about 526 pixels;
                         // the inner cells add none.
                         ASSERT_EQ(tabs.size(), 1);
                         EXPECT_EQ(tabs[0].type, QTextOption::RightTab);
                         EXPECT_DOUBLE_EQ(tabs[0].position, 7892 / 15.0);
                     }},
        DocumentCase{"section-break.rtf", QStringLiteral("First section|Second section|Running on|Odd page"),
                     [](const QTextDocument& d) {
                         // "First section" and "Running on" keep the automatic policy. "Second
                         // section" and "Odd page" each start a new page, so both breaks there
                         // become a break before the paragraph.
                         EXPECT_EQ(at(d, QStringLiteral("First")).block.pageBreakPolicy(), QTextFormat::PageBreak_Auto);
                         EXPECT_EQ(at(d, QStringLiteral("Second")).block.pageBreakPolicy(),
                                   QTextFormat::PageBreak_AlwaysBefore);
                         EXPECT_EQ(at(d, QStringLiteral("Running")).block.pageBreakPolicy(),
                                   QTextFormat::PageBreak_Auto);
                         EXPECT_EQ(at(d, QStringLiteral("Odd")).block.pageBreakPolicy(),
                                   QTextFormat::PageBreak_AlwaysBefore);
                     }},
        DocumentCase{"page-break.rtf", QStringLiteral("First page|Second page|Third page"),
                     [](const QTextDocument& d) {
                         // Each page break becomes a break before the paragraph that follows it,
                         // and the first page keeps the automatic policy.
                         EXPECT_EQ(at(d, QStringLiteral("First")).block.pageBreakPolicy(), QTextFormat::PageBreak_Auto);
                         EXPECT_EQ(at(d, QStringLiteral("Second")).block.pageBreakPolicy(),
                                   QTextFormat::PageBreak_AlwaysBefore);
                         EXPECT_EQ(at(d, QStringLiteral("Third")).block.pageBreakPolicy(),
                                   QTextFormat::PageBreak_AlwaysBefore);
                     }},
        DocumentCase{"pictures.rtf", QStringLiteral("Logo: ") + Object + QStringLiteral(" and photo ") + Object + ".",
                     [](const QTextDocument& d) {
                         // The PNG at 600 by 300 twips, the JPEG at half of 1200 by 1200.
                         const std::vector<Shown> shown = pictures(d);
                         // Two pictures, in the order they stand in the text.
                         ASSERT_EQ(shown.size(), 2u);
                         // The PNG's own pixels are 4 by 2 with a red first pixel. Its shown size
                         // is 600 / 15 by 300 / 15, which gives 40 by 20 pixels.
                         EXPECT_EQ(shown[0].image.size(), QSize(4, 2));
                         EXPECT_EQ(shown[0].image.pixelColor(0, 0), QColor(255, 0, 0));
                         EXPECT_DOUBLE_EQ(shown[0].format.width(), 40);
                         EXPECT_DOUBLE_EQ(shown[0].format.height(), 20);
                         // The JPEG has 8 by 8 pixels and is shown at 1200 / 15 / 2 = 40 pixels
                         // each way.
                         EXPECT_EQ(shown[1].image.size(), QSize(8, 8));
                         EXPECT_DOUBLE_EQ(shown[1].format.width(), 40);
                         EXPECT_DOUBLE_EQ(shown[1].format.height(), 40);
                     }}),
    [](const ::testing::TestParamInfo<DocumentCase>& i) {
        // Test names come from the file. ".rtf" is cut off, the hyphens are dropped and each part
        // is capitalised, so "codepage-mac-japanese.rtf" gives "CodepageMacJapanese". gtest
        // accepts only letters, digits and underscores in these names.
        std::string n = i.param.file;
        n = n.substr(0, n.size() - 4);
        std::string out;
        bool up = true;
        for (char ch : n) {
            if (ch == '-') {
                up = true;
                continue;
            }
            out += up ? char(std::toupper((unsigned char)ch)) : ch;
            up = false;
        }
        return out;
    });

// A code page that Qt cannot decode is reported, and its bytes are still read as something.
struct CodePageCase {
    const char* name;
    QByteArray rtf;
    // The code page the reader must report, or 0 when no byte needed a page it cannot decode.
    int undecodable;
};

// Reads straight into a QTextDocument, with no window, folder or files.
class UndecodableCodePage : public ::testing::TestWithParam<CodePageCase> {};

TEST_P(UndecodableCodePage, IsReported) {
    QTextDocument doc;
    RtfReadReport report;
    // The report is filled through the pointer passed in.
    readRtfDocument(GetParam().rtf, doc, &report);
    EXPECT_EQ(report.undecodableCodePage, GetParam().undecodable);
    // The ASCII "A" before the undecodable bytes must come through; the failure message prints the
    // whole text.
    EXPECT_TRUE(doc.toPlainText().startsWith(QLatin1String("A"))) << doc.toPlainText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UndecodableCodePage,
    ::testing::Values(
        CodePageCase{"Johab", "{\\rtf1\\ansi\\ansicpg1361 A \\'88\\'61\\par}", 1361},
        CodePageCase{"JohabFontCharset", "{\\rtf1{\\fonttbl{\\f0\\fcharset130 Batang;}}\\f0 A \\'88\\'61}", 1361},
        CodePageCase{"MacKoreanFont", "{\\rtf1\\mac{\\fonttbl{\\f0\\fcharset79 AppleGothic;}}\\f0 A \\'b0\\'a1}",
                     10003},
        CodePageCase{"UnknownNumber", "{\\rtf1\\ansi\\ansicpg4242 A \\'e9}", 4242},
        // Only bytes that need the code page count: plain ASCII in it reads as it is.
        CodePageCase{"AsciiOnlyIsRead", "{\\rtf1\\ansi\\ansicpg1361 A plain}", 0},
        CodePageCase{"UnicodeFallbackIsNotRead", "{\\rtf1\\ansi\\ansicpg1361 A \\uc2\\u44032\\'88\\'61}", 0}),
    [](const ::testing::TestParamInfo<CodePageCase>& i) { return std::string(i.param.name); });

}  // namespace
