// Writes that fail as real disks fail: every step of a whole-file write and of a record written
// in place, a disk that fills part way, a real full tmpfs, and the temporary files that an
// interrupted save leaves, which start-up removes and nothing else.
#include "platform/base/FileFaults.h"
#include "platform/base/Files.h"
#include "tests/support/platform/DiskFaults.h"
#include "tests/support/platform/PlatformFakes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstring>

using namespace platform;
using testsupport::FaultyDisk;

namespace {

// The text of an error number as strerror gives it, decoded from the local encoding. The tests
// compare it with the reason the write functions report.
QString reasonOf(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// A document bigger than one write, with every byte different from its neighbours' pattern.
QByteArray bigDocument(int size, char salt) {
    QByteArray out(size, '\0');
    // Each byte is 'a' plus (7i + salt) mod 26, so with salt 1 the bytes start b, i, p. Different
    // salts and sizes keep the old and the new document from matching.
    for (int i = 0; i < size; ++i) out[i] = char('a' + (i * 7 + salt) % 26);
    return out;
}

class FileFaultsTest : public ::testing::Test {
protected:
    QStringList entries() const {
        // Hidden and system files are listed too, so a dot-named temporary file left by a failed
        // save shows up in the comparisons.
        return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    // The folder that the file functions resolve names against, and that folder_.read and
    // folder_.write reach directly.
    testsupport::TempProgramFolder folder_;
};

// ---- one failing step of a whole-file write ----------------------------------------------------

struct StepCase {
    const char* name;
    FileStep step;
    // Counted from 1, so ThirdWrite lets the first two write calls of the save through and fails
    // the third.
    int n;  // the n-th step of that kind
    // An errno value; the reported reason must be its strerror text.
    int error;
};

class WholeFileStepFails : public FileFaultsTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(WholeFileStepFails, TheOldFileStaysByteForByteAndTheReasonIsTold) {
    const StepCase& c = GetParam();
    const QByteArray old = bigDocument(70000, 1);
    folder_.write(QStringLiteral("Action0.Fil"), old);
    FaultyDisk disk;
    // The fault is set before the save starts. Every case fails before the new document takes the
    // old one's place, Rename itself included.
    disk.failStep(c.step, c.n, c.error);
    QString error;
    // The value starts as Done, so the check below shows that the write stored Failed rather than
    // leaving the value untouched.
    WriteOutcome outcome = WriteOutcome::Done;
    EXPECT_FALSE(writeWholeFile(QStringLiteral("Action0.Fil"), bigDocument(150000, 2), &error, &outcome));
    EXPECT_EQ(error, reasonOf(c.error));
    EXPECT_EQ(outcome, WriteOutcome::Failed);
    EXPECT_EQ(folder_.read(QStringLiteral("Action0.Fil")), old);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("Action0.Fil")});  // no temporary file left
}

// With no old file, the same failures must leave the folder empty: no temporary file and no partly
// written Wksht4.Fil.
TEST_P(WholeFileStepFails, ANewFileIsNotLeftBehindHalfWritten) {
    const StepCase& c = GetParam();
    FaultyDisk disk;
    disk.failStep(c.step, c.n, c.error);
    EXPECT_FALSE(writeWholeFile(QStringLiteral("Wksht4.Fil"), bigDocument(150000, 3)));
    EXPECT_TRUE(entries().isEmpty());
}

// The 150000-byte document takes three write calls, as the step-order test shows, so ThirdWrite
// fails after two chunks are already in the temporary file. The last argument names each instance
// after its case.
INSTANTIATE_TEST_SUITE_P(Files, WholeFileStepFails,
                         ::testing::Values(StepCase{"Create", FileStep::Create, 1, EDQUOT},
                                           StepCase{"FirstWrite", FileStep::Write, 1, ENOSPC},
                                           StepCase{"ThirdWrite", FileStep::Write, 3, EIO},
                                           StepCase{"Sync", FileStep::Sync, 1, EIO},
                                           StepCase{"Close", FileStep::Close, 1, EIO},
                                           StepCase{"Rename", FileStep::Rename, 1, EBUSY}),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// The disk fills after so many bytes: the write that crosses the limit is short, the next one
// fails, and whatever fitted never takes the old file's place.
class DiskFillsPartWay : public FileFaultsTest, public ::testing::WithParamInterface<qint64> {};

// The parameter is the number of bytes the disk takes before it is full. The 200000-byte document
// never fits, and the reason must be ENOSPC whether the short write or the failing one after it
// ends the save.
TEST_P(DiskFillsPartWay, TheOldFileStaysAndTheDiskIsNamedFull) {
    const QByteArray old = "{\\rtf1 the user's earlier text}";
    folder_.write(QStringLiteral("DRPln1.Fil"), old);
    FaultyDisk disk;
    disk.fillAfter(GetParam());
    QString error;
    EXPECT_FALSE(writeWholeFile(QStringLiteral("DRPln1.Fil"), bigDocument(200000, 4), &error));
    EXPECT_EQ(error, reasonOf(ENOSPC));
    EXPECT_EQ(folder_.read(QStringLiteral("DRPln1.Fil")), old);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("DRPln1.Fil")});
}

