// A rule section from the Security Rule window to paper: the print panel opened on
// "E. Admin. Safeguards", printed to a PDF file that the poppler tools read back.
#include "tests/library/PrivRuleFixture.h"
#include "workbook/WorkArea1.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>

using namespace platform;
using namespace privruletest;

namespace {

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(-1)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(PrivRuleTest, PrintOpensThePreviewOfTheSectionAtTheWindowsMargins) {
    PrivRule& w = openAt(9);
    PrintMarginLeft = 1;  // whatever another window left
    w.SSCommand4.click();
    EXPECT_TRUE(w.Print.SSPanel80.visible());
    EXPECT_EQ(PrintMarginLeft, 350);
    EXPECT_EQ(PrintMarginRight, 350);
    EXPECT_EQ(PrintMarginTop, 300);
    EXPECT_EQ(PrintMarginBottom, 100);
    EXPECT_EQ(w.Print.VSP1.displaySetting(), 3);
    const PrintDocument& doc = w.Print.VSP1.document();
    EXPECT_EQ(doc.marginLeft(), 350);
    EXPECT_EQ(doc.marginBottom(), 100);
    ASSERT_GE(doc.pageCount(), 1);
    ASSERT_FALSE(doc.page(1).ops.empty());
    EXPECT_TRUE(doc.page(1).ops[0].text.startsWith(QStringLiteral("E. Administrative Safeguards")));
    EXPECT_FALSE(pointer->hourglass());
    // The menu entry opens the same panel, and Help goes straight to the preview topic.
    w.Print.SSCommand80[2].click();
    w.mOPrint.click();
    EXPECT_TRUE(w.Print.SSPanel80.visible());
    w.Menus.mH.click();
    ASSERT_EQ(help->calls.size(), 1u);
    EXPECT_EQ(help->calls[0].second, 1014);
    EXPECT_TRUE(w.Menus.mH.visible());
}

// In the full-screen display the window may be resized after its activation (a late maximise
// by the window manager), also while the preview is enlarged: "Normal" then gives the preview
// its whole place beside the panel's buttons, never a narrower one with a strip at its right.
TEST_F(PrivRuleTest, NormalAfterEnlargeFillsThePreviewsPlaceAlsoAfterAResize) {
    DisplayMode = FullScreenDisplay;
    PrivRule& w = openAt(9);
    w.SSCommand4.click();
    const int left = w.Print.VSP1.left();
    auto rightStrip = [&] { return w.Print.SSPanel80.width() - (w.Print.VSP1.left() + w.Print.VSP1.width()); };
    const int strip = rightStrip();
    w.setWindowState(WindowState::Normal);
    w.move(0, 0, 19200, 12000);
    doEvents();
    w.Print.SSCommand1.click();
    EXPECT_EQ(w.Print.SSCommand1.caption(), QStringLiteral("Normal"));
    w.move(0, 0, 16000, 11000);  // resized while enlarged
    doEvents();
    w.Print.SSCommand1.click();
    EXPECT_EQ(w.Print.SSCommand1.caption(), QStringLiteral("Enlarge"));
    EXPECT_EQ(w.Print.VSP1.left(), left);
    EXPECT_EQ(rightStrip(), strip);
    EXPECT_EQ(w.Print.SSPanel80.width(), w.scaleWidth());
}

TEST_F(PrivRuleTest, SelectedPassagePrintsAlone) {
    PrivRule& w = openAt(9);
    const QString text = w.RText2.text();
    const int at = int(text.indexOf(QStringLiteral("We proposed a number")));
    ASSERT_GT(at, 0);
    w.RText2.setSelStart(at);
    w.RText2.setSelLength(20);
    w.SSCommand4.click();
    const PrintDocument& doc = w.Print.VSP1.document();
    ASSERT_EQ(doc.pageCount(), 1);
    ASSERT_EQ(doc.page(1).ops.size(), 1u);
    EXPECT_EQ(doc.page(1).ops[0].text, QStringLiteral("We proposed a number"));
}

// Paragraphs selected from the start of one print as they stand in the whole section: the
// first keeps its first-line indent and the space below it, the lines after it start at the
// margin.
TEST_F(PrivRuleTest, SelectedParagraphsKeepTheirParagraphFormats) {
    PrivRule& w = openAt(9);
    // Where a line starting with these words stands: its indent from the margin, and its gap
    // to the line above it.
    struct Placed {
        double indent = -1;
        double gapAbove = -1;
    };
    auto find = [&](const QString& start) {
        const PrintDocument& doc = w.Print.VSP1.document();
        for (int n = 1; n <= doc.pageCount(); ++n)
            for (const PrintOp& op : doc.page(n).ops) {
                const QStringList texts = op.text.split(QLatin1Char('\n'));
                for (std::size_t k = 0; k < op.lines.size() && k < std::size_t(texts.size()); ++k)
                    if (texts[qsizetype(k)].startsWith(start))
                        return Placed{op.lines[k].left() - op.box.left(),
                                      k > 0 ? op.lines[k].top() - op.lines[k - 1].bottom() : -1};
            }
        return Placed{};
    };
    w.SSCommand4.click();
    const Placed firstWhole = find(QStringLiteral("We proposed a number"));
    const Placed secondWhole = find(QStringLiteral("In this final rule"));
    ASSERT_GT(firstWhole.indent, 100);
    ASSERT_GT(secondWhole.gapAbove, 0);
    w.Print.SSCommand80[2].click();

    const QString text = w.RText2.text();
    const int at = int(text.indexOf(QStringLiteral("We proposed a number")));
    const int next = int(text.indexOf(QStringLiteral("In this final rule")));
    ASSERT_GT(at, 0);
    ASSERT_GT(next, at);
    w.RText2.setSelStart(at);
    w.RText2.setSelLength(next - at + 40);
    w.SSCommand4.click();
    const PrintDocument& doc = w.Print.VSP1.document();
    ASSERT_EQ(doc.pageCount(), 1);
    ASSERT_EQ(doc.page(1).ops.size(), 1u);
    const PrintOp& op = doc.page(1).ops[0];
    ASSERT_GE(op.lines.size(), 3u);
    EXPECT_NEAR(find(QStringLiteral("We proposed a number")).indent, firstWhole.indent, 1);
    EXPECT_NEAR(op.lines[1].left() - op.box.left(), 0, 1);
    const Placed second = find(QStringLiteral("In this final rule"));
    EXPECT_NEAR(second.indent, secondWhole.indent, 1);
    EXPECT_NEAR(second.gapAbove, secondWhole.gapAbove, 1);
}

// The user's way through the window as a new user goes it, ending on paper.
TEST_F(PrivRuleTest, AdministrativeSafeguardsPrintToPdfOnLetterPagesAndBackToTheActionArea) {
    WorkArea1& hub = defaultInstance<WorkArea1>();
    hub.load();
    PrivRule& w = openAt(9);
    EXPECT_EQ(w.caption(), QStringLiteral("Security Rule - Administrative Safeguards (Sec. 164.308)"));
    w.SSCommand5.click();
    w.Text1.setText(QStringLiteral("risk analysis"));
    w.Command5.click();
    EXPECT_EQ(w.RText2.selText().toLower(), QStringLiteral("risk analysis"));
    dialogs->answer(QStringLiteral("Search Document"), Answer::OK);
    for (int i = 0; i < 5 && dialogs->shownWithTitle(QStringLiteral("Search Document")).empty(); ++i)
        w.Command5.click();
    ASSERT_EQ(dialogs->shownWithTitle(QStringLiteral("Search Document")).size(), 1u);
    w.Command6.click();
    w.RText2.setSelStart(0);  // nothing selected: the whole section prints

    w.SSCommand4.click();
    const int pages = w.Print.VSP1.pageCount();
    ASSERT_GE(pages, 1);
    w.Print.SSCommand1.click();
    EXPECT_EQ(w.Print.VSP1.zoom(), Zoom::Enlarged);
    w.Print.SSCommand1.click();
    EXPECT_EQ(w.Print.VSP1.zoom(), Zoom::Normal);

    const QString pdf = folder->file(QStringLiteral("section.pdf"));
    printer->pdfPath = pdf;
    w.Print.SSCommand80[4].click();
    ASSERT_EQ(printer->printedPageCounts.size(), 1u);
    ASSERT_TRUE(QFile::exists(pdf));

    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages)))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+612 x 792 pts")))) << info.toStdString();
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    const QString flat = QString(text).simplified();
    EXPECT_TRUE(flat.contains(QStringLiteral("E. Administrative Safeguards"))) << text.toStdString();
    EXPECT_TRUE(flat.contains(QStringLiteral("We proposed a number of administrative requirements")));
    // The first page as a picture: letter-sized at 50 dpi, with print on it.
    const QString png = folder->file(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
         QStringLiteral("1"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, png});
    QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(page.width(), 425, 2);
    EXPECT_NEAR(page.height(), 550, 2);
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128;
    EXPECT_GT(dark, 500);
    // The guide lines of the preview never reach the paper: the margin box corner stays white.
    EXPECT_GT(qGray(page.pixel(350 * 50 / 1440 - 1, 300 * 50 / 1440 - 1)), 200);

    w.Print.SSCommand80[2].click();
    w.SSCommand2[0].click();
    EXPECT_EQ(openWindow(), nullptr);
    EXPECT_TRUE(hub.isVisible());
    EXPECT_EQ(RequestedArea, 0);
    EXPECT_EQ(StartUnloadFlag, 9);
}

