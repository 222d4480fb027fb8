/*
 * Reads and writes single status records of Stat1.Fil through the platform record-file helpers,
 * and maps a page and entry to the record its status box uses.
 */
#include "workbook/model/StatusStore.h"

#include "catalogue/Catalogue.h"
#include "platform/base/Files.h"

namespace workbook {

void StatusStore::read(Statuses& statuses, int firstRecord, int lastRecord) {
    platform::RecordFile store;
    const bool open = store.open(StatusFile, StatusRecordLength);
    // When the file cannot be opened, every requested record is still overwritten with an empty
    // string.
    for (int n = firstRecord; n <= lastRecord; ++n) statuses[std::size_t(n)] = open ? store.readString(n) : QString();
    store.close();
}

platform::WriteOutcome StatusStore::write(int record, const QString& text) {
    platform::WriteOutcome outcome = platform::WriteOutcome::Failed;
    platform::writeStringRecord(StatusFile, StatusRecordLength, record, text, &outcome);
    return outcome;
}

int StatusStore::recordFor(int areaMode, int specIndex) {
    if (areaMode < catalogue::PageAdministrative || areaMode > catalogue::PageWorksheets) return catalogue::NoNumber;
    return catalogue::statusNumber(areaMode, specIndex);
}

}  // namespace workbook
