// One copy of the program per folder: the lock on the program folder.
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
// ---- One copy of the program per folder -----------------------------------------------------

namespace {

struct HeldLock {
    QString folder;
    int folderFd = -1;
    int fileFd = -1;
};

HeldLock& heldLock() {
    static HeldLock held;
    return held;
}

void letGo(HeldLock& held) {
    if (held.folderFd >= 0) ::close(held.folderFd);
    if (held.fileFd >= 0) ::close(held.fileFd);
    held = {};
}

enum class Taken { Yes, ByAnother, Failed };

// An exclusive lock on an open descriptor, without waiting; *error gets the system's error
// number of a failure.
Taken takeLock(int fd, const QString& path, int* error) {
    if (const int injected = faultBefore(FileStep::Lock, path)) {
        *error = injected;
        return injected == EWOULDBLOCK ? Taken::ByAnother : Taken::Failed;
    }
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Taken::Yes;
        *error = errno;
        if (*error == EINTR) continue;
        return *error == EWOULDBLOCK ? Taken::ByAnother : Taken::Failed;
    }
}

}  // namespace

// The lock that counts is the one on the program folder itself: a running copy's folder cannot
// be deleted or replaced under it, while a lock file can (deleted, or replaced by a link), and a
// copy started after that would lock a new file and run beside the first. The lock file is
// locked as well, so that a copy of an earlier version, which locks only the file, is kept out
// too; a lock file that cannot be opened (a read-only folder, a link in its place) is left out.
FolderLock lockProgramFolder(const QString& lockFileName, QString* why) {
    HeldLock& held = heldLock();
    const QString folder = canonicalProgramFolder();
    if (held.folderFd >= 0 && held.folder == folder) return FolderLock::Held;
    letGo(held);
    const int folderFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        failWith(why, errorText(errno));
        return FolderLock::NotPossible;
    }
    int error = 0;
    switch (takeLock(folderFd, folder, &error)) {
    case Taken::Yes: break;
    case Taken::ByAnother: ::close(folderFd); return FolderLock::HeldByAnother;
    case Taken::Failed:
        ::close(folderFd);
        failWith(why, errorText(error));
        return FolderLock::NotPossible;
    }
    const QString lockPath = folder + QLatin1Char('/') + lockFileName;
    // O_NOFOLLOW: a link in the lock file's place is not followed.
    int fileFd = ::open(QFile::encodeName(lockPath).constData(),
                        O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    struct stat st;
    if (fileFd >= 0 && (::fstat(fileFd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fileFd);
        fileFd = -1;
    }
    if (fileFd >= 0) {
        const Taken file = takeLock(fileFd, lockPath, &error);
        if (file == Taken::ByAnother) {
            ::close(fileFd);
            ::close(folderFd);
            return FolderLock::HeldByAnother;
        }
        if (file == Taken::Failed) {
            ::close(fileFd);  // the folder's lock holds without it
            fileFd = -1;
        }
    }
    held = {folder, folderFd, fileFd};
    return FolderLock::Held;
}

}  // namespace platform
