/*
 * Describes every user file a backup holds and judges whether a copy read from a disk could be
 * that file. The fixed files and the numbered documents are built into one list, in backup order,
 * giving each one's program name, its ".hb1" backup name, its kind, its size limit and, for record
 * files, which records to check. The list is built once and reused. copyDamage uses the kind to
 * choose among a rich-text check, per-record checks and quoted-line checks, and returns an empty
 * string when it finds no damage, or else a reason for the user.
 */
#include "backup/model/UserFiles.h"

#include "catalogue/Catalogue.h"
#include "frame/model/Settings.h"
#include "platform/base/FileLimits.h"
#include "platform/base/Files.h"
#include "platform/documents/RtfReader.h"
#include "timeline/model/ToDoFiles.h"
#include "workbook/model/Documents.h"
#include "workbook/model/StatusStore.h"
#include "workbook/model/WorksheetTitles.h"

#include <numeric>

namespace backup {

namespace {

// The status store names its file in its own code only; its name stands here, spelt as the
// store spells it.
const QString StatusStoreFile = QStringLiteral("Stat1.Fil");

const QString BackupSuffix = QStringLiteral(".hb1");

// The stem of a program-folder name: "Action0.Fil" -> "Action0".
QString stem(const QString& programName) {
    // Only the last dot ends the stem, so "a.b.Fil" gives "a.b"; a name with no dot is its own
    // stem.
    const qsizetype dot = programName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? programName : programName.left(dot);
}

// Record numbers are 1-based: recordsUpTo(3) gives {1, 2, 3}, and 0 gives an empty list, so no
// record is checked.
std::vector<int> recordsUpTo(int last) {
    std::vector<int> numbers(static_cast<std::size_t>(last));
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

// Quoted-line files have no records, so the record length is 0 and the list of checked records is
// empty.
UserFile quotedLines(const QString& programName, const QString& backupStem, qint64 maxBytes) {
    return {programName, backupStem + BackupSuffix, UserFileKind::QuotedLines, maxBytes, 0, {}, RecordValues::Text};
}

// Every record file has the same size limit; only its record length and checked records differ.
UserFile records(const QString& programName, const QString& backupStem, int length, std::vector<int> used,
                 RecordValues values = RecordValues::Text) {
    return {programName,
            backupStem + BackupSuffix,
            UserFileKind::Records,
            platform::MaxRecordFileBytes,
            length,
            std::move(used),
            values};
}

}  // namespace

// Positions start at 1; any other position returns a default UserFile.
UserFile fixedBackupFile(int position) {
    // The backup names of the fixed set are the ones older backup media carry.
    switch (position) {
    case 1: return quotedLines(timeline::ToDoNameFile, QStringLiteral("ToDoName"), timeline::MaxToDoNameBytes);
    case 2:
        return records(QString::fromLatin1(frame::DisplaySettingsFile), QStringLiteral("Gcolor3"),
                       frame::DisplaySettingsRecordLength,
                       {frame::GridWallpaperRecord, frame::GuideLineRecord, frame::DisplayModeRecord},
                       RecordValues::Settings);
    case 3: return quotedLines(timeline::ToDoGridFile, QStringLiteral("ToDoActv"), timeline::MaxToDoListBytes);
    case 4:
        return records(QString::fromLatin1(frame::BackColorFile), QStringLiteral("Hinv3"), frame::BackColorRecordLength,
                       {frame::BackColorRecord}, RecordValues::BackColor);
    case 5:
        return records(StatusStoreFile, QStringLiteral("Stat1"), workbook::StatusRecordLength,
                       recordsUpTo(catalogue::LastStatusNumber));
    case 6:
        return records(workbook::WorksheetTitleFile, QStringLiteral("RAList"), workbook::WorksheetTitleRecordLength,
                       recordsUpTo(workbook::WorksheetCount));
    default: return {};
    }
}

UserFile numberedBackupFile(int index) {
    using namespace workbook;
    QString name;
    // The index falls into consecutive blocks: 0-46 action, 47-93 comment, 94-140 policy, 141-161
    // worksheet documents. Each block's own number is the index minus its start, so index 50 is
    // comment document 3.
    if (index >= 0 && index <= 46) name = specDocumentFile(KindAction, index);
    else if (index >= 47 && index <= 93)
        name = specDocumentFile(KindComment, index - 47);
    else if (index >= 94 && index <= 140)
        name = specDocumentFile(KindPolicy, index - 94);
    else if (index >= 141 && index <= 161)
        name = worksheetDocumentFile(index - 141);
    else if (index == LastBackupFileIndex)
        name = RecoveryPlanFile;
    // An index outside every block gives an empty name and a default UserFile.
    if (name.isEmpty()) return {};
    // The backup name keeps the program name's stem, so "Action0.Fil" is backed up as
    // "Action0.hb1".
    return {name, stem(name) + BackupSuffix, UserFileKind::Document, platform::MaxDocumentBytes, 0,
            {},   RecordValues::Text};
}

const std::vector<UserFile>& userFiles() {
    // The static local is built on the first call only. Fixed files come first, then the numbered
    // ones, so a file's position in the vector is its place in backup order.
    static const std::vector<UserFile> all = [] {
        std::vector<UserFile> files;
        for (int p = 1; p <= FixedFileCount; ++p) files.push_back(fixedBackupFile(p));
        for (int i = 0; i <= LastBackupFileIndex; ++i) files.push_back(numberedBackupFile(i));
        return files;
    }();
    return all;
}

bool isUserFileName(const QString& name) {
    // Names are matched without regard to case, by a linear scan over the whole list.
    for (const UserFile& f : userFiles())
        if (f.programName.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

namespace {

// Reads an unsigned little-endian 16-bit value. The caller must make sure both bytes lie inside
// the array.
unsigned le16(const QByteArray& bytes, qsizetype at) {
    return unsigned(static_cast<unsigned char>(bytes.at(at))) |
           (unsigned(static_cast<unsigned char>(bytes.at(at + 1))) << 8);
}

// Whether a record's text is one the program can have written there: characters a person can
// type (no control bytes), and for the display settings one of the values of its record.
bool isTypedText(const QByteArray& chars) {
    // Bytes below space and DEL are rejected; bytes from 0x80 up pass, as CP1252 text.
    for (char c : chars)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7F) return false;
    return true;
}

bool isSettingValue(int record, const QString& text) {
    const QString value = text.trimmed();
    if (value.isEmpty()) return true;  // never written: the default
    bool number = false;
    const int n = value.toInt(&number);
    switch (record) {
    // Unless the value is empty, the wallpaper must be a number from 0 to 8 and the guide line
    // must be 0 or 1. The display mode must be exactly "Yes" or "No", case included. Unknown
    // records accept anything.
    case frame::GridWallpaperRecord: return number && n >= 0 && n <= 8;
    case frame::GuideLineRecord: return number && (n == 0 || n == 1);
    case frame::DisplayModeRecord: return value == QLatin1String("Yes") || value == QLatin1String("No");
    default: return true;
    }
}

QString recordDamage(const UserFile& file, const QByteArray& bytes) {
    const int length = file.recordLength;
    auto holds = [&](int record, const QString& what) {
        return QStringLiteral("record %1 holds %2, which %3 cannot hold there").arg(record).arg(what, file.programName);
    };
    for (int record : file.usedRecords) {
        // Record r starts at (r-1) * length: with a length of 50, record 3 starts at byte 100.
        const qsizetype at = qsizetype(record - 1) * length;
        // A record that is not wholly inside the file ends the checks, and any records listed
        // after it are not checked.
        if (at + length > bytes.size()) break;  // beyond the end: never written, reads empty
        // A back-colour record starts with a 16-bit type. Empty and integer types pass unchecked.
        // A text type is followed by a 16-bit size at +2 and the characters at +4, and that text
        // must be the system-default colour text.
        if (file.values == RecordValues::BackColor) {
            const unsigned type = le16(bytes, at);
            if (type == platform::VariantValue::Empty || type == platform::VariantValue::Integer) continue;
            const unsigned size = type == platform::VariantValue::Text ? le16(bytes, at + 2) : 0;
            if (type != platform::VariantValue::Text || size > unsigned(length - 4))
                return QStringLiteral("record %1 does not hold a value of %2").arg(record).arg(file.programName);
            const QByteArray chars = bytes.mid(at + 4, size);
            if (!isTypedText(chars) || chars.trimmed() != frame::SystemDefaultColorText)
                return holds(record, QStringLiteral("\"%1\"").arg(QString::fromLatin1(chars.left(20))));
            continue;
        }
        // Other records start with a 16-bit size and hold the characters at +2. A size over length
        // - 2 would run past the record's end.
        const unsigned size = le16(bytes, at);
        if (size > unsigned(length - 2))
            return QStringLiteral("record %1 does not hold a value of %2").arg(record).arg(file.programName);
        const QByteArray chars = bytes.mid(at + 2, size);
        if (!isTypedText(chars)) return holds(record, QStringLiteral("bytes that are not text"));
        if (file.values == RecordValues::Settings && !isSettingValue(record, platform::fromCp1252(chars)))
            return holds(record, QStringLiteral("\"%1\"").arg(platform::fromCp1252(chars)));
    }
    return {};
}

}  // namespace

QString copyDamage(const UserFile& file, const QByteArray& bytes) {
    // The size limit is checked before the kind, so an oversized copy of any kind fails here.
    if (bytes.size() > file.maxBytes)
        return QStringLiteral("it is larger than %1 can be (%2 bytes)").arg(file.programName).arg(file.maxBytes);
    switch (file.kind) {
    case UserFileKind::Document:
        // Every document the program writes is one whole rich-text document, read to its end by
        // the program's own reader.
        if (bytes.isEmpty()) return QStringLiteral("it is empty");
        return platform::wholeRtfDamage(bytes);
    case UserFileKind::Records: return recordDamage(file, bytes);
    case UserFileKind::QuotedLines: {
        // Lines of quoted text, each ended by its line end: no NUL, and a non-empty file begins
        // with a quote and ends with a whole line.
        if (bytes.isEmpty()) return {};
        if (bytes.contains('\0')) return QStringLiteral("it is not a file of text lines");
        qsizetype start = 0;
        while (start < bytes.size() && (bytes.at(start) == ' ' || bytes.at(start) == '\t')) ++start;
        if (start >= bytes.size() || bytes.at(start) != '"')
            return QStringLiteral("it is not a file of quoted text lines");
        // A missing final '\n' means the last line was cut off.
        if (!bytes.endsWith('\n')) return QStringLiteral("its last line is cut short");
        return {};
    }
    }
    return {};
}

}  // namespace backup
