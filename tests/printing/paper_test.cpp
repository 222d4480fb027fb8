// Every kind of printed document on the user's paper: the status report (all areas and one),
// a specification page, the to-do list, a Security Rule section, a Miscellaneous form and an
// Action Taken document, each printed through the print dialog onto Letter, A4 and Legal,
// portrait and landscape, to a PDF file and to a printer that cannot print a strip along the
// paper's edges, and read back from the PDF itself: its page size and title, every word's box
// (pdftotext -bbox) and every dark pixel (pdftoppm) inside the printable area, every word of
// the preview on paper exactly once, and each page as the preview laid out for that paper
// shows it.
#include "library/Miscform1.h"
#include "library/PrivRule.h"
#include "tests/workbook/HubFixture.h"
#include "timeline/model/ToDoFiles.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTransform>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <tuple>

using namespace platform;

namespace {

enum class Kind { StatusReport, StatusReportOneArea, SpecificationPage, ToDoList, RuleSection, MiscForm, ActionTaken };

struct KindCase {
    Kind kind;
    const char* name;
    const char* title;  // the PDF's title
    const char* file;   // the file name the print dialog suggests
};

const KindCase Kinds[] = {
    {Kind::StatusReport, "StatusReport", "Quorvane - HIPAA Security Standards",
     "Quorvane - HIPAA Security Standards.pdf"},
    {Kind::StatusReportOneArea, "StatusReportOneArea", "Quorvane - HIPAA Security Standards",
     "Quorvane - HIPAA Security Standards.pdf"},
    {Kind::SpecificationPage, "SpecificationPage", "Quorvane - Risk Analysis (R)", "Quorvane - Risk Analysis (R).pdf"},
    {Kind::ToDoList, "ToDoList", "Quorvane - Project Timeline/To Do List",
     "Quorvane - Project Timeline-To Do List.pdf"},
    {Kind::RuleSection, "RuleSection", "Quorvane - Security Rule - Administrative Safeguards (Sec. 164.308)",
     "Quorvane - Security Rule - Administrative Safeguards (Sec. 164.308).pdf"},
    {Kind::MiscForm, "MiscForm", "Quorvane - Miscellaneous - Risk Anlysis Worksheet",
     "Quorvane - Miscellaneous - Risk Anlysis Worksheet.pdf"},
    {Kind::ActionTaken, "ActionTaken", "Quorvane - Action Taken - Risk Analysis (R)",
     "Quorvane - Action Taken - Risk Analysis (R).pdf"},
};

struct PaperCase {
    QPageSize::PageSizeId id;
    const char* name;
    double width, height;  // points, portrait
};

const PaperCase Papers[] = {
    {QPageSize::Letter, "Letter", 612, 792},
    {QPageSize::A4, "A4", 595.28, 841.89},
    {QPageSize::Legal, "Legal", 612, 1008},
};

// What the print dialog's printer cannot print: nothing (a PDF file), or a strip along each
// edge of the portrait paper as a printer reports it (points), wider at one end as an inkjet's.
struct StripCase {
    const char* name;
    QMarginsF portrait;
};

const StripCase PdfFile{"", {}};
const StripCase Printer{"_PrinterStrip", QMarginsF(12, 9, 12, 36)};

// A quarter inch, in points: how far every mark keeps from the edges of a paper without a
// reported strip.
constexpr double SafeEdge = 18.0;

// The strip of the page as printed that no mark may stand in (points). In landscape the
// portrait's top and bottom edges lie at the left and right, which at which as the printer
// turns the sheet: neither side may hold a mark in the wider strip.
QMarginsF forbidden(const StripCase& strip, bool landscape) {
    const QMarginsF m = strip.portrait;
    if (m.isNull()) return QMarginsF(SafeEdge, SafeEdge, SafeEdge, SafeEdge);
    if (!landscape) return m;
    const double sides = std::max(m.top(), m.bottom()), ends = std::max(m.left(), m.right());
    return QMarginsF(sides, ends, sides, ends);
}

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(-1)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString unescape(QString s) {
    return s.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// The PDF may set "ff", "fi", "fl", "ffi" and "ffl" as ligatures.
QString plainLetters(QString s) {
    return s.replace(QChar(0xFB00), QStringLiteral("ff"))
        .replace(QChar(0xFB01), QStringLiteral("fi"))
        .replace(QChar(0xFB02), QStringLiteral("fl"))
        .replace(QChar(0xFB03), QStringLiteral("ffi"))
        .replace(QChar(0xFB04), QStringLiteral("ffl"));
}

struct PdfWord {
    int page;
    QRectF box;  // points
    QString text;
};

std::vector<PdfWord> pdfWords(const QString& pdf) {
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression pageRe(
        QStringLiteral("<page |<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" "
                       "xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    int page = 0;
    for (auto it = pageRe.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        words.push_back({page,
                         QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                         plainLetters(unescape(m.captured(5)))});
    }
    return words;
}

// Every word a page of the preview holds, sorted.
QStringList previewWords(const PrintDocument& doc, int n) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList words;
    for (const PrintOp& op : doc.page(n).ops)
        if (op.kind != PrintOp::Line)
            for (const QString& w : plainLetters(op.text).split(blanks, Qt::SkipEmptyParts)) words << w;
    std::sort(words.begin(), words.end());
    return words;
}

// Every word a page of the PDF holds, sorted.
QStringList paperWords(const std::vector<PdfWord>& words, int n) {
    QStringList out;
    for (const PdfWord& w : words)
        if (w.page == n) out << w.text;
    std::sort(out.begin(), out.end());
    return out;
}

// Each line of the preview where the paper has it: its first word on the page in the PDF,
// starting where the line starts once the page is placed on the paper as the preview shows it
// (a line that begins with blanks: anywhere along it), its middle within the line's height.
// The lines that are not found there, for a readable failure.
QStringList linesNotInPlace(const PrintDocument& doc, int n, const std::vector<PdfWord>& words) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QTransform placement = paperPlacement(doc, QSizeF(doc.pageWidth(), doc.pageHeight()), keepClearMargins(doc));
    QStringList missing;
    auto look = [&](const QString& text, const QRectF& twips) {
        const QStringList parts = plainLetters(text).split(blanks, Qt::SkipEmptyParts);
        if (parts.isEmpty()) return;
        const QRectF line(placement.mapRect(twips).topLeft() / 20, placement.mapRect(twips).size() / 20);
        const bool indented = text.at(0).isSpace();
        for (const PdfWord& w : words) {
            if (w.page != n || w.text != parts[0]) continue;
            const bool across = indented ? w.box.left() >= line.left() - 1.5 && w.box.left() <= line.right()
                                         : std::abs(w.box.left() - line.left()) <= 1.5;
            const double middle = w.box.center().y();
            if (across && middle >= line.top() && middle <= line.bottom()) return;
        }
        missing << QStringLiteral("\"%1\" at %2,%3").arg(text.left(30)).arg(line.left()).arg(line.top());
    };
    for (const PrintOp& op : doc.page(n).ops) {
        if (op.kind == PrintOp::Text) look(op.text, op.box);
        if (op.kind != PrintOp::RichText) continue;
        const QStringList texts = op.text.split(QLatin1Char('\n'));
        for (std::size_t k = 0; k < op.lines.size() && k < std::size_t(texts.size()); ++k)
            look(texts[qsizetype(k)], op.lines[k]);
    }
    return missing;
}

// The words one list has more often than the other, for a readable failure.
QString difference(const QStringList& a, const QStringList& b) {
    std::map<QString, int> count;
    for (const QString& w : a) ++count[w];
    for (const QString& w : b) --count[w];
    QStringList out;
    for (const auto& [w, n] : count)
        if (n != 0) out << QStringLiteral("%1 (%2%3)").arg(w).arg(n > 0 ? "+" : "").arg(n);
    return out.mid(0, 40).join(QStringLiteral(", "));
}

QString infoValue(const QString& info, const QString& key) {
    for (const QString& line : info.split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char(':'))) return line.mid(key.size() + 1).trimmed();
    return {};
}

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const PaperCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const StripCase& c, std::ostream* os) { *os << (c.portrait.isNull() ? "PdfFile" : "Printer"); }

