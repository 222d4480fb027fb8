/*
 * Reads and builds DiskInfo.bk1, the fixed-record file of a backup disk: readDiskInfo decodes
 * records into a DiskInfo, while newDiskInfoBytes, diskInfoRecordBytes and checksumRecordsBytes
 * produce the bytes the backup writes. Numbers go through diskNumberText and diskNumberValue, and
 * checksums through copyChecksum.
 */
#include "backup/model/DiskInfo.h"

#include "platform/base/Files.h"

#include <QCryptographicHash>

#include <climits>

namespace backup {

using platform::findName;
using platform::withSlash;

QString diskNumberText(int number) {
    // A non-negative number gets a leading blank where a negative one has its minus sign, so 1
    // gives " 1" and -1 gives "-1".
    return number < 0 ? platform::numberToText(number) : QStringLiteral(" ") + platform::numberToText(number);
}

int diskNumberValue(const QString& text) {
    const long long v = platform::textToNumber(text);
    // Out-of-range text is clamped rather than wrapped, so a huge value reads as INT_MAX.
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int(v);
}

DiskInfo readDiskInfo(const QString& folder) {
    DiskInfo info;
    const QString name = findName(platform::filesIn(folder), DiskInfoFileName);
    // No file of that name: status stays Missing and every field stays empty or 0.
    if (name.isEmpty()) return info;
    const platform::ReadResult read = platform::readWholeFile(withSlash(folder) + name, MaxDiskInfoBytes);
    info.status = read.status;
    if (read.tooLarge)
        info.problem = QStringLiteral("%1 is larger than a disk-information record can be (%2 bytes)")
                           .arg(name)
                           .arg(MaxDiskInfoBytes);
    else if (!read.ok())
        info.problem = QStringLiteral("%1 cannot be read").arg(name);
    // A file that is too large or unreadable fills only status and problem.
    if (!read.ok()) return info;
    // Record n starts at byte (n - 1) x 30; record 4, for example, starts at byte 90.
    auto record = [&read](int n) {
        return platform::decodeStringRecord(
            read.bytes.mid(qsizetype(n - 1) * DiskInfoRecordLength, DiskInfoRecordLength));
    };
    QString signature = record(DiskInfoRecord::Signature);
    while (signature.startsWith(QLatin1Char(' '))) signature.remove(0, 1);
    info.signature = signature;
    info.diskNumber = diskNumberValue(record(DiskInfoRecord::DiskNumber));
    info.nextDiskNumber = diskNumberValue(record(DiskInfoRecord::NextDiskNumber));
    info.lastFileIndex = diskNumberValue(record(DiskInfoRecord::LastFileIndex));
    info.setIdentity = record(DiskInfoRecord::SetIdentity).trimmed();
    // Checksums are read only behind the mark, so a disk written without them leaves the vector
    // empty.
    info.hasChecksums = record(DiskInfoRecord::ChecksumMark) == DiskInfoChecksumMark;
    if (info.hasChecksums) {
        info.checksums.reserve(UserFileCount);
        for (int k = 0; k < UserFileCount; ++k) info.checksums.push_back(record(DiskInfoRecord::FirstChecksum + k));
    }
    return info;
}

QString copyChecksum(const QByteArray& bytes) {
    // 28 hex characters: the 30-byte record minus its 2-byte length.
    return QString::fromLatin1(
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(DiskInfoRecordLength - 2));
}

QByteArray checksumRecordsBytes(const std::vector<QString>& checksums) {
    QByteArray out = diskInfoRecordBytes(DiskInfoChecksumMark);
    for (int k = 0; k < UserFileCount; ++k)
        out += diskInfoRecordBytes(k < int(checksums.size()) ? checksums[std::size_t(k)] : QString());
    return out;
}

QByteArray diskInfoRecordBytes(const QString& text) { return platform::encodeStringRecord(text, DiskInfoRecordLength); }

QByteArray newDiskInfoBytes(const QString& setIdentity) {
    // 176 x 30 = 5280 bytes, all zero except records 1, 5 and 6.
    QByteArray bytes(DiskInfoRecordLength * DiskInfoRecordCount, '\0');
    bytes.replace(0, DiskInfoRecordLength, diskInfoRecordBytes(DiskSignature));
    bytes.replace((DiskInfoRecord::SetIdentity - 1) * DiskInfoRecordLength, DiskInfoRecordLength,
                  diskInfoRecordBytes(setIdentity));
    bytes.replace((DiskInfoRecord::EndMark - 1) * DiskInfoRecordLength, DiskInfoRecordLength,
                  diskInfoRecordBytes(DiskInfoEndMark));
    return bytes;
}

}  // namespace backup
