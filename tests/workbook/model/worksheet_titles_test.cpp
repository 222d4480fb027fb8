// The worksheet-title store RAList.Fil: default titles, what a read gives for missing, short,
// unreadable and stored files, and what a write stores, keeps and reports.
#include "tests/support/platform/DiskFaults.h"
#include "tests/support/platform/PlatformFakes.h"
#include "workbook/model/WorksheetTitles.h"

#include <QDir>

using namespace workbook;

namespace {

// Builds one 20-byte title record the way the tests expect the store to lay it out: byte 0 holds
// the text length, byte 1 stays zero and the text starts at byte 2, so at most 18 characters fit.
// For example, record("Lobby") gives 5, 0, "Lobby", then 13 zero bytes.
QByteArray record(const QByteArray& text) {
    QByteArray r(20, '\0');
    r[0] = char(text.size());
    r.replace(2, text.size(), text);
    return r;
}

// Pairs a zero-based button index with the title the store should give it, or an empty string when
// the index lies outside 0 to 20.
struct DefaultCase {
    int button;
    const char* title;
};

class DefaultWorksheetTitleTest : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultWorksheetTitleTest, NumbersTheButtonFromOne) {
    EXPECT_EQ(defaultWorksheetTitle(GetParam().button), QString::fromLatin1(GetParam().title));
}

// The number shown is the index plus one, with a blank after '#' below ten (so button 8 gives "#
// 9" and button 9 gives "#10"). Both -1 and 21 fall outside the 21 buttons.
INSTANTIATE_TEST_SUITE_P(Buttons, DefaultWorksheetTitleTest,
                         ::testing::Values(DefaultCase{0, "Risk Analysis # 1"}, DefaultCase{8, "Risk Analysis # 9"},
                                           DefaultCase{9, "Risk Analysis #10"}, DefaultCase{20, "Risk Analysis #21"},
                                           DefaultCase{-1, ""}, DefaultCase{21, ""}));

class WorksheetTitlesTest : public testsupport::PlatformTest {};

TEST_F(WorksheetTitlesTest, NoFileMeansDefaultTitlesAndReadingCreatesNone) {
    const StoredWorksheetTitles t = readWorksheetTitles();
    EXPECT_EQ(t.status, platform::ReadStatus::Missing);
    for (int n = 0; n < WorksheetCount; ++n) EXPECT_EQ(t.shown(n), defaultWorksheetTitle(n));
    EXPECT_FALSE(folder->exists(QStringLiteral("RAList.Fil")));
}

TEST_F(WorksheetTitlesTest, StoredTitlesShowAsStoredAndAShortFileGivesDefaultsBeyondIt) {
    // A record of length zero counts as no title, so button 1 falls back to its default. The file
    // holds three records, so buttons 3 to 20 read defaults too. Leading blanks of a stored title
    // are kept as they are.
    folder->write(QStringLiteral("RAList.Fil"), record("  Lobby") + record("") + record("Server Room"));
    const StoredWorksheetTitles t = readWorksheetTitles();
    EXPECT_EQ(t.status, platform::ReadStatus::Ok);
    EXPECT_EQ(t.shown(0), QStringLiteral("  Lobby"));
    EXPECT_EQ(t.shown(1), QStringLiteral("Risk Analysis # 2"));
    EXPECT_EQ(t.shown(2), QStringLiteral("Server Room"));
    EXPECT_EQ(t.shown(3), QStringLiteral("Risk Analysis # 4"));
    EXPECT_EQ(t.shown(20), QStringLiteral("Risk Analysis #21"));
}

TEST_F(WorksheetTitlesTest, ATitleTypedForTheThirdButtonGoesToRecordThreeAndNothingElseChanges) {
    // Three records, eighteen empty ones and four extra bytes, 424 bytes in all. The write must
    // leave the trailing bytes and every other record untouched.
    QByteArray before = record("Lobby") + record("Pharmacy") + record("Old") + QByteArray(18 * 20, '\0') + "tail";
    folder->write(QStringLiteral("RAList.Fil"), before);
    WorksheetTitleTexts typed;
    typed[2] = QStringLiteral("Server Room");
    typed[5] = QStringLiteral("   ");  // only blanks: refused, the stored title stays
    const WorksheetTitlesWrite w = writeWorksheetTitles(typed);
    ASSERT_TRUE(w.written.done()) << w.written.reason.toStdString();
    QByteArray expected = before;
    // Record n starts at byte n * 20, so the title typed for index 2 lands in bytes 40 to 59.
    expected.replace(40, 20, record("Server Room"));
    EXPECT_EQ(folder->read(QStringLiteral("RAList.Fil")), expected);
    EXPECT_TRUE(w.changed[2]);
    EXPECT_FALSE(w.changed[5]);
    EXPECT_EQ(w.stored[2], QStringLiteral("Server Room"));
    EXPECT_EQ(w.stored[0], QStringLiteral("Lobby"));
    // Record 5 is still all zero, which is why a read shows the default for it rather than the
    // blanks that were typed.
    EXPECT_EQ(readWorksheetTitles().shown(5), QStringLiteral("Risk Analysis # 6"));
}

