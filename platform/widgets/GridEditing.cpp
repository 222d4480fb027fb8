// Editing a grid cell in place: masks, read-only columns, the editor's start and finish.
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

// ---- editing ---------------------------------------------------------------------------------

QString Grid::colEditMask(int col) const { return (col >= 0 && col < cols_) ? editMasks_[col] : QString(); }

// Nothing is stored for a column outside the grid. The mask only counts toward the typing limit
// through its length (see editLimit).
void Grid::setColEditMask(int col, const QString& mask) {
    if (col < 0 || col >= cols_) return;
    editMasks_[col] = mask;
}

bool Grid::colReadOnly(int col) const { return col >= 0 && col < cols_ && readOnlyCols_[size_t(col)]; }

void Grid::setColReadOnly(int col, bool readOnly) {
    if (col < 0 || col >= cols_) return;
    readOnlyCols_[size_t(col)] = readOnly;
    // Marking the column under edit read-only cancels that edit, so the typed text is dropped
    // rather than written into a cell that may no longer be edited.
    if (readOnly && editing_ && editCol_ == col) cancelEdit();
}

int Grid::editLimit(int col) const {
    int limit = editMaxLength_;
    const int maskLen = int(colEditMask(col).size());
    // The limit is the smaller of the two that are nonzero. For example, editMaxLength_ 10 with
    // mask "&&&&" gives 4; editMaxLength_ 0 with a six-character mask gives 6; both zero gives 0,
    // meaning no limit.
    if (maskLen > 0 && (limit == 0 || maskLen < limit)) limit = maskLen;
    return limit;
}

void Grid::setEditable(int mode) {
    // Any mode outside 0..2 is treated as EditNone, which also commits an open edit.
    if (mode < EditNone || mode > EditKeyboardMouse) mode = EditNone;
    editable_ = mode;
    if (mode == EditNone && editing_) commitEdit();
}

QString Grid::editText() const { return editing_ ? editor_->text() : QString(); }

void Grid::setEditText(const QString& text, int cursor) {
    if (!editing_) return;
    // The earlier syncing_ value is restored rather than cleared, so a call made inside another
    // synced change leaves that flag set.
    const bool was = syncing_;
    syncing_ = true;
    editor_->setText(text);
    editor_->setCursorPosition(cursor);
    syncing_ = was;
}

int Grid::editCursor() const { return editing_ ? editor_->cursorPosition() : 0; }

bool Grid::editCell() {
    if (editable_ == EditNone || !isBodyCell(row_, col_) || colReadOnly(col_)) return false;
    // An edit already open is left as it is. F2 starts from the cell's full text without replacing
    // it.
    if (!editing_) startEdit(text(), false);
    return true;
}

void Grid::startEdit(const QString& initial, bool replace) {
    // Starting on another cell first commits the edit that is open.
    if (editing_) finishEdit(true);
    if (!isBodyCell(row_, col_) || colReadOnly(col_)) return;
    editing_ = true;
    // A start by typing replaces the text, so it already counts as changed. finishEdit writes back
    // only when editDirty_ is set.
    editDirty_ = replace;
    editRow_ = row_;
    editCol_ = col_;
    const int limit = editLimit(col_);
    // Replacing with "x" under limit 4 gives "x". With limit 0 the whole initial text stays. A
    // non-replacing start always keeps the full cell text, even past the limit.
    QString start = replace ? initial.left(limit > 0 ? limit : initial.size()) : initial;
    // A cell that already holds more than the limit keeps its text; it cannot grow.
    editStartLength_ = int(start.size());
    // With limit 4 and a cell holding "abcdef", the validator limit becomes 6; with limit 0 it
    // stays 0.
    editor_->validator_->limit = limit > 0 ? std::max(limit, editStartLength_) : 0;
    syncing_ = true;
    editor_->setText(start);
    syncing_ = false;
    editor_->setFont(view_->font());
    // The cell is scrolled into view first, so placeEditor's visualItemRect matches where the cell
    // shows.
    view_->scrollToItem(itemFor(row_, col_, true));
    placeEditor();
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
    // The cursor goes after the text with no selection, so further typing appends.
    editor_->end(false);
    // A start by typing raises ChangeEdit once, since its first character is already in the
    // editor.
    if (replace && onChangeEdit) onChangeEdit();
}

void Grid::placeEditor() {
    if (!editing_) return;
    QTableWidgetItem* it = itemFor(editRow_, editCol_, true);
    if (!it) return;
    editor_->setGeometry(view_->visualItemRect(it));
}

void Grid::commitEdit() { finishEdit(true); }
void Grid::cancelEdit() { finishEdit(false); }

void Grid::finishEdit(bool commit) {
    // finishing_ makes a nested call, during the focus change and hide below, return at once, so
    // one edit ends only once.
    if (!editing_ || finishing_) return;
    finishing_ = true;
    const int r = editRow_, c = editCol_;
    const QString typed = editor_->text();
    // Whether to write is decided before the edit state is cleared. It needs a commit, a dirty
    // edit and text that differs from the cell.
    const bool changed = commit && editDirty_ && typed != textMatrix(r, c);
    editing_ = false;
    editRow_ = editCol_ = -1;
    const bool hadFocus = editor_->hasFocus();
    // Focus goes back to the table before the editor hides, so the keyboard stays in the grid.
    if (hadFocus) view_->setFocus(Qt::OtherFocusReason);
    editor_->hide();
    finishing_ = false;
    if (changed && inGrid(r, c)) {
        writeCell(r, c, typed);
        if (onCellChanged) onCellChanged(r, c);
    }
    // AfterEdit runs on every commit, even with unchanged text, and after any CellChanged.
    if (commit && onAfterEdit) onAfterEdit(r, c);
}

}  // namespace platform
