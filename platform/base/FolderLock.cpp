// One copy of the program per folder: the lock on the program folder.
#include "platform/base/Files.h"

#include "platform/base/FileFaults.h"
#include "platform/base/FileInternals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
// ---- One copy of the program per folder -----------------------------------------------------

namespace {

struct HeldLock {
    QString folder;
    int fd = -1;
};

HeldLock& heldLock() {
    static HeldLock held;
    return held;
}

}  // namespace

FolderLock lockProgramFolder(const QString& lockFileName, QString* why) {
    HeldLock& held = heldLock();
    const QString folder = canonicalProgramFolder();
    if (held.fd >= 0 && held.folder == folder)
        return FolderLock::Held;
    if (held.fd >= 0)
        ::close(held.fd);
    held = {};
    const QByteArray lockPath = QFile::encodeName(folder + QLatin1Char('/') + lockFileName);
    // O_NOFOLLOW: a link in the lock file's place is not followed; the folder is locked instead.
    int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    struct stat st;
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        fd = -1;
    }
    if (fd < 0)
        fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        failWith(why, errorText(errno));
        return FolderLock::NotPossible;
    }
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            break;
        const int error = errno;
        if (error == EINTR)
            continue;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return FolderLock::HeldByAnother;
        failWith(why, errorText(error));
        return FolderLock::NotPossible;
    }
    held = {folder, fd};
    return FolderLock::Held;
}

}  // namespace platform
