// The steps every read and write of the file layer is made of: the test hook asked before
// each, all bytes written, a file or folder synced, an error number's text.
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
namespace {

FileFaultHook*& faultHook() {
    static FileFaultHook* hook = nullptr;
    return hook;
}

}  // namespace

// Asks the test hook, if any, before a step; the error number the step is to fail with, or 0.
int faultBefore(FileStep step, const QString& file, qint64* bytes) {
    FileFaultHook* hook = faultHook();
    if (!hook) return 0;
    qint64 ignored = 0;
    return hook->beforeStep(step, file, bytes ? bytes : &ignored);
}

QString errorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Makes the file's bytes or a folder's entries durable. A file system that cannot sync a
// folder at all says so with EINVAL (or ENOTSUP); that is no failure of this write.
int syncFd(int fd, bool folder) {
    for (;;) {
        if (::fsync(fd) == 0) return 0;
        if (errno == EINTR) continue;
        if (folder && (errno == EINVAL || errno == ENOTSUP || errno == EROFS)) return 0;
        return errno;
    }
}

int syncFolder(const QString& folder, const QString& file) {
    if (const int injected = faultBefore(FileStep::SyncFolder, file)) return injected;
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int result = syncFd(fd, true);
    ::close(fd);
    return result;
}

// Writes all of `size` bytes at the file's current position (pos < 0) or at `pos`, in pieces of
// at most 64 KiB, asking the hook before each. 0 when every byte was written, else the error.
int writeAll(int fd, const char* data, qint64 size, off_t pos, const QString& file) {
    constexpr qint64 Piece = 65536;
    qint64 done = 0;
    while (done < size) {
        qint64 count = qMin(Piece, size - done);
        if (const int injected = faultBefore(FileStep::Write, file, &count)) return injected;
        if (count <= 0) return ENOSPC;
        const ssize_t n = pos < 0 ? ::write(fd, data + done, std::size_t(count))
                                  : ::pwrite(fd, data + done, std::size_t(count), pos + off_t(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENOSPC;  // nothing taken and no reason given: the disk has no room
        done += n;
    }
    return 0;
}

void setFileFaultHook(FileFaultHook* hook) { faultHook() = hook; }

FileFaultHook* fileFaultHook() { return faultHook(); }

}  // namespace platform