// 0 fails the very first write, 1 lets one byte through, 16383 and 65536 stop part way, and 199999
// is one byte short of the document. Even an almost complete write never replaces the old file.
INSTANTIATE_TEST_SUITE_P(Files, DiskFillsPartWay, ::testing::Values(0, 1, 16383, 65536, 199999));

// After the rename the new file stands, but a folder that could not be synced may still lose
// it in a power cut: the save is not told as done, and not as failed either.
TEST_F(FileFaultsTest, AFolderThatCannotBeSyncedIsNoSuccess) {
    folder_.write(QStringLiteral("Comment7.Fil"), "{\\rtf1 old}");
    FaultyDisk disk;
    // Only the first folder sync fails, so the save at the end of the test, which syncs the folder
    // a second time, succeeds.
    disk.failStep(FileStep::SyncFolder, 1, EIO);
    QString error;
    WriteOutcome outcome = WriteOutcome::Done;
    EXPECT_FALSE(writeWholeFile(QStringLiteral("Comment7.Fil"), "{\\rtf1 new}", &error, &outcome));
    EXPECT_EQ(error, reasonOf(EIO));
    // The call returns false with NotDurable because the rename has already happened, so the new
    // text is in place, as the next checks read.
    EXPECT_EQ(outcome, WriteOutcome::NotDurable);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("Comment7.Fil")});
    EXPECT_EQ(folder_.read(QStringLiteral("Comment7.Fil")), QByteArray("{\\rtf1 new}"));
    EXPECT_TRUE(writeWholeFile(QStringLiteral("Comment7.Fil"), "{\\rtf1 again}", &error, &outcome));
    // Once the folder sync goes through, the same call reports Done.
    EXPECT_EQ(outcome, WriteOutcome::Done);
}

// The order that makes a save survive a crash and a power cut.
TEST_F(FileFaultsTest, AWholeFileWriteSyncsTheFileBeforeTheRenameAndTheFolderAfterIt) {
    const QByteArray doc = bigDocument(150000, 5);
    FaultyDisk disk;
    ASSERT_TRUE(writeWholeFile(QStringLiteral("Policy46.Fil"), doc));
    using S = FileStep;
    // Sync comes before Close and Rename, so the data is on disk before the name points at it.
    // SyncFolder comes after Rename, so the new name itself is recorded. The 150000 bytes take
    // three Write steps.
    const std::vector<S> expected = {S::Create, S::Write, S::Write,  S::Write,
                                     S::Sync,   S::Close, S::Rename, S::SyncFolder};
    EXPECT_EQ(disk.history(), expected);
    EXPECT_EQ(folder_.read(QStringLiteral("Policy46.Fil")), doc);
}