TEST_F(WorksheetTitlesTest, LeadingBlanksAreStoredAndALongTitleIsCutToWhatARecordHolds) {
    WorksheetTitleTexts typed;
    typed[0] = QStringLiteral("  Lobby");
    typed[20] = QStringLiteral("Emergency Department West");
    const WorksheetTitlesWrite w = writeWorksheetTitles(typed);
    ASSERT_TRUE(w.written.done());
    const QByteArray bytes = folder->read(QStringLiteral("RAList.Fil"));
    // With no file beforehand, writing index 20 makes the file 21 records long; its record starts
    // at byte 400.
    ASSERT_EQ(bytes.size(), 21 * 20);
    EXPECT_EQ(bytes.left(20), record("  Lobby"));
    // "Emergency Department West" is cut to its first 18 characters, the room left after the two
    // header bytes. The cut text is what is reported as stored and what a later read shows.
    EXPECT_EQ(bytes.mid(400, 20), record("Emergency Departme"));
    EXPECT_EQ(w.stored[20], QStringLiteral("Emergency Departme"));
    EXPECT_EQ(readWorksheetTitles().shown(20), QStringLiteral("Emergency Departme"));
}

TEST_F(WorksheetTitlesTest, NothingTypedWritesNothing) {
    // With no titles typed the write reports success and no file is created.
    const WorksheetTitlesWrite w = writeWorksheetTitles({});
    EXPECT_TRUE(w.written.done());
    EXPECT_FALSE(folder->exists(QStringLiteral("RAList.Fil")));
}

TEST_F(WorksheetTitlesTest, AnUnreadableFileGivesDefaultsAndIsNotOverwritten) {
    // A directory in the place of the file makes the read fail. The write then refuses to go
    // ahead, gives a fixed reason and leaves the directory where it was.
    ASSERT_TRUE(QDir(folder->path()).mkdir(QStringLiteral("RAList.Fil")));
    EXPECT_EQ(readWorksheetTitles().status, platform::ReadStatus::Unreadable);
    EXPECT_EQ(readWorksheetTitles().shown(3), QStringLiteral("Risk Analysis # 4"));
    WorksheetTitleTexts typed;
    typed[3] = QStringLiteral("Billing");
    const WorksheetTitlesWrite w = writeWorksheetTitles(typed);
    EXPECT_EQ(w.written.outcome, platform::WriteOutcome::Failed);
    EXPECT_EQ(w.written.reason, QStringLiteral("RAList.Fil could not be read."));
    EXPECT_TRUE(QFileInfo(folder->file(QStringLiteral("RAList.Fil"))).isDir());
}

TEST_F(WorksheetTitlesTest, AFailedWriteKeepsEveryRecordAndSaysWhy) {
    const QByteArray before = record("Lobby") + record("Pharmacy");
    folder->write(QStringLiteral("RAList.Fil"), before);
    testsupport::FaultyDisk disk;
    // Makes a write step fail with ENOSPC, so that the store's failure path runs while the old
    // file is still in place.
    disk.failStep(platform::FileStep::Write, 1, ENOSPC);
    WorksheetTitleTexts typed;
    typed[1] = QStringLiteral("Records Room");
    const WorksheetTitlesWrite w = writeWorksheetTitles(typed);
    EXPECT_EQ(w.written.outcome, platform::WriteOutcome::Failed);
    EXPECT_FALSE(w.written.reason.isEmpty());
    // On failure nothing counts as changed. The stored title is the one already on disk, and the
    // file keeps its old bytes.
    EXPECT_FALSE(w.changed[1]);
    EXPECT_EQ(w.stored[1], QStringLiteral("Pharmacy"));
    EXPECT_EQ(folder->read(QStringLiteral("RAList.Fil")), before);
}

TEST_F(WorksheetTitlesTest, AFullDiskKeepsTheStoredTitles) {
    testsupport::SmallTmpfs disk(64 * 1024);
    QUORVANE_REQUIRE_TMPFS(disk);
    disk.makeProgramFolder();
    const QByteArray before = record("Lobby");
    {
        QFile f(disk.file(QStringLiteral("RAList.Fil")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    ASSERT_TRUE(disk.fill());
    WorksheetTitleTexts typed;
    typed[0] = QStringLiteral("Front Desk");
    const WorksheetTitlesWrite w = writeWorksheetTitles(typed);
    EXPECT_EQ(w.written.outcome, platform::WriteOutcome::Failed);
    // The failed write leaves both the reported title and the file's bytes as they were before.
    EXPECT_EQ(w.stored[0], QStringLiteral("Lobby"));
    QFile f(disk.file(QStringLiteral("RAList.Fil")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

}  // namespace
