// The restore across disks: the whole set read and checked before anything in the program
// folder changes, then exactly the user files replaced; every failure and Cancel leaves the
// folder as it was.
#include "backup/model/DiskInfo.h"
#include "tests/backup/BackupFixture.h"

using namespace backup;
using namespace backuptest;
// Short names for the two answers the scripted user gives at a disk prompt.
constexpr backup::DiskAnswer Cancel = backup::DiskAnswer::Cancel;
constexpr backup::DiskAnswer OK = backup::DiskAnswer::GoOn;

namespace {

// Builds one 30-byte record in the same encoding as the disk's record file, so a test can
// overwrite a single record in place at offset n * 30.
QByteArray record(const QString& text) { return platform::encodeStringRecord(text, 30); }

class DiskRestoreTest : public BackupTest {
protected:
    // Backs up user set 1 (some files absent) onto one disk, or onto two when `splitAt` (a
    // position of the 169) is given; then the program folder gets set 2, with other files
    // absent, a file that is not a user file and a content document.
    void prepare(int splitAt = -1) {
        // Set 1 leaves out every position where i % 7 == 2 (2, 9, 16, …), so the backup holds no
        // copy of those files.
        backedUp = writeUserSet(1, [](int i) { return i % 7 != 2; });
        if (splitAt >= 0) {
            // The room starts at the size of the disk's record file, then adds each file before
            // `splitAt` that exists; absent files add nothing. For splitAt 70, disk 1 holds
            // exactly positions 0–69, and the file at 70 no longer fits.
            qint64 room = DiskInfoRecordLength * DiskInfoRecordCount;
            for (int i = 0; i < splitAt; ++i) {
                auto it = backedUp.find(userFiles()[i].programName);
                if (it != backedUp.end()) room += it->second.size();
            }
            fs->setCapacity(disk(1), room);
            // The full disk makes the backup ask for the next one; the queued answer puts disk 2
            // in the drive and goes on.
            user->answer(QStringLiteral("next"), OK, [this] { insert(2); });
        }
        ASSERT_EQ(backUp().outcome, BackupOutcome::Complete);
        // Lifts the limit again (1 << 30 bytes), so the split capacity only shapes the backup and
        // not anything later in the test.
        fs->setCapacity(disk(1), 1 << 30);
        // Set 1 is removed before set 2 is written, so a file that set 2 leaves out is really
        // absent and does not keep set 1's bytes.
        for (const auto& [name, bytes] : backedUp) QFile::remove(programPath() + QLatin1Char('/') + name);
        // Set 2 leaves out positions where i % 5 == 1, which are other gaps than set 1's. Position
        // 1 is backed up but absent here, so a restore must create it. Position 2 is present here
        // but has no copy, so a restore must remove it.
        before = writeUserSet(2, [](int i) { return i % 5 != 1; });
        writeProgramFile(QStringLiteral("Notes.fil"), "the user's own notes, not a user file of the program");
        writeProgramFile(QStringLiteral("PR3.Hlp"), "{\\rtf1 content}");
        // Taken after both extra files are written, so every check of "the other files" includes
        // them.
        others = otherFilesInProgramFolder();
        // Disk 1 goes back in the drive last, because a two-disk backup ends with disk 2 inserted
        // and every restore must begin at the first disk.
        insert(1);
        // Cleared so that prompt counts only see the restore's prompts, not the backup's.
        log.clear();
    }
    void expectUnchanged() {
        EXPECT_TRUE(sameFiles(userFilesInProgramFolder(), before));
        EXPECT_TRUE(sameFiles(otherFilesInProgramFolder(), others));
    }
    void expectRestored() {
        EXPECT_TRUE(sameFiles(userFilesInProgramFolder(), backedUp));
        EXPECT_TRUE(sameFiles(otherFilesInProgramFolder(), others));
    }
    // `backedUp` is what the disks hold, `before` is the user files a failed restore must leave,
    // and `others` is every other file in the folder.
    std::map<QString, QByteArray> backedUp, before, others;
};

TEST_F(DiskRestoreTest, OneDiskReplacesExactlyTheUserFiles) {
    prepare();
    const RestoreResult r = restore();
    EXPECT_EQ(r.outcome, RestoreOutcome::Restored);
    expectRestored();
    // With one disk the restore never prompts for disk 2.
    EXPECT_TRUE(std::find(log.begin(), log.end(), QStringLiteral("restore 2")) == log.end());
}

TEST_F(DiskRestoreTest, ARestoredFileKeepsTheSpellingTheFolderHas) {
    prepare();
    const QByteArray old = readProgramFile(QStringLiteral("Stat1.Fil"));
    // Gives the existing file another letter case, so the check below shows the restore writes
    // into that name instead of adding a second spelling.
    QFile::rename(programPath() + QStringLiteral("/Stat1.Fil"), programPath() + QStringLiteral("/STAT1.FIL"));
    ASSERT_EQ(restore().outcome, RestoreOutcome::Restored);
    EXPECT_TRUE(QFileInfo::exists(programPath() + QStringLiteral("/STAT1.FIL")));
    EXPECT_FALSE(filesIn(programPath()).contains(QStringLiteral("Stat1.Fil")));
    EXPECT_EQ(readProgramFile(QStringLiteral("STAT1.FIL")), backedUp[QStringLiteral("Stat1.Fil")]);
    // Set 1 and set 2 differ for this file, so the equal read above proves it was replaced rather
    // than left as it was.
    EXPECT_NE(old, backedUp[QStringLiteral("Stat1.Fil")]);
}

TEST_F(DiskRestoreTest, TwoDisksAreReadInOrder) {
    // Split at 70, so positions 70 onward are on disk 2.
    prepare(70);
    user->answer(QStringLiteral("restore"), OK, [this] { insert(2); });
    EXPECT_EQ(restore().outcome, RestoreOutcome::Restored);
    expectRestored();
}

TEST_F(DiskRestoreTest, AFolderWithoutAFirstDiskChangesNothingAndCreatesNothing) {
    prepare(70);
    // An empty folder is no first disk, and the restore must not write anything into it.
    insert(3);  // an empty folder
    EXPECT_EQ(restore().outcome, RestoreOutcome::NotFirstDisk);
    EXPECT_TRUE(filesIn(disk(3)).isEmpty());
    EXPECT_FALSE(isFirstBackupDisk(disk(3)));
    // Disk 2 is a real disk of the set but not its first, so it is refused the same way.
    insert(2);  // the second disk first
    EXPECT_FALSE(isFirstBackupDisk(drive()));
    EXPECT_EQ(restore().outcome, RestoreOutcome::NotFirstDisk);
    expectUnchanged();
    // The staging folder is never made when the first disk is refused.
    EXPECT_FALSE(QFileInfo::exists(programPath() + QLatin1Char('/') + RestoreStagingFolder));
}

TEST_F(DiskRestoreTest, WrongDisksAreAskedForAgain) {
    prepare(70);
    // Disk 3 is disk 2 of another backup set; disk 4 is the third disk of this one.
    QDir().mkpath(disk(3));
    // Disk 3 becomes a copy of disk 2 whose record 4 (offset 120) names another set, so only its
    // identity differs.
    for (const QString& name : filesIn(disk(2)))
        QFile::copy(disk(2) + QLatin1Char('/') + name, disk(3) + QLatin1Char('/') + name);
    QFile info(disk(3) + QStringLiteral("/DiskInfo.bk1"));
    ASSERT_TRUE(info.open(QIODevice::ReadWrite));
    info.seek(4 * 30);
    info.write(record(QStringLiteral("Set OTHER")));
    info.close();
    // Disk 4 is disk 2's record with record 1 (offset 30) changed to " 3", a disk number this set
    // does not expect at this step.
    QFile::copy(disk(2) + QStringLiteral("/DiskInfo.bk1"), disk(4) + QStringLiteral("/DiskInfo.bk1"));
    QFile four(disk(4) + QStringLiteral("/DiskInfo.bk1"));
    ASSERT_TRUE(four.open(QIODevice::ReadWrite));
    four.seek(30);
    four.write(record(QStringLiteral(" 3")));
    four.close();
    // The queued answers are used in order. Disk 1 stays in, then disk 3, then disk 4 are each
    // refused and asked for again, and disk 2 is accepted. That makes four "restore 2" prompts.
    user->answer(QStringLiteral("restore"), OK);  // disk 1 left in the drive
    user->answer(QStringLiteral("restore"), OK, [this] { insert(3); });
    user->answer(QStringLiteral("restore"), OK, [this] { insert(4); });
    user->answer(QStringLiteral("restore"), OK, [this] { insert(2); });
    EXPECT_EQ(restore().outcome, RestoreOutcome::Restored);
    expectRestored();
    EXPECT_EQ(std::count(log.begin(), log.end(), QStringLiteral("restore 2")), 4);
}

TEST_F(DiskRestoreTest, AMediumAtAnotherPathIsChosen) {
    prepare(70);
    // The drive is emptied, then the first folder choice is cancelled (nullopt), so the prompt
    // comes back. After the second OK, disk 2's folder is chosen.
    user->answer(QStringLiteral("restore"), OK, [this] { eject(); });
    user->chooseFolder(std::nullopt);
    user->answer(QStringLiteral("restore"), OK);
    user->chooseFolder(disk(2));
    EXPECT_EQ(restore().outcome, RestoreOutcome::Restored);
    expectRestored();
}

TEST_F(DiskRestoreTest, CancelAtTheDiskPromptChangesNothing) {
    prepare(70);
    // Cancel at the very first prompt for disk 2, before anything on disk 2 has been read.
    user->answer(QStringLiteral("restore"), Cancel);
    const RestoreResult r = restore();
    EXPECT_EQ(r.outcome, RestoreOutcome::Cancelled);
    EXPECT_TRUE(r.unchanged());
    expectUnchanged();
    // No staging or journal name containing ".restore" is left behind.
    EXPECT_EQ(filesIn(programPath()).filter(QStringLiteral(".restore")).size(), 0);
}

TEST_F(DiskRestoreTest, AnUnreadableCopyChangesNothingAndSaysWhich) {
    prepare(70);
    // This copy lies past position 70, on disk 2, so the failure is reported with disk number 2.
    fs->failReadOf(QStringLiteral("Policy3.hb1"));
    user->answer(QStringLiteral("restore"), OK, [this] { insert(2); });
    const RestoreResult r = restore();
    EXPECT_EQ(r.outcome, RestoreOutcome::ReadFailed);
    EXPECT_EQ(r.file, QStringLiteral("Policy3.hb1"));
    EXPECT_EQ(r.disk, 2);
    expectUnchanged();
}

TEST_F(DiskRestoreTest, ADiskTakenAwayWhileItIsReadChangesNothing) {
    prepare();
    // The drive is emptied right after one copy on disk 1 is read, so the following reads fail in
    // the middle of the disk.
    fs->afterReadOf = [this](const QString& path) {
        if (path.endsWith(QStringLiteral("Comment6.hb1"))) eject();
    };
    const RestoreResult r = restore();
    EXPECT_EQ(r.outcome, RestoreOutcome::ReadFailed);
    EXPECT_EQ(r.disk, 1);
    expectUnchanged();
}

TEST_F(DiskRestoreTest, AFullProgramFolderChangesNothing) {
    prepare();
    // The staging folder gets a 20000-byte limit and already exists before the restore. The
    // restore must report why staging failed and must also remove the folder it found.
    fs->setCapacity(programPath() + QLatin1Char('/') + RestoreStagingFolder, 20000);
    QDir().mkpath(programPath() + QLatin1Char('/') + RestoreStagingFolder);
    const RestoreResult r = restore();
    EXPECT_EQ(r.outcome, RestoreOutcome::StagingFailed);
    EXPECT_FALSE(r.reason.isEmpty());
    expectUnchanged();
    EXPECT_FALSE(QFileInfo::exists(programPath() + QLatin1Char('/') + RestoreStagingFolder));
}

// A failure at any point of the replacing puts the files back as they were.
class ReplaceFailure : public DiskRestoreTest, public ::testing::WithParamInterface<int> {};

TEST_P(ReplaceFailure, PutsTheOldFilesBack) {
    prepare();
    // Fails the n-th rename of this restore; the parameter values are explained above the
    // instantiation.
    fs->failRename(GetParam());
    const RestoreResult r = restore();
    // Before the journal has its name nothing has begun; after it the files are put back.
    EXPECT_EQ(r.outcome, GetParam() == 1 ? RestoreOutcome::StagingFailed : RestoreOutcome::ReplaceFailed);
    EXPECT_TRUE(r.unchanged());
    expectUnchanged();
    EXPECT_EQ(filesIn(programPath()).filter(QStringLiteral(".restore")).size(), 0);
}

// 1 is the journal, 2 the first copy moved into place, the last one the last copy.
INSTANTIATE_TEST_SUITE_P(AtRename, ReplaceFailure, ::testing::Values(1, 2, 3, 60, 130));

// With links refused, the old files are kept by copying them. The 40th rename fails and everything
// is put back. Turning the rename failure off (-1) lets the same disk restore fully afterwards.
TEST_F(DiskRestoreTest, WithoutSecondNamesTheOldFilesAreCopiedAndPutBack) {
    prepare();
    fs->failLinks();
    fs->failRename(40);
    EXPECT_EQ(restore().outcome, RestoreOutcome::ReplaceFailed);
    expectUnchanged();
    fs->failRename(-1);
    EXPECT_EQ(restore().outcome, RestoreOutcome::Restored);
    expectRestored();
}

TEST_F(DiskRestoreTest, WhenPuttingBackFailsTooTheNextStartFinishesIt) {
    prepare();
    // The 50th rename fails during the replacing, and the 5th flush fails during the putting back.
    // That leaves the journal, and the folder is reported as changed.
    fs->failRename(50);
    fs->failSync(5);  // after staging, safety folder and journal: the flush of the putting back
    const RestoreResult r = restore();
    EXPECT_EQ(r.outcome, RestoreOutcome::PutBackFailed);
    EXPECT_FALSE(r.unchanged());
    EXPECT_TRUE(QFileInfo::exists(programPath() + QLatin1Char('/') + RestoreJournalFile));
    // The first later call finishes the put-back; a second call finds nothing left and returns
    // None.
    EXPECT_EQ(finishInterruptedRestore(), InterruptedRestore::PutBack);
    expectUnchanged();
    EXPECT_EQ(filesIn(programPath()).filter(QStringLiteral(".restore")).size(), 0);
    EXPECT_EQ(finishInterruptedRestore(), InterruptedRestore::None);
}

// A put-back stopped half-way leaves the safety folder whole, so the next start puts back
// every file, also those the stopped put-back had already put back.
TEST_F(DiskRestoreTest, APutBackStoppedHalfWayIsDoneAgainWhole) {
    prepare();
    fs->failRename(50);
    fs->failSync(5);
    ASSERT_EQ(restore().outcome, RestoreOutcome::PutBackFailed);
    // This time the next start's own put-back fails at its twentieth rename. The following call
    // must still restore every file from the intact safety folder.
    fs->failRename(20);  // the putting back stops at its twentieth file
    QString why;
    EXPECT_EQ(finishInterruptedRestore(&why), InterruptedRestore::Failed);
    EXPECT_TRUE(why.endsWith(QStringLiteral("could not be put back"))) << why.toStdString();
    EXPECT_EQ(finishInterruptedRestore(), InterruptedRestore::PutBack);
    expectUnchanged();
    EXPECT_EQ(filesIn(programPath()).filter(QStringLiteral(".restore")).size(), 0);
    // No "~save-" names remain from the stopped put-back.
    EXPECT_EQ(filesIn(programPath()).filter(QStringLiteral("~save-")).size(), 0);
}

TEST_F(DiskRestoreTest, LeftoversOfARestoreThatHadNotBegunReplacingAreCleared) {
    prepare();
    // A staging folder with a file but no journal means the replacing never began, so it is only
    // removed.
    QDir().mkpath(programPath() + QLatin1Char('/') + RestoreStagingFolder);
    writeProgramFile(RestoreStagingFolder + QStringLiteral("/Action0.Fil"), "half a restore");
    EXPECT_EQ(finishInterruptedRestore(), InterruptedRestore::Cleared);
    expectUnchanged();
    EXPECT_FALSE(QFileInfo::exists(programPath() + QLatin1Char('/') + RestoreStagingFolder));
}

TEST_F(DiskRestoreTest, AFirstDiskThatFilledAtIndexZeroAndAnEmptyLaterDiskAreFollowed) {
    backedUp = writeUserSet(1);
    // Room for the record file plus exactly the fixed files, so disk 1 fills before numbered index
    // 0.
    qint64 fixed = DiskInfoRecordLength * DiskInfoRecordCount;
    for (int p = 0; p < FixedFileCount; ++p) fixed += backedUp[userFiles()[p].programName].size();
    fs->setCapacity(disk(1), fixed);  // filled at index 0: record 4 reads "-1"
    // Room for the record file and 40 bytes, so disk 2 takes no numbered copy and the backup needs
    // a third disk.
    fs->setCapacity(disk(2), DiskInfoRecordLength * DiskInfoRecordCount + 40);  // holds no numbered file
    user->answer(QStringLiteral("next"), OK, [this] { insert(2); });
    user->answer(QStringLiteral("next"), OK, [this] { insert(3); });
    const BackupResult b = backUp();
    ASSERT_EQ(b.outcome, BackupOutcome::Complete);
    EXPECT_EQ(b.disks, 3);
    EXPECT_EQ(diskInfoRecord(disk(1), 4), record(QStringLiteral("-1")));
    EXPECT_EQ(diskInfoRecord(disk(2), 4), record(QStringLiteral("-1")));
    for (const auto& [name, bytes] : backedUp) QFile::remove(programPath() + QLatin1Char('/') + name);
    before = writeUserSet(2);
    others = otherFilesInProgramFolder();
    insert(1);
    // Two prompts: disk 2 holds only its record, and the restore must still go on to disk 3.
    user->answer(QStringLiteral("restore"), OK, [this] { insert(2); });
    user->answer(QStringLiteral("restore"), OK, [this] { insert(3); });
    EXPECT_EQ(restore().outcome, RestoreOutcome::Restored);
    expectRestored();
}

TEST_F(DiskRestoreTest, OnlyALastDiskEndingAt162CompletesTheSet) {
    prepare(70);
    // Disk 2 made to look like a middle disk, and a disk whose record names an index past the set.
    QFile info(disk(2) + QStringLiteral("/DiskInfo.bk1"));
    ASSERT_TRUE(info.open(QIODevice::ReadWrite));
    // Record 3 (offset 90) on disk 2 is changed to " 120", so disk 2 no longer ends the set. The
    // restore asks for a third disk, and Cancel ends it.
    info.seek(3 * 30);
    info.write(record(QStringLiteral(" 120")));
    info.close();
    user->answer(QStringLiteral("restore"), OK, [this] { insert(2); });
    user->answer(QStringLiteral("restore"), Cancel);  // there is no disk 3
    EXPECT_EQ(restore().outcome, RestoreOutcome::Cancelled);
    expectUnchanged();
    ASSERT_TRUE(info.open(QIODevice::ReadWrite));
    info.seek(3 * 30);
    // " 163" names an index past the set, and the restore still asks for another disk rather than
    // accepting it.
    info.write(record(QStringLiteral(" 163")));
    info.close();
    // The previous run left disk 2 in the drive, and each restore must begin at disk 1.
    insert(1);
    user->answer(QStringLiteral("restore"), OK, [this] { insert(2); });
    user->answer(QStringLiteral("restore"), Cancel);
    EXPECT_EQ(restore().outcome, RestoreOutcome::Cancelled);
    expectUnchanged();
}

TEST_F(DiskRestoreTest, AnOlderSetWithoutIdentityRestoresAsBefore) {
    prepare(70);
    for (int n : {1, 2}) {
        QFile info(disk(n) + QStringLiteral("/DiskInfo.bk1"));
        ASSERT_TRUE(info.open(QIODevice::ReadWrite));
        // Record 4 is zeroed on both disks, so the set carries no identity and the disks must
        // still be accepted as one set.
        info.seek(4 * 30);
        info.write(QByteArray(30, '\0'));
    }
    user->answer(QStringLiteral("restore"), OK, [this] { insert(2); });
    EXPECT_EQ(restore().outcome, RestoreOutcome::Restored);
    expectRestored();
}

}  // namespace