TEST_F(FileFaultsTest, AReplacedFileKeepsItsPermissions) {
    folder_.write(QStringLiteral("Action3.Fil"), "old");
    // Owner read and write plus group read give mode 0640. The replacement is a new file renamed
    // into place, so these bits survive only if the writer carries them over.
    ASSERT_TRUE(QFile::setPermissions(folder_.file(QStringLiteral("Action3.Fil")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(writeWholeFile(QStringLiteral("Action3.Fil"), "new"));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(folder_.file(QStringLiteral("Action3.Fil"))).constData(), &st), 0);
    // Only the permission bits are compared; the file type bits are masked off.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(FileFaultsTest, QuotedLinesAndCopiesGoTheSameSafeWay) {
    folder_.write(QStringLiteral("TODOActv.FIL"), "\"old\"\r\n");
    folder_.write(QStringLiteral("Stat1.Fil"), "status bytes");
    FaultyDisk disk;
    // failStep returns the disk, so both faults are set in one statement. The copy that follows is
    // what meets the Rename fault.
    disk.failStep(FileStep::Sync, 1, EIO)
        .failStep(FileStep::Rename, 1, EIO);  // the first write never got to its rename
    QString error;
    EXPECT_FALSE(writeQuotedLines(QStringLiteral("TODOActv.FIL"), {QStringLiteral("new")}, &error));
    EXPECT_EQ(error, reasonOf(EIO));
    EXPECT_FALSE(copyFileSafely(QStringLiteral("Stat1.Fil"), QStringLiteral("TODOActv.FIL"), &error));
    EXPECT_EQ(folder_.read(QStringLiteral("TODOActv.FIL")), QByteArray("\"old\"\r\n"));
    // Both failures leave only the two original files, with no temporary file from either.
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("Stat1.Fil"), QStringLiteral("TODOActv.FIL")}));
}

// ---- records written in place --------------------------------------------------------------------

TEST_F(FileFaultsTest, ARecordIsToldWrittenOnlyOnceItIsSynced) {
    // The file holds 68 records of 20 zero bytes, so record 5 lies at offset 80 inside the
    // existing file and no Create step is needed.
    folder_.write(QStringLiteral("Stat1.Fil"), QByteArray(68 * 20, '\0'));
    {
        // Each block has its own FaultyDisk, which lives only until the end of the block.
        FaultyDisk disk;
        ASSERT_TRUE(writeStringRecord(QStringLiteral("Stat1.Fil"), 20, 5, QStringLiteral("Review")));
        // A record written in place is one Write and one Sync, with no temporary file and no
        // rename, unlike a whole-file write.
        EXPECT_EQ(disk.history(), (std::vector<FileStep>{FileStep::Write, FileStep::Sync}));
    }
    {
        // Written but not synced: the record is in the file and may not survive a power loss.
        FaultyDisk disk;
        disk.failStep(FileStep::Sync, 1, EIO);
        WriteOutcome outcome = WriteOutcome::Done;
        EXPECT_FALSE(writeStringRecord(QStringLiteral("Stat1.Fil"), 20, 6, QStringLiteral("Working"), &outcome));
        EXPECT_EQ(outcome, WriteOutcome::NotDurable);
    }
    {
        FaultyDisk disk;
        // A failed write reports Failed, not NotDurable. Record 7 stays zero bytes, which reads
        // back as empty text.
        disk.failStep(FileStep::Write, 1, ENOSPC);
        WriteOutcome outcome = WriteOutcome::Done;
        EXPECT_FALSE(writeStringRecord(QStringLiteral("Stat1.Fil"), 20, 7, QStringLiteral("Pending"), &outcome));
        EXPECT_EQ(outcome, WriteOutcome::Failed);
    }
    // Record 6 reads back despite its failed sync, while record 7 reads empty.
    EXPECT_EQ(readStringRecord(QStringLiteral("Stat1.Fil"), 20, 5), QStringLiteral("Review"));
    EXPECT_EQ(readStringRecord(QStringLiteral("Stat1.Fil"), 20, 6), QStringLiteral("Working"));
    EXPECT_TRUE(readStringRecord(QStringLiteral("Stat1.Fil"), 20, 7).isEmpty());
}

TEST_F(FileFaultsTest, ANewRecordFileHasItsNameSyncedToo) {
    FaultyDisk disk;
    // GColor3.Fil does not exist yet, so the record write creates it and, after syncing the file,
    // also syncs the folder so the new name lasts as the data does.
    ASSERT_TRUE(writeStringRecord(QStringLiteral("GColor3.Fil"), 20, 35, QStringLiteral("Yes")));
    EXPECT_EQ(disk.history(),
              (std::vector<FileStep>{FileStep::Create, FileStep::Write, FileStep::Sync, FileStep::SyncFolder}));
    FaultyDisk failing;
    // When a new record file is created and the folder sync fails, the result is NotDurable, as
    // for a whole-file write.
    failing.failStep(FileStep::SyncFolder, 1, EIO);
    WriteOutcome outcome = WriteOutcome::Done;
    EXPECT_FALSE(writeStringRecord(QStringLiteral("RAList.Fil"), 20, 1, QStringLiteral("Title"), &outcome));
    EXPECT_EQ(outcome, WriteOutcome::NotDurable);
}

