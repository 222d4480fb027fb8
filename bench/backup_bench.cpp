// How long a backup of a full user set takes (169 files, documents of realistic size, about
// 4 MB) against `cp` of the same files in the same run, both onto the same disk; and a restore
// of that set. The backup also makes its write test, removes the old copies and flushes the
// disk before it reports, so `cp` followed by `sync` is timed too.
#include "backup/model/DiskBackup.h"
#include "backup/model/DiskRestore.h"
#include "backup/model/UserFiles.h"
#include "bench/BenchMain.h"
#include "catalogue/Catalogue.h"
#include "frame/model/Settings.h"
#include "platform/base/Files.h"
#include "timeline/model/ToDoFiles.h"
#include "workbook/model/StatusStore.h"
#include "workbook/model/WorksheetTitles.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// Sizes the user's documents reach after some years of work: 4 to 60 KB, a long recovery plan.
int documentSize(int index) {
    if (index == backup::LastBackupFileIndex) return 180000;  // the recovery plan
    const int spread = (index * 7919) % 100;
    if (index >= 94 && index <= 140) return 12000 + spread * 480;  // policies
    return 4000 + spread * 250;
}

QByteArray rtfOfSize(int size, int seed) {
    QByteArray bytes = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
    quint32 x = quint32(seed) * 2654435761u + 1;
    while (bytes.size() < size - 1) {
        x = x * 1103515245u + 12345u;
        bytes += char('a' + (x >> 16) % 26);
        if ((x >> 9) % 7 == 0) bytes += ' ';
        if ((x >> 11) % 97 == 0) bytes += "\\par\r\n";
    }
    return bytes.left(size - 1) + '}';
}

// The fixed files written by the program's own stores, full as years of work leave them: a
// to-do list of 500 rows and 200 item names, every status and worksheet title, the settings.
bool writeFixedFiles() {
    timeline::ToDoList list;
    for (int r = 1; r <= timeline::ToDoRowCount; ++r)
        list.setRow(r, {QStringLiteral("Review the access logs of system %1").arg(r), QStringLiteral("Thu - Jan 6, 05"),
                        r % 3 ? QString() : QStringLiteral("Fri - Jan 7, 05"), QStringLiteral("Mon - Feb 7, 05")});
    QStringList names;
    for (int i = 1; i <= 200; ++i) names << QStringLiteral("Task number %1 of the security office").arg(i);
    workbook::WorksheetTitleTexts titles;
    for (int i = 0; i < workbook::WorksheetCount; ++i)
        titles[std::size_t(i)] = QStringLiteral("Worksheet %1").arg(i + 1);
    bool ok = timeline::writeToDoList(list).inPlace() &&
              timeline::writeToDoNames(timeline::ToDoNameList(names)).inPlace() &&
              frame::writeDisplayModeSetting(false).inPlace() && frame::writeGridWallpaperSetting(3).inPlace() &&
              frame::writeGuideLineSetting(1).inPlace() &&
              frame::writeBackColorSetting(platform::VariantValue::fromInt(frame::DefaultBackColor)).inPlace();
    for (int k = 1; k <= catalogue::LastStatusNumber; ++k)
        ok = ok && workbook::StatusStore::write(k, k % 2 ? QStringLiteral("Completed") : QStringLiteral("Working")) !=
                       platform::WriteOutcome::Failed;
    workbook::writeWorksheetTitles(titles);
    return ok;
}

struct Setup {
    QTemporaryDir root;
    QString program, target, copyTarget;
    QStringList sources;
    bool ready = false;
    Setup() {
        program = root.filePath(QStringLiteral("program"));
        target = root.filePath(QStringLiteral("backup"));
        copyTarget = root.filePath(QStringLiteral("copy"));
        for (const QString& f : {program, target, copyTarget}) QDir().mkpath(f);
        platform::setProgramFolder(program);
        platform::makeProgramFolderCurrent();
        ready = writeFixedFiles();
        for (int i = 0; i <= backup::LastBackupFileIndex; ++i) {
            QFile f(program + QLatin1Char('/') + backup::numberedBackupFile(i).programName);
            ready = ready && f.open(QIODevice::WriteOnly) && f.write(rtfOfSize(documentSize(i), i)) == documentSize(i);
        }
        for (const backup::UserFile& file : backup::userFiles()) {
            const QString path = program + QLatin1Char('/') + file.programName;
            // Every file is one the restore takes back.
            QFile f(path);
            ready = ready && f.open(QIODevice::ReadOnly) && backup::copyDamage(file, f.readAll()).isEmpty();
            sources << path;
        }
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return;
    int status = 0;
    ::waitpid(pid, &status, 0);
}

// One iteration: the backup, then `cp` of the same files, then `cp` and `sync`, one after the
// other, so that the load of the machine weighs on all three alike. The counters give each one's
// mean time and the backup's time as a multiple of the other two.
void BM_BackupAgainstCp(benchmark::State& state) {
    Setup& s = setup();
    if (!s.ready) {
        state.SkipWithError("the user files could not be written");
        return;
    }
    backup::UnattendedDiskUser user;
    std::vector<std::string> cp = {"cp"};
    for (const QString& f : s.sources) cp.push_back(f.toStdString());
    cp.push_back(s.copyTarget.toStdString());
    const std::vector<std::string> sync = {"sync", "-f", s.copyTarget.toStdString()};
    double backupTime = 0, cpTime = 0, cpSyncTime = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        backup::DiskBackup b(s.target, user, QStringLiteral("Set BENCH"));
        if (b.StartBackup().outcome != backup::BackupOutcome::Complete) {
            state.SkipWithError("the backup did not complete");
            break;
        }
        backupTime += double(t.nsecsElapsed());
        t.start();
        run(cp);
        cpTime += double(t.nsecsElapsed());
        t.start();
        run(cp);
        run(sync);
        cpSyncTime += double(t.nsecsElapsed());
    }
    const double n = double(state.iterations()) * 1e6;
    state.counters["backup_ms"] = backupTime / n;
    state.counters["cp_ms"] = cpTime / n;
    state.counters["cp_sync_ms"] = cpSyncTime / n;
    state.counters["backup_per_cp"] = backupTime / cpTime;
    state.counters["backup_per_cp_sync"] = backupTime / cpSyncTime;
}
// Real time: the work is the disk's, which the process's CPU time does not count.
BENCHMARK(BM_BackupAgainstCp)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole set read back from the backup, checked, staged and put in place of the user files.
void BM_Restore(benchmark::State& state) {
    Setup& s = setup();
    if (!s.ready) {
        state.SkipWithError("the user files could not be written");
        return;
    }
    backup::UnattendedDiskUser user;
    {
        backup::DiskBackup b(s.target, user, QStringLiteral("Set BENCH"));
        if (b.StartBackup().outcome != backup::BackupOutcome::Complete) {
            state.SkipWithError("the backup to restore from did not complete");
            return;
        }
    }
    for (auto _ : state) {
        backup::DiskRestore r(s.target, user);
        const backup::RestoreResult result = r.RestoreFiles();
        if (result.outcome != backup::RestoreOutcome::Restored) {
            state.SkipWithError(
                ("the restore did not complete: " + result.file + " " + result.reason).toStdString().c_str());
            break;
        }
    }
    state.counters["files"] = double(s.sources.size());
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return benchmain::runWithoutWindows(argc, argv); }
