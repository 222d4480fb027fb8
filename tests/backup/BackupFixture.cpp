/*
 * Supports the backup tests with a fault-injecting file layer, scripted disk prompts, generated
 * user files and a temporary program and media tree. FaultyFileSystem installs itself as the
 * platform's file fault hook for its lifetime and returns an errno value that makes a file step
 * fail. ScriptedDiskUser answers disk prompts and folder choices from queues filled in advance,
 * logging each one to the shared log. BackupTest::SetUp builds the folders, points the program
 * folder at them and links the drive to disk 1. insert and eject swap the drive link's target, and
 * TearDown undoes the setup in reverse.
 */
#include "tests/backup/BackupFixture.h"

#include "backup/model/DiskInfo.h"

#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace backuptest {

// ---- FaultyFileSystem ------------------------------------------------------------------------

QString FaultyFileSystem::canonical(const QString& folder) {
    // canonicalFilePath is empty for a path that does not exist, so the cleaned path keeps folder
    // keys comparable either way.
    const QString c = QFileInfo(folder).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(folder) : c;
}

FaultyFileSystem::FaultyFileSystem(std::vector<QString>* log) : log_(log) {
    previous_ = platform::fileFaultHook();
    // The previous hook is kept so the destructor can put it back.
    platform::setFileFaultHook(this);
}

FaultyFileSystem::~FaultyFileSystem() { platform::setFileFaultHook(previous_); }

// Returns 0 to let the step run, otherwise the errno value the step fails with.
int FaultyFileSystem::beforeStep(platform::FileStep step, const QString& file, qint64* bytes) {
    using S = platform::FileStep;
    switch (step) {
    case S::Read: return unreadable_.contains(nameOf(file)) ? EIO : 0;
    // The file being created is remembered, so writes to it count against the folder's capacity
    // until it is closed.
    case S::Create: creating_ = file; return unwritable_.contains(nameOf(file)) ? EIO : 0;
    case S::Close: creating_.clear(); return 0;
    case S::Write: {
        // Only a file being made takes room; a record written in place in a file does not.
        const QString folder = canonical(QFileInfo(file).absolutePath());
        // Writes to any other file are only logged and always succeed.
        if (file != creating_) {
            if (log_)
                log_->push_back(QStringLiteral("write %1 of %2 bytes").arg(QFileInfo(file).fileName()).arg(*bytes));
            return 0;
        }
        // A folder with no capacity set has unlimited room.
        if (!capacity_.contains(folder)) return 0;
        // Everything in the folder, the part of the file written so far included.
        qint64 used = 0;
        const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QFileInfo& e : entries) used += e.size();
        // With a capacity of 1000, files totalling 900 and a 200-byte write, the total of 1100
        // exceeds it and ENOSPC is returned.
        return used + *bytes > capacity_.value(folder) ? ENOSPC : 0;
    }
    case S::Remove: return unremovable_.contains(nameOf(file)) ? EIO : 0;
    case S::Link: return noLinks_ ? EXDEV : 0;
    // Every rename is counted, and only the one whose count equals renameFail_ fails; for example,
    // renameFail_ 2 fails the second rename.
    case S::Rename: return ++renames_ == renameFail_ ? EIO : 0;
    case S::FlushDisk:
        if (log_) log_->push_back(QStringLiteral("sync ") + canonical(file));
        // Disk flushes are counted the same way, failing only at count syncFail_.
        return ++syncs_ == syncFail_ ? EIO : 0;
    default: return 0;
    }
}

// ---- ScriptedDiskUser ------------------------------------------------------------------------

void ScriptedDiskUser::answer(const QString& kind, backup::DiskAnswer a, std::function<void()> before) {
    // Answers are used in the order they were queued; the optional before action runs just before
    // its answer is given back.
    answers_.push_back({kind, a, std::move(before)});
}

void ScriptedDiskUser::SetProgress(int value) {
    progress.push_back(value);
    if (onProgress) onProgress(value);
}

backup::DiskAnswer ScriptedDiskUser::next(const QString& kind, int disk) {
    if (log_) log_->push_back(QStringLiteral("%1 %2").arg(kind).arg(disk));
    // An empty queue, or an answer for a different kind of prompt, fails the test and cancels, so
    // prompts must come in exactly the scripted order.
    if (answers_.empty() || answers_.front().kind != kind) {
        ADD_FAILURE() << "unanswered disk prompt: " << kind.toStdString() << " " << disk;
        return backup::DiskAnswer::Cancel;
    }
    Answer a = answers_.front();
    answers_.pop_front();
    // Running the action before returning lets a test change the disk in the drive as a user
    // would.
    if (a.before) a.before();
    return a.answer;
}

