// The backup across disks: what each disk holds, its DiskInfo.bk1, and what a full, missing or
// unwritable disk and an unreadable user file do.
#include "backup/model/DiskInfo.h"
#include "tests/backup/BackupFixture.h"
#include "workbook/model/WorksheetTitles.h"

#include <QCryptographicHash>

#include <numeric>

using namespace backup;
using namespace backuptest;
// Short names for the two answers to a disk prompt; OK stands for DiskAnswer::GoOn.
constexpr backup::DiskAnswer Cancel = backup::DiskAnswer::Cancel;
constexpr backup::DiskAnswer OK = backup::DiskAnswer::GoOn;

namespace {

// Encodes text as one 30-byte DiskInfo.bk1 record, so that expected records can be built one by
// one and compared byte for byte.
QByteArray record(const QString& text) { return platform::encodeStringRecord(text, 30); }
// A record of 30 NUL bytes, which the tests expect where a record is left blank. Examples are
// record 3 of a single-disk backup and record 2 before the disk is complete.
const QByteArray Empty(30, '\0');

// Adds helpers that work on positions 0 to 168 of userFiles().
class DiskBackupTest : public BackupTest {
protected:
    // The backup names that a set written by writeUserSet puts on the disks, in order.
    static QStringList copiesOf(const std::map<QString, QByteArray>& set, int from = 0, int to = 168) {
        QStringList names;
        const auto& files = userFiles();
        // The range includes both ends, so the defaults 0 and 168 cover all 169 positions. Files
        // missing from the set are skipped.
        for (int i = from; i <= to; ++i)
            if (set.count(files[i].programName)) names << files[i].backupName;
        return names;
    }
    static QStringList sorted(QStringList l) {
        // Case-insensitive order lets two lists be compared however their names are cased.
        l.sort(Qt::CaseInsensitive);
        return l;
    }
    // The room a disk needs for its DiskInfo.bk1 and the files at positions [from, to).
    static qint64 room(const std::map<QString, QByteArray>& set, int from, int to) {
        // The whole DiskInfo.bk1 is counted, then each present file at positions from to to − 1,
        // so to is excluded here, unlike in copiesOf. For example, room(set, 0, 67) − 1 holds
        // positions 0 to 65 but is one byte short for position 66, so the disk fills while copying
        // position 66.
        qint64 bytes = DiskInfoRecordLength * DiskInfoRecordCount;
        for (int i = from; i < to; ++i) {
            auto it = set.find(userFiles()[i].programName);
            if (it != set.end()) bytes += it->second.size();
        }
        return bytes;
    }
    // The disk must hold exactly the copies of positions from to to, both included, plus
    // DiskInfo.bk1. Each copy must match its user file byte for byte, and the position is printed
    // on a mismatch.
    void expectCopies(const QString& disk, const std::map<QString, QByteArray>& set, int from, int to) {
        EXPECT_EQ(sorted(filesIn(disk)), sorted(copiesOf(set, from, to) << QStringLiteral("DiskInfo.bk1")));
        const auto& files = userFiles();
        for (int i = from; i <= to; ++i) {
            auto it = set.find(files[i].programName);
            if (it != set.end()) {
                EXPECT_EQ(readFile(disk + QLatin1Char('/') + files[i].backupName), it->second) << i;
            }
        }
    }
};

TEST_F(DiskBackupTest, OneDiskHoldsTheCopiesOfTheFilesThatExistAndItsRecord) {
    // Leaves out every position with i % 5 == 3 (3, 8, 13, …), so the backup has gaps. Notes.fil
    // sits in the program folder but is no user file, and it must not be copied.
    const auto set = writeUserSet(1, [](int i) { return i % 5 != 3; });
    writeProgramFile(QStringLiteral("Notes.fil"), "not a user file");
    const BackupResult r = backUp(QStringLiteral("Set 20260310 00C0FFEE"));
    EXPECT_EQ(r.outcome, BackupOutcome::Complete);
    EXPECT_EQ(r.disks, 1);
    expectCopies(disk(1), set, 0, 168);
    const QByteArray info = readFile(disk(1) + QStringLiteral("/DiskInfo.bk1"));
    // Records 7-176: the mark and the checksum of each copy on the disk, empty for a file that
    // did not exist.
    std::vector<QString> checksums;
    for (const UserFile& f : userFiles())
        checksums.push_back(set.count(f.programName) ? copyChecksum(set.at(f.programName)) : QString());
    // Records 1 to 6, in order, hold the mark, the disk number " 1", a blank record, " 162", the
    // set identity passed to backUp and "T1". The checksum records follow, blank for each missing
    // file.
    EXPECT_EQ(info, record(QStringLiteral("HIPAA")) + record(QStringLiteral(" 1")) + Empty +
                        record(QStringLiteral(" 162")) + record(QStringLiteral("Set 20260310 00C0FFEE")) +
                        record(QStringLiteral("T1")) + checksumRecordsBytes(checksums));
    EXPECT_EQ(info.mid(6 * 30, 30), record(QStringLiteral("C1")));
    EXPECT_EQ(info.mid(7 * 30, 30),
              record(QString::fromLatin1(
                  QCryptographicHash::hash(set.at(QStringLiteral("TODONAME.FIL")), QCryptographicHash::Sha256)
                      .toHex()
                      .left(28))));
    EXPECT_EQ(user->statuses, std::vector<QString>{QStringLiteral("Making User Created Files Backup Disk #1")});
    // The copies are flushed before the records that complete the disk are written (each write
    // synced), the one naming the disk last.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[log.size() - 4], QStringLiteral("sync ") + FaultyFileSystem::canonical(disk(1)));
    // 5100 bytes is 170 records of 30, records 7 to 176. The next write is three records and the
    // last is one.
    EXPECT_EQ(log[log.size() - 3], QStringLiteral("write DiskInfo.bk1 of 5100 bytes"));
    EXPECT_EQ(log[log.size() - 2], QStringLiteral("write DiskInfo.bk1 of 90 bytes"));
    EXPECT_EQ(log[log.size() - 1], QStringLiteral("write DiskInfo.bk1 of 30 bytes"));
    // The progress bar is hidden once the backup ends.
    EXPECT_FALSE(user->progressVisible);
    EXPECT_EQ(user->progress.back(), 167);
}

TEST_F(DiskBackupTest, OldCopiesAndAStaleRecordGoButOtherFilesStay) {
    // Only positions 0 to 29 exist.
    const auto set = writeUserSet(1, [](int i) { return i < 30; });
    // A complete-looking record and copies from an older, larger backup.
    QFile stale(disk(1) + QStringLiteral("/DISKINFO.BK1"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(record(QStringLiteral("HIPAA")) + record(QStringLiteral(" 1")) + Empty +
                record(QStringLiteral(" 162")));
    stale.close();
    // Action40.hb1 and POLICY3.HB1 are backup names, whatever their case, while Notes.txt and
    // Other.bk1 are not.
    for (const char* name : {"Action40.hb1", "POLICY3.HB1", "Notes.txt", "Other.bk1"}) {
        QFile f(disk(1) + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    EXPECT_EQ(backUp().outcome, BackupOutcome::Complete);
    // The stale DISKINFO.BK1 and the old copies are gone, replaced by this backup's record and
    // copies. The two unrelated files stay.
    EXPECT_EQ(sorted(filesIn(disk(1))),
              sorted(copiesOf(set) << QStringLiteral("DiskInfo.bk1") << QStringLiteral("Notes.txt")
                                   << QStringLiteral("Other.bk1")));
}

TEST_F(DiskBackupTest, AFolderThatCannotBeWrittenKeepsItsOldBackup) {
    writeUserSet(1);
    QFile old(disk(1) + QStringLiteral("/Action0.hb1"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("older backup");
    old.close();
    // With the write test failing, the disk is never started: the old copy keeps its bytes,
    // nothing else is written and no status is shown.
    fs->failWriteOf(QStringLiteral("Test1.hb1"));
    const BackupResult r = backUp();
    EXPECT_EQ(r.outcome, BackupOutcome::DiskError);
    EXPECT_EQ(filesIn(disk(1)), QStringList{QStringLiteral("Action0.hb1")});
    EXPECT_EQ(readFile(disk(1) + QStringLiteral("/Action0.hb1")), QByteArray("older backup"));
    EXPECT_TRUE(user->statuses.empty());
}

// The backup takes each file up to the limit its owner reads it to: a worksheet title file of
// 500 bytes (more records than the program writes) is backed up, one over the limit is named
// with the reason.
TEST_F(DiskBackupTest, AFileIsBackedUpUpToTheLimitItsOwnerReadsItTo) {
    auto set = writeUserSet(1);
    writeProgramFile(QStringLiteral("RAList.Fil"), QByteArray(500, '\0'));
    set[QStringLiteral("RAList.Fil")] = QByteArray(500, '\0');
    BackupResult r = backUp();
    EXPECT_EQ(r.outcome, BackupOutcome::Complete);
    EXPECT_EQ(readFile(disk(1) + QStringLiteral("/RAList.hb1")), QByteArray(500, '\0'));
    // The owner reads a 500-byte file as Ok, and the backup accepts it as well.
    EXPECT_EQ(workbook::readWorksheetTitles().status, platform::ReadStatus::Ok);

    // 8193 bytes is one over the 8192 the owner reads. The backup still finishes, as Incomplete,
    // naming the file with its reason, and the owner reports the file as too large.
    writeProgramFile(QStringLiteral("RAList.Fil"), QByteArray(8193, '\0'));
    r = backUp();
    EXPECT_EQ(r.outcome, BackupOutcome::Incomplete);
    EXPECT_EQ(r.unreadable, QStringList{QStringLiteral("RAList.Fil")});
    EXPECT_EQ(r.unreadableReasons, QStringList{QStringLiteral("it is larger than RAList.Fil can be (8192 bytes)")});
    EXPECT_TRUE(workbook::readWorksheetTitles().tooLarge);
}

TEST_F(DiskBackupTest, AMissingDriveIsADiskError) {
    writeUserSet(1);
    // With no medium in the drive the backup ends as a disk error.
    eject();
    EXPECT_EQ(backUp().outcome, BackupOutcome::DiskError);
}

TEST_F(DiskBackupTest, TheWriteTestNeedsNoSettingsFile) {
    const auto set = writeUserSet(1, [](int i) { return i != 3; });  // no HINV3.Fil
    EXPECT_EQ(backUp().outcome, BackupOutcome::Complete);
    // The missing file is left out, and every other copy and the write test still go through.
    expectCopies(disk(1), set, 0, 168);
}

TEST_F(DiskBackupTest, UntilTheDiskIsCompleteItsRecordNamesNoDisk) {
    writeUserSet(1);
    int checked = 0;
    // Runs when the progress reports 100. At that point DiskInfo.bk1 exists but record 2 is still
    // blank, so the drive does not yet read as a first backup disk.
    user->onProgress = [&](int value) {
        if (value != 100) return;
        ++checked;
        EXPECT_TRUE(QFileInfo::exists(disk(1) + QStringLiteral("/DiskInfo.bk1")));
        EXPECT_EQ(diskInfoRecord(disk(1), 2), Empty);
        EXPECT_FALSE(isFirstBackupDisk(drive()));
    };
    EXPECT_EQ(backUp().outcome, BackupOutcome::Complete);
    // 100 is reported exactly once, and after the backup completes the disk does read as a first
    // backup disk.
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(isFirstBackupDisk(drive()));
}

TEST_F(DiskBackupTest, AnUnreadableUserFileIsReportedAndTheOthersAreCopied) {
    auto set = writeUserSet(1);
    // Reads of two user files fail.
    fs->failReadOf(QStringLiteral("Stat1.Fil"));
    fs->failReadOf(QStringLiteral("Action3.Fil"));
    const BackupResult r = backUp();
    EXPECT_EQ(r.outcome, BackupOutcome::Incomplete);
    // Both are listed, in this order, and the outcome is Incomplete rather than a failure.
    EXPECT_EQ(r.unreadable, (QStringList{QStringLiteral("Stat1.Fil"), QStringLiteral("Action3.Fil")}));
    set.erase(QStringLiteral("Stat1.Fil"));
    set.erase(QStringLiteral("Action3.Fil"));
    // Every other file is still copied.
    expectCopies(disk(1), set, 0, 168);
}

TEST_F(DiskBackupTest, AFullDiskIsClosedAndFlushedBeforeTheNextIsAskedFor) {
    const auto set = writeUserSet(1);
    // Disk 1 fills while copying index 60 (position 66 of the 169).
    fs->setCapacity(disk(1), room(set, 0, 67) - 1);
    // At the "next" prompt, disk 2 is inserted and the answer is OK.
    user->answer(QStringLiteral("next"), OK, [&] { insert(2); });
    const BackupResult r = backUp();
    EXPECT_EQ(r.outcome, BackupOutcome::Complete);
    EXPECT_EQ(r.disks, 2);
    expectCopies(disk(1), set, 0, 65);
    expectCopies(disk(2), set, 66, 168);
    // Each disk's record 2 is its own number, and both disks carry the mark and the same set
    // identity.
    EXPECT_EQ(diskInfoRecord(disk(1), 2), record(QStringLiteral(" 1")));
    EXPECT_EQ(diskInfoRecord(disk(1), 3), record(QStringLiteral(" 2")));
    EXPECT_EQ(diskInfoRecord(disk(1), 4), record(QStringLiteral(" 59")));
    EXPECT_EQ(diskInfoRecord(disk(2), 1), record(QStringLiteral("HIPAA")));
    EXPECT_EQ(diskInfoRecord(disk(2), 2), record(QStringLiteral(" 2")));
    EXPECT_EQ(diskInfoRecord(disk(2), 3), record(QStringLiteral(" 2")));
    EXPECT_EQ(diskInfoRecord(disk(2), 4), record(QStringLiteral(" 162")));
    EXPECT_EQ(diskInfoRecord(disk(1), 5), record(QStringLiteral("Set TEST")));
    EXPECT_EQ(diskInfoRecord(disk(2), 5), record(QStringLiteral("Set TEST")));
    EXPECT_EQ(diskInfoRecord(disk(2), 6), record(QStringLiteral("T1")));
    const auto prompt = std::find(log.begin(), log.end(), QStringLiteral("next 2"));
    ASSERT_NE(prompt, log.end());
    ASSERT_GE(prompt - log.begin(), 4);
    // Disk 1 is synced and its last one-record write is done before the prompt for disk 2, so a
    // disk taken out at the prompt is already closed.
    EXPECT_EQ(*(prompt - 4), QStringLiteral("sync ") + FaultyFileSystem::canonical(disk(1)));
    EXPECT_EQ(*(prompt - 1), QStringLiteral("write DiskInfo.bk1 of 30 bytes"));
    // "Deleting Old Files" appears between the two disks, and the second disk's status has a space
    // after the # sign.
    EXPECT_EQ(user->statuses, (std::vector<QString>{QStringLiteral("Making User Created Files Backup Disk #1"),
                                                    QStringLiteral("Deleting Old Files"),
                                                    QStringLiteral("Making User Created Files Backup Disk # 2")}));
}

TEST_F(DiskBackupTest, TheFullDiskLeftInTheDriveIsAskedForAgainAndNotCounted) {
    const auto set = writeUserSet(1);
    // Disk 1 fills while copying position 99.
    fs->setCapacity(disk(1), room(set, 0, 100) - 1);
    // Answering OK with the full disk still in the drive does not count it, and the prompt for
    // disk 2 comes again. After the eject no medium is present, so a folder is asked for, and the
    // first answer chooses none.
    user->answer(QStringLiteral("next"), OK);                    // disk 1 still in the drive
    user->answer(QStringLiteral("next"), OK, [&] { eject(); });  // OK before the medium is in
    user->chooseFolder(std::nullopt);
    user->answer(QStringLiteral("next"), OK);
    user->chooseFolder(disk(2));
    const BackupResult r = backUp();
    EXPECT_EQ(r.outcome, BackupOutcome::Complete);
    EXPECT_EQ(r.disks, 2);
    // The result's folder is disk 2 with a trailing slash.
    EXPECT_EQ(r.folder, disk(2) + QLatin1Char('/'));
    EXPECT_EQ(diskInfoRecord(disk(2), 2), record(QStringLiteral(" 2")));
    // "next 2" is asked three times, because a refused medium never advances the disk number.
    EXPECT_EQ(std::count(log.begin(), log.end(), QStringLiteral("next 2")), 3);
    expectCopies(disk(2), set, 99, 168);
}

TEST_F(DiskBackupTest, ANewDiskThatCannotBeWrittenIsAskedForAgain) {
    const auto set = writeUserSet(1);
    fs->setCapacity(disk(1), room(set, 0, 50) - 1);
    fs->setCapacity(disk(2), 10);  // not even the write test fits
    user->answer(QStringLiteral("next"), OK, [&] { insert(2); });
    user->answer(QStringLiteral("next"), OK, [&] { insert(3); });
    const BackupResult r = backUp();
    EXPECT_EQ(r.outcome, BackupOutcome::Complete);
    EXPECT_EQ(r.disks, 2);
    // Disk 3 is taken as backup disk 2.
    EXPECT_EQ(diskInfoRecord(disk(3), 2), record(QStringLiteral(" 2")));
    // Nothing is left on disk 2, not even the write test.
    EXPECT_TRUE(filesIn(disk(2)).isEmpty());
}

// The cancellation message says the backup files on the disk have been deleted: every copy
// this backup wrote on the disk in the drive is gone, with its record; the program folder and
// the disks before it keep every byte.
TEST_F(DiskBackupTest, CancelAtTheNextDiskRemovesWhatThisBackupWroteOnTheDiskInTheDrive) {
    const auto set = writeUserSet(1);
    const auto program = userFilesInProgramFolder();
    // Disk 1 fills while copying position 79, and Cancel is answered with it still in the drive.
    fs->setCapacity(disk(1), room(set, 0, 80) - 1);
    user->answer(QStringLiteral("next"), Cancel);
    BackupResult r = backUp();
    EXPECT_EQ(r.outcome, BackupOutcome::Cancelled);
    // The cancel comes after the fixed stage.
    EXPECT_FALSE(r.cancelledInFixedStage);
    // Disk 1 is emptied completely, since this backup wrote every file on it.
    EXPECT_EQ(filesIn(disk(1)), QStringList());
    EXPECT_TRUE(sameFiles(userFilesInProgramFolder(), program));

    // Cancelled at the third disk: the second disk, with the copies it took, is emptied; the
    // first keeps its own.
    insert(1);
    // Disk 2 takes positions 79 to 92 and fills while copying position 93.
    fs->setCapacity(disk(2), room(set, 79, 94) - 1);
    user->answer(QStringLiteral("next"), OK, [&] { insert(2); });
    user->answer(QStringLiteral("next"), Cancel);
    r = backUp();
    EXPECT_EQ(r.outcome, BackupOutcome::Cancelled);
    EXPECT_EQ(filesIn(disk(2)), QStringList());
    expectCopies(disk(1), set, 0, 78);
    // Disk 1 keeps its copies and still reads as a complete first disk.
    EXPECT_TRUE(isFirstBackupDisk(disk(1)));
    EXPECT_TRUE(sameFiles(userFilesInProgramFolder(), program));
}

TEST_F(DiskBackupTest, CancelAtTheNextDiskRemovesTheRecordOfThisBackupOnly) {
    // A disk of another backup in the drive when Cancel is pressed keeps its record.
    const auto set = writeUserSet(1);
    fs->setCapacity(disk(1), room(set, 0, 80) - 1);
    // Disk 2 gets a record written by another backup, naming it disk " 1".
    QFile other(disk(2) + QStringLiteral("/DiskInfo.bk1"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(record(QStringLiteral("HIPAA")) + record(QStringLiteral(" 1")) + Empty +
                record(QStringLiteral(" 162")));
    other.close();
    insert(1);
    // insert(2) runs before Cancel is answered, so disk 2 is in the drive when the backup is
    // cancelled.
    user->answer(QStringLiteral("next"), Cancel, [&] { insert(2); });
    const BackupResult r = backUp();
    EXPECT_EQ(r.outcome, BackupOutcome::Cancelled);
    // Its record is untouched, so it still reads as a first backup disk.
    EXPECT_TRUE(isFirstBackupDisk(disk(2)));
}

TEST_F(DiskBackupTest, FixedFilesThatDoNotFitStartAgainOnABlankDisk) {
    const auto set = writeUserSet(1);
    // Disk 1 fills while copying position 3, among the fixed files, so the prompt is for a blank
    // disk instead of the next one.
    fs->setCapacity(disk(1), room(set, 0, 4) - 1);
    user->answer(QStringLiteral("blank"), Cancel);
    BackupResult r = backUp();
    EXPECT_EQ(r.outcome, BackupOutcome::Cancelled);
    // Cancelling there is reported as in the fixed stage, and disk 1 is left empty.
    EXPECT_TRUE(r.cancelledInFixedStage);
    EXPECT_TRUE(filesIn(disk(1)).isEmpty());

    user->answer(QStringLiteral("blank"), OK, [&] { insert(2); });
    r = backUp();
    EXPECT_EQ(r.outcome, BackupOutcome::Complete);
    // The whole backup starts again on disk 2, which becomes its only disk. Disk 1 stays empty.
    EXPECT_EQ(r.disks, 1);
    EXPECT_TRUE(filesIn(disk(1)).isEmpty());
    expectCopies(disk(2), set, 0, 168);
    EXPECT_TRUE(isFirstBackupDisk(disk(2)));
}

TEST_F(DiskBackupTest, AFailedFlushIsAFailureNeverAComplete) {
    writeUserSet(1);
    fs->failSync(1);  // the flush of the copies before the record is completed
    const BackupResult r = backUp();
    // A failed sync ends as Failed, with a reason. The record naming the disk is written after the
    // sync, so the disk never reads as a first backup disk.
    EXPECT_EQ(r.outcome, BackupOutcome::Failed);
    EXPECT_FALSE(r.reason.isEmpty());
    EXPECT_FALSE(isFirstBackupDisk(drive()));
}

TEST_F(DiskBackupTest, EachBackupGetsItsOwnSetIdentity) {
    // Two calls give different identities, each starting with "Set " and at most 28 characters
    // long.
    const QString a = newBackupSetIdentity();
    const QString b = newBackupSetIdentity();
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.startsWith(QStringLiteral("Set ")));
    EXPECT_LE(a.size(), 28);
}

}  // namespace