TEST_F(FileFaultsTest, OnlyTheNamedFileIsCountedAndFailed) {
    FaultyDisk disk;
    disk.failStep(FileStep::Rename, 1, EIO);
    // The fault applies to one name, matched here regardless of case, and only that file's steps
    // are counted. Wksht1.Fil's rename goes through, and the count is 1.
    disk.onlyFor(QStringLiteral("wksht2.fil"));
    EXPECT_TRUE(writeWholeFile(QStringLiteral("Wksht1.Fil"), "one"));
    EXPECT_FALSE(writeWholeFile(QStringLiteral("Wksht2.Fil"), "two"));
    EXPECT_EQ(disk.steps(FileStep::Rename), 1);
}

// ---- interrupted saves ---------------------------------------------------------------------------

// The temporary file a save writes is one that start-up recognises as its own.
TEST_F(FileFaultsTest, TheTemporaryFileOfASaveIsRecognisedAsAnInterruptedSave) {
    // A hook that runs before each step. At the rename it lists the folder while the temporary
    // file still exists and returns EIO so that step fails; every other step gets 0 and runs
    // normally.
    struct Peek : FileFaultHook {
        QString folder;
        QStringList seen;
        int beforeStep(FileStep step, const QString&, qint64*) override {
            if (step == FileStep::Rename) seen = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
            return step == FileStep::Rename ? EIO : 0;
        }
    } peek;
    peek.folder = folder_.path();
    // The hook is set for all file steps and cleared right after the write, before any assertion
    // can return from the test.
    setFileFaultHook(&peek);
    const bool written = writeWholeFile(QStringLiteral("Action12.Fil"), "text");
    setFileFaultHook(nullptr);
    EXPECT_FALSE(written);
    // Action12.Fil never existed, so at the rename the only file is the temporary one.
    ASSERT_EQ(peek.seen.size(), 1);
    EXPECT_TRUE(peek.seen[0].startsWith(QStringLiteral(".Action12.Fil.")));
    EXPECT_TRUE(isInterruptedSaveName(peek.seen[0])) << peek.seen[0].toStdString();
}

struct LeftoverCase {
    const char* name;
    bool ours;
};

class InterruptedSaveNames : public ::testing::TestWithParam<LeftoverCase> {};

// A name is ours only when it is a dot, a non-empty name, ".~save-" and exactly six ASCII letters
// or digits. The cases change one part at a time.
TEST_P(InterruptedSaveNames, OnlyTheShapeOfOurTemporaryFilesIsOurs) {
    EXPECT_EQ(isInterruptedSaveName(QString::fromLatin1(GetParam().name)), GetParam().ours);
}

// "..hidden.~save-zzzzzz" counts because the name before the suffix may itself start with a dot.
INSTANTIATE_TEST_SUITE_P(Files, InterruptedSaveNames,
                         ::testing::Values(LeftoverCase{".Action0.Fil.~save-Ab12Cd", true},
                                           LeftoverCase{".Stat1.Fil.~save-000000", true},
                                           LeftoverCase{"..hidden.~save-zzzzzz", true},
                                           LeftoverCase{"Action0.Fil.~save-Ab12Cd", false},    // no leading dot
                                           LeftoverCase{".Action0.Fil.~save-Ab12C", false},    // five letters
                                           LeftoverCase{".Action0.Fil.~save-Ab12Cd7", false},  // seven letters
                                           LeftoverCase{".Action0.Fil.~save-Ab_2Cd", false},
                                           LeftoverCase{".~save-Ab12Cd", false},       // no name before it
                                           LeftoverCase{"Action0.Fil.Ab12Cd", false},  // another program's shape
                                           LeftoverCase{".Action0.Fil.save-Ab12Cd", false},
                                           LeftoverCase{"Action0.Fil", false}, LeftoverCase{".hidden", false}));

