/*
 * Implements the to-do list over a fixed array of 500 rows, where grid row r lives at index r-1.
 * Rows outside 1..500 read as a shared empty row, and writes to them are ignored. cellOf maps a
 * grid column to a row's field and gives null for columns 0 and 4, which is how setCell skips
 * them. Removing, inserting, compacting and sorting all reorder rows within the array, so the list
 * never changes size.
 */
#include "timeline/model/ToDoList.h"

#include "platform/base/Dates.h"

#include <algorithm>

namespace timeline {

bool isItemText(const QString& item) { return !item.trimmed().isEmpty(); }

std::optional<QDate> readCellDate(const QString& cell) {
    const qsizetype hyphen = cell.indexOf(QLatin1Char('-'));
    // Only the first hyphen counts: for "Thu - Jan 6, 05" the text " Jan 6, 05", leading blank
    // included, goes to parseDate.
    return platform::parseDate(hyphen >= 0 ? cell.mid(hyphen + 1) : cell);
}

namespace {

// row() returns this by reference for rows out of range, so it has static storage and outlives
// every caller.
const ToDoRow EmptyRow{};

bool isRow(int r) { return r >= 1 && r <= ToDoRowCount; }

QString* cellOf(ToDoRow& row, int col) {
    switch (col) {
    case ColItem: return &row.item;
    case ColToDoDate: return &row.toDoDate;
    case ColActualDate: return &row.actualDate;
    case ColNextReview: return &row.nextReviewDate;
    default: return nullptr;
    }
}

}  // namespace

const ToDoRow& ToDoList::row(int r) const { return isRow(r) ? rows_[size_t(r - 1)] : EmptyRow; }

void ToDoList::setRow(int r, const ToDoRow& row) {
    if (isRow(r)) rows_[size_t(r - 1)] = row;
}

QString ToDoList::cell(int r, int col) const {
    const ToDoRow& x = row(r);
    switch (col) {
    case ColItem: return x.item;
    case ColToDoDate: return x.toDoDate;
    case ColActualDate: return x.actualDate;
    case ColNextReview: return x.nextReviewDate;
    default: return {};
    }
}

void ToDoList::setCell(int r, int col, const QString& text) {
    if (!isRow(r)) return;
    if (QString* cell = cellOf(rows_[size_t(r - 1)], col)) *cell = text;
}

void ToDoList::clear() { rows_.fill(ToDoRow{}); }

bool ToDoList::hasItems() const {
    return std::any_of(rows_.begin(), rows_.end(), [](const ToDoRow& r) { return r.hasItem(); });
}

int ToDoList::firstRowWithoutItem() const {
    for (int r = 1; r <= ToDoRowCount; ++r)
        if (!rows_[size_t(r - 1)].hasItem()) return r;
    return 0;
}

bool ToDoList::removeRow(int r) {
    if (!isRow(r)) return false;
    // For r = 3, indices 3..499 move to 2..498 and index 499 is then reset to an empty row.
    std::move(rows_.begin() + r, rows_.end(), rows_.begin() + (r - 1));
    rows_.back() = ToDoRow{};
    return true;
}

ToDoRow ToDoList::insertRow(int r) {
    if (!isRow(r)) return {};
    // The last row is taken out before the shift so it can be returned. move_backward then moves
    // indices r-1..498 to r..499, so r = 1 shifts every row down and empties index 0.
    ToDoRow dropped = std::move(rows_.back());
    std::move_backward(rows_.begin() + (r - 1), rows_.end() - 1, rows_.end());
    rows_[size_t(r - 1)] = ToDoRow{};
    return dropped;
}

bool ToDoList::compact() {
    // The copy taken before the partition is what the return value compares against;
    // stable_partition keeps the rows with items in their original order.
    const auto before = rows_;
    auto kept = std::stable_partition(rows_.begin(), rows_.end(), [](const ToDoRow& r) { return r.hasItem(); });
    std::fill(kept, rows_.end(), ToDoRow{});
    return rows_ != before;
}

void ToDoList::sortByDate(int col, bool ascending) {
    if (col != ColToDoDate && col != ColActualDate && col != ColNextReview) return;
    // Each cell is read once: its rank (0 a date, 1 other text, 2 empty) and what it sorts by.
    struct Key {
        int rank = 2;
        QDate date;
        QString text;
        ToDoRow row;
    };
    std::vector<Key> keys;
    keys.reserve(rows_.size());
    for (ToDoRow& r : rows_) {
        Key k;
        // cellOf cannot be null here, because the check on col above admits only columns 2, 3 and
        // 5.
        k.text = *cellOf(r, col);
        if (const std::optional<QDate> d = readCellDate(k.text)) {
            k.rank = 0;
            k.date = *d;
        } else if (!k.text.trimmed().isEmpty()) {
            k.rank = 1;
        }
        // Each row is moved into its key, so rows_ holds moved-from rows until the loop at the end
        // moves them back in their sorted order.
        k.row = std::move(r);
        keys.push_back(std::move(k));
    }
    std::stable_sort(keys.begin(), keys.end(), [ascending](const Key& a, const Key& b) {
        // Rank is compared the same way for both directions, which keeps the empty cells last even
        // when descending.
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.rank == 0) return ascending ? a.date < b.date : b.date < a.date;
        if (a.rank == 1) {
            const int c = QString::compare(a.text, b.text, Qt::CaseInsensitive);
            return ascending ? c < 0 : c > 0;
        }
        return false;
    });
    for (size_t i = 0; i < keys.size(); ++i) rows_[i] = std::move(keys[i].row);
}

}  // namespace timeline
