// Sorting a grid's rows, its top row, rows sized to their text, the highlight and scroll tips.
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

// ---- sorting and scroll tips -----------------------------------------------------------------

void Grid::sortBy(int col, int order) {
    // Sorting does nothing for a column out of range or for fewer than two body rows; the fixed
    // rows above fixedRows_ never move.
    if (col < 0 || col >= cols_ || rows_ - fixedRows_ < 2) return;
    // An open edit is committed first, so the snapshot and the sort see the edited text.
    if (editing_) commitEdit();
    if (onBeforeSort) onBeforeSort(col, order);
    // The sort reads only this snapshot, so the cells can be rewritten in place afterwards without
    // disturbing the comparison.
    Snapshot s = takeSnapshot();
    // It holds grid row numbers of the body rows; after sorting, order_[i] is the row whose
    // content goes to row fixedRows_ + i.
    std::vector<int> order_(size_t(rows_ - fixedRows_));
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = int(i) + fixedRows_;
    // Empty cells first, then numbers by value, then other text without regard to case.
    auto rank = [&](int r, double* num) {
        // Rank 0 is a blank or whitespace-only cell, 1 a number (its value goes to num), and 2 any
        // other text.
        const QString& t = s.texts[size_t(r) * cols_ + col];
        if (t.trimmed().isEmpty()) return 0;
        return isNumber(t, num) ? 1 : 2;
    };
    auto less = [&](int a, int b) {
        double na = 0, nb = 0;
        const int ra = rank(a, &na), rb = rank(b, &nb);
        if (ra != rb) return ra < rb;
        if (ra == 1) return na < nb;
        // Two blank cells tie, so stable_sort keeps their old order.
        if (ra == 0) return false;
        return QString::compare(s.texts[size_t(a) * cols_ + col], s.texts[size_t(b) * cols_ + col],
                                Qt::CaseInsensitive) < 0;
    };
    // Descending swaps the arguments, so blank cells end up last. Example: "10", "", "9", "abc"
    // sorts ascending to "", "9", "10", "abc" and descending to "abc", "10", "9", "".
    if (order == GridSort::Descending)
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) { return less(b, a); });
    else
        std::stable_sort(order_.begin(), order_.end(), less);
    // Every row moves whole: texts, cell colours and height.
    Snapshot sorted = s;
    // sorted starts as a copy of s, so the fixed rows keep their content. In body rows every
    // column moves, the fixed ones included.
    for (size_t i = 0; i < order_.size(); ++i) {
        const int to = int(i) + fixedRows_, from = order_[i];
        for (int c = 0; c < cols_; ++c) {
            sorted.texts[size_t(to) * cols_ + c] = s.texts[size_t(from) * cols_ + c];
            sorted.colors[size_t(to) * cols_ + c] = s.colors[size_t(from) * cols_ + c];
        }
        sorted.rowTwips[to] = s.rowTwips[from];
    }
    for (int r = fixedRows_; r < rows_; ++r) {
        for (int c = 0; c < cols_; ++c) {
            const size_t i = size_t(r) * cols_ + c;
            writeCell(r, c, sorted.texts[i]);
            // A cell with no colour of its own takes its column's default: the fixed back colour
            // left of fixedCols_, otherwise the grid's back colour.
            setCellBackColor(r, c, r, c,
                             sorted.colors[i].first ? sorted.colors[i].second
                                                    : (c < fixedCols_ ? backColorFixed_ : backColor_));
        }
        rowTwips_[r] = sorted.rowTwips[r];
        applyRowHeight(r);
    }
    int reported = order;
    if (onAfterSort) onAfterSort(col, reported);
}

// The scroll bar's value counts from the first body row, so the fixed rows are added back.
int Grid::topRow() const { return view_->verticalScrollBar()->value() + fixedRows_; }

// Clamped at 0, so asking for a fixed row scrolls to the first body row.
void Grid::setTopRow(int row) { view_->verticalScrollBar()->setValue(std::max(0, row - fixedRows_)); }

int Grid::textWidth(const QString& text) const {
    const QFontMetricsF fm(view_->font());
    qreal widest = 0;
    // The widest line counts, since a stored text may hold several line breaks.
    for (const QString& line : displayForm(text).split(QChar::LineSeparator))
        widest = std::max(widest, fm.horizontalAdvance(line));
    // The item view keeps a margin of the focus frame and one pixel on either side of a text,
    // and the grid line takes a pixel of the cell; the text layout may round a pixel up.
    const int margin = view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1;
    // Example: with a focus-frame margin of 2, margin is 3, and a widest line of 40.3 px gives 41
    // + 6 + 3 = 50 px before conversion to twips.
    return pixelsToTwipsX(int(std::ceil(widest)) + 2 * margin + 3);
}

void Grid::autoSizeRows(int row1, int row2) {
    QAbstractItemDelegate* delegate = view_->itemDelegate();
    // The range is clipped to the body rows. Fixed columns are not measured.
    for (int r = std::max(row1, fixedRows_); r <= std::min(row2, rows_ - 1); ++r) {
        int needed = 0;
        for (int c = fixedCols_; c < cols_; ++c) {
            const QModelIndex index = view_->model()->index(r - fixedRows_, c - fixedCols_);
            QStyleOptionViewItem option;
            option.initFrom(view_);
            option.font = view_->font();
            // The cell is measured at its column's present width with room for any height, so only
            // the width limits wrapping.
            option.rect = QRect(0, 0, view_->columnWidth(c - fixedCols_), 1 << 20);
            option.features |= wordWrap_ ? QStyleOptionViewItem::WrapText : QStyleOptionViewItem::None;
            option.text = displayForm(textMatrix(r, c));
            option.features |= QStyleOptionViewItem::HasDisplay;
            needed = std::max(needed, delegate->sizeHint(option, index).height());
        }
        // The height is the tallest size hint across the row, never less than defaultRowPx_,
        // stored in twips.
        setRowHeight(r, pixelsToTwipsY(std::max(needed, defaultRowPx_)));
    }
}

void Grid::setHighlight(Highlight h) {
    highlight_ = h;
    // The delegate reads highlight_ each time it paints, so a repaint is all the change needs.
    view_->viewport()->update();
}

void Grid::dragScrollBox(int row) {
    const int value = std::max(0, row - fixedRows_);
    view_->verticalScrollBar()->setValue(value);
    if (scrollTips_) showScrollTip(row);
}

void Grid::showScrollTip(int row) {
    if (onBeforeScrollTip) onBeforeScrollTip(row);
    shownScrollTip_ = scrollTipText_;
    QScrollBar* bar = view_->verticalScrollBar();
    // onBeforeScrollTip may set scrollTipText_ first. The tip shows at the middle of the bar's
    // left edge, and only while the bar is visible.
    if (bar->isVisible()) QToolTip::showText(bar->mapToGlobal(QPoint(0, bar->height() / 2)), shownScrollTip_, bar);
}

}  // namespace platform
