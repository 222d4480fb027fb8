// The timeline's two files, byte for byte: TODOActv.FIL (500 rows of five QuotedLines, the
// fourth always empty) and TODONAME.FIL (one QuotedLine per name); what a load gives for
// missing, unreadable, short, long and odd files; and failed writes that keep the old file.
#include "tests/support/platform/DiskFaults.h"
#include "tests/support/platform/PlatformFakes.h"
#include "timeline/model/ToDoFiles.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace timeline;

namespace timeline {
// Being in namespace timeline lets gtest find this by argument lookup, so a failed comparison of
// rows prints the four kept fields (item, to-do date, actual date, review date) instead of raw
// bytes.
void PrintTo(const ToDoRow& r, std::ostream* os) {
    *os << '{' << r.item.toStdString() << " | " << r.toDoDate.toStdString() << " | " << r.actualDate.toStdString()
        << " | " << r.nextReviewDate.toStdString() << '}';
}
}  // namespace timeline

namespace {

// Each test gets its own folder, and the writes and reads under test land in it, as the byte
// comparisons against folder.read show.
class ToDoFilesTest : public ::testing::Test {
protected:
    testsupport::TempProgramFolder folder;

    // Each value is wrapped in double quotes and ended with CR LF; for example {"a", ""} gives "a"
    // plus CR LF (5 bytes), then two quotes plus CR LF (4 bytes), 9 bytes in all.
    static QByteArray lines(const QList<QByteArray>& values) {
        QByteArray out;
        for (const QByteArray& v : values) out += '"' + v + "\"\r\n";
        return out;
    }
    // Builds n*5 blanks and swaps each for an empty QuotedLine of 4 bytes, so one row is 20 bytes
    // and 500 rows are 10000.
    static QByteArray emptyRows(int n) { return QByteArray(n * 5, ' ').replace(" ", "\"\"\r\n"); }
};

// 500 rows times 5 lines times 4 bytes gives the 10000; the file written must match the encoder's
// bytes exactly.
TEST_F(ToDoFilesTest, AnEmptyListIsTenThousandBytesOfEmptyQuotedLines) {
    const QByteArray bytes = encodeToDoList(ToDoList());
    EXPECT_EQ(bytes.size(), 10000);
    EXPECT_EQ(bytes, emptyRows(500));
    ASSERT_TRUE(writeToDoList(ToDoList()).done());
    EXPECT_EQ(folder.read(ToDoGridFile), bytes);
}

// The text set into the spacer column is written as an empty fourth line, and Latin-1 characters
// such as \xa7 and \xf8 go out as single bytes; row 2 and rows 4 to 500 (497 rows) stay empty
// QuotedLines.
TEST_F(ToDoFilesTest, EachRowIsItemDatesAnEmptyFourthLineAndTheReviewDate) {
    ToDoList list;
    list.setRow(1, {"  Backup tapes", "Thu - Jan 6, 05", "Fri - Jan 7, 05", "Mon - Feb 7, 05"});
    list.setRow(3, {QString::fromLatin1("Review \xa7"
                                        "164.308 \xf8 policies"),
                    "", "", "next spring"});
    list.setCell(3, ColSpacer, QStringLiteral("typed into the spacer"));
    ASSERT_TRUE(writeToDoList(list).done());
    const QByteArray expected = lines({"  Backup tapes", "Thu - Jan 6, 05", "Fri - Jan 7, 05", "", "Mon - Feb 7, 05"}) +
                                emptyRows(1) +
                                lines({"Review \xa7"
                                       "164.308 \xf8 policies",
                                       "", "", "", "next spring"}) +
                                emptyRows(497);
    EXPECT_EQ(folder.read(ToDoGridFile), expected);

    // The load equals the list set up above even though text was set into its spacer cell, since
    // the list keeps nothing in that column.
    const ToDoListLoad back = readToDoList();
    EXPECT_EQ(back.status, platform::ReadStatus::Ok);
    EXPECT_EQ(back.rowsRead, 500);
    EXPECT_EQ(back.list, list);
    EXPECT_EQ(back.list.row(1).item, QStringLiteral("  Backup tapes"));  // leading blanks kept
}

// The lower-case name on disk is still found; row 3 stops after its second line yet counts as
// read, and its missing fields come back empty.
TEST_F(ToDoFilesTest, AShortFileFillsItsRowsAndLeavesTheOthersEmpty) {
    folder.write(QStringLiteral("todoactv.fil"),  // found whatever the letter case
                 lines({"Audit", "Thu - Jan 6, 05", "", "", ""}) +
                     lines({"Train staff", "", "", "", "Fri - Jan 7, 05"}) +
                     lines({"Shred paper", "Sat - Jan 8, 05"}));  // cut short inside row 3
    const ToDoListLoad load = readToDoList();
    ASSERT_EQ(load.status, platform::ReadStatus::Ok);
    EXPECT_EQ(load.rowsRead, 3);
    EXPECT_EQ(load.list.row(1), (ToDoRow{"Audit", "Thu - Jan 6, 05", "", ""}));
    EXPECT_EQ(load.list.row(2), (ToDoRow{"Train staff", "", "", "Fri - Jan 7, 05"}));
    EXPECT_EQ(load.list.row(3), (ToDoRow{"Shred paper", "Sat - Jan 8, 05", "", ""}));
    for (int r = 4; r <= ToDoRowCount; ++r) ASSERT_TRUE(load.list.row(r).isEmpty()) << r;
}

// One full row, 499 empty ones, then a 501st: the load stops at 500 rows, the fourth line of row 1
// is skipped, and row 501's item never reaches row 500.
TEST_F(ToDoFilesTest, TheFourthLineIsNeverReadAndRowsPastFiveHundredAreNot) {
    QByteArray bytes = lines({"Audit", "a", "b", "spacer text", "c"}) + emptyRows(499) +
                       lines({"Row 501", "", "", "", ""});
    folder.write(ToDoGridFile, bytes);
    const ToDoListLoad load = readToDoList();
    EXPECT_EQ(load.rowsRead, 500);
    EXPECT_EQ(load.list.row(1), (ToDoRow{"Audit", "a", "b", "c"}));
    EXPECT_EQ(load.list.cell(1, ColSpacer), QString());
    EXPECT_TRUE(load.list.row(500).isEmpty());
}

// A zero-byte file counts as present (Ok with no rows), not as Missing.
TEST_F(ToDoFilesTest, AnEmptyOrOddFileStillLoadsWhatItHolds) {
    folder.write(ToDoGridFile, QByteArray());
    ToDoListLoad load = readToDoList();
    EXPECT_EQ(load.status, platform::ReadStatus::Ok);
    EXPECT_EQ(load.rowsRead, 0);
    // Lines without quotes, a lone LF ending and binary noise are read as text, in place.
    folder.write(ToDoGridFile, QByteArray("Audit\n\"x\"\r\n\x01\x02\r\n"));
    // Three lines make up only part of a row, yet that row counts as read: "Audit" without quotes
    // becomes the item and "x" loses its quotes to become the to-do date.
    load = readToDoList();
    EXPECT_EQ(load.rowsRead, 1);
    EXPECT_EQ(load.list.row(1).item, QStringLiteral("Audit"));
    EXPECT_EQ(load.list.row(1).toDoDate, QStringLiteral("x"));
}

// Ways a file can be there and still not be readable.
class UnreadableToDoFileTest : public ToDoFilesTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Puts a directory or a FIFO (mode 0600) where the file would be, so the name exists but is no
    // regular file; a failed ASSERT here ends only this helper, not the test.
    void block(const QString& name) {
        const QString path = folder.file(name);
        if (QByteArray(GetParam()) == "directory") ASSERT_TRUE(QDir().mkdir(path));
        else
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
};

// Before blocking, nothing is at either path, so both reads report Missing; this gives the
// baseline the Unreadable results are told apart from.
TEST_P(UnreadableToDoFileTest, IsToldApartFromAMissingOne) {
    EXPECT_EQ(readToDoList().status, platform::ReadStatus::Missing);
    EXPECT_EQ(readToDoNames().status, platform::ReadStatus::Missing);
    block(ToDoGridFile);
    block(ToDoNameFile);
    EXPECT_EQ(readToDoList().status, platform::ReadStatus::Unreadable);
    EXPECT_EQ(readToDoNames().status, platform::ReadStatus::Unreadable);
    // Writing over them fails with a reason; they are still there as they were.
    for (const platform::WriteResult& written :
         {writeToDoList(ToDoList()), writeToDoNames(ToDoNameList(QStringList{"Audit"}))}) {
        EXPECT_EQ(written.outcome, platform::WriteOutcome::Failed);
        EXPECT_FALSE(written.reason.isEmpty());
    }
    // The directory or FIFO is still at the path, so the failed write did not replace it with a
    // file.
    EXPECT_FALSE(QFileInfo(folder.file(ToDoGridFile)).isFile());
}

INSTANTIATE_TEST_SUITE_P(Blockers, UnreadableToDoFileTest, ::testing::Values("directory", "fifo"));

// The names file keeps leading blanks and writes é as the single byte \xe9; reading trims the
// blanks and decodes \xe9 back to U+00E9.
TEST_F(ToDoFilesTest, NamesAreOneQuotedLineEachAndReadBackTrimmed) {
    ASSERT_TRUE(
        writeToDoNames(ToDoNameList(QStringList{"  Backup tapes", QString::fromLatin1("Audit \xe9t\xe9")})).done());
    EXPECT_EQ(folder.read(ToDoNameFile), lines({"  Backup tapes", "Audit \xe9t\xe9"}));
    const ToDoNamesLoad back = readToDoNames();
    EXPECT_EQ(back.status, platform::ReadStatus::Ok);
    EXPECT_EQ(back.names.names(), (QStringList{"Backup tapes", QStringLiteral("Audit \u00e9t\u00e9")}));

    // The list of one empty entry is one empty QuotedLine.
    ToDoNameList one(QStringList{"Audit"});
    // Removing the only name leaves one empty entry rather than an empty list, so the file is one
    // empty QuotedLine and reads back as a single empty name.
    one.remove(QStringLiteral("Audit"));
    ASSERT_TRUE(writeToDoNames(one).done());
    EXPECT_EQ(folder.read(ToDoNameFile), QByteArray("\"\"\r\n"));
    EXPECT_EQ(readToDoNames().names.names(), (QStringList{""}));
}

// 1001 names on disk: the load keeps the first 1000, so "Task 1001" is dropped and "Task 1000" is
// last.
TEST_F(ToDoFilesTest, OnlyTheFirstThousandNamesAreRead) {
    QByteArray bytes;
    for (int i = 1; i <= 1001; ++i) bytes += "\"Task " + QByteArray::number(i) + "\"\r\n";
    folder.write(ToDoNameFile, bytes);
    const ToDoNamesLoad load = readToDoNames();
    ASSERT_EQ(load.names.count(), 1000);
    EXPECT_EQ(load.names.names().last(), QStringLiteral("Task 1000"));
}

// A write that fails at any of its steps leaves both files byte for byte as they were, and
// says why.
class ToDoWriteStepFails : public ToDoFilesTest, public ::testing::WithParamInterface<platform::FileStep> {};

// Each run fails one write step, limited to one file at a time: first the list write, then the
// names write; both must fail with a reason.
TEST_P(ToDoWriteStepFails, TheOldFilesStayAndTheReasonIsTold) {
    ToDoList old;
    old.setRow(1, {"Audit", "Thu - Jan 6, 05", "", ""});
    ASSERT_TRUE(writeToDoList(old).done());
    ASSERT_TRUE(writeToDoNames(ToDoNameList(QStringList{"Audit"})).done());
    const QByteArray listBefore = folder.read(ToDoGridFile), namesBefore = folder.read(ToDoNameFile);
    ToDoList changed = old;
    changed.setRow(2, {"Train staff", "", "", ""});
    for (const QString& file : {ToDoGridFile, ToDoNameFile}) {
        testsupport::FaultyDisk disk;
        disk.onlyFor(file).failStep(GetParam());
        const platform::WriteResult written = file == ToDoGridFile
                                                  ? writeToDoList(changed)
                                                  : writeToDoNames(ToDoNameList(QStringList{"Audit", "Train staff"}));
        EXPECT_EQ(written.outcome, platform::WriteOutcome::Failed) << file.toStdString();
        EXPECT_FALSE(written.reason.isEmpty());
    }
    // Both files keep their bytes and the folder holds exactly two files, hidden ones counted, so
    // no partial copy of either file is left behind.
    EXPECT_EQ(folder.read(ToDoGridFile), listBefore);
    EXPECT_EQ(folder.read(ToDoNameFile), namesBefore);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// One run per step of a write, so a failure at any of Create, Write, Sync, Close or Rename is
// covered.
INSTANTIATE_TEST_SUITE_P(Steps, ToDoWriteStepFails,
                         ::testing::Values(platform::FileStep::Create, platform::FileStep::Write,
                                           platform::FileStep::Sync, platform::FileStep::Close,
                                           platform::FileStep::Rename));

TEST(ToDoFullDiskTest, AFullDiskKeepsTheSavedListAndTheNames) {
    // A 64 KiB disk holds the small saved files; fill then leaves no room, so the full 500-row
    // list and the longer names list cannot be written.
    testsupport::SmallTmpfs disk(64 * 1024);
    QUORVANE_REQUIRE_TMPFS(disk);
    disk.makeProgramFolder();
    ToDoList old;
    old.setRow(1, {"Audit", "Thu - Jan 6, 05", "", ""});
    ASSERT_TRUE(writeToDoList(old).done());
    ASSERT_TRUE(writeToDoNames(ToDoNameList(QStringList{"Audit"})).done());
    ASSERT_TRUE(disk.fill());
    ToDoList full;
    for (int r = 1; r <= ToDoRowCount; ++r)
        full.setRow(r, {QStringLiteral("Item %1").arg(r), "Thu - Jan 6, 05", "", ""});
    const platform::WriteResult written = writeToDoList(full);
    EXPECT_EQ(written.outcome, platform::WriteOutcome::Failed);
    EXPECT_FALSE(written.reason.isEmpty());
    EXPECT_EQ(writeToDoNames(ToDoNameList(QStringList{"Audit", "Train staff"})).outcome,
              platform::WriteOutcome::Failed);
    // The reads still give the list and the single name saved before the disk filled.
    EXPECT_EQ(readToDoList().list, old);
    EXPECT_EQ(readToDoNames().names.names(), (QStringList{"Audit"}));
    // With the space freed, the same full list now saves and reads back whole.
    disk.unfill();
    EXPECT_TRUE(writeToDoList(full).done());
    EXPECT_EQ(readToDoList().list, full);
}

}  // namespace
