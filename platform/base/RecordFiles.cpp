// Fixed-record files: string and variant records, and the record file that reads and writes
// them in place.
#include "platform/base/Files.h"

#include "platform/base/FileFaults.h"
#include "platform/base/FileInternals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <ftw.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace platform {
// ---- Fixed-record files ----------------------------------------------------------------------

namespace {

void putLe16(QByteArray& out, int pos, unsigned v) {
    out[pos] = char(v & 0xFF);
    out[pos + 1] = char((v >> 8) & 0xFF);
}

unsigned le16(const QByteArray& in, int pos) {
    return unsigned(static_cast<unsigned char>(in.at(pos))) |
           (unsigned(static_cast<unsigned char>(in.at(pos + 1))) << 8);
}

}  // namespace

QByteArray encodeStringRecord(const QString& text, int recordLength) {
    if (recordLength < 2) return QByteArray(qMax(recordLength, 0), '\0');
    // A text longer than the record is cut to what fits, so it never runs into the next record.
    const QByteArray chars = toCp1252(text).left(recordLength - 2);
    QByteArray out(recordLength, '\0');
    putLe16(out, 0, unsigned(chars.size()));
    std::memcpy(out.data() + 2, chars.constData(), std::size_t(chars.size()));
    return out;
}

QString decodeStringRecord(const QByteArray& record) {
    if (record.size() < 2) return {};
    // A length larger than the record (a damaged or foreign file) reads the characters the
    // record holds, never bytes of the next record or past the end of the file.
    const int n = qMin(int(le16(record, 0)), int(record.size()) - 2);
    return fromCp1252(record.mid(2, n));
}

QByteArray encodeVariantRecord(const VariantValue& v, int recordLength) {
    QByteArray out(qMax(recordLength, 0), '\0');
    if (recordLength < 2) return out;
    switch (v.type) {
    case VariantValue::Integer: {
        if (recordLength < 6) return out;  // does not fit: stored as empty
        putLe16(out, 0, VariantValue::Integer);
        const auto u = static_cast<std::uint32_t>(v.integer);
        for (int i = 0; i < 4; ++i) out[2 + i] = char((u >> (8 * i)) & 0xFF);
        break;
    }
    case VariantValue::Text: {
        if (recordLength < 4) return out;
        const QByteArray chars = toCp1252(v.text).left(recordLength - 4);
        putLe16(out, 0, VariantValue::Text);
        putLe16(out, 2, unsigned(chars.size()));
        std::memcpy(out.data() + 4, chars.constData(), std::size_t(chars.size()));
        break;
    }
    case VariantValue::Empty: break;
    }
    return out;
}

VariantValue decodeVariantRecord(const QByteArray& record) {
    if (record.size() < 2) return {};
    switch (le16(record, 0)) {
    case VariantValue::Integer: {
        if (record.size() < 6) return {};
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= std::uint32_t(static_cast<unsigned char>(record.at(2 + i))) << (8 * i);
        return VariantValue::fromInt(static_cast<std::int32_t>(u));
    }
    case VariantValue::Text: {
        if (record.size() < 4) return {};
        const int n = qMin(int(le16(record, 2)), int(record.size()) - 4);
        return VariantValue::fromText(fromCp1252(record.mid(4, n)));
    }
    default: return {};  // empty, or a type this program never stores
    }
}

bool RecordFile::open(const QString& name, int recordLength) {
    close();
    if (recordLength <= 0) return false;
    QString target;
    bool regular = true;
    const QString path = resolvePath(name);
    const Target found = safeTarget(path, &target, &regular);
    if (found == Target::Refused || (found == Target::Existing && !regular)) return false;
    if (found == Target::Missing && faultBefore(FileStep::Create, path) != 0) return false;
    const QByteArray encoded = QFile::encodeName(target);
    const int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
    int fd = ::open(encoded.constData(), O_RDWR | O_CREAT | flags, 0666);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = ::open(encoded.constData(), O_RDONLY | flags);  // a read-only file still reads
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    length_ = recordLength;
    path_ = path;
    // A file that this open created has a name that is not yet durable either.
    newFile_ = found == Target::Missing;
    return true;
}

void RecordFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    length_ = 0;
    newFile_ = false;
    path_.clear();
}

QByteArray RecordFile::readRecordBytes(int record) {
    if (fd_ < 0 || record < 1) return {};
    const off_t offset = off_t(record - 1) * length_;
    QByteArray bytes(length_, '\0');
    qsizetype got = 0;
    while (got < length_) {
        const ssize_t n = ::pread(fd_, bytes.data() + got, std::size_t(length_ - got), offset + got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += n;
    }
    if (got < length_) return {};  // wholly or partly beyond the end: an empty value
    return bytes;
}

bool RecordFile::writeRecordBytes(int record, const QByteArray& bytes, WriteOutcome* outcome) {
    if (outcome) *outcome = WriteOutcome::Failed;
    if (fd_ < 0 || record < 1 || bytes.size() != length_) return false;
    const off_t offset = off_t(record - 1) * length_;
    if (writeAll(fd_, bytes.constData(), bytes.size(), offset, path_) != 0) return false;
    // The record is in the file from here on (every read gives it); it is told as written only
    // once it is on the disk.
    if (faultBefore(FileStep::Sync, path_) != 0 || syncFd(fd_, false) != 0) {
        if (outcome) *outcome = WriteOutcome::NotDurable;
        return false;
    }
    if (newFile_) {
        if (syncFolder(QFileInfo(path_).absolutePath(), path_) != 0) {
            if (outcome) *outcome = WriteOutcome::NotDurable;
            return false;
        }
        newFile_ = false;
    }
    if (outcome) *outcome = WriteOutcome::Done;
    return true;
}

QString RecordFile::readString(int record) { return decodeStringRecord(readRecordBytes(record)); }

bool RecordFile::writeString(int record, const QString& text, WriteOutcome* outcome) {
    return writeRecordBytes(record, encodeStringRecord(text, length_), outcome);
}

VariantValue RecordFile::readVariant(int record) { return decodeVariantRecord(readRecordBytes(record)); }

bool RecordFile::writeVariant(int record, const VariantValue& value, WriteOutcome* outcome) {
    return writeRecordBytes(record, encodeVariantRecord(value, length_), outcome);
}

QString readStringRecord(const QString& file, int recordLength, int record) {
    RecordFile f(file, recordLength);
    return f.readString(record);
}

bool writeStringRecord(const QString& file, int recordLength, int record, const QString& text, WriteOutcome* outcome) {
    RecordFile f(file, recordLength);
    return f.writeString(record, text, outcome);
}

VariantValue readVariantRecord(const QString& file, int recordLength, int record) {
    RecordFile f(file, recordLength);
    return f.readVariant(record);
}

bool writeVariantRecord(const QString& file, int recordLength, int record, const VariantValue& v,
                        WriteOutcome* outcome) {
    RecordFile f(file, recordLength);
    return f.writeVariant(record, v, outcome);
}

}  // namespace platform
