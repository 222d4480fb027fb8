// Rich text between the editor and a word processor, run by run. Each way is one table of
// documents, converted by LibreOffice in one run without a window:
// - a document as the editor shows it is saved by the program, LibreOffice reads the file, and
//   its paragraphs and runs (text and look) are those the editor showed; pandoc finds the same
//   formats where it reads them;
// - a document LibreOffice writes as rich text (from an OpenDocument the test writes) opens in
//   the editor with the paragraphs and runs that LibreOffice shows of it.
// Skipped where LibreOffice is not installed.
#include "platform/documents/RtfReader.h"
#include "platform/documents/RtfWriter.h"
#include "tests/support/platform/DocumentRuns.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>
#include <QUrl>

#include <functional>
#include <vector>

using namespace testsupport;

namespace {

// Face and size that every editor-side document uses as its default. They go alike to the writer's
// defaults and to runsOfDocument, and match the default paragraph style that flatOdf declares
// (Liberation Sans at 11pt).
const QString BoxFace = QStringLiteral("Liberation Sans");
constexpr double BoxSize = 11;

// Builds a character format by running the setter on a default one, so a case names only the
// properties it changes and every other property stays unset.
QTextCharFormat fmt(const std::function<void(QTextCharFormat&)>& set) {
    QTextCharFormat f;
    set(f);
    return f;
}

// Block-format counterpart of fmt: a default QTextBlockFormat with only the setter's properties
// applied.
QTextBlockFormat para(const std::function<void(QTextBlockFormat&)>& set) {
    QTextBlockFormat f;
    set(f);
    return f;
}

// A paragraph "Plain <formatted> after." with the format on the middle word, and a plain one
// after it: what the format does to the text after it shows too.
std::function<void(QTextCursor&)> around(const QString& word, QTextCharFormat f) {
    return [word, f](QTextCursor& c) {
        c.insertText(QStringLiteral("Plain "));
        c.insertText(word, f);
        // The empty format keeps the word's format from carrying on. insertText without a format
        // uses the cursor's current character format, which right after the word is the word's
        // own, so the run after it would not be plain.
        c.insertText(QStringLiteral(" after."), QTextCharFormat());
        // A second paragraph, its text also given an empty format, shows whether the word's format
        // leaks across the paragraph break.
        c.insertBlock();
        c.insertText(QStringLiteral("Next paragraph."), QTextCharFormat());
    };
}

std::function<void(QTextCursor&)> paragraphs(const std::vector<QTextBlockFormat>& formats) {
    return [formats](QTextCursor& c) {
        // The first format goes onto the block the cursor already stands in, so the document
        // starts with no empty paragraph. Each later format opens a new block. For three formats
        // the text reads Paragraph 1, Paragraph 2, Paragraph 3, then Last.
        for (size_t i = 0; i < formats.size(); ++i) {
            if (i == 0) c.setBlockFormat(formats[i]);
            else
                c.insertBlock(formats[i]);
            c.insertText(QStringLiteral("Paragraph %1 with enough words in it to run over more than one line of the "
                                        "page, so that the space between lines shows.")
                             .arg(i + 1));
        }
        // The closing paragraph takes a default block format, so the last case format cannot carry
        // into it, and its text stays plain.
        c.insertBlock(QTextBlockFormat());
        c.insertText(QStringLiteral("Last."));
    };
}

// Encodes a w by h picture filled with one colour as PNG bytes in memory. Both directions use a 40
// by 20 one, so the editor's and LibreOffice's documents hold the same image.
QByteArray pngOf(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(40, 120, 200));
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return b.data();
}

// One editor-side case. name is the base of its file names and its trace label, and build fills an
// empty document through a cursor placed at its start.
struct OutCase {
    const char* name;
    std::function<void(QTextCursor&)> build;
    // The pandoc string is used as a regular expression searched anywhere in the HTML, so a
    // literal ? is escaped and gaps are written as \s*, [^>]* or [\s\S]*.
    const char* pandoc;  // what pandoc's HTML of the file holds; nullptr: pandoc does not read it
};

