/*
 * Reads and writes the to-do list and the item names through the platform's quoted-line helpers,
 * each file as a whole. A read hands the file's status and its too-large flag straight through and
 * fills the model only when the status is Ok. The list is stored as five values per row in
 * StoredColumns order, so reading and encoding must walk the same order. A write builds the bytes
 * with encodeToDoList and passes them to writeWholeFile, whose reason and outcome land in the
 * returned WriteResult.
 */
#include "timeline/model/ToDoFiles.h"

#include "platform/base/Files.h"

namespace timeline {

namespace {

// The grid columns stored for each row, in the file's order; the spacer is written empty.
constexpr int StoredColumns[5] = {ColItem, ColToDoDate, ColActualDate, ColSpacer, ColNextReview};

}  // namespace

ToDoListLoad readToDoList(const QString& file) {
    ToDoListLoad result;
    const platform::QuotedLinesResult read = platform::readQuotedLines(file, MaxToDoListBytes);
    result.status = read.status;
    result.tooLarge = read.tooLarge;
    if (result.status != platform::ReadStatus::Ok) return result;
    const QStringList& values = read.values;
    qsizetype next = 0;
    // Stops at row 500 or when the values run out; rowsRead is the last row that began inside the
    // file. For example, 12 values fill rows 1 and 2 whole, and row 3 gets only its item and to-do
    // date, with rowsRead 3.
    for (int r = 1; r <= ToDoRowCount && next < values.size(); ++r) {
        for (int col : StoredColumns) {
            if (next < values.size()) {
                const QString& value = values.at(next);
                if (col != ColSpacer) result.list.setCell(r, col, value);
            }
            // Advances for the spacer and even past the end, so each row always takes five
            // positions and the spacer's stored value is skipped.
            ++next;
        }
        result.rowsRead = r;
    }
    return result;
}

QByteArray encodeToDoList(const ToDoList& list) {
    QByteArray bytes;
    // Only a starting capacity; the array grows as needed for longer cells.
    bytes.reserve(ToDoRowCount * 5 * 8);
    for (int r = 1; r <= ToDoRowCount; ++r)
        for (int col : StoredColumns) bytes += platform::encodeQuotedLine(list.cell(r, col));
    return bytes;
}

platform::WriteResult writeToDoList(const ToDoList& list, const QString& file) {
    platform::WriteResult result;
    platform::writeWholeFile(file, encodeToDoList(list), &result.reason, &result.outcome);
    return result;
}

ToDoNamesLoad readToDoNames(const QString& file) {
    ToDoNamesLoad result;
    const platform::QuotedLinesResult read = platform::readQuotedLines(file, MaxToDoNameBytes);
    result.status = read.status;
    result.tooLarge = read.tooLarge;
    if (result.status != platform::ReadStatus::Ok) return result;
    QStringList names;
    for (const QString& value : read.values) {
        // Values past MaxToDoNames are ignored, and a value of blanks alone is kept as an empty
        // name.
        if (names.size() >= MaxToDoNames) break;
        names.append(value.trimmed());
    }
    result.names = ToDoNameList(std::move(names));
    return result;
}

platform::WriteResult writeToDoNames(const ToDoNameList& names, const QString& file) {
    platform::WriteResult result;
    platform::writeQuotedLines(file, names.names(), &result.reason, &result.outcome);
    return result;
}

}  // namespace timeline