// A long section, the entire rule three times over (past forty pages), is previewed whole: the
// preview opens on its first page and the last page ends with the rule's end. (How fast it
// opens is measured by privrule_bench.)
TEST_F(PrivRuleTest, PreviewOfAFortyPageSectionShowsItWhole) {
    const QByteArray rule = folder->read(QStringLiteral("PR0.Hlp"));
    const int body = int(rule.indexOf("\\pard"));
    const int end = int(rule.lastIndexOf('}'));
    ASSERT_GT(body, 0);
    const QByteArray text = rule.mid(body, end - body);
    writeSection(0, rule.left(body) + text + "\\par " + text + "\\par " + text + "}");
    PrivRule& w = openAt(0);
    w.SSCommand4.click();
    EXPECT_TRUE(w.Print.SSPanel80.visible());
    const PrintDocument& doc = w.Print.VSP1.document();
    ASSERT_GE(doc.pageCount(), 40);
    EXPECT_EQ(w.Print.VSP1.previewPage(), 1);
    // The text of every page put together is the section's text three times over.
    QString printed;
    for (int p = 1; p <= doc.pageCount(); ++p)
        for (const PrintOp& op : doc.page(p).ops) printed += op.text + QLatin1Char(' ');
    const QString shown = w.RText2.text().simplified();
    const QString first = shown.left(40), last = shown.right(40);
    const int copies = int(shown.count(first));
    EXPECT_GE(copies, 3);
    EXPECT_EQ(printed.simplified().count(first), copies);
    EXPECT_TRUE(printed.simplified().endsWith(last)) << last.toStdString();
}

}  // namespace