// Built once and kept, so the second loop of the test can index it by position and find each
// case's runs at the same index in the shown vector.
const std::vector<OutCase>& outCases() {
    static const std::vector<OutCase> cases = {
        {"bold", around("strong", fmt([](auto& f) { f.setFontWeight(QFont::Bold); })), "<strong>strong</strong> after"},
        {"italic", around("slanted", fmt([](auto& f) { f.setFontItalic(true); })), "<em>slanted</em> after"},
        {"underline", around("lined", fmt([](auto& f) { f.setFontUnderline(true); })), "<u>lined</u> after"},
        {"double-underline", around("twice", fmt([](auto& f) {
                                        // The double underline is carried by the
                                        // RtfDoubleUnderline property on top of an ordinary
                                        // underline. pandoc's HTML shows it only as a single <u>.
                                        f.setFontUnderline(true);
                                        f.setProperty(platform::RtfDoubleUnderline, true);
                                    })),
         "<u>twice</u> after"},
        {"hidden-text",
         [](QTextCursor& c) {
             c.insertText(QStringLiteral("Shown "));
             // The hidden words are held only as string properties: RtfHiddenBefore on the run
             // "text" and RtfHiddenAtEnd on the block that insertBlock opens. The document's own
             // text never contains them. pandoc is not checked for this case.
             c.insertText(QStringLiteral("text"),
                          fmt([](auto& f) { f.setProperty(platform::RtfHiddenBefore, QStringLiteral("secret ")); }));
             c.insertText(QStringLiteral(" and more."), QTextCharFormat());
             QTextBlockFormat end;
             end.setProperty(platform::RtfHiddenAtEnd, QStringLiteral(" the end note"));
             c.insertBlock(end);
             c.insertText(QStringLiteral("Second."));
         },
         nullptr},
        {"strike", around("struck", fmt([](auto& f) { f.setFontStrikeOut(true); })), "<del>struck</del> after"},
        {"superscript", around("2", fmt([](auto& f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); })),
         "Plain <sup>2</sup> after"},
        {"subscript", around("n", fmt([](auto& f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); })),
         "Plain <sub>n</sub> after"},
        {"raised-then-lowered",
         [](QTextCursor& c) {
             // x, a raised 2, then a lowered i straight after it. A run switches from superscript
             // to subscript with no plain text between, and pandoc must show <sup> and <sub> side
             // by side.
             c.insertText(QStringLiteral("x"));
             c.insertText(QStringLiteral("2"),
                          fmt([](auto& f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); }));
             c.insertText(QStringLiteral("i"),
                          fmt([](auto& f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); }));
             c.insertText(QStringLiteral(" and the rest."), QTextCharFormat());
         },
         "x<sup>2</sup><sub>i</sub> and the rest"},
        {"capitals", around("loud", fmt([](auto& f) { f.setFontCapitalization(QFont::AllUppercase); })), nullptr},
        {"small-capitals", around("Quiet", fmt([](auto& f) { f.setFontCapitalization(QFont::SmallCaps); })),
         "<span class=\"smallcaps\">Quiet</span> after"},
        {"face", around("serif", fmt([](auto& f) { f.setFontFamilies({QStringLiteral("Liberation Serif")}); })),
         nullptr},
        {"size", around("large", fmt([](auto& f) { f.setFontPointSize(18); })), nullptr},
        {"half-point-size", around("between", fmt([](auto& f) { f.setFontPointSize(9.5); })), nullptr},
        {"colour", around("red", fmt([](auto& f) { f.setForeground(QColor(192, 0, 0)); })), nullptr},
        {"highlight", around("marked", fmt([](auto& f) { f.setBackground(QColor(255, 255, 0)); })), nullptr},
        {"alignment",
         paragraphs({para([](auto& f) { f.setAlignment(Qt::AlignHCenter); }),
                     para([](auto& f) { f.setAlignment(Qt::AlignRight); }),
                     para([](auto& f) { f.setAlignment(Qt::AlignJustify); })}),
         nullptr},
        {"indents",
         paragraphs({para([](auto& f) {
                         // Left and right margins first. Then a hanging indent, where the
                         // first-line indent of -24 pulls the first line back from the 48 margin
                         // to 24. Then a first-line indent of 32 on its own.
                         f.setLeftMargin(48);
                         f.setRightMargin(24);
                     }),
                     para([](auto& f) {
                         f.setLeftMargin(48);
                         f.setTextIndent(-24);
                     }),
                     para([](auto& f) { f.setTextIndent(32); })}),
         nullptr},
        {"spacing",
         paragraphs({para([](auto& f) {
                         // Space above and below the first paragraph, and only below the second,
                         // so both the gap between two formatted paragraphs and the gap before the
                         // plain last one show.
                         f.setTopMargin(16);
                         f.setBottomMargin(8);
                     }),
                     para([](auto& f) { f.setBottomMargin(24); })}),
         nullptr},
        {"line-height",
         paragraphs({para([](auto& f) { f.setLineHeight(150, QTextBlockFormat::ProportionalHeight); }),
                     para([](auto& f) { f.setLineHeight(200, QTextBlockFormat::ProportionalHeight); }),
                     para([](auto& f) { f.setLineHeight(24, QTextBlockFormat::FixedHeight); }),
                     para([](auto& f) { f.setLineHeight(20, QTextBlockFormat::MinimumHeight); })}),
         nullptr},
        {"lists",
         [](QTextCursor& c) {
             c.insertText(QStringLiteral("Before the lists."));
             // Adds one list item in a new plain block. The first call for a list pointer creates
             // the list with the style and indent and stores it back through the reference. Later
             // calls add the block to that same list, so one list's items can be split by another
             // list's items.
             const auto item = [&c](QTextList*& list, QTextListFormat::Style style, int indent, const QString& text) {
                 c.insertBlock(QTextBlockFormat());
                 if (list) {
                     list->add(c.block());
                 } else {
                     QTextListFormat f;
                     f.setStyle(style);
                     f.setIndent(indent);
                     list = c.createList(f);
                 }
                 c.insertText(text);
             };
             // numbers has indent 2 and sits between the two bullets, so it reads as nested under
             // "A bullet". The pandoc pattern expects this as an <ol> inside the first <li>.
             // "Another bullet" joins the bullets list again.
             QTextList *bullets = nullptr, *numbers = nullptr, *letters = nullptr, *romans = nullptr;
             item(bullets, QTextListFormat::ListDisc, 1, QStringLiteral("A bullet"));
             item(numbers, QTextListFormat::ListDecimal, 2, QStringLiteral("Numbered one"));
             item(numbers, QTextListFormat::ListDecimal, 2, QStringLiteral("Numbered two"));
             item(bullets, QTextListFormat::ListDisc, 1, QStringLiteral("Another bullet"));
             // A paragraph outside any list separates the two groups. The pattern allows any text
             // between them with [\s\S]*.
             c.insertBlock(QTextBlockFormat());
             c.insertText(QStringLiteral("Between."));
             item(letters, QTextListFormat::ListLowerAlpha, 1, QStringLiteral("Letter a"));
             item(letters, QTextListFormat::ListLowerAlpha, 1, QStringLiteral("Letter b"));
             // Upper roman at indent 3 comes straight after the letters at indent 1. pandoc's HTML
             // nests it under "Letter b", as the pattern's last part expects.
             item(romans, QTextListFormat::ListUpperRoman, 3, QStringLiteral("Roman one"));
             // A list item whose text stands at the margin.
             QTextList* atMargin = nullptr;
             item(atMargin, QTextListFormat::ListSquare, 1, QStringLiteral("At the margin"));
             // Pulls this item's block back by one indent width, so with indent 1 its text lines
             // up with the page margin. The change comes after item returns, because item gives
             // each new block a default format.
             QTextBlockFormat margin = c.blockFormat();
             margin.setLeftMargin(-c.document()->indentWidth());
             c.setBlockFormat(margin);
             // Plain closing paragraph after the margin item, so its block format cannot reach
             // further.
             c.insertBlock(QTextBlockFormat());
             c.insertText(QStringLiteral("After the lists."));
         },
         "<ul>\\s*<li><p>A bullet</p>\\s*<ol[^>]*>\\s*<li><p>Numbered one</p></li>\\s*<li><p>Numbered two</p></li>"
         "[\\s\\S]*<ol type=\"a\">\\s*<li><p>Letter a</p></li>\\s*<li><p>Letter b</p>\\s*<ol type=\"I\">\\s*<li><p>Roman one"},
        {"tabs",
         [](QTextCursor& c) {
             // Left, centre and right stops at 96, 240 and 400, each reached by one tab in the
             // text.
             QTextBlockFormat f;
             f.setTabPositions({QTextOption::Tab(96, QTextOption::LeftTab),
                                QTextOption::Tab(240, QTextOption::CenterTab),
                                QTextOption::Tab(400, QTextOption::RightTab)});
             c.setBlockFormat(f);
             c.insertText(QStringLiteral("Name\tMiddle\tRight"));
             // Same stops with a left margin of 32, so the test also covers tab stops in a
             // paragraph that does not start at the margin.
             QTextBlockFormat indented = f;
             indented.setLeftMargin(32);
             c.insertBlock(indented);
             c.insertText(QStringLiteral("Indented\tMiddle\tRight"));
         },
         nullptr},
        {"links",
         [](QTextCursor& c) {
             // Two links. The first is a web address whose query holds &, which pandoc's HTML
             // writes as &amp;. The second is a mail link that is also bold, so a link run
             // carrying a second format is checked too.
             c.insertText(QStringLiteral("Read "));
             c.insertText(QStringLiteral("the site"), fmt([](auto& f) {
                              f.setAnchor(true);
                              f.setAnchorHref(QStringLiteral("https://www.example.org/rules?a=1&b=2"));
                          }));
             c.insertText(QStringLiteral(" and "), QTextCharFormat());
             c.insertText(QStringLiteral("bold mail"), fmt([](auto& f) {
                              f.setAnchor(true);
                              f.setAnchorHref(QStringLiteral("mailto:office@example.org"));
                              f.setFontWeight(QFont::Bold);
                          }));
             c.insertText(QStringLiteral(" after."), QTextCharFormat());
         },
         "<a href=\"https://www.example.org/rules\\?a=1&amp;b=2\"[^>]*>the site</a> and"},
        {"pictures",
         [](QTextCursor& c) {
             c.insertText(QStringLiteral("Logo "));
             // The PNG is added to the document as an image resource under this name, and both
             // image formats below refer to it only by the name.
             const QString name = QStringLiteral("rtfpict:logo");
             c.document()->addResource(QTextDocument::ImageResource, QUrl(name), QVariant(pngOf(40, 20)));
             QTextImageFormat img;
             img.setName(name);
             // Drawn at 80 by 40, twice the PNG's 40 by 20. The second image sets no size, so it
             // keeps the picture's own.
             img.setWidth(80);
             img.setHeight(40);
             c.insertImage(img);
             c.insertText(QStringLiteral(" and at its own size "), QTextCharFormat());
             QTextImageFormat own;
             own.setName(name);
             c.insertImage(own);
             c.insertText(QStringLiteral(" after."), QTextCharFormat());
         },
         nullptr},
    };
    return cases;
}

