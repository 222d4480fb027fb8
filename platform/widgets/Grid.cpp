// The grid: its making, its shape (rows, columns, fixed ones) and its cells' texts.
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

// ---- Grid ------------------------------------------------------------------------------------

Grid::Grid(Form& form, Container& parent, const QString& name, int index) : Control(form, parent, name, index) {
    backColor_ = SysWindowBackground;
    foreColor_ = SysWindowText;
    rows_ = 50;
    cols_ = 10;
    colTwips_.assign(cols_, -1);
    rowTwips_.assign(rows_, -1);
    colAlign_.assign(cols_, GridAlign::General);
    fixedAlign_.assign(cols_, -1);
    editMasks_.assign(cols_, QString());
    readOnlyCols_.assign(cols_, false);

    // The Qt table holds only the body cells. A fixed row is shown by the horizontal header and a
    // fixed column by the vertical header, so grid cell (r, c) is body cell (r - fixedRows_, c -
    // fixedCols_).
    view_ = new GridView(*this, parent.containerWidget());
    view_->setHorizontalHeader(new GridHeader(Qt::Horizontal, view_));
    view_->setVerticalHeader(new GridHeader(Qt::Vertical, view_));
    for (QHeaderView* h : {view_->horizontalHeader(), view_->verticalHeader()}) {
        h->setSectionsClickable(false);
        h->setSectionResizeMode(QHeaderView::Fixed);
        h->setMinimumSectionSize(0);
        h->setHighlightSections(false);
    }
    view_->setItemDelegate(new GridDelegate(*this, view_));
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view_->setTabKeyNavigation(false);
    view_->setCornerButtonEnabled(false);
    view_->setContextMenuPolicy(Qt::PreventContextMenu);
    view_->setTextElideMode(Qt::ElideNone);
    view_->setWordWrap(false);
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view_->viewport()->setAutoFillBackground(false);
    editor_ = new GridEditor(*this, view_->viewport());

    setWidget(view_);
    auto* filter = new GridFilter(*this, view_);
    view_->installEventFilter(filter);  // after the common bridge, so it runs first
    view_->viewport()->installEventFilter(filter);
    view_->horizontalHeader()->viewport()->installEventFilter(filter);
    view_->verticalHeader()->viewport()->installEventFilter(filter);
    editor_->installEventFilter(filter);

    // Qt reports body coordinates, so the fixed counts are added back. For example, with one fixed
    // row and column, body cell (0, 0) becomes row_ 1, col_ 1. syncing_ keeps moves made by the
    // code itself from being written back here.
    QObject::connect(view_, &QTableWidget::currentCellChanged, view_, [this](int r, int c, int, int) {
        // The user moved the current cell with the keyboard.
        if (syncing_ || r < 0 || c < 0) return;
        row_ = r + fixedRows_;
        col_ = c + fixedCols_;
    });
    // Only typing during an edit counts as a change: text the code loads into the editor while
    // syncing_ is set does not mark it dirty or raise onChangeEdit.
    QObject::connect(editor_, &QLineEdit::textChanged, view_, [this](const QString&) {
        if (!editing_ || syncing_) return;
        editDirty_ = true;
        if (onChangeEdit) onChangeEdit();
    });
    // With ScrollPerItem the slider value is the top body row's index, so fixedRows_ is added to
    // name the grid row the tip shows.
    QObject::connect(view_->verticalScrollBar(), &QScrollBar::sliderMoved, view_, [this](int value) {
        if (scrollTips_) showScrollTip(value + fixedRows_);
    });
    // The editor is a child of the viewport and does not scroll with the cells, so it is placed
    // again on every scroll.
    auto followScroll = [this](int) {
        if (editing_) placeEditor();
    };
    QObject::connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, view_, followScroll);
    QObject::connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, view_, followScroll);

    updateDefaultRowHeight();
    rebuild();
    applyColors();
}

Grid::~Grid() {
    // The table goes first, while this is still a grid: its event filters call back into it.
    if (widget_) delete widget_.data();
}

QTableWidget* Grid::table() const { return view_; }

// ---- shape -----------------------------------------------------------------------------------