TEST_F(FileFaultsTest, StartUpRemovesInterruptedSavesAndNothingElse) {
    // Two names of our shape, and five that have no dot, no suffix, a five-letter tail or another
    // name entirely.
    const QStringList ours = {QStringLiteral(".Action0.Fil.~save-Ab12Cd"), QStringLiteral(".Stat1.Fil.~save-XyZ987")};
    const QStringList others = {QStringLiteral("Action0.Fil"), QStringLiteral("Action0.Fil.Ab12Cd"),
                                QStringLiteral(".Action0.Fil.~save-Ab12C"), QStringLiteral("notes.txt"),
                                QStringLiteral(".hidden")};
    // Every file gets the same bytes. A file removed by mistake shows in the listing, and the
    // bytes of notes.txt show that the link's target was left alone.
    for (const QString& n : ours + others) folder_.write(n, "bytes");
    // A link and a folder of our shape are not files a save left.
    const QString outside = folder_.file(QStringLiteral("notes.txt"));
    // A link of our shape pointing at notes.txt: neither it nor what it points to may be removed.
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(),
                        QFile::encodeName(folder_.file(QStringLiteral(".Policy1.Fil.~save-aaaaaa"))).constData()),
              0);
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral(".Policy2.Fil.~save-bbbbbb")));

    // Only the two regular files of our shape are counted; the link and the folder are skipped.
    EXPECT_EQ(removeInterruptedSaves(), 2);
    QStringList left = others;
    // The link stays. entries() lists it among files because it points at one, while the folder is
    // not in a file listing and is checked on its own.
    left << QStringLiteral(".Policy1.Fil.~save-aaaaaa");
    left.sort();
    EXPECT_EQ(entries(), left);
    EXPECT_TRUE(QFileInfo(folder_.file(QStringLiteral(".Policy2.Fil.~save-bbbbbb"))).isDir());
    EXPECT_EQ(folder_.read(QStringLiteral("notes.txt")), QByteArray("bytes"));
    // A second run finds nothing left to remove.
    EXPECT_EQ(removeInterruptedSaves(), 0);
}

// ---- a real full disk ----------------------------------------------------------------------------

TEST(FullTmpfs, AWholeFileWriteOnAFullDiskKeepsTheOldFile) {
    // A real tmpfs of 256 KiB, so the full disk comes from the kernel, not from a fault injected
    // into the write steps.
    testsupport::SmallTmpfs disk(256 * 1024);
    QUORVANE_REQUIRE_TMPFS(disk);
    disk.makeProgramFolder();
    const QByteArray old = "{\\rtf1 policy text written last week}";
    ASSERT_TRUE(writeWholeFile(QStringLiteral("Policy0.Fil"), old));
    // fill() takes the remaining space after the first save, so the old Policy0.Fil already holds
    // its space.
    ASSERT_TRUE(disk.fill());
    // Sizes from 100 bytes to 100000 are refused alike: each time the reason must be ENOSPC and
    // the old text must stay intact.
    for (const int size : {100, 16000, 100000}) {
        QString error;
        EXPECT_FALSE(writeWholeFile(QStringLiteral("Policy0.Fil"), bigDocument(size, 6), &error)) << size;
        EXPECT_EQ(error, reasonOf(ENOSPC)) << size;
        QFile f(disk.file(QStringLiteral("Policy0.Fil")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), old) << size;
    }
    // A record file that does not exist cannot be written on the full disk either.
    EXPECT_FALSE(writeStringRecord(QStringLiteral("Stat1.Fil"), 20, 1, QStringLiteral("Completed")));
    // Hidden files are listed too, and no temporary file remains. Stat1.Fil is listed although its
    // record write failed, and filler.bin is the only other entry.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("Policy0.Fil"), QStringLiteral("Stat1.Fil"), QStringLiteral("filler.bin")}));
    disk.unfill();
    // Once space is freed, a 100000-byte save goes through, so the failed saves left nothing that
    // blocks the next one.
    EXPECT_TRUE(writeWholeFile(QStringLiteral("Policy0.Fil"), bigDocument(100000, 6)));
}

}  // namespace