// Path of name.suffix inside dir. The test relies on LibreOffice keeping the base name when it
// converts, so for example bold.rtf becomes bold.fodt.
QString caseFile(const QDir& dir, const char* name, const char* suffix) {
    return dir.filePath(QLatin1String(name) + QLatin1Char('.') + QLatin1String(suffix));
}

// Gives an empty array when the file cannot be opened, for instance when LibreOffice wrote no
// output. Callers assert on that emptiness.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the file opens and every byte is written.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Builds every editor-side case, records its runs and saves it as rich text. LibreOffice then
// turns all the files into flat OpenDocument in one run, and its runs are compared with the
// recorded ones case by case. pandoc's HTML is checked where a case gives a pattern.
TEST(RtfInWordProcessors, WhatTheEditorSavesOpensInLibreOfficeRunByRun) {
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QDir dir(tmp.path());
    QStringList files;
    std::vector<DocumentRuns> shown;
    for (const OutCase& c : outCases()) {
        QTextDocument doc;
        // Set before building, so text with no face or size of its own takes BoxFace at BoxSize.
        // This QFont constructor takes whole points, hence the int(), which loses nothing for 11.
        doc.setDefaultFont(QFont(BoxFace, int(BoxSize)));
        QTextCursor cur(&doc);
        c.build(cur);
        // Taken before anything is saved, so these are the runs the editor shows. They stay in
        // shown at the case's index.
        shown.push_back(runsOfDocument(doc, BoxFace, BoxSize));
        files << caseFile(dir, c.name, "rtf");
        // writeRtf gets the same face and size as its defaults, matching what runsOfDocument was
        // given.
        ASSERT_TRUE(writeFile(files.back(), platform::writeRtf(doc, platform::RtfDefaults{BoxFace, BoxSize})));
    }
    QString log;
    // A single LibreOffice run converts all files. Its user profile lives in a folder under the
    // temporary directory, and its log is printed if the conversion fails.
    ASSERT_TRUE(convertWithLibreOffice(files, QStringLiteral("fodt"), dir.path(),
                                       dir.filePath(QStringLiteral("profile")), &log))
        << log.toStdString();
    // pandoc is optional. When it is not found, only the LibreOffice comparison runs.
    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    for (size_t i = 0; i < outCases().size(); ++i) {
        const OutCase& c = outCases()[i];
        SCOPED_TRACE(c.name);
        QString error;
        // An unreadable or missing fodt gives an empty array. The assert below then ends the whole
        // test, so later cases are not checked.
        const DocumentRuns theirs = runsOfFlatOdf(readAll(caseFile(dir, c.name, "fodt")), &error);
        ASSERT_FALSE(theirs.isEmpty()) << "LibreOffice wrote no document: " << error.toStdString() << log.toStdString();
        // The case passes only when differences reports nothing between the editor's runs, given
        // first, and LibreOffice's runs.
        EXPECT_EQ(differences(shown[i], theirs).toStdString(), "");
        if (!c.pandoc || pandoc.isEmpty()) continue;
        QProcess p;
        // pandoc reads the program's own rich text, not LibreOffice's output. --wrap=none keeps it
        // from breaking lines inside the text that a pattern looks for.
        p.start(pandoc, {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"), QStringLiteral("html"),
                         QStringLiteral("--wrap=none"), caseFile(dir, c.name, "rtf")});
        // Waits up to 300000 ms, five minutes. A pandoc that has not finished by then stops the
        // test.
        ASSERT_TRUE(p.waitForFinished(300000));
        const QString html = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(html.contains(QRegularExpression(QString::fromUtf8(c.pandoc)))) << c.pandoc << "\n"
                                                                                    << html.toStdString();
    }
}