using Param = std::tuple<KindCase, PaperCase, bool, StripCase>;

class PaperTest : public hubtest::HubTest, public ::testing::WithParamInterface<Param> {
protected:
    void SetUp() override {
        HubTest::SetUp();
        folder->copyContent();
        DisplayMode = SmallerScreenDisplay;
        clock->setDate(2005, 1, 6);
    }

    // Opens the preview of the document as the user does; the panel it is shown in.
    PrintPanel& openPreview(Kind kind) {
        switch (kind) {
        case Kind::StatusReport: {
            WorkArea1& w = openHub();
            w.SSCommand3.click();
            w.SSCheck80[0].click();  // "All Safeguards"
            return w.Print;
        }
        case Kind::StatusReportOneArea: {
            WorkArea1& w = openHub();
            w.SSCommand3.click();
            w.SSCheck80[3].click();  // "Technical Safeguards"
            return w.Print;
        }
        case Kind::SpecificationPage: {
            WorkArea1& w = openHub();
            page(w, catalogue::PageAdministrative);
            w.SSCommand14[0].click();
            w.SSOption6.click();
            w.SSCommand5.click();
            w.SSCheck80[1].click();  // the references in the rule too
            return w.Print;
        }
        case Kind::ToDoList: {
            // Enough items for three pages in portrait.
            QByteArray list;
            for (int i = 1; i <= 120; ++i) {
                list += "\"Review access log " + QByteArray::number(i) +
                        "\"\r\n\"Thu - Jan 6, 05\"\r\n\"\"\r\n\"\"\r\n";
                list += i % 3 == 0 ? "\"Mon - Feb 7, 05\"\r\n" : "\"\"\r\n";
            }
            for (int i = 121; i <= 500; ++i) list += "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n";
            folder->write(timeline::ToDoGridFile, list);
            WorkArea1& w = openHub();
            page(w, catalogue::PageTimeline);
            w.SSCommand19[4].setFocus();
            w.SSCommand19[4].click();
            return w.Print;
        }
        case Kind::RuleSection: {
            PrivRule& w = defaultInstance<PrivRule>();
            w.show();
            w.SSOption1[9].click();
            w.SSCommand4.click();
            return w.Print;
        }
        case Kind::MiscForm: {
            Miscform1& w = defaultInstance<Miscform1>();
            w.show();
            w.SSCommand11[3].click();
            w.SSCommand2[1].click();
            return w.Print;
        }
        case Kind::ActionTaken: {
            WorkArea1& w = openHub();
            page(w, catalogue::PageAdministrative);
            w.SSCommand14[0].click();
            w.SSOption3.click();
            // Within the editor's 3000 characters: paragraphs that wrap on a portrait page, and
            // blank lines between them enough for more than one page.
            QString text;
            for (int i = 1; i <= 18; ++i)
                text += QStringLiteral(
                            "Step %1 of the risk analysis was reviewed with the practice manager, and "
                            "the findings were filed with the security officer.\r\r\r\r\r\r")
                            .arg(i);
            w.Rtext3.type(text);
            w.SSCommand5.click();
            return w.Print;
        }
        }
        throw std::logic_error("unknown kind");
    }

