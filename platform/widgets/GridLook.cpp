// The grid's geometry (column widths, row heights) and look (alignment, colours, wallpaper).
#include "platform/widgets/Grid.h"

#include "platform/widgets/GridPieces.h"

#include <cmath>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolTip>
#include <QValidator>
#include <algorithm>

namespace platform {

// ---- geometry --------------------------------------------------------------------------------

int Grid::colWidth(int col) const {
    if (col < 0 || col >= cols_) return 0;
    // An explicit width wins. Otherwise a fixed column takes the vertical header's preferred width
    // and a body column takes Qt's default section size.
    if (colTwips_[col] >= 0) return colTwips_[col];
    if (col < fixedCols_) return pixelsToTwipsX(view_->verticalHeader()->sizeHint().width());
    return pixelsToTwipsX(view_->horizontalHeader()->defaultSectionSize());
}

int Grid::clientWidth() const {
    // width_ is in twips; it is turned into pixels less the frame on both sides.
    int px = twipsToPixelsX(width_) - 2 * view_->frameWidth();
    // With more rows than fit, the vertical scroll bar takes its place (also before the grid
    // is first shown, when Qt has not yet decided).
    const int rowPx = defaultRowPx_ > 0 ? defaultRowPx_ : 20;
    // The scroll bar is assumed when it shows, or when the body rows at default height overflow.
    // For example, 20 body rows × 20 px = 400 is more than a 300 px grid less a 20 px heading, so
    // the bar's width is subtracted.
    const bool scrolls = view_->verticalScrollBar()->isVisible() ||
                         (rows_ - fixedRows_) * rowPx > twipsToPixelsY(height_) - view_->horizontalHeader()->height();
    if (scrolls) px -= view_->verticalScrollBar()->sizeHint().width();
    // A grid narrower than its frame and scroll bar reports 0, never a negative width.
    return pixelsToTwipsX(std::max(0, px));
}

void Grid::setColWidth(int col, int twips) {
    if (col < 0 || col >= cols_) return;
    // Any negative width is stored as -1, the mark for the default size.
    colTwips_[col] = twips < 0 ? -1 : twips;
    applyColWidth(col);
}

void Grid::applyColWidth(int col) {
    if (col < 0 || col >= cols_) return;
    auto* vh = static_cast<GridHeader*>(view_->verticalHeader());
    // A fixed column is the vertical header, so its width becomes that header's extent (-1 when
    // unset), and the header geometry is refreshed.
    if (col < fixedCols_) {
        vh->extent = colTwips_[col] < 0 ? -1 : twipsToPixelsX(colTwips_[col]);
        updateHeaderGeometry();
        return;
    }
    // Body column col is Qt column col - fixedCols_, since fixed columns are not table columns.
    const int px = colTwips_[col] < 0 ? view_->horizontalHeader()->defaultSectionSize()
                                      : twipsToPixelsX(colTwips_[col]);
    view_->setColumnWidth(col - fixedCols_, px);
}

int Grid::rowHeight(int row) const {
    if (row < 0 || row >= rows_) return 0;
    if (rowTwips_[row] >= 0) return rowTwips_[row];
    // A row without its own height reports the default row height converted to twips.
    return pixelsToTwipsY(defaultRowPx_);
}

void Grid::setRowHeight(int row, int twips) {
    if (row < 0 || row >= rows_) return;
    rowTwips_[row] = twips < 0 ? -1 : twips;
    applyRowHeight(row);
}

void Grid::applyRowHeight(int row) {
    if (row < 0 || row >= rows_) return;
    const int px = rowTwips_[row] < 0 ? defaultRowPx_ : twipsToPixelsY(rowTwips_[row]);
    // A fixed row's height becomes the horizontal header's extent rather than a table row height.
    if (row < fixedRows_) {
        static_cast<GridHeader*>(view_->horizontalHeader())->extent = px;
        updateHeaderGeometry();
        return;
    }
    view_->setRowHeight(row - fixedRows_, px);
}

void Grid::updateHeaderGeometry() {
    view_->horizontalHeader()->updateGeometry();
    view_->verticalHeader()->updateGeometry();
    view_->refreshGeometries();
}

void Grid::updateDefaultRowHeight() {
    QFontMetrics fm(view_->font());
    // The default row is the font's line height plus 4 pixels; for example, a 16 px font gives 20.
    defaultRowPx_ = fm.height() + 4;
    view_->verticalHeader()->setDefaultSectionSize(defaultRowPx_);
    // Only rows without an explicit height are reapplied; rows with their own height keep it under
    // the new font.
    for (int r = 0; r < rows_ && r < int(rowTwips_.size()); ++r)
        if (rowTwips_[r] < 0) applyRowHeight(r);
}

// ---- look ------------------------------------------------------------------------------------

int Grid::colAlignment(int col) const { return (col >= 0 && col < cols_) ? colAlign_[col] : GridAlign::General; }

void Grid::setColAlignment(int col, int code) {
    // Codes outside 0..9 and columns outside the grid are ignored.
    if (col < 0 || col >= cols_ || code < 0 || code > GridAlign::General) return;
    colAlign_[col] = code;
    // The headers are realigned too, since a column's fixed cells follow its body alignment until
    // set.
    applyHeaderAlignment();
    view_->viewport()->update();
}

int Grid::fixedAlignment(int col) const {
    if (col < 0 || col >= cols_) return GridAlign::General;
    // A negative fixedAlign_ entry means unset, so the body alignment is used.
    return fixedAlign_[col] >= 0 ? fixedAlign_[col] : colAlign_[col];
}

void Grid::setFixedAlignment(int col, int code) {
    if (col < 0 || col >= cols_ || code < 0 || code > GridAlign::General) return;
    fixedAlign_[col] = code;
    applyHeaderAlignment();
}

Qt::Alignment Grid::qtAlignment(int row, int col, const QString& text) const {
    const bool fixed = row < fixedRows_ || col < fixedCols_;
    const int code = fixed ? fixedAlignment(col) : colAlignment(col);
    if (code == GridAlign::General) {
        // General alignment looks at the text itself: a number sits right, anything else left.
        Qt::Alignment h = isNumber(text, nullptr) ? Qt::AlignRight : Qt::AlignLeft;
        return h | Qt::AlignVCenter;
    }
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // For example, code 7 gives 7/3 = 2, right, and 7%3 = 1, vertical centre: RightCenter.
    return horizontal[code / 3] | vertical[code % 3];
}

void Grid::setWordWrap(bool w) {
    wordWrap_ = w;
    view_->viewport()->update();
}

void Grid::setWallPaper(const QImage& img) {
    wallPaper_ = img;
    view_->viewport()->update();
}

void Grid::setWallPaperMode(WallPaperMode m) {
    wallPaperMode_ = m;
    view_->viewport()->update();
}

void Grid::setCellBackColor(int row1, int col1, int row2, int col2, Color c) {
    // Corners are ordered, then clipped. A range wholly outside the grid leaves the loops empty
    // and changes nothing.
    if (row1 > row2) std::swap(row1, row2);
    if (col1 > col2) std::swap(col1, col2);
    row1 = std::max(row1, 0);
    col1 = std::max(col1, 0);
    row2 = std::min(row2, rows_ - 1);
    col2 = std::min(col2, cols_ - 1);
    for (int r = row1; r <= row2; ++r)
        for (int cc = col1; cc <= col2; ++cc) {
            const bool fixed = r < fixedRows_ || cc < fixedCols_;
            const Color plain = fixed ? backColorFixed_ : backColor_;
            // Corner cells have no table item, so their colour is kept in cornerBack_;
            // cornerBackSet_ is set only when it differs from the fixed back colour.
            if (r < fixedRows_ && cc < fixedCols_) {
                cornerBackSet_ = c != plain;
                cornerBack_ = c;
                continue;
            }
            // An item is created only to hold a real colour. Setting the plain colour on a cell
            // without an item does nothing.
            QTableWidgetItem* it = itemFor(r, cc, c != plain);
            if (!it) continue;
            if (c == plain) {
                // Both roles are cleared so the cell falls back to the palette and the wallpaper
                // shows through.
                it->setData(CellColorRole, QVariant());
                it->setData(Qt::BackgroundRole, QVariant());
            } else {
                it->setData(CellColorRole, uint(c));
                it->setBackground(QBrush(toQColor(c)));
            }
        }
}

Color Grid::cellBackColor(int row, int col) const {
    const bool fixed = row < fixedRows_ || col < fixedCols_;
    const Color plain = fixed ? backColorFixed_ : backColor_;
    // A position outside the grid still reports the plain colour of the fixed or body area its row
    // and column fall in.
    if (!inGrid(row, col)) return plain;
    if (row < fixedRows_ && col < fixedCols_) return cornerBackSet_ ? cornerBack_ : plain;
    QTableWidgetItem* it = itemFor(row, col, false);
    if (!it) return plain;
    QVariant v = it->data(CellColorRole);
    // The cell's own colour is kept in CellColorRole as a uint; without it the plain colour
    // applies.
    return v.isValid() ? Color(v.toUInt()) : plain;
}

void Grid::setBackColor(Color c) {
    backColor_ = c;
    colorsSet_ = true;
    applyColors();
}

void Grid::setFont(const Font& f) {
    Control::setFont(f);
    // A new font changes the line height, so the default row height and every row using it follow.
    updateDefaultRowHeight();
}

void Grid::applyColors() {
    // Colours may be applied while view_ is still null; such calls do nothing.
    if (!view_) return;
    QPalette pal = view_->palette();
    pal.setColor(QPalette::Text, toQColor(foreColor_));
    // Only the body back colour goes into the palette; the fixed back colour is not set here.
    pal.setColor(QPalette::Base, toQColor(backColor_));
    view_->setPalette(pal);
    view_->viewport()->update();
}

}  // namespace platform