// ---- from LibreOffice ------------------------------------------------------------------------

// An OpenDocument text as a word processor saves it: its own styles, and the body's paragraphs.
QByteArray flatOdf(const QString& styles, const QString& body) {
    // Both markers are filled in one pass, so a marker inside the styles or the body is not
    // replaced again. The default paragraph style is Liberation Sans at 11pt, the same as BoxFace
    // and BoxSize. Internet_20_link is the text style the links case refers to.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
               "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
               "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
               "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
               "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
               "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
               "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
               "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
               "office:version=\"1.3\" office:mimetype=\"application/vnd.oasis.opendocument.text\">\n"
               "<office:font-face-decls>"
               "<style:font-face style:name=\"Liberation Sans\" svg:font-family=\"'Liberation Sans'\"/>"
               "<style:font-face style:name=\"Liberation Serif\" svg:font-family=\"'Liberation Serif'\"/>"
               "</office:font-face-decls>\n"
               "<office:styles><style:default-style style:family=\"paragraph\">"
               "<style:text-properties style:font-name=\"Liberation Sans\" fo:font-size=\"11pt\"/></style:default-style>"
               "<style:style style:name=\"Standard\" style:family=\"paragraph\"/>"
               "<style:style style:name=\"Internet_20_link\" style:family=\"text\"><style:text-properties "
               "fo:color=\"#000080\" style:text-underline-style=\"solid\"/></style:style></office:styles>\n"
               "<office:automatic-styles>%1</office:automatic-styles>\n"
               "<office:body><office:text>%2</office:text></office:body></office:document>\n")
        .arg(styles, body)
        .toUtf8();
}