std::optional<QString> ScriptedDiskUser::ChooseDiskFolder(int disk) {
    if (log_) log_->push_back(QStringLiteral("choose %1").arg(disk));
    if (folders_.empty()) {
        ADD_FAILURE() << "unanswered folder choice for disk " << disk;
        return std::nullopt;
    }
    // An empty entry in the queue makes the choice return no folder.
    const bool chosen = folders_.front().has_value();
    const QString f = folders_.front().value_or(QString());
    folders_.pop_front();
    if (!chosen) return std::nullopt;
    return f;
}

// ---- the user set ----------------------------------------------------------------------------

namespace {

// A fixed-set file of the shape its owner writes, different for every set: QuotedLines for
// the to-do files, whole records for the others.
QByteArray fixedFileBytes(int i, int seed) {
    // Builds one fixed-length record: its first byte is the text's length, the text starts at
    // offset 2, and the rest is zeros.
    const auto record = [](const QByteArray& text, int length) {
        QByteArray r(length, '\0');
        r[0] = char(text.size());
        r.replace(2, text.size(), text);
        return r;
    };
    QByteArray bytes;
    switch (i) {
    case 0:  // the item names
    case 2:  // the to-do list
        // The line count varies with seed and file; seed 1 with file 0 gives 5 + 3 = 8 lines.
        for (int line = 0; line < 5 + (seed * 3 + i) % 40; ++line)
            bytes += QStringLiteral("\"item %1 of set %2 file %3\"\r\n").arg(line).arg(seed).arg(i).toLatin1();
        return bytes;
    case 3:  // the background colour: record 3, an integer
        bytes = QByteArray(20, '\0') + QByteArray("\x03\x00", 2) + QByteArray(1, char(seed)) + QByteArray(1, char(i)) +
                QByteArray(2, '\0') + QByteArray(4, '\0');
        return bytes;
    default: {  // the display settings, the status store, the worksheet titles
        // Record counts are 35, 68 or 21 per file, less seed % 3, so the sets differ in length.
        const int count = i == 1 ? 35 : i == 4 ? 68 : 21;
        for (int r = 1; r <= count - (seed % 3); ++r) {
            QByteArray text = QStringLiteral("s%1 r%2 f%3").arg(seed).arg(r).arg(i).toLatin1().left(18);
            // The display settings' records that the program reads hold the values it writes.
            if (i == 1 && r == 2) text = QByteArray::number(seed % 9);
            if (i == 1 && r == 11) text = QByteArray::number(seed % 2);
            if (i == 1 && r == 35) text = seed % 2 ? "Yes" : "No";
            bytes += record(text, 20);
        }
        return bytes;
    }
    }
}

}  // namespace

QByteArray userFileBytes(int i, int seed, int size) {
    // Fixed files get their own shapes; every other file is a rich-text document.
    if (i < backup::FixedFileCount) return fixedFileBytes(i, seed);
    // A size of 0 or less picks one from 150 to 849 bytes; file 5 with seed 1 gives 150 + 286 =
    // 436.
    if (size <= 0) size = 150 + (i * 37 + seed * 101) % 700;
    QByteArray bytes = QStringLiteral("{\\rtf1\\ansi user file %1 of set %2 ").arg(i).arg(seed).toLatin1();
    // A linear congruential sequence seeded from file and set makes the letters the same for the
    // same arguments.
    quint32 x = quint32(i * 7919 + seed * 104729 + 1);
    // An added blank can take the text one byte past size - 1; left cuts it back, so the result is
    // exactly size bytes.
    while (bytes.size() < size - 1) {
        x = x * 1103515245u + 12345u;
        bytes += char('a' + (x >> 16) % 26);
        if ((x >> 8) % 9 == 0) bytes += ' ';
    }
    // A whole document: the closing brace is always its last byte.
    return bytes.left(size - 1) + '}';
}

namespace {

QString fastTemporaryRoot() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    // The memory-backed /dev/shm is used when it is a writable folder; otherwise the system
    // temporary folder is used.
    return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
}

}  // namespace

