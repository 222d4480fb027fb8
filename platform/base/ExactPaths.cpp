// Files and folders by their exact path: entries, new files, writes at an offset, folders,
// links, renames, flushing a disk.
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
// ---- Files and folders by their exact path ---------------------------------------------------

bool failWith(QString* why, const QString& reason) {
    if (why) *why = reason;
    return false;
}

// A function-local static, so every caller gets the same string, built on first use.
const QString& outsideReason() {
    static const QString reason = QStringLiteral("The folder is a link that leads out of the program folder");
    return reason;
}

namespace {

// The nftw callback of removeFolder. With FTW_DEPTH a folder is reported as FTW_DP after its
// contents, and it is then removed with rmdir; every other entry is unlinked.
int removeEntry(const char* path, const struct stat*, int type, struct FTW*) {
    const int result = type == FTW_DP ? ::rmdir(path) : ::unlink(path);
    // An entry already gone counts as removed. Any other error returns -1, which stops the walk.
    return result == 0 || errno == ENOENT ? 0 : -1;
}

}  // namespace

EntryKind entryKind(const QString& path) {
    struct stat st;
    // lstat, so a link is reported as Link and not as what it leads to. Any failure of lstat, not
    // only ENOENT, gives Missing.
    if (::lstat(QFile::encodeName(QDir::cleanPath(path)).constData(), &st) != 0) return EntryKind::Missing;
    if (S_ISLNK(st.st_mode)) return EntryKind::Link;
    if (S_ISDIR(st.st_mode)) return EntryKind::Folder;
    if (S_ISREG(st.st_mode)) return EntryKind::File;
    return EntryKind::Other;
}

// Files, folders and links, dot-names included, without "." and ".." and sorted by name.
QStringList entriesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

bool folderExists(const QString& path) {
    struct stat st;
    // stat follows links, so a link to a folder counts as a folder here, unlike in entryKind.
    return ::stat(QFile::encodeName(QDir::cleanPath(path)).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// No room, quota exceeded or file too large all count as a full disk.
bool isDiskFullError(int errorNumber) { return errorNumber == ENOSPC || errorNumber == EDQUOT || errorNumber == EFBIG; }

// Writes straight into the named file, creating or truncating it, with no temporary file. From
// open on, any failure of a write or close unlinks the file. *errorNumber receives the error
// number, ELOOP when the folder leads out of the program folder.
bool writeNewFile(const QString& path, const QByteArray& bytes, QString* why, int* errorNumber) {
    const auto failed = [why, errorNumber](int error, const QString& reason) {
        if (errorNumber) *errorNumber = error;
        return failWith(why, reason);
    };
    const QString cleaned = QDir::cleanPath(path);
    if (!parentStaysInside(cleaned)) return failed(ELOOP, outsideReason());
    if (const int injected = faultBefore(FileStep::Create, cleaned)) return failed(injected, errorText(injected));
    const QByteArray name = QFile::encodeName(cleaned);
    // O_NONBLOCK: a FIFO in the file's place fails at once instead of waiting for a reader.
    int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
                    0644);
    if (fd < 0) {
        const int error = errno;
        return failed(error, errorText(error));
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);  // not a file of ours: left as it is
        return failed(EINVAL, QStringLiteral("Not a regular file"));
    }
    // Closes the descriptor if it is still open and unlinks the partly written file. fd is set to
    // -1 after the close, so a failed close does not close it twice.
    auto abandon = [&](int failure) {
        if (fd >= 0) ::close(fd);
        ::unlink(name.constData());
        return failed(failure, errorText(failure));
    };
    if (const int failure = writeAll(fd, bytes.constData(), bytes.size(), -1, cleaned)) return abandon(failure);
    if (const int injected = faultBefore(FileStep::Close, cleaned)) return abandon(injected);
    // A file system that defers its writes reports a full disk when the file is closed.
    const int closed = ::close(fd);
    fd = -1;
    // EINTR from close is taken as success; any other close error abandons the file.
    if (closed != 0 && errno != EINTR) return abandon(errno);
    return true;
}

