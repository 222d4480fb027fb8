// A backup medium whose copies are not what the user files can be: far too large, empty, cut
// short, random, NUL-filled, of the wrong shape, or a folder, a link or a FIFO in a copy's
// place. The restore names the copy and stops before anything in the program folder changes.
#include "backup/model/DiskInfo.h"
#include "tests/backup/BackupFixture.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace backup;
using namespace backuptest;

namespace {

// One row of the parameterized test. The name becomes the test name, and damage turns the copy
// named by copy into its damaged form. reason is matched only as a prefix of the restore's reason,
// so an empty reason accepts any text and "record " accepts any record number.
struct DamageCase {
    const char* name;
    const char* copy;  // the backup name damaged
    // Called with the full path of the copy on disk 1 after a complete backup. An ASSERT that
    // fails inside it returns only from this function, which is why the test checks
    // HasFatalFailure afterwards.
    void (*damage)(const QString& path);
    const char* reason;  // how the reason begins
};

// Leaves a file holding exactly bytes. An empty array leaves a file of zero bytes, as
// EmptyDocument needs.
void overwrite(const QString& path, const QByteArray& bytes) {
    QFile::remove(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Fills size bytes from a linear congruential generator with a fixed seed. Every run and every
// call of the same size gives the same bytes, so a failing case repeats exactly.
QByteArray randomBytes(int size) {
    QByteArray out(size, '\0');
    quint32 x = 12345;
    for (char& c : out) {
        x = x * 1103515245u + 12345u;
        // The shift drops the low 16 bits of the state, which repeat quickly in this kind of
        // generator, and the char conversion keeps the next eight.
        c = char(x >> 16);
    }
    return out;
}

const DamageCase DamageCases[] = {
    {"DocumentOfTwoGigabytes", "Action0.hb1",
     [](const QString& p) {
         QFile f(p);
         // Opening ReadWrite keeps the copy's bytes, and resize then extends the same file to 2 <<
         // 30 = 2147483648 bytes, so only the size differs from what the backup wrote.
         ASSERT_TRUE(f.open(QIODevice::ReadWrite));
         ASSERT_TRUE(f.resize(qint64(2) << 30));  // sparse: no disk and no memory taken
     },
     "it is larger than Action0.Fil can be"},
    {"EmptyDocument", "Comment3.hb1", [](const QString& p) { overwrite(p, {}); }, "it is empty"},
    {"DocumentCutShort", "Policy5.hb1",
     [](const QString& p) {
         QFile f(p);
         ASSERT_TRUE(f.open(QIODevice::ReadOnly));
         const QByteArray whole = f.readAll();
         f.close();
         // Keeps the first half of the copy as the backup wrote it; for example, 1000 bytes become
         // 500. The document therefore starts correctly and stops partway.
         overwrite(p, whole.left(whole.size() / 2));
     },
     "the rich-text document in it is cut short"},
    {"RandomDocument", "Wksht2.hb1", [](const QString& p) { overwrite(p, randomBytes(900)); },
     "it is not a rich-text (RTF) document"},
    {"NulFilledDocument", "DRPln1.hb1", [](const QString& p) { overwrite(p, QByteArray(1000, '\0')); },
     "it is not a rich-text (RTF) document"},
    {"FolderInPlaceOfADocument", "Action1.hb1",
     [](const QString& p) {
         QFile::remove(p);
         // mkpath makes a folder under the copy's name, so the name exists but is not a file.
         ASSERT_TRUE(QDir().mkpath(p));
     },
     "it is a folder"},
    {"LinkInPlaceOfADocument", "Action2.hb1",
     [](const QString& p) {
         const QString real = p + QStringLiteral(".real");
         // The real copy is kept under a .real name and the link points to it, so what the link
         // leads to is the whole copy. The restore has to refuse it for being a link, not for its
         // content.
         ASSERT_TRUE(QFile::rename(p, real));
         ASSERT_EQ(::symlink(QFile::encodeName(real).constData(), QFile::encodeName(p).constData()), 0);
     },
     "it is a link"},
    {"FifoInPlaceOfADocument", "Action3.hb1",
     [](const QString& p) {
         QFile::remove(p);
         // Opening a FIFO for reading waits for a writer, so the restore has to recognise this one
         // before it reads.
         ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0644), 0);
     },
     "it is not a copy of a file"},
    {"RandomStatusStore", "Stat1.hb1", [](const QString& p) { overwrite(p, randomBytes(1000)); }, "record "},
    {"StatusStoreTooLarge", "Stat1.hb1", [](const QString& p) { overwrite(p, QByteArray(8193, '\0')); },
     "it is larger than Stat1.Fil can be (8192 bytes)"},
    // Copies whose first and last bytes look right: their content is what is wrong.
    {"RandomBytesInARichTextFrame", "Action4.hb1",
     [](const QString& p) { overwrite(p, "{\\rtf1 " + randomBytes(900) + "}"); }, ""},
    {"NulsInsideARichTextDocument", "Comment4.hb1",
     [](const QString& p) { overwrite(p, "{\\rtf1\\ansi " + QByteArray(600, '\0') + "}"); },
     "its text holds bytes that are not text"},
    {"DocumentCutAtAnInnerBrace", "Policy6.hb1",
     [](const QString& p) { overwrite(p, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 The plan {\\b reviewed}"); },
     "the rich-text document in it is cut short"},
    {"StatusOfControlBytes", "Stat1.hb1",
     [](const QString& p) {
         // Explicit lengths keep the embedded NUL bytes that a plain C string would end at; the
         // copy is 2 + 15 + 3 = 20 bytes.
         overwrite(p, QByteArray("\x12\x00", 2) + QByteArray(15, 'a') + QByteArray("\x7f\x01\xff", 3));
     },
     "record 1 holds bytes that are not text, which Stat1.Fil cannot hold there"},
    {"WallpaperOutOfRange", "Gcolor3.hb1",
     [](const QString& p) {
         overwrite(p, QByteArray(20, '\0') +
                          QByteArray("\x06\x00"
                                     "999999",
                                     8) +
                          QByteArray(12, '\0'));
     },
     "record 2 holds \"999999\", which GColor3.Fil cannot hold there"},
    {"GuideLinesOutOfRange", "Gcolor3.hb1",
     [](const QString& p) { overwrite(p, QByteArray(200, '\0') + QByteArray("\x02\x00-7", 4) + QByteArray(16, '\0')); },
     "record 11 holds \"-7\", which GColor3.Fil cannot hold there"},
    {"DisplayModeOutOfRange", "Gcolor3.hb1",
     [](const QString& p) {
         overwrite(p, QByteArray(680, '\0') + QByteArray("\x05\x00Maybe", 7) + QByteArray(13, '\0'));
     },
     "record 35 holds \"Maybe\", which GColor3.Fil cannot hold there"},
    {"BackColourText", "Hinv3.hb1",
     [](const QString& p) {
         overwrite(p, QByteArray(20, '\0') + QByteArray("\x08\x00\x03\x00Red", 7) + QByteArray(3, '\0'));
     },
     "record 3 holds \"Red\", which HINV3.Fil cannot hold there"},
    // Copies that are whole and well formed, but not the ones this backup wrote.
    {"CopyOfAnotherBackup", "Action5.hb1",
     [](const QString& p) { overwrite(p, "{\\rtf1\\ansi written by another backup}"); },
     "it is not the copy the backup wrote (its checksum differs)"},
    {"CopyTheBackupDidNotWrite", "Comment1.hb1",
     [](const QString& p) { overwrite(p, "{\\rtf1\\ansi a copy of a file the user did not have}"); },
     "the backup did not write it on this disk"},
    {"CopyTheBackupWroteIsGone", "Policy2.hb1", [](const QString& p) { QFile::remove(p); },
     "it is missing, though the backup wrote it on this disk"},
    {"BackColourOfAnUnknownType", "Hinv3.hb1",
     [](const QString& p) { overwrite(p, QByteArray(20, '\0') + QByteArray("\x05\x00", 2) + QByteArray(8, '\0')); },
     "record 3 does not hold a value of HINV3.Fil"},
    {"ToDoListOfNuls", "ToDoActv.hb1", [](const QString& p) { overwrite(p, QByteArray(500, '\0')); },
     "it is not a file of text lines"},
    {"ToDoListCutShort", "ToDoActv.hb1", [](const QString& p) { overwrite(p, "\"Audit\"\r\n\"Mon - Ja"); },
     "its last line is cut short"},
    {"NamesThatAreNotQuotedLines", "ToDoName.hb1", [](const QString& p) { overwrite(p, "Audit\r\nReview\r\n"); },
     "it is not a file of quoted text lines"},
};

// Runs the BackupTest fixture once for each row of DamageCases.
class DamagedCopy : public BackupTest, public ::testing::WithParamInterface<DamageCase> {};

// Backs up one user set, writes a different set into the program folder, damages one copy, then
// restores. The restore must name the copy and disk 1 and leave the user files and all other files
// in the program folder as they were.
TEST_P(DamagedCopy, IsNamedAndTheRestoreChangesNothing) {
    const DamageCase& c = GetParam();
    writeUserSet(1, [](int i) { return i != 6 + 47 + 1; });  // no Comment1.Fil
    ASSERT_EQ(backUp().outcome, BackupOutcome::Complete);
    // The program folder now differs from the copies, so any file the restore did write would show
    // in the comparisons at the end.
    const auto before = writeUserSet(2);
    const auto others = otherFilesInProgramFolder();
    c.damage(disk(1) + QLatin1Char('/') + QString::fromLatin1(c.copy));
    // Stops if the damage function failed an ASSERT, since the medium would then not be damaged as
    // the row intends.
    if (HasFatalFailure()) return;
    const RestoreResult r = restore();
    EXPECT_EQ(r.outcome, RestoreOutcome::DamagedCopy);
    EXPECT_EQ(r.file, QString::fromLatin1(c.copy));
    EXPECT_EQ(r.disk, 1);
    // On failure the full reason is printed, so a mismatch against the expected prefix can be
    // read.
    EXPECT_TRUE(r.reason.startsWith(QString::fromLatin1(c.reason))) << r.reason.toStdString();
    EXPECT_TRUE(r.unchanged());
    EXPECT_TRUE(sameFiles(userFilesInProgramFolder(), before));
    EXPECT_TRUE(sameFiles(otherFilesInProgramFolder(), others));
    // filter matches any name containing ".restore", so no such file may be left behind by the
    // refused restore.
    EXPECT_TRUE(filesIn(programPath()).filter(QStringLiteral(".restore")).isEmpty());
}

// A set mixed from two backups: the first disk of one backup with some copies of another put
// beside it. Every copy is a whole file of its kind; the checksums tell them apart.
TEST_F(BackupTest, ACopyFromAnotherBackupOfTheSameFilesIsRefused) {
    writeUserSet(1);
    ASSERT_EQ(backUp(QStringLiteral("Set A")).outcome, BackupOutcome::Complete);
    // Keeps the path of set A's first disk; set B is then written to disk 2.
    const QString first = disk(1);
    insert(2);
    writeUserSet(2);
    ASSERT_EQ(backUp(QStringLiteral("Set B")).outcome, BackupOutcome::Complete);
    // Set B's Stat1.hb1 and Wksht7.hb1 replace set A's on disk 1. Each is a whole, well-formed
    // copy, so only the checksums set A recorded can tell them apart.
    for (const QString& name : {QStringLiteral("Stat1.hb1"), QStringLiteral("Wksht7.hb1")}) {
        QFile::remove(first + QLatin1Char('/') + name);
        ASSERT_TRUE(QFile::copy(disk(2) + QLatin1Char('/') + name, first + QLatin1Char('/') + name));
    }
    // Disk 1 goes back into the drive, and the restore must name Stat1.hb1 with the checksum
    // reason.
    insert(1);
    const auto before = writeUserSet(3);
    const RestoreResult r = restore();
    EXPECT_EQ(r.outcome, RestoreOutcome::DamagedCopy);
    EXPECT_EQ(r.file, QStringLiteral("Stat1.hb1"));
    EXPECT_EQ(r.reason, QStringLiteral("it is not the copy the backup wrote (its checksum differs)"));
    EXPECT_TRUE(sameFiles(userFilesInProgramFolder(), before));
}

// Names each instance after its row, so the names in the table must be distinct and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedCopy, ::testing::ValuesIn(DamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The copies the program writes, of every kind, pass the same checks.
TEST_F(BackupTest, EveryCopyThatTheProgramWroteIsTakenBack) {
    // Backs up set 3 and checks each user file's copy with copyDamage against the bytes written,
    // where an empty string means no damage was found.
    const auto set = writeUserSet(3);
    ASSERT_EQ(backUp().outcome, BackupOutcome::Complete);
    for (const UserFile& file : userFiles()) {
        auto it = set.find(file.programName);
        // Every user file must be in the set, so the loop checks a copy of each kind.
        ASSERT_NE(it, set.end());
        EXPECT_EQ(copyDamage(file, it->second), QString()) << file.programName.toStdString();
    }
}

}  // namespace
