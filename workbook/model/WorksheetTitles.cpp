/*
 * Converts between the title file and per-button texts. Reading decodes each 20-byte slice of the
 * whole file. Writing reads the file again, patches only the records of non-blank typed titles,
 * and writes the whole buffer at once.
 */
#include "workbook/model/WorksheetTitles.h"

namespace workbook {

using namespace platform;

QString defaultWorksheetTitle(int button) {
    if (button < 0 || button >= WorksheetCount) return {};
    const int number = button + 1;
    // A leading space pads single-digit numbers: button 0 gives "Risk Analysis # 1", button 9
    // gives "Risk Analysis #10".
    return QStringLiteral("Risk Analysis #") + (number < 10 ? QStringLiteral(" ") : QString()) + numberToText(number);
}

QString StoredWorksheetTitles::shown(int button) const {
    if (button < 0 || button >= WorksheetCount) return {};
    const QString& t = texts[std::size_t(button)];
    return t.isEmpty() ? defaultWorksheetTitle(button) : t;
}

namespace {

WorksheetTitleTexts decodeTitles(const QByteArray& bytes) {
    WorksheetTitleTexts out;
    for (int n = 0; n < WorksheetCount; ++n)
        out[std::size_t(n)] = decodeStringRecord(
            bytes.mid(qsizetype(n) * WorksheetTitleRecordLength, WorksheetTitleRecordLength));
    return out;
}

}  // namespace

StoredWorksheetTitles readWorksheetTitles() {
    StoredWorksheetTitles t;
    const ReadResult r = readWholeFile(WorksheetTitleFile, MaxWorksheetTitleFileBytes);
    t.status = r.status;
    t.tooLarge = r.tooLarge;
    if (r.ok()) t.texts = decodeTitles(r.bytes);
    return t;
}

WorksheetTitlesWrite writeWorksheetTitles(const WorksheetTitleTexts& typed) {
    WorksheetTitlesWrite w;
    const ReadResult r = readWholeFile(WorksheetTitleFile, MaxWorksheetTitleFileBytes);
    // A file that exists but cannot be read, or is too large, is left untouched, because its other
    // records could not be kept.
    if (r.status == ReadStatus::Unreadable) {
        w.written.reason = r.tooLarge
                               ? QStringLiteral(
                                     "%1 is larger than any list of worksheet titles and has been left as it is.")
                                     .arg(WorksheetTitleFile)
                               : QStringLiteral("%1 could not be read.").arg(WorksheetTitleFile);
        return w;
    }
    QByteArray bytes = r.ok() ? r.bytes : QByteArray();
    const qsizetype needed = qsizetype(WorksheetCount) * WorksheetTitleRecordLength;
    // Zero-pads a missing or short file to every record, so each replace lands inside the buffer.
    if (bytes.size() < needed) bytes.append(QByteArray(needed - bytes.size(), '\0'));
    bool any = false;
    for (int n = 0; n < WorksheetCount; ++n) {
        const QString& text = typed[std::size_t(n)];
        if (text.trimmed().isEmpty()) continue;
        bytes.replace(qsizetype(n) * WorksheetTitleRecordLength, WorksheetTitleRecordLength,
                      encodeStringRecord(text, WorksheetTitleRecordLength));
        w.changed[std::size_t(n)] = true;
        any = true;
    }
    // When nothing was typed, nothing is written and the outcome stays Done.
    w.written.outcome = WriteOutcome::Done;
    if (any) writeWholeFile(WorksheetTitleFile, bytes, &w.written.reason, &w.written.outcome);
    if (!w.written.inPlace()) {
        w.changed = {};
        // After a failure, the titles reported are those read before, and no button is marked
        // changed.
        w.stored = r.ok() ? decodeTitles(r.bytes) : WorksheetTitleTexts();
        if (w.written.reason.isEmpty())
            w.written.reason = QStringLiteral("%1 could not be written.").arg(WorksheetTitleFile);
        return w;
    }
    // A NotDurable write keeps its reason.
    if (w.written.done()) w.written.reason.clear();
    w.stored = decodeTitles(bytes);
    return w;
}

}  // namespace workbook
