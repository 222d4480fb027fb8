// Runs one restore of the backup set in a folder into a program folder, with no window, and
// counts its file operations for the kill test. It takes the program folder's lock first, as
// the program's start does; with "nolocks" the file system has no locks, and it goes on as a
// user who chose to. Usage: restore_once <program folder> <backup folder> <progress file>
// [nolocks]
#include "backup/model/DiskRestore.h"
#include "platform/base/FileFaults.h"
#include "platform/base/Files.h"
#include "tests/backup/kill/RestoreKill.h"

#include <QFile>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

restorekill::Progress* progress = nullptr;

void step() {
    const int n = ++progress->operations;
    if (n != progress->target.load()) return;
    progress->reached = 1;
    if (progress->pauseAtTarget.load()) std::this_thread::sleep_for(std::chrono::seconds(5));
}

// Every step of the file layer counts as one operation.
class CountingSteps : public platform::FileFaultHook {
public:
    bool noLocks = false;
    int beforeStep(platform::FileStep kind, const QString&, qint64*) override {
        step();
        return noLocks && kind == platform::FileStep::Lock ? ENOLCK : 0;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) return 64;
    const int fd = ::open(argv[3], O_RDWR | O_CLOEXEC);
    if (fd < 0) return 66;
    void* mapped = ::mmap(nullptr, sizeof(restorekill::Progress), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (mapped == MAP_FAILED) return 71;
    progress = static_cast<restorekill::Progress*>(mapped);
    platform::setProgramFolder(QFile::decodeName(argv[1]));
    CountingSteps counting;
    counting.noLocks = argc == 5 && std::strcmp(argv[4], "nolocks") == 0;
    platform::setFileFaultHook(&counting);
    const platform::FolderLock lock = platform::lockProgramFolder(QStringLiteral(".quorvane.lock"));
    if (lock == platform::FolderLock::HeldByAnother) return 75;
    if (lock == platform::FolderLock::NotPossible && !counting.noLocks) return 76;
    backup::UnattendedDiskUser user;
    backup::DiskRestore restore(QFile::decodeName(argv[2]), user);
    const backup::RestoreResult result = restore.RestoreFiles();
    progress->finished = result.outcome == backup::RestoreOutcome::Restored ? 1 : 2;
    return 0;
}
