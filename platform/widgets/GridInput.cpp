// A grid's mouse and keys: presses, releases, clicks and keys on its cells.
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

// ---- mouse and keys --------------------------------------------------------------------------

void Grid::cellPress(int row, int col, int button, int shift, int x, int y) {
    // A press anywhere first commits an open edit.
    if (editing_) commitEdit();
    pressRow_ = row;
    pressCol_ = col;
    afterDoubleClick_ = false;
    // Only a left press on a body cell moves the current cell. Fixed cells and other buttons still
    // record the press and raise MouseDown.
    if (button == Mouse::Left && isBodyCell(row, col)) {
        row_ = row;
        col_ = col;
        syncCurrentToView();
    }
    raiseMouseDown(button, shift, x, y);
}

void Grid::cellRelease(int row, int col, int button, int shift, int x, int y) {
    // The release must land on the pressed cell. After a release resets pressRow_ to -1, a release
    // with no matching press never matches.
    const bool sameCell = row == pressRow_ && col == pressCol_ && row >= 0;
    const bool afterDouble = afterDoubleClick_;
    pressRow_ = pressCol_ = -1;
    afterDoubleClick_ = false;
    raiseMouseUp(button, shift, x, y);
    // The right button, a release on another cell, or the release that ends a double click raise
    // MouseUp only.
    if (button != Mouse::Left || !sameCell || afterDouble) return;
    // Any heading-row cell, the corner included, toggles the sort. For example, clicking column 2
    // sorts ascending, clicking it again descending, then ascending again; clicking column 3 after
    // that starts ascending.
    if (row < fixedRows_ && col >= 0) {
        if (sortOnHeaderClick_) {
            const int order = (lastSortCol_ == col && lastSortOrder_ == GridSort::Ascending) ? GridSort::Descending
                                                                                             : GridSort::Ascending;
            lastSortCol_ = col;
            lastSortOrder_ = order;
            sortBy(col, order);
        }
        return;
    }
    // Fixed-column cells in body rows raise no Click.
    if (!isBodyCell(row, col)) return;
    raiseClick();
    // The editor opens on the current cell, which the press has already moved to the clicked cell.
    if (editable_ == EditKeyboardMouse && !editing_ && isBodyCell(row_, col_)) startEdit(text(), false);
}

// A person without a mouse clicks the cell the keys have moved to with Enter (or Space, where
// typing cannot begin an edit): the grid raises Click for it (no mouse events), and a grid
// that edits on a click opens the cell. In a grid that edits by typing, Space begins an edit
// with a blank, as any other character does.
void Grid::keyClickCurrentCell() {
    // A disabled grid, an open edit or a fixed current cell gives no Click.
    if (!enabled_ || editing_ || !isBodyCell(row_, col_)) return;
    raiseClick();
    if (editable_ == EditKeyboardMouse && !editing_ && isBodyCell(row_, col_)) startEdit(text(), false);
}

QPoint Grid::cellCentre(int row, int col) const {
    if (!inGrid(row, col)) return {};
    QHeaderView* hh = view_->horizontalHeader();
    QHeaderView* vh = view_->verticalHeader();
    // Fixed columns and rows are drawn by the headers, so a fixed cell's centre is the middle of
    // the header's width or height.
    const int left = vh->isVisible() ? vh->width() : 0;
    const int top = hh->isVisible() ? hh->height() : 0;
    // Body column c is header section c - fixedCols_. For example, with a 40 px vertical header
    // and a section at viewport x 100 that is 80 px wide, x = 40 + 100 + 40 = 180.
    int x = col < fixedCols_
                ? left / 2
                : left + hh->sectionViewportPosition(col - fixedCols_) + hh->sectionSize(col - fixedCols_) / 2;
    int y = row < fixedRows_
                ? top / 2
                : top + vh->sectionViewportPosition(row - fixedRows_) + vh->sectionSize(row - fixedRows_) / 2;
    // Header and section positions lie inside the frame, so the frame width is added to reach
    // widget pixels.
    return {x + view_->frameWidth(), y + view_->frameWidth()};
}