Grid::Snapshot Grid::takeSnapshot() const {
    // Texts and colours are stored row by row under index r * cols_ + c. For example, with 10
    // columns, cell (2, 3) sits at 23. Cells with no colour of their own keep {false, 0}.
    Snapshot s;
    s.rows = rows_;
    s.cols = cols_;
    s.texts.resize(size_t(rows_) * cols_);
    s.colors.resize(size_t(rows_) * cols_, {false, 0});
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) {
            const size_t i = size_t(r) * cols_ + c;
            s.texts[i] = textMatrix(r, c);
            // The corner has no item; its colour is kept in cornerBack_ when cornerBackSet_ is on.
            if (r < fixedRows_ && c < fixedCols_) {
                s.colors[i] = {cornerBackSet_, cornerBack_};
            } else if (QTableWidgetItem* it = itemFor(r, c, false)) {
                QVariant v = it->data(CellColorRole);
                if (v.isValid()) s.colors[i] = {true, Color(v.toUInt())};
            }
        }
    s.rowTwips = rowTwips_;
    return s;
}

// The stride is the snapshot's own column count, since the grid's shape may have changed. Only the
// area both shapes share is copied. Empty texts are skipped because rebuild has already emptied
// every cell. A colour is written only where the snapshot had one.
void Grid::restoreSnapshot(const Snapshot& s) {
    for (int r = 0; r < std::min(rows_, s.rows); ++r)
        for (int c = 0; c < std::min(cols_, s.cols); ++c) {
            const size_t i = size_t(r) * s.cols + c;
            if (!s.texts[i].isEmpty()) writeCell(r, c, s.texts[i]);
            if (s.colors[i].first) setCellBackColor(r, c, r, c, s.colors[i].second);
        }
}

// Lays the Qt table out anew for the current shape (used when the fixed counts change).
void Grid::rebuild() {
    // syncing_ keeps the count changes from moving row_ and col_ through the currentCellChanged
    // handler.
    syncing_ = true;
    // clear() drops every item, the header items too. ensureHeaderItems makes them again, and the
    // corner state is reset here to match.
    view_->clear();
    view_->setRowCount(std::max(0, rows_ - fixedRows_));
    view_->setColumnCount(std::max(0, cols_ - fixedCols_));
    view_->horizontalHeader()->setVisible(fixedRows_ > 0);
    view_->verticalHeader()->setVisible(fixedCols_ > 0);
    cornerText_.clear();
    cornerBackSet_ = false;
    ensureHeaderItems();
    // Sizes are applied to every row and column, fixed ones included.
    for (int c = 0; c < cols_; ++c) applyColWidth(c);
    for (int r = 0; r < rows_; ++r) applyRowHeight(r);
    syncing_ = false;
    syncCurrentToView();
}

void Grid::ensureHeaderItems() {
    // Only missing header items are created, so the texts of existing ones survive a count change.
    // After this, itemFor finds an item for every cell of the fixed row and column.
    for (int c = 0; c < view_->columnCount(); ++c)
        if (!view_->horizontalHeaderItem(c)) {
            auto* it = new QTableWidgetItem(QString());
            it->setData(RawTextRole, QString());
            view_->setHorizontalHeaderItem(c, it);
        }
    for (int r = 0; r < view_->rowCount(); ++r)
        if (!view_->verticalHeaderItem(r)) {
            auto* it = new QTableWidgetItem(QString());
            it->setData(RawTextRole, QString());
            view_->setVerticalHeaderItem(r, it);
        }
    applyHeaderAlignment();
}

void Grid::applyHeaderAlignment() {
    for (int c = 0; c < view_->columnCount(); ++c)
        if (QTableWidgetItem* it = view_->horizontalHeaderItem(c))
            it->setTextAlignment(qtAlignment(0, c + fixedCols_, it->data(RawTextRole).toString()));
    // The vertical header is hidden without a fixed column, so its items are aligned only when one
    // exists.
    if (fixedCols_ > 0)
        for (int r = 0; r < view_->rowCount(); ++r)
            if (QTableWidgetItem* it = view_->verticalHeaderItem(r))
                it->setTextAlignment(qtAlignment(r + fixedRows_, 0, it->data(RawTextRole).toString()));
}