    // Makes the preview lay its document out again as a user can, without changing it: the
    // report's box ticked off and on again, or "&Page Setup" confirmed as it stands.
    void layOutAgain(Kind kind, PrintPanel& panel) {
        if (kind == Kind::StatusReport || kind == Kind::StatusReportOneArea) {
            const int box = kind == Kind::StatusReport ? 0 : 3;
            panel.SSCheck80[box].click();
            panel.SSCheck80[box].click();
            return;
        }
        const PrintDocument& doc = panel.VSP1.document();
        platform::PageSetup setup;
        setup.landscape = doc.orientation() == 1;
        setup.marginLeft = doc.marginLeft();
        setup.marginRight = doc.marginRight();
        setup.marginTop = doc.marginTop();
        setup.marginBottom = doc.marginBottom();
        setup.paperName = doc.paperName();
        setup.paperWidth = doc.paperWidth();
        setup.paperHeight = doc.paperHeight();
        dialogs->answerPageSetup(setup);
        panel.SSCommand80[1].click();
    }
};

TEST_P(PaperTest, EveryPageComesOutWholeOnThePaperChosenInThePrintDialog) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_FAIL() << "poppler's tools are installed by tools/install-deps.sh";
    const auto& [kind, paper, landscape, strip] = GetParam();
    PrintPanel& panel = openPreview(kind.kind);
    ASSERT_TRUE(panel.SSPanel80.visible());
    ASSERT_GE(panel.VSP1.pageCount(), 1);

    const QString pdf = folder->file(QStringLiteral("out.pdf"));
    printer->pdfPath = pdf;
    printer->dialogPaper = paper.id;
    printer->dialogLandscape = landscape;
    if (!strip.portrait.isNull()) printer->dialogUnprintable = strip.portrait;
    panel.SSCommand80[4].click();
    ASSERT_EQ(printer->printedPageCounts.size(), 1u);
    ASSERT_TRUE(QFile::exists(pdf));
    // Asked for, the PDF and the preview as the user sees it are kept to be looked at side by
    // side.
    const QString keep = qEnvironmentVariable("QUORVANE_KEEP_PRINTS");
    if (!keep.isEmpty()) {
        const QString stem = keep + QStringLiteral("/%1_%2_%3%4")
                                        .arg(QString::fromLatin1(kind.name), QString::fromLatin1(paper.name),
                                             landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait"),
                                             QString::fromLatin1(strip.name));
        QFile::remove(stem + QStringLiteral(".pdf"));
        QFile::copy(pdf, stem + QStringLiteral(".pdf"));
        panel.VSP1.widget()->grab().save(stem + QStringLiteral("_preview.png"));
    }

    // The dialog suggested a file named after the document; the PDF carries its title.
    ASSERT_EQ(printer->suggestedFileNames.size(), 1u);
    EXPECT_EQ(printer->suggestedFileNames[0].toStdString(), kind.file);
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_EQ(infoValue(info, QStringLiteral("Title")).toStdString(), kind.title);

    // The preview took the paper and the orientation panel says which way it lies.
    const PrintDocument& doc = panel.VSP1.document();
    const double w = landscape ? paper.height : paper.width;
    const double h = landscape ? paper.width : paper.height;
    EXPECT_NEAR(doc.pageWidth(), w * 20, 3);
    EXPECT_NEAR(doc.pageHeight(), h * 20, 3);
    EXPECT_EQ(panel.Panel3D80[2].caption().trimmed().toStdString(), landscape ? "Landscape" : "Portrait");
    EXPECT_EQ(infoValue(info, QStringLiteral("Pages")).toInt(), doc.pageCount());
    const QRegularExpression size(QStringLiteral("([0-9.]+) x ([0-9.]+) pts"));
    const auto sm = size.match(infoValue(info, QStringLiteral("Page size")));
    ASSERT_TRUE(sm.hasMatch()) << info.toStdString();
    EXPECT_NEAR(sm.captured(1).toDouble(), w, 0.5);
    EXPECT_NEAR(sm.captured(2).toDouble(), h, 0.5);

    // Every word inside the printable area.
    const QMarginsF edge = forbidden(strip, landscape);
    const std::vector<PdfWord> words = pdfWords(pdf);
    ASSERT_FALSE(words.empty());
    for (const PdfWord& word : words) {
        EXPECT_GE(word.box.left(), edge.left() - 0.1) << word.text.toStdString() << " on page " << word.page;
        EXPECT_GE(word.box.top(), edge.top() - 0.1) << word.text.toStdString() << " on page " << word.page;
        EXPECT_LE(word.box.right(), w - edge.right() + 0.1) << word.text.toStdString() << " on page " << word.page;
        EXPECT_LE(word.box.bottom(), h - edge.bottom() + 0.1) << word.text.toStdString() << " on page " << word.page;
    }

    // Page by page, every word of the preview is on paper exactly once, each line where the
    // preview shows it; and the document was laid out for this paper before it printed: laid
    // out again now, it is the same page for page, line for line, and the paper is still the
    // preview's.
    for (int pass = 0; pass < 2; ++pass) {
        const char* what = pass == 0 ? "preview" : "laid out again";
        if (pass == 1) {
            layOutAgain(kind.kind, panel);
            EXPECT_NEAR(doc.pageWidth(), w * 20, 3);
            EXPECT_NEAR(doc.pageHeight(), h * 20, 3);
            ASSERT_EQ(doc.pageCount(), infoValue(info, QStringLiteral("Pages")).toInt()) << what;
        }
        for (int n = 1; n <= doc.pageCount(); ++n) {
            const QStringList expected = previewWords(doc, n), got = paperWords(words, n);
            EXPECT_TRUE(expected == got) << "page " << n << ", " << what
                                         << " vs paper: " << difference(expected, got).toStdString();
            const QStringList misplaced = linesNotInPlace(doc, n, words);
            EXPECT_TRUE(misplaced.isEmpty())
                << "page " << n << ", " << what << ": " << misplaced.size()
                << " lines elsewhere on paper: " << misplaced.mid(0, 5).join(QStringLiteral("; ")).toStdString();
        }
    }

    // Nothing at all (frame lines included) in the strip: at 72 dpi a pixel is a point; the
    // pixel on the strip's inner edge may take a line's anti-aliasing.
    const QString stem = folder->file(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-gray"), QStringLiteral("-png"), pdf, stem});
    const int pages = infoValue(info, QStringLiteral("Pages")).toInt();
    int looked = 0;
    for (int n = 1; n <= pages; ++n) {
        QString file;
        for (int digits = 1; digits <= 3 && file.isEmpty(); ++digits) {
            const QString f = stem + QStringLiteral("-%1.png").arg(n, digits, 10, QLatin1Char('0'));
            if (QFile::exists(f)) file = f;
        }
        const QImage img = QImage(file).convertToFormat(QImage::Format_Grayscale8);
        ASSERT_FALSE(img.isNull()) << "page " << n;
        ++looked;
        const int left = int(edge.left()) - 1, top = int(edge.top()) - 1;
        const int right = img.width() - int(edge.right()) + 1, bottom = img.height() - int(edge.bottom()) + 1;
        int dark = 0, inStrip = 0;
        for (int y = 0; y < img.height(); ++y) {
            const uchar* row = img.constScanLine(y);
            for (int x = 0; x < img.width(); ++x) {
                if (row[x] >= 224) continue;
                ++dark;
                if (x < left || y < top || x >= right || y >= bottom) ++inStrip;
            }
        }
        EXPECT_GT(dark, 0) << "page " << n;
        EXPECT_EQ(inStrip, 0) << "page " << n;
    }
    EXPECT_EQ(looked, pages);
}

std::string caseName(const ::testing::TestParamInfo<Param>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name +
           (std::get<2>(info.param) ? "_Landscape" : "_Portrait") + std::get<3>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Papers, PaperTest,
                         ::testing::Combine(::testing::ValuesIn(Kinds), ::testing::ValuesIn(Papers), ::testing::Bool(),
                                            ::testing::Values(PdfFile)),
                         caseName);

// A printer's strip: the reports drawn nearest the paper's edges and a rich-text document, on
// A4 both ways round.
INSTANTIATE_TEST_SUITE_P(Printer, PaperTest,
                         ::testing::Combine(::testing::Values(Kinds[0], Kinds[3], Kinds[6]),
                                            ::testing::Values(Papers[1]), ::testing::Bool(),
                                            ::testing::Values(Printer)),
                         caseName);

}  // namespace