// One LibreOffice-side case. styles goes into the automatic styles and body into the text of
// flatOdf, and name is the base of its file names and its trace label.
struct InCase {
    const char* name;
    QString styles;
    QString body;
};

// "Plain <word> after." with the text properties on the word, and a plain paragraph after.
InCase textCase(const char* name, const QString& properties, const QString& word) {
    // T1 is the only automatic style. The body has the same shape as around() on the editor side:
    // the styled word inside a plain paragraph, then a second plain paragraph.
    return InCase{
        name,
        QStringLiteral("<style:style style:name=\"T1\" style:family=\"text\"><style:text-properties %1/></style:style>")
            .arg(properties),
        QStringLiteral("<text:p text:style-name=\"Standard\">Plain <text:span text:style-name=\"T1\">%1</text:span> "
                       "after.</text:p><text:p text:style-name=\"Standard\">Next paragraph.</text:p>")
            .arg(word)};
}

// Paragraphs of some length, each with the paragraph properties given, and a plain one after.
InCase paragraphCase(const char* name, const QStringList& properties) {
    InCase c{name, {}, {}};
    for (int i = 0; i < properties.size(); ++i) {
        // The first arg replaces %1, the lowest marker, with the number. The second then replaces
        // %2 with this entry's properties, so style Pn holds only those and inherits the rest from
        // Standard.
        c.styles +=
            QStringLiteral(
                "<style:style style:name=\"P%1\" style:family=\"paragraph\" style:parent-style-name=\"Standard\">"
                "<style:paragraph-properties %2/></style:style>")
                .arg(i + 1)
                .arg(properties[i]);
        // arg(i + 1) replaces both %1 markers, the style name and the number in the text. For the
        // second entry both become 2.
        c.body += QStringLiteral(
                      "<text:p text:style-name=\"P%1\">Paragraph %1 with enough words in it to run over more than one "
                      "line of the page, so that the space between lines shows.</text:p>")
                      .arg(i + 1);
    }
    // Plain closing paragraph in Standard, so a paragraph style that leaked would show on it.
    c.body += QStringLiteral("<text:p text:style-name=\"Standard\">Last.</text:p>");
    return c;
}