void Grid::setRows(int n) {
    if (n < 0) n = 0;
    // Any edit is committed first, as the cell being edited may be about to go.
    if (editing_) commitEdit();
    // Rows fewer than the fixed rows (with one fixed row, only n == 0) take the fixed row away
    // too. That moves texts between header and body, so the table is rebuilt from a snapshot.
    if (n < fixedRows_) {
        Snapshot s = takeSnapshot();
        fixedRows_ = n;
        rows_ = n;
        rowTwips_.resize(n, -1);
        rebuild();
        restoreSnapshot(s);
    } else {
        rows_ = n;
        rowTwips_.resize(n, -1);
        syncing_ = true;
        view_->setRowCount(n - fixedRows_);
        syncing_ = false;
        ensureHeaderItems();
        // Only body rows need heights here; the fixed row kept its own.
        for (int r = fixedRows_; r < rows_; ++r) applyRowHeight(r);
    }
    // The current row is kept inside the new range; with no rows it becomes 0.
    row_ = std::clamp(row_, 0, std::max(0, rows_ - 1));
    syncCurrentToView();
}

void Grid::setCols(int n) {
    if (n < 0) n = 0;
    if (editing_) commitEdit();
    // Every per-column list is resized before either branch, so indexing them by column stays in
    // range for the new count.
    colTwips_.resize(n, -1);
    colAlign_.resize(n, GridAlign::General);
    fixedAlign_.resize(n, -1);
    editMasks_.resize(n);
    readOnlyCols_.resize(n, false);
    if (n < fixedCols_) {
        Snapshot s = takeSnapshot();
        fixedCols_ = n;
        cols_ = n;
        rebuild();
        restoreSnapshot(s);
    } else {
        cols_ = n;
        syncing_ = true;
        view_->setColumnCount(n - fixedCols_);
        syncing_ = false;
        ensureHeaderItems();
        for (int c = fixedCols_; c < cols_; ++c) applyColWidth(c);
    }
    col_ = std::clamp(col_, 0, std::max(0, cols_ - 1));
    syncCurrentToView();
}

void Grid::setFixedRows(int n) {
    // At most one fixed row, and none in an empty grid. For example, setFixedRows(3) on 5 rows
    // gives 1.
    n = std::clamp(n, 0, std::min(1, rows_));
    if (n == fixedRows_) return;
    if (editing_) commitEdit();
    // Turning a row into a header row, or back, changes where its text and colour are kept. The
    // snapshot carries them across the rebuild.
    Snapshot s = takeSnapshot();
    fixedRows_ = n;
    rebuild();
    restoreSnapshot(s);
}

void Grid::setFixedCols(int n) {
    n = std::clamp(n, 0, std::min(1, cols_));
    if (n == fixedCols_) return;
    if (editing_) commitEdit();
    Snapshot s = takeSnapshot();
    fixedCols_ = n;
    rebuild();
    restoreSnapshot(s);
}

// ---- cells -----------------------------------------------------------------------------------

QTableWidgetItem* Grid::itemFor(int row, int col, bool create) const {
    // The corner and cells outside the grid have no item. Callers handle the corner through
    // cornerText_ and cornerBack_.
    if (!inGrid(row, col)) return nullptr;
    if (row < fixedRows_ && col < fixedCols_) return nullptr;
    if (row < fixedRows_) return view_->horizontalHeaderItem(col - fixedCols_);
    if (col < fixedCols_) return view_->verticalHeaderItem(row - fixedRows_);
    QTableWidgetItem* it = view_->item(row - fixedRows_, col - fixedCols_);
    if (!it && create) {
        // Body items are created lazily, selectable but not editable: typing goes through the
        // grid's own editor instead.
        it = new QTableWidgetItem();
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        view_->setItem(row - fixedRows_, col - fixedCols_, it);
    }
    return it;
}

QString Grid::textMatrix(int row, int col) const {
    if (!inGrid(row, col)) return QString();
    if (row < fixedRows_ && col < fixedCols_) return cornerText_;
    QTableWidgetItem* it = itemFor(row, col, false);
    if (!it) return QString();
    // Header items show headerForm(text); the text as written is read from RawTextRole.
    if (row < fixedRows_ || col < fixedCols_) return it->data(RawTextRole).toString();
    return it->text();
}

