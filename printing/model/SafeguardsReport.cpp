/*
 * Draws the safeguard status report into a print document at fixed page positions.
 * buildSafeguardsReport sets the margins, font and colours, begins the document, and calls
 * printAreaTable for each chosen area, then the boxed headings and the legend. Each call reads and
 * updates the shared ReportPositions. The tableBottomY left by one block decides whether the next
 * table gets a title and where it starts, and the legend is placed from it. Every block measures
 * its height first and moves to a new page through keepTogether. Each table is printed column by
 * column, returning to the same row tops, before its frame and column rules are drawn.
 */
#include "printing/model/SafeguardsReport.h"

#include "catalogue/Catalogue.h"
#include "catalogue/Texts.h"
#include "printing/model/PrintTitle.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

using platform::PrintDocument;

namespace printing {
namespace {

// One row of an area's table. Empty cells print a single blank.
struct Row {
    std::string_view standard;
    std::string_view section;
    std::string_view specification;
    bool separator;  // a rule across the table above the row
};

// Rows of the administrative table in print order. A row with a standard starts that standard and
// carries the rule above it. The rows after it, with empty first two cells, hold that standard's
// further specifications.
constexpr std::array<Row, 24> AdministrativeRows{{
    {"Security Management Process", "164.308(a)(1)", "Risk Analysis", true},
    {"", "", "Risk Management", false},
    {"", "", "Sanction Policy", false},
    {"", "", "Information System Activity Review", false},
    {"Assigned Security Responsibility", "164.308(a)(2)", "", true},
    {"Workforce Security", "164.308(a)(3)", "Authorization and/or Supervision", true},
    {"", "", "Workforce Clearance Procedure", false},
    {"", "", "Termination Procedures", false},
    {"Information Access Management", "164.308(a)(4)", "Isolating Health Care Clearinghouse Function", true},
    {"", "", "Access Authorization", false},
    {"", "", "Access Establishment and Modification", false},
    {"Security Awareness and Training", "164.308(a)(5)", "Security Reminders", true},
    {"", "", "Protection from Malicious Software", false},
    {"", "", "Log-in Monitoring", false},
    {"", "", "Password Management", false},
    {"Security Incident Proceedures", "164.308(a)(6)", "Response and Reporting", true},
    {"Contingency Plan", "164.308(a)(7)", "Data Backup Plan", true},
    {"", "", "Disaster Recovery Plan", false},
    {"", "", "Emergency Mode Operation Plan", false},
    {"", "", "Testing and Revision Procedure", false},
    {"", "", "Applications and Data Criticality Analysis", false},
    {"Evaluation", "164.308(a)(8)", "", true},
    {"Business Associate Contracts And", "164.308(b)(1)", "Written Contract or Other Arrangements", true},
    // The standard's name goes on in its column only.
    {"Other Arrangements", "", "", false},
}};

// Rows of the physical table, in the same shape as the administrative ones.
constexpr std::array<Row, 10> PhysicalRows{{
    {"Facility Access Control", "164.310(a)(1)", "Contingency Operation", true},
    {"", "", "Facility Security Plan", false},
    {"", "", "Access Control & Validation", false},
    {"", "", "Maintenance Records", false},
    {"Workstation Use", "164.310(b)", "", true},
    {"Workstation Security", "164.310(c)", "", true},
    {"Device and Media Control", "164.310(d)(1)", "Disposal", true},
    {"", "", "Media Re-use", false},
    {"", "", "Accountability", false},
    {"", "", "Data Backup and Storage", false},
}};

// Rows of the technical table, in the same shape as the administrative ones.
constexpr std::array<Row, 9> TechnicalRows{{
    {"Access Control", "164.312(a)(1)", "Unique User Identification", true},
    {"", "", "Emergency Access Procedure", false},
    {"", "", "Automatic Logoff", false},
    {"", "", "Encryption and Decryption", false},
    {"Audit Controls", "164.312(b)", "", true},
    {"Integrity", "164.312(c)(1)", "Mechanism to Authenticate Electronic PHI", true},
    {"Person or entity Authentication", "164.312(d)", "", true},
    {"Transmission Security", "164.312(e)(1)", "Integrity Controls", true},
    {"", "", "Encryption", false},
}};

// One table's content and where its statuses start. The passes print section cells for the first
// sectionRows rows, and specification, mark and status for the first specRows rows. Row r has
// status number firstStatus + r + 1, so physical row 0 reads status 24.
struct Area {
    std::string_view heading;
    std::span<const Row> rows;  // the standards column's rows
    int specRows;               // rows of the other columns
    int sectionRows;            // rows of the section column that are printed
    int firstStatus;            // StatusNumber of row 1 minus one
    bool alwaysTitled;
};

// Administrative is the only area titled whatever stands above it. Its 24 rows against 23 spec
// rows leave the last row with only the standard's name. Status numbers run 1 to 23, 24 to 33 and
// 34 to 42. Physical sectionRows 7 ends at row 6, its last section cell, and technical 8 ends at
// row 7.
const std::array<Area, 3> Areas{{
    {"ADMINISTRATIVE SAFEGUARDS \u00A7164.308", AdministrativeRows, 23, 23, 0, true},
    {"PHYSICAL SAFEGUARDS \u00A7164.310", PhysicalRows, 10, 7, 23, false},
    {"TECHNICAL SAFEGUARDS \u00A7164.312", TechnicalRows, 9, 8, 33, false},
}};

// These are printed only when All Safeguards is ticked, each as a one-line box after the area
// tables.
constexpr std::array<std::string_view, 2> BoxedHeadings{{
    "ORGANIZATIONAL REQUIREMENTS \u00A7164.314",
    "POLICIES AND PROCEDURES AND DOCUMENTATION REQUIREMENTS \u00A7164.316",
}};

// A table that follows another starts this far below it; the title is printed only above
// the first table of a report.
constexpr double GapBelowTable = 60;
// A tableBottomY at or below this counts as no block above: it is 0 at the start of a report and
// after clearPositions.
constexpr double TitledWhenBottomAtMost = 200;
constexpr double RuleGap = 30;
constexpr double HeadingsGap = 100;
constexpr double LegendGap = 100;
// All lengths here are twips; the frame's sides stand this far in from each page edge.
constexpr double FrameInset = 100;

// An empty cell becomes one blank, so each row's paragraph still has text.
QString text(std::string_view s) { return s.empty() ? QStringLiteral(" ") : catalogue::toQString(s); }

double pageWidth(const PrintDocument& doc) { return doc.pageWidth(); }

void ruleAcross(PrintDocument& doc, double y) { doc.drawLine(FrameInset, y, pageWidth(doc) - FrameInset, y); }

// A paragraph whose first line starts at x.
void printAt(PrintDocument& doc, double x, const QString& s) {
    doc.setCurrentX(x);
    doc.paragraph(s);
}

// A paragraph centred on x.
void printCentred(PrintDocument& doc, double x, const QString& s) { printAt(doc, x - doc.textWidth(s) / 2, s); }

// All three font properties are set, so a block's look does not depend on what the previous block
// left.
void setReportFont(PrintDocument& doc, double size, bool bold) {
    doc.setFontName(ReportFontName);
    doc.setFontSize(size);
    doc.setFontBold(bold);
}

// The caller's font is put back before returning, so measuring a font leaves the document's
// current font unchanged.
double lineHeightOf(PrintDocument& doc, double size, bool bold) {
    const platform::Font kept = doc.font();
    setReportFont(doc, size, bold);
    const double h = doc.lineHeight();
    doc.setFont(kept);
    return h;
}

// Nothing has been output on the page yet.
bool pageIsEmpty(const PrintDocument& doc) { return doc.pageCount() == 0 || doc.page(doc.pageCount()).ops.empty(); }

// What does not fit on the rest of the page starts at the top of the next one; a page that
// is still empty keeps it, so a page too short for it cannot loop.
void keepTogether(PrintDocument& doc, double height) {
    // The block fits if its bottom is at or above the bottom margin line. For example, currentY
    // 14000 plus height 1500 is 15500, within a page height of 16000 less a margin of 100.
    if (doc.currentY() + height <= doc.pageHeight() - doc.marginBottom()) return;
    // A block taller than a whole page stays on an empty page and overflows, rather than asking
    // for page after page.
    if (pageIsEmpty(doc)) return;
    doc.newPage();
}

// rowsTopY is left as is; every table sets it again before using it.
void clearPositions(ReportPositions& pos) { pos.tableTopY = pos.headingBottomY = pos.tableBottomY = 0; }

}  // namespace

void printAreaTable(PrintDocument& doc, int areaIndex, const StatusOf& status, ReportPositions& pos) {
    // at() throws for an index outside 0 to 2.
    const Area& area = Areas.at(std::size_t(areaIndex));
    const double w = pageWidth(doc);

    // 1. The title above the first table only; a later table follows the one before it.
    const bool titled = area.alwaysTitled || pos.tableBottomY <= TitledWhenBottomAtMost;
    // An untitled table starts GapBelowTable under the previous block, whose positions are dropped
    // once the start has been taken from them.
    if (!titled) {
        doc.setCurrentY(pos.tableBottomY + GapBelowTable);
        clearPositions(pos);
    }
    // Rows step down by one height in every pass, whether the column is bold or not.
    const double line10 = lineHeightOf(doc, ReportFontSize, true);
    // Every pass steps rows by the taller of the bold and the regular line, so a row's bold
    // standard and regular cells stay level.
    const double rowHeight = std::max(line10, lineHeightOf(doc, ReportFontSize, false));
    // The whole table's height, including the title line when it has one, is measured before
    // anything is drawn, so keepTogether can move the table whole.
    const double height = (titled ? lineHeightOf(doc, 12, true) : 0) + RuleGap + line10 + RuleGap + line10 +
                          HeadingsGap + double(area.rows.size()) * rowHeight;
    keepTogether(doc, height);
    if (titled) {
        setReportFont(doc, 12, true);
        // The title is drawn after the page decision, so it always stands on the page of its
        // table.
        printCentred(doc, w / 2, ReportTitle);
    }

    // 2-4. The frame's top, the area heading and the line under it.
    pos.tableTopY = doc.currentY();
    ruleAcross(doc, doc.currentY());
    doc.setCurrentY(doc.currentY() + RuleGap);
    setReportFont(doc, ReportFontSize, true);
    printCentred(doc, w / 2, text(area.heading));
    doc.setFontBold(false);
    // The column rules start here rather than at the frame's top, so the area heading spans the
    // full width.
    pos.headingBottomY = doc.currentY();
    ruleAcross(doc, doc.currentY());
    doc.setCurrentY(doc.currentY() + RuleGap);
    pos.rowsTopY = doc.currentY();
    doc.setFontBold(true);

    // 5-6. Column headings, each from the same top.
    const std::pair<double, const char*> headings[] = {{w / 6.8, "Standards"},
                                                       {w / 2.8, "Section"},
                                                       {w / 1.68, "Implementation Specification"},
                                                       {w / 1.12, "Current Status"}};
    // Every heading starts from the same y; the bottom left by the last one becomes the base for
    // the rows.
    for (const auto& [x, caption] : headings) {
        doc.setCurrentY(pos.rowsTopY);
        printCentred(doc, x, QString::fromLatin1(caption));
    }
    doc.setCurrentY(doc.currentY() + HeadingsGap);
    // Row r's top is rowsTopY + r * rowHeight; with rowHeight 230, row 3 starts 690 below it.
    pos.rowsTopY = doc.currentY();
    const auto rowTop = [&](int r) { return pos.rowsTopY + r * rowHeight; };

    // 7-8. The standards in bold, with the rules between the standards.
    for (int r = 0; r < int(area.rows.size()); ++r) {
        doc.setCurrentY(rowTop(r));
        // A rule above a row marks the start of a new standard.
        if (area.rows[std::size_t(r)].separator) ruleAcross(doc, rowTop(r));
        printAt(doc, w / 30, text(area.rows[std::size_t(r)].standard));
    }
    doc.setCurrentY(rowTop(int(area.rows.size())));
    ruleAcross(doc, doc.currentY());
    // The bottom is recorded after the standards pass, because rows.size() is at least specRows
    // and sectionRows in every area.
    pos.tableBottomY = doc.currentY();
    doc.setFontBold(false);

    // 9-12. Section, specification, mark and status, each pass from the top of the rows.
    const auto pass = [&](int rows, const auto& print) {
        for (int r = 0; r < rows; ++r) {
            doc.setCurrentY(rowTop(r));
            print(r);
        }
    };
    pass(area.sectionRows, [&](int r) { printCentred(doc, w / 2.8, text(area.rows[std::size_t(r)].section)); });
    pass(area.specRows, [&](int r) { printAt(doc, w / 2.2, text(area.rows[std::size_t(r)].specification)); });
    // The R or A mark of each row comes from the catalogue by status number.
    pass(area.specRows, [&](int r) { printAt(doc, w / 1.28, text(catalogue::markText(area.firstStatus + r + 1))); });
    pass(area.specRows, [&](int r) {
        // An empty status function or a blank status prints a single blank.
        const QString s = status ? status(area.firstStatus + r + 1).trimmed() : QString();
        printCentred(doc, w / 1.12, s.isEmpty() ? QStringLiteral(" ") : s);
    });

    // 13. The frame's sides and the column rules.
    doc.drawLine(FrameInset, pos.tableTopY, FrameInset, pos.tableBottomY);
    // Column rules are placed as fractions of the page width; with w 12000, the first stands at
    // about 3478.
    for (double d : {3.45, 2.35, 1.3, 1.245}) doc.drawLine(w / d, pos.headingBottomY, w / d, pos.tableBottomY);
    doc.drawLine(w - FrameInset, pos.tableTopY, w - FrameInset, pos.tableBottomY);
}

void printOrganizationalHeadings(PrintDocument& doc, ReportPositions& pos) {
    const double w = pageWidth(doc);
    for (std::string_view heading : BoxedHeadings) {
        // Any earlier table or box puts this box GapBelowTable beneath it.
        if (pos.tableBottomY > TitledWhenBottomAtMost) {
            doc.setCurrentY(pos.tableBottomY + GapBelowTable);
            clearPositions(pos);
        }
        // A box needs one rule gap plus one bold line.
        keepTogether(doc, RuleGap + lineHeightOf(doc, ReportFontSize, true));
        pos.tableTopY = doc.currentY();
        ruleAcross(doc, doc.currentY());
        doc.setCurrentY(doc.currentY() + RuleGap);
        setReportFont(doc, ReportFontSize, true);
        printCentred(doc, w / 2, text(heading));
        doc.setFontBold(false);
        // The box's bottom becomes the reference for the next box and for the legend.
        pos.tableBottomY = doc.currentY();
        ruleAcross(doc, doc.currentY());
        doc.drawLine(FrameInset, pos.tableTopY, FrameInset, pos.tableBottomY);
        doc.drawLine(w - FrameInset, pos.tableTopY, w - FrameInset, pos.tableBottomY);
    }
}

void printReportLegend(PrintDocument& doc, const ReportPositions& pos) {
    // The size stays 8 after the call; in buildSafeguardsReport the document is ended right after.
    doc.setFontSize(8);
    doc.setCurrentY(pos.tableBottomY + LegendGap);
    doc.setFontBold(true);
    doc.setCurrentX(doc.marginLeft());
    doc.paragraph(ReportLegend);
    doc.setFontBold(false);
}

void buildSafeguardsReport(PrintDocument& doc, const ReportChoice& choice, const StatusOf& status,
                           platform::Color textColor, ReportPositions& pos) {
    doc.setMarginBottom(ReportMarginBottom);
    doc.setMarginTop(ReportMarginTop);
    doc.setMarginLeft(ReportMarginLeft);
    doc.setMarginRight(ReportMarginRight);
    platform::Font f;
    f.name = ReportFontName;
    f.size = ReportFontSize;
    doc.setFont(f);
    doc.setTextColor(0);
    doc.setLineColor(0);
    doc.startDoc();
    doc.setTitle(printTitle(ReportTitle));
    // The first block starts 700 twips below the top margin on the first page.
    doc.setCurrentY(doc.marginTop() + 700);
    // The text colour switches to textColor only after the document has begun with colour 0.
    doc.setTextColor(textColor);
    // Zero makes the first table printed a titled one, whichever area it is.
    pos.tableBottomY = 0;

    if (choice.all) {
        // With All Safeguards ticked, the three tables come in order, then the two boxes; the
        // legend follows the last box.
        for (int area = 0; area < 3; ++area) printAreaTable(doc, area, status, pos);
        printOrganizationalHeadings(doc, pos);
        printReportLegend(doc, pos);
    } else {
        const bool areas[3] = {choice.administrative, choice.physical, choice.technical};
        for (int area = 0; area < 3; ++area)
            if (areas[area]) printAreaTable(doc, area, status, pos);
        // With nothing ticked, the document is begun and ended with no content.
        if (areas[0] || areas[1] || areas[2]) printReportLegend(doc, pos);
    }
    doc.endDoc();
}

}  // namespace printing