void Grid::clickCell(int row, int col, int button, int shift) {
    if (!enabled_ || !inGrid(row, col)) return;
    const QPoint p = cellCentre(row, col);
    // Mouse events take twips, so the pixel centre is converted once for both the press and the
    // release.
    const int x = pixelsToTwipsX(p.x()), y = pixelsToTwipsY(p.y());
    cellPress(row, col, button, shift, x, y);
    cellRelease(row, col, button, shift, x, y);
}

void Grid::doubleClickCell(int row, int col) {
    if (!enabled_ || !inGrid(row, col)) return;
    // A double click is a full click, then a second press, DblClick and a release.
    // afterDoubleClick_ is set after the press, because cellPress clears it; that way the final
    // release raises no second Click or sort.
    clickCell(row, col);
    const QPoint p = cellCentre(row, col);
    const int x = pixelsToTwipsX(p.x()), y = pixelsToTwipsY(p.y());
    cellPress(row, col, Mouse::Left, 0, x, y);
    afterDoubleClick_ = true;
    if (onDblClick) onDblClick();
    cellRelease(row, col, Mouse::Left, 0, x, y);
}

void Grid::handleKey(int keyCode, int shift, int keyAscii) {
    if (editing_) {
        switch (keyCode) {
        case Key::Return: commitEdit(); return;
        case Key::Escape: cancelEdit(); return;
        case Key::Back: editor_->backspace(); return;
        case Key::Delete: editor_->del(); return;
        case Key::Left: editor_->cursorBackward(shift & ShiftState::Shift); return;
        case Key::Right: editor_->cursorForward(shift & ShiftState::Shift); return;
        case Key::Home: editor_->home(shift & ShiftState::Shift); return;
        case Key::End: editor_->end(shift & ShiftState::Shift); return;
        case Key::Up:
        case Key::Down: {
            commitEdit();
            // Up or Down commits, then moves one row only within the body rows; Up on the first
            // body row stays put.
            const int r = row_ + (keyCode == Key::Up ? -1 : 1);
            if (r >= fixedRows_ && r < rows_) setRow(r);
            return;
        }
        // Tab only commits; the current cell does not move.
        case Key::Tab: commitEdit(); return;
        default: break;
        }
        // Only printable characters without Ctrl or Alt reach the editor; any other key is
        // swallowed while editing.
        if (keyAscii >= 32 && !(shift & (ShiftState::Ctrl | ShiftState::Alt)))
            editor_->insert(QString(QChar(keyAscii)));  // the validator keeps the limit
        return;
    }
    // F2 is the key after F1.
    if (keyCode == Key::F1 + 1) {  // F2
        editCell();
        return;
    }
    // Return always clicks the cell. Space clicks only when editing is off; otherwise it falls
    // through to typing and starts an edit with a blank. Any shift, ctrl or alt state skips both.
    if ((keyCode == Key::Return || (keyCode == Key::Space && editable_ == EditNone)) && shift == 0) {
        keyClickCurrentCell();
        return;
    }
    if (keyAscii >= 32 && !(shift & (ShiftState::Ctrl | ShiftState::Alt))) {
        // A typed character starts an edit that replaces the cell's text with that character.
        if (editable_ != EditNone && isBodyCell(row_, col_)) startEdit(QString(QChar(keyAscii)), true);
        return;
    }
    int r = row_, c = col_;
    switch (keyCode) {
    case Key::Up: --r; break;
    case Key::Down: ++r; break;
    case Key::Left: --c; break;
    case Key::Right: ++c; break;
    // Home and End move within the current row, to the first body column or the last column.
    case Key::Home: c = fixedCols_; break;
    case Key::End: c = cols_ - 1; break;
    default: return;
    }
    // std::max keeps the upper bound from dropping below the lower one when there are no body
    // rows. For example, with fixedRows_ 1 and rows_ 1, r clamps to 1, isBodyCell fails, and
    // nothing moves.
    r = std::clamp(r, fixedRows_, std::max(fixedRows_, rows_ - 1));
    c = std::clamp(c, fixedCols_, std::max(fixedCols_, cols_ - 1));
    if (isBodyCell(r, c)) {
        row_ = r;
        col_ = c;
        syncCurrentToView();
    }
}

}  // namespace platform