// Overwrites bytes at an offset of an existing file; without O_CREAT a missing file fails. With
// 30-byte records, offset 60 writes the third record. The bytes are fsynced before the close.
bool writeFileAt(const QString& path, qint64 offset, const QByteArray& bytes, QString* why) {
    const QString cleaned = QDir::cleanPath(path);
    if (!parentStaysInside(cleaned)) return failWith(why, outsideReason());
    const int fd = ::open(QFile::encodeName(cleaned).constData(),
                          O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return failWith(why, errorText(errno));
    struct stat st;
    int failure = 0;
    // failure keeps the first error. Each later step runs only while it is still 0, and the close
    // always runs.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) failure = EINVAL;
    if (!failure) failure = writeAll(fd, bytes.constData(), bytes.size(), off_t(offset), cleaned);
    if (!failure) failure = faultBefore(FileStep::Sync, cleaned);
    if (!failure) failure = syncFd(fd, false);
    // A close error counts only when nothing failed before, so the first error is the one
    // reported.
    if (::close(fd) != 0 && !failure && errno != EINTR) failure = errno;
    if (failure == EINVAL && !S_ISREG(st.st_mode)) return failWith(why, QStringLiteral("Not a regular file"));
    return failure ? failWith(why, errorText(failure)) : true;
}

bool makeFolder(const QString& path) {
    const QString cleaned = QDir::cleanPath(path);
    if (!parentStaysInside(cleaned) || faultBefore(FileStep::MakeFolder, cleaned) != 0) return false;
    if (::mkdir(QFile::encodeName(cleaned).constData(), 0755) == 0) return true;
    // EEXIST succeeds only for a real folder; because entryKind does not follow links, a file or a
    // link of that name gives false.
    return errno == EEXIST && entryKind(cleaned) == EntryKind::Folder;
}

bool removeFolder(const QString& path) {
    const QString cleaned = QDir::cleanPath(path);
    const EntryKind kind = entryKind(cleaned);
    // Already missing counts as removed. A link or file gives false, so a link to a folder is
    // never walked.
    if (kind == EntryKind::Missing) return true;
    if (kind != EntryKind::Folder || !parentStaysInside(cleaned)) return false;
    if (faultBefore(FileStep::RemoveFolder, cleaned) != 0) return false;
    // FTW_PHYS: a link inside is removed, never followed; FTW_MOUNT: another file system
    // mounted inside is not entered.
    ::nftw(QFile::encodeName(cleaned).constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
    // The result of nftw is not used: success is judged only by whether the folder is gone, so a
    // partial removal returns false.
    return entryKind(cleaned) == EntryKind::Missing;
}

bool linkFile(const QString& existing, const QString& newName) {
    const QString from = QDir::cleanPath(existing), to = QDir::cleanPath(newName);
    if (!parentStaysInside(from) || !parentStaysInside(to) || faultBefore(FileStep::Link, to) != 0) return false;
    // A hard link; it fails when newName already exists.
    return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Both paths must pass the folder rule; the test hook is asked with the destination.
bool renameFile(const QString& from, const QString& to, QString* why) {
    const QString a = QDir::cleanPath(from), b = QDir::cleanPath(to);
    if (!parentStaysInside(a) || !parentStaysInside(b)) return failWith(why, outsideReason());
    if (const int injected = faultBefore(FileStep::Rename, b)) return failWith(why, errorText(injected));
    if (::rename(QFile::encodeName(a).constData(), QFile::encodeName(b).constData()) != 0)
        return failWith(why, errorText(errno));
    return true;
}

bool flushDisk(const QString& folder, QString* why) {
    const QString cleaned = QDir::cleanPath(folder);
    if (const int injected = faultBefore(FileStep::FlushDisk, cleaned)) return failWith(why, errorText(injected));
    const int fd = ::open(QFile::encodeName(cleaned).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return failWith(why, errorText(errno));
    // One flush of the whole file system holding the folder: every file written there since,
    // without a separate sync per file.
    int failure = ::syncfs(fd) == 0 ? 0 : errno;
    // After syncfs, an fsync of the folder itself makes its entries durable; syncFd accepts a file
    // system that cannot sync a folder.
    if (!failure) failure = syncFd(fd, true);
    ::close(fd);
    return failure ? failWith(why, errorText(failure)) : true;
}

// The device number of the file system holding the folder, or 0 when stat fails; two folders with
// the same value lie on the same file system.
quint64 fileSystemOf(const QString& folder) {
    struct stat st;
    if (::stat(QFile::encodeName(QDir::cleanPath(folder)).constData(), &st) != 0) return 0;
    return quint64(st.st_dev);
}

// cleanPath removes a trailing slash except on "/", so "/" stays "/" and "/a/b/" comes back as
// "/a/b/".
QString withSlash(const QString& folder) {
    QString f = QDir::cleanPath(folder);
    if (!f.endsWith(QLatin1Char('/'))) f += QLatin1Char('/');
    return f;
}

// The exact spelling wins. Otherwise the first name in list order that matches apart from case is
// returned, and the empty text when none does.
QString findName(const QStringList& names, const QString& name) {
    if (names.contains(name)) return name;
    for (const QString& n : names) {
        if (n.compare(name, Qt::CaseInsensitive) == 0) return n;
    }
    return {};
}

}  // namespace platform