::testing::AssertionResult sameFiles(const std::map<QString, QByteArray>& actual,
                                     const std::map<QString, QByteArray>& expected) {
    // All three kinds of difference are collected, so a failure names every mismatching file at
    // once.
    QStringList missing, extra, changed;
    for (const auto& [name, bytes] : expected) {
        auto it = actual.find(name);
        if (it == actual.end()) missing << name;
        else if (it->second != bytes)
            changed << name;
    }
    for (const auto& [name, bytes] : actual)
        if (!expected.count(name)) extra << name;
    if (missing.isEmpty() && extra.isEmpty() && changed.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "missing: " << missing.join(QLatin1Char(' ')).toStdString()
                                         << "; unexpected: " << extra.join(QLatin1Char(' ')).toStdString()
                                         << "; different bytes: " << changed.join(QLatin1Char(' ')).toStdString();
}

void BackupTest::SetUp() {
    ProgramTest::SetUp();
    // QTemporaryDir replaces the XXXXXX to make the name unique and removes the whole tree when
    // base_ is reset.
    base_ = std::make_unique<QTemporaryDir>(fastTemporaryRoot() + QStringLiteral("/quorvane-backup-test-XXXXXX"));
    ASSERT_TRUE(base_->isValid());
    program_ = base_->path() + QStringLiteral("/program");
    media_ = base_->path() + QStringLiteral("/media");
    QDir().mkpath(program_);
    QDir().mkpath(media_);
    // These are saved so TearDown can restore the process-wide program folder and current
    // directory for the next test.
    oldProgramFolder_ = platform::programFolder();
    oldCurrent_ = QDir::currentPath();
    platform::setProgramFolder(program_);
    platform::makeProgramFolderCurrent();
    drive_ = media_ + QStringLiteral("/drive");
    // The fault hook is active from here until TearDown resets faulty_.
    faulty_ = std::make_unique<FaultyFileSystem>(&log);
    fs = faulty_.get();
    user = std::make_unique<ScriptedDiskUser>(&log);
    // Each test starts with disk 1 in the drive.
    insert(1);
}

void BackupTest::TearDown() {
    // Leftover scripted answers mean the code asked fewer questions than the test expected.
    if (user && !user->allUsed()) ADD_FAILURE() << "disk prompt answers left unused";
    // Destroying the fault layer restores the previous hook before the folders are put back.
    faulty_.reset();
    fs = nullptr;
    platform::setProgramFolder(oldProgramFolder_);
    QDir::setCurrent(oldCurrent_);
    // The temporary tree is removed last, after the current directory has left it.
    base_.reset();
    ProgramTest::TearDown();
}

// When present is given, it skips the file indices for which it returns false. The returned map
// holds exactly what was written, ready to compare with sameFiles.
std::map<QString, QByteArray> BackupTest::writeUserSet(int seed, std::function<bool(int)> present) {
    std::map<QString, QByteArray> written;
    const auto& files = backup::userFiles();
    for (int i = 0; i < int(files.size()); ++i) {
        if (present && !present(i)) continue;
        const QByteArray bytes = userFileBytes(i, seed);
        writeProgramFile(files[i].programName, bytes);
        written[files[i].programName] = bytes;
    }
    return written;
}

// Keeps only the names backup::isUserFileName accepts; otherFilesInProgramFolder takes the rest.
std::map<QString, QByteArray> BackupTest::userFilesInProgramFolder() const {
    std::map<QString, QByteArray> found;
    for (const QString& name : filesIn(program_))
        if (backup::isUserFileName(name)) found[name] = readProgramFile(name);
    return found;
}

std::map<QString, QByteArray> BackupTest::otherFilesInProgramFolder() const {
    std::map<QString, QByteArray> found;
    for (const QString& name : filesIn(program_))
        if (!backup::isUserFileName(name)) found[name] = readProgramFile(name);
    return found;
}

QStringList BackupTest::filesIn(const QString& f) {
    // Folders are listed too, sorted by name, with . and .. left out.
    return QDir(f).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QString BackupTest::disk(int n) {
    auto it = disks_.find(n);
    // A disk folder is made on first use and reused afterwards, so a disk keeps its content when
    // inserted again.
    if (it != disks_.end()) return it->second;
    const QString path = media_ + QStringLiteral("/disk%1").arg(n);
    QDir().mkpath(path);
    disks_[n] = path;
    return path;
}

void BackupTest::insert(int n) { insertFolder(disk(n)); }

void BackupTest::insertFolder(const QString& target) {
    eject();
    // symlink fails if drive_ already exists, hence the eject first; a failure here returns from
    // this function and fails the test.
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(drive_).constData()), 0);
}

// A failed unlink, as when no disk is in the drive, is ignored.
void BackupTest::eject() { ::unlink(QFile::encodeName(drive_).constData()); }

void BackupTest::writeProgramFile(const QString& name, const QByteArray& bytes) {
    QFile f(program_ + QLatin1Char('/') + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    f.write(bytes);
}

QByteArray BackupTest::readFile(const QString& path) const {
    QFile f(path);
    // A missing or unreadable file reads as empty.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QByteArray BackupTest::diskInfoRecord(const QString& f, int record) const {
    // Records are 30 bytes, numbered from 1, so record 2 is bytes 30 to 59. A record past the end
    // gives fewer bytes or none.
    return readFile(f + QStringLiteral("/DiskInfo.bk1")).mid((record - 1) * 30, 30);
}

}  // namespace backuptest