// One level style per entry. Level n has margin 0.5·n inches, a label hanging 0.25in to its left,
// and a tab after the label. For {"a", "I"} that gives lower letters at 0.5in, then upper roman at
// 1in.
QString listLevels(const QStringList& kinds) {
    QString out;
    for (int i = 0; i < kinds.size(); ++i) {
        const QString alignment =
            QStringLiteral(
                "<style:list-level-properties text:list-level-position-and-space-mode=\"label-alignment\">"
                "<style:list-level-label-alignment text:label-followed-by=\"listtab\" fo:text-indent=\"-0.25in\" "
                "fo:margin-left=\"%1in\"/></style:list-level-properties>")
                .arg(0.5 * (i + 1));
        // "bullet" makes a bullet level. Any other entry is used as num-format as it stands, with
        // a full stop after the number.
        if (kinds[i] == QLatin1String("bullet"))
            out += QStringLiteral(
                       "<text:list-level-style-bullet text:level=\"%1\" text:bullet-char=\"\u2022\">%2"
                       "</text:list-level-style-bullet>")
                       .arg(i + 1)
                       .arg(alignment);
        else
            out +=
                QStringLiteral(
                    "<text:list-level-style-number text:level=\"%1\" style:num-suffix=\".\" style:num-format=\"%2\">%3"
                    "</text:list-level-style-number>")
                    .arg(i + 1)
                    .arg(kinds[i], alignment);
    }
    return out;
}

// The same 40 by 20 PNG as the editor side, as Base64 text for office:binary-data.
QString pngBase64() { return QString::fromLatin1(pngOf(40, 20).toBase64()); }