// writeCell raises no onCellChanged, so restoring a snapshot and adding rows stay silent.
void Grid::writeCell(int row, int col, const QString& text) {
    if (row < fixedRows_ && col < fixedCols_) {
        cornerText_ = text;
        return;
    }
    QTableWidgetItem* it = itemFor(row, col, true);
    if (!it) return;
    if (row < fixedRows_ || col < fixedCols_) {
        it->setData(RawTextRole, text);
        it->setText(headerForm(text));
        it->setTextAlignment(qtAlignment(row, col, text));
    } else {
        it->setText(text);
    }
}

bool Grid::setTextMatrix(int row, int col, const QString& text) {
    if (!inGrid(row, col)) return false;
    // Code writing into the cell being edited wins over the typing in progress.
    if (editing_ && row == editRow_ && col == editCol_) finishEdit(false);
    // Writing the same text again is reported as success without raising onCellChanged.
    if (textMatrix(row, col) == text) return true;
    writeCell(row, col, text);
    if (onCellChanged) onCellChanged(row, col);
    return true;
}

bool Grid::setRow(int r) {
    if (r < 0 || r >= rows_) return false;
    // An edit is committed only when the current row leaves the edited row; staying on it keeps
    // the editor open.
    if (editing_ && r != editRow_) commitEdit();
    row_ = r;
    syncCurrentToView();
    return true;
}

bool Grid::setCol(int c) {
    if (c < 0 || c >= cols_) return false;
    if (editing_ && c != editCol_) commitEdit();
    col_ = c;
    syncCurrentToView();
    return true;
}

void Grid::syncCurrentToView() {
    // A current cell in a fixed row or column has no counterpart in the Qt table, so the view's
    // current cell stays where it is.
    if (!isBodyCell(row_, col_)) return;
    syncing_ = true;
    view_->setCurrentCell(row_ - fixedRows_, col_ - fixedCols_);
    syncing_ = false;
}

bool Grid::addItem(const QString& text, int index) {
    // -1 appends. Rows go only between the fixed rows and the end. For example, with 5 rows and
    // one fixed, indexes 1 to 5 are accepted and 0 is refused.
    if (index == -1) index = rows_;
    if (index < fixedRows_ || index > rows_) return false;
    if (editing_) commitEdit();
    syncing_ = true;
    view_->insertRow(index - fixedRows_);
    syncing_ = false;
    ++rows_;
    // The height list gets an entry at the same index so the heights of later rows stay with their
    // rows.
    rowTwips_.insert(rowTwips_.begin() + index, -1);
    ensureHeaderItems();
    applyRowHeight(index);
    // The text is split on tabs, one part per column from column 0. Extra parts are dropped, and
    // empty parts leave their cells empty.
    const QStringList parts = text.split(QLatin1Char('\t'));
    for (int c = 0; c < std::min<int>(cols_, int(parts.size())); ++c)
        if (!parts[c].isEmpty()) writeCell(index, c, parts[c]);
    syncCurrentToView();
    return true;
}

bool Grid::removeItem(int index) {
    // The fixed row cannot be removed this way.
    if (index < fixedRows_ || index >= rows_) return false;
    if (editing_) commitEdit();
    syncing_ = true;
    view_->removeRow(index - fixedRows_);
    syncing_ = false;
    --rows_;
    rowTwips_.erase(rowTwips_.begin() + index);
    row_ = std::clamp(row_, 0, std::max(0, rows_ - 1));
    syncCurrentToView();
    return true;
}

void Grid::clear() {
    // An edit in progress is ended first, so the editor does not keep text for a cell being
    // emptied.
    if (editing_) finishEdit(false);
    cornerText_.clear();
    cornerBackSet_ = false;
    // The shape and items stay. Only texts and colours go, both the stored colour and the
    // background Qt paints.
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) {
            QTableWidgetItem* it = itemFor(r, c, false);
            if (!it) continue;
            if (r < fixedRows_ || c < fixedCols_) {
                it->setData(RawTextRole, QString());
                it->setText(QString());
            } else {
                it->setText(QString());
            }
            it->setData(CellColorRole, QVariant());
            it->setData(Qt::BackgroundRole, QVariant());
        }
}

}  // namespace platform
