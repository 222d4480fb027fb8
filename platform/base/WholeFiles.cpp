// Whole files: read with a size limit, written safely (temporary file, sync, rename), copied;
// and the temporary files an interrupted save left, removed.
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
// ---- Whole files -----------------------------------------------------------------------------

ReadResult readWholeFile(const QString& name, qint64 maxBytes) {
    ReadResult result;
    const QString path = resolvePath(name);
    QString target;
    switch (safeTarget(path, &target)) {
    case Target::Missing: result.status = ReadStatus::Missing; return result;
    case Target::Refused: result.status = ReadStatus::Unreadable; return result;
    case Target::Existing: break;
    }
    if (faultBefore(FileStep::Read, path) != 0) {
        result.status = ReadStatus::Unreadable;
        return result;
    }
    // O_NONBLOCK: a FIFO or device opens at once instead of waiting for a writer, and is then
    // turned away by the regular-file test. O_NOFOLLOW: the target has had its links resolved,
    // so a link put in its place meanwhile is not followed.
    const int fd = ::open(QFile::encodeName(target).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0) {
        result.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
        return result;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        result.status = ReadStatus::Unreadable;
        return result;
    }
    auto tooLarge = [&] {
        ::close(fd);
        result.status = ReadStatus::Unreadable;
        result.tooLarge = true;
        return result;
    };
    if (maxBytes < 0) maxBytes = DefaultReadLimit;
    if (st.st_size > maxBytes) return tooLarge();
    QByteArray bytes;
    if (st.st_size > 0) bytes.reserve(qsizetype(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n > 0 && bytes.size() + n > maxBytes) return tooLarge();  // it grew while being read
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            result.status = ReadStatus::Unreadable;
            return result;
        }
        bytes.append(buffer, qsizetype(n));
    }
    ::close(fd);
    result.status = ReadStatus::Ok;
    result.bytes = std::move(bytes);
    if (FileFaultHook* hook = fileFaultHook()) hook->afterRead(path);
    return result;
}

namespace {

// The temporary file of a whole-file write stands beside its target as
// "." + target name + ".~save-" + six letters or digits. Nothing else the program writes, and
// no name a person is likely to choose, has that shape, so what an interrupted save left can
// be removed at start-up without touching anything else.
const QString kTempTag = QStringLiteral(".~save-");
constexpr int kTempSuffixLength = 6;
constexpr char kTempAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

QString temporaryNameFor(const QString& fileName) {
    QString suffix;
    for (int i = 0; i < kTempSuffixLength; ++i)
        suffix += QLatin1Char(kTempAlphabet[QRandomGenerator::global()->bounded(int(sizeof kTempAlphabet) - 1)]);
    return QLatin1Char('.') + fileName + kTempTag + suffix;
}

}  // namespace

bool writeWholeFile(const QString& name, const QByteArray& bytes, QString* error, WriteOutcome* outcome) {
    if (outcome) *outcome = WriteOutcome::Failed;
    auto fail = [error](const QString& reason) {
        if (error) *error = reason;
        return false;
    };
    const QString path = resolvePath(name);
    if (path.isEmpty()) return fail(QStringLiteral("No file name"));
    QString target;
    bool regular = true;
    QString why;
    const Target found = safeTarget(path, &target, &regular, &why);
    switch (found) {
    case Target::Refused: return fail(why);
    case Target::Existing:
        if (!regular) return fail(QStringLiteral("Not a regular file"));
        break;
    case Target::Missing: break;
    }
    const QFileInfo targetInfo(target);
    const QString folder = targetInfo.absolutePath();

    // The temporary file, beside the target so that the rename never crosses file systems.
    QString temporary;
    int fd = -1;
    if (const int injected = faultBefore(FileStep::Create, path)) return fail(errorText(injected));
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder + QLatin1Char('/') + temporaryNameFor(targetInfo.fileName());
        fd = ::open(QFile::encodeName(temporary).constData(),
                    O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666);
        if (fd < 0 && errno != EEXIST && errno != EINTR) break;
    }
    if (fd < 0) return fail(errorText(errno));
    const QByteArray encodedTemporary = QFile::encodeName(temporary);
    // Every way out before the rename takes the temporary file away again.
    auto abandon = [&](int failure) {
        if (fd >= 0) ::close(fd);
        ::unlink(encodedTemporary.constData());
        return fail(errorText(failure));
    };
    if (found == Target::Existing) {
        // The new file keeps the permissions of the one it replaces.
        struct stat old;
        if (::stat(QFile::encodeName(target).constData(), &old) == 0) (void)::fchmod(fd, old.st_mode & 07777);
    }

    if (const int failure = writeAll(fd, bytes.constData(), bytes.size(), -1, path)) return abandon(failure);
    if (const int injected = faultBefore(FileStep::Sync, path)) return abandon(injected);
    if (const int failure = syncFd(fd, false)) return abandon(failure);
    // Every byte must be in the file before it may take the old one's place.
    struct stat written;
    if (::fstat(fd, &written) != 0) return abandon(errno);
    if (written.st_size != bytes.size()) return abandon(EIO);
    if (const int injected = faultBefore(FileStep::Close, path)) return abandon(injected);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0 && errno != EINTR) return abandon(errno);

    if (const int injected = faultBefore(FileStep::Rename, path)) return abandon(injected);
    if (::rename(encodedTemporary.constData(), QFile::encodeName(target).constData()) != 0) return abandon(errno);
    // The new file is in place; only a folder sync that fails is left to report. The old file
    // is gone then, but the save is not known to survive a power loss, so it is not told as done.
    if (const int failure = syncFolder(folder, path)) {
        if (outcome) *outcome = WriteOutcome::NotDurable;
        return fail(errorText(failure));
    }
    if (outcome) *outcome = WriteOutcome::Done;
    return true;
}

// ---- Interrupted saves -----------------------------------------------------------------------

bool isInterruptedSaveName(const QString& fileName) {
    if (!fileName.startsWith(QLatin1Char('.'))) return false;
    const qsizetype tag = fileName.size() - kTempSuffixLength - kTempTag.size();
    if (tag < 2 || fileName.mid(tag, kTempTag.size()) != kTempTag) return false;
    for (qsizetype i = tag + kTempTag.size(); i < fileName.size(); ++i) {
        const char16_t c = fileName.at(i).unicode();
        const bool letterOrDigit = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        if (!letterOrDigit) return false;
    }
    return true;
}

int removeInterruptedSaves(const QString& folder) {
    const QString dir = folder.isEmpty() ? programFolder() : resolvePath(folder);
    const QStringList entries = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    int removed = 0;
    for (const QString& entry : entries) {
        if (!isInterruptedSaveName(entry)) continue;
        // Only a regular file of its own: a link of that name is left alone.
        const QByteArray encoded = QFile::encodeName(dir + QLatin1Char('/') + entry);
        struct stat st;
        if (::lstat(encoded.constData(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(encoded.constData()) == 0) ++removed;
    }
    if (removed > 0) (void)syncFolder(dir, dir);
    return removed;
}

bool copyFileSafely(const QString& source, const QString& target, QString* error) {
    const ReadResult read = readWholeFile(source);
    if (!read.ok()) {
        if (error)
            *error = read.status == ReadStatus::Missing ? QStringLiteral("The source file is missing")
                                                        : QStringLiteral("The source file cannot be read");
        return false;
    }
    return writeWholeFile(target, read.bytes, error);
}

}  // namespace platform