const std::vector<InCase>& inCases() {
    // At 96 to the inch, the inch values below match the editor cases' numbers: 0.5in is 48,
    // 0.25in is 24, and 0.3333in, 0.1667in and 0.0833in are about 32, 16 and 8. The picture frame
    // of 0.8333in by 0.4167in is about 80 by 40, twice the PNG.
    static const std::vector<InCase> cases = {
        textCase("bold", QStringLiteral("fo:font-weight=\"bold\""), QStringLiteral("strong")),
        textCase("italic", QStringLiteral("fo:font-style=\"italic\""), QStringLiteral("slanted")),
        textCase("underline",
                 QStringLiteral("style:text-underline-style=\"solid\" style:text-underline-type=\"single\""),
                 QStringLiteral("lined")),
        textCase("double-underline",
                 QStringLiteral("style:text-underline-style=\"solid\" style:text-underline-type=\"double\""),
                 QStringLiteral("twice")),
        textCase("strike", QStringLiteral("style:text-line-through-style=\"solid\""), QStringLiteral("struck")),
        textCase("superscript", QStringLiteral("style:text-position=\"super 58%\""), QStringLiteral("2")),
        textCase("subscript", QStringLiteral("style:text-position=\"sub 58%\""), QStringLiteral("n")),
        textCase("capitals", QStringLiteral("fo:text-transform=\"uppercase\""), QStringLiteral("loud")),
        textCase("small-capitals", QStringLiteral("fo:font-variant=\"small-caps\""), QStringLiteral("Quiet")),
        textCase("face", QStringLiteral("style:font-name=\"Liberation Serif\""), QStringLiteral("serif")),
        textCase("size", QStringLiteral("fo:font-size=\"18pt\""), QStringLiteral("large")),
        textCase("colour", QStringLiteral("fo:color=\"#c00000\""), QStringLiteral("red")),
        textCase("highlight", QStringLiteral("fo:background-color=\"#ffff00\""), QStringLiteral("marked")),
        textCase("hidden-text", QStringLiteral("text:display=\"none\""), QStringLiteral("secret")),
        paragraphCase("alignment", {QStringLiteral("fo:text-align=\"center\""), QStringLiteral("fo:text-align=\"end\""),
                                    QStringLiteral("fo:text-align=\"justify\"")}),
        paragraphCase("indents", {QStringLiteral("fo:margin-left=\"0.5in\" fo:margin-right=\"0.25in\""),
                                  QStringLiteral("fo:margin-left=\"0.5in\" fo:text-indent=\"-0.25in\""),
                                  QStringLiteral("fo:text-indent=\"0.3333in\"")}),
        paragraphCase("spacing", {QStringLiteral("fo:margin-top=\"0.1667in\" fo:margin-bottom=\"0.0833in\""),
                                  QStringLiteral("fo:margin-bottom=\"0.25in\"")}),
        paragraphCase("line-height",
                      {QStringLiteral("fo:line-height=\"150%\""), QStringLiteral("fo:line-height=\"200%\""),
                       QStringLiteral("fo:line-height=\"0.25in\""),
                       QStringLiteral("style:line-height-at-least=\"0.2083in\"")}),
        InCase{"tabs",
               QStringLiteral("<style:style style:name=\"P1\" style:family=\"paragraph\"><style:paragraph-properties>"
                              "<style:tab-stops><style:tab-stop style:position=\"1in\"/>"
                              "<style:tab-stop style:position=\"2.5in\" style:type=\"center\"/>"
                              "<style:tab-stop style:position=\"4in\" style:type=\"right\"/></style:tab-stops>"
                              "</style:paragraph-properties></style:style>"),
               QStringLiteral("<text:p text:style-name=\"P1\">Name<text:tab/>Middle<text:tab/>Right</text:p>")},
        InCase{"lists",
               QStringLiteral("<text:list-style style:name=\"L1\">%1</text:list-style>"
                              "<text:list-style style:name=\"L2\">%2</text:list-style>")
                   .arg(listLevels({QStringLiteral("bullet"), QStringLiteral("1"), QStringLiteral("i")}),
                        listLevels({QStringLiteral("a"), QStringLiteral("I")})),
               QStringLiteral(
                   "<text:p text:style-name=\"Standard\">Before the lists.</text:p>"
                   "<text:list text:style-name=\"L1\"><text:list-item><text:p>A bullet</text:p>"
                   "<text:list><text:list-item><text:p>Numbered one</text:p></text:list-item>"
                   "<text:list-item><text:p>Numbered two</text:p></text:list-item></text:list></text:list-item>"
                   "<text:list-item><text:p>Another bullet</text:p>"
                   "<text:list><text:list-item><text:p>Numbered again</text:p></text:list-item></text:list>"
                   "</text:list-item></text:list>"
                   "<text:p text:style-name=\"Standard\">Between.</text:p>"
                   "<text:list text:style-name=\"L2\"><text:list-item><text:p>Letter a</text:p></text:list-item>"
                   "<text:list-item><text:p>Letter b</text:p></text:list-item></text:list>"
                   "<text:p text:style-name=\"Standard\">After the lists.</text:p>")},
        InCase{
            "links", QString(),
            QStringLiteral(
                "<text:p text:style-name=\"Standard\">Read <text:a xlink:type=\"simple\" text:style-name=\"Internet_20_link\" "
                "xlink:href=\"https://www.example.org/rules?a=1&amp;b=2\">the site</text:a> now.</text:p>")},
        InCase{"pictures", QString(),
               QStringLiteral("<text:p text:style-name=\"Standard\">Logo <draw:frame draw:name=\"logo\" "
                              "text:anchor-type=\"as-char\" svg:width=\"0.8333in\" svg:height=\"0.4167in\"><draw:image>"
                              "<office:binary-data>%1</office:binary-data></draw:image></draw:frame> after.</text:p>")
                   .arg(pngBase64())},
    };
    return cases;
}

// Writes every case as flat OpenDocument and has LibreOffice save all of them as rich text in one
// run. Each file is then opened in the editor and compared with the runs of the OpenDocument the
// test wrote.
TEST(RtfInWordProcessors, WhatLibreOfficeSavesOpensInTheEditorRunByRun) {
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QDir dir(tmp.path());
    QStringList files;
    for (const InCase& c : inCases()) {
        files << caseFile(dir, c.name, "fodt");
        // flatOdf is called again below with the same inputs, so these bytes are the document the
        // comparison reads.
        ASSERT_TRUE(writeFile(files.back(), flatOdf(c.styles, c.body)));
    }
    QString log;
    ASSERT_TRUE(
        convertWithLibreOffice(files, QStringLiteral("rtf"), dir.path(), dir.filePath(QStringLiteral("profile")), &log))
        << log.toStdString();
    for (const InCase& c : inCases()) {
        SCOPED_TRACE(c.name);
        QString error;
        // LibreOffice's view of the document comes from the flat OpenDocument the test wrote, not
        // from the rich text LibreOffice saved.
        const DocumentRuns theirs = runsOfFlatOdf(flatOdf(c.styles, c.body), &error);
        ASSERT_FALSE(theirs.isEmpty()) << error.toStdString();
        const QByteArray rtf = readAll(caseFile(dir, c.name, "rtf"));
        // An empty file means LibreOffice produced nothing for this case. The assert stops the
        // test and prints the conversion log.
        ASSERT_FALSE(rtf.isEmpty()) << "LibreOffice wrote no rich text\n" << log.toStdString();
        QTextDocument doc;
        platform::RtfReadReport report;
        // The report is filled while reading, and the check below relies on it.
        platform::readRtfDocument(rtf, doc, &report);
        // Here LibreOffice's runs come first and the editor's second, the reverse of the first
        // test.
        EXPECT_EQ(differences(theirs, runsOfDocument(doc, BoxFace, BoxSize)).toStdString(), "");
        // The reader must report nothing it could not keep. 0u keeps the comparison between
        // unsigned values.
        EXPECT_EQ(report.notKept, 0u);
    }
}

}  // namespace
