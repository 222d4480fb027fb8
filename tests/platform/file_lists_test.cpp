// The drive list, the folder list and the progress bar.
#include "platform/widgets/FileLists.h"
#include "platform/widgets/ProgressBar.h"
#include "tests/support/platform/PlatformFakes.h"

#include <QDir>
#include <QTemporaryDir>

using namespace platform;

namespace {

// volumesFromMountTable puts the home folder first, then the mounts under /media and /run/media,
// then others such as /mnt/backup, and the root last. proc, sysfs and tmpfs entries are dropped,
// even under /media. A repeated mount point appears once, a malformed line is skipped, and the
// /home mount does not appear apart from the home folder.
TEST(Volumes, HomeThenTheMediaThenTheRoot) {
    const QByteArray table =
        "/dev/sda1 / ext4 rw,relatime 0 0\n"
        "proc /proc proc rw 0 0\n"
        "/dev/sdb1 /media/anna/STICK vfat rw,nosuid 0 0\n"
        "/dev/sdc1 /run/media/anna/My\\040Disk exfat rw 0 0\n"
        "/dev/sdd1 /mnt/backup ext4 rw 0 0\n"
        "tmpfs /mnt/backup/deeper/still tmpfs rw 0 0\n"
        "sysfs /media/anna/sys sysfs rw 0 0\n"
        "/dev/sde1 /home ext4 rw 0 0\n"
        "/dev/sdb1 /media/anna/STICK vfat rw 0 0\n"
        "broken line\n";
    // The trailing slash of the home path is dropped, and the table's octal escape \040 is read as
    // a space, giving "My Disk".
    const std::vector<Volume> v = volumesFromMountTable(table, QStringLiteral("/home/anna/"));
    // Each entry is a path and a label. The label is the last part of the path, or "Home Folder"
    // or "File System", followed by the path in parentheses.
    const std::vector<Volume> expected = {
        {QStringLiteral("/home/anna"), QStringLiteral("Home Folder (/home/anna)")},
        {QStringLiteral("/media/anna/STICK"), QStringLiteral("STICK (/media/anna/STICK)")},
        {QStringLiteral("/run/media/anna/My Disk"), QStringLiteral("My Disk (/run/media/anna/My Disk)")},
        {QStringLiteral("/mnt/backup"), QStringLiteral("backup (/mnt/backup)")},
        {QStringLiteral("/"), QStringLiteral("File System (/)")},
    };
    EXPECT_EQ(v, expected);
}

// A bare Form passed to the widget constructors below.
class ListHost : public Form {
public:
    ListHost() : Form(QStringLiteral("ListHost")) {}
};

class FileListsTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(media.isValid());
        // The stick folder has two visible subfolders and a hidden one. Backups/2026 sits one
        // level deeper and must not appear in the stick's list.
        QDir().mkpath(media.filePath(QStringLiteral("stick/Backups/2026")));
        QDir().mkpath(media.filePath(QStringLiteral("stick/archive")));
        QDir().mkpath(media.filePath(QStringLiteral("stick/.hidden")));
        volumes = {{folder->path(), QStringLiteral("Home Folder")},
                   {media.filePath(QStringLiteral("stick")), QStringLiteral("stick")},
                   {QStringLiteral("/"), QStringLiteral("File System (/)")}};
        // The source returns the member by value on each call, so assigning volumes later and
        // refreshing gives a new set of drives.
        DriveListBox::setVolumeSource([this] { return volumes; });
        host = &defaultInstance<ListHost>();
    }
    void TearDown() override {
        // The source is reset so later tests no longer call a lambda that holds this fixture.
        DriveListBox::setVolumeSource(nullptr);
        PlatformTest::TearDown();
    }
    QTemporaryDir media;
    std::vector<Volume> volumes;
    ListHost* host = nullptr;
};

TEST_F(FileListsTest, TheDriveListIsReadAgainWhenItOpensAndTellsAPick) {
    DriveListBox drives(*host, *host, QStringLiteral("Drive1"));
    // Three volumes are listed, and a new drive list starts on the first one, the home folder.
    ASSERT_EQ(drives.listCount(), 3);
    EXPECT_EQ(drives.drive(), folder->path());
    int changes = 0;
    drives.onChange = [&] { ++changes; };
    // Picking a different entry changes the drive and calls onChange once.
    drives.pick(1);
    EXPECT_EQ(drives.drive(), media.filePath(QStringLiteral("stick")));
    drives.pick(1);  // the same one again: nothing changes
    EXPECT_EQ(changes, 1);

    // A medium comes, the chosen one goes: it stays listed while it is chosen.
    volumes = {volumes[0], {QStringLiteral("/media/anna/NEW"), QStringLiteral("NEW")}, volumes[2]};
    drives.refresh();
    // Four entries: the source no longer offers the stick, but it stays because it is chosen. It
    // is kept after the source's three, at index 3.
    ASSERT_EQ(drives.listCount(), 4);
    EXPECT_EQ(drives.list(1).path, QStringLiteral("/media/anna/NEW"));
    EXPECT_EQ(drives.listIndex(), 3);

    // From code: the volume holding a path, the innermost one.
    drives.setDrive(folder->path() + QStringLiteral("/sub/folder"));
    EXPECT_EQ(drives.drive(), folder->path());
    drives.setDrive(QStringLiteral("/usr/share"));
    EXPECT_EQ(drives.drive(), QStringLiteral("/"));
    // Three changes: the first pick and the two setDrive calls. The refresh and the repeated pick
    // count for none.
    EXPECT_EQ(changes, 3);
}

TEST_F(FileListsTest, TheFolderListShowsTheWayDownAndTheFoldersInside) {
    DirListBox dirs(*host, *host, QStringLiteral("Dir1"));
    int changes = 0;
    dirs.onChange = [&] { ++changes; };
    const QString stick = media.filePath(QStringLiteral("stick"));
    // The trailing slash is dropped from the stored path, and setting the path counts as one
    // change.
    ASSERT_TRUE(dirs.setPath(stick + QStringLiteral("/")));
    EXPECT_EQ(dirs.path(), stick);
    EXPECT_EQ(changes, 1);
    const QStringList down = stick.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // For a stick at /a/b/stick the split gives three parts, so the list holds /, /a, /a/b and the
    // stick, then archive and Backups: six lines, with the stick selected at index 3.
    ASSERT_EQ(dirs.listCount(), int(down.size()) + 1 + 2);
    EXPECT_EQ(dirs.list(0), QStringLiteral("/"));
    EXPECT_EQ(dirs.list(int(down.size())), stick);
    EXPECT_EQ(dirs.listIndex(), int(down.size()));
    // Inside, in name order, without hidden folders.
    EXPECT_EQ(dirs.list(int(down.size()) + 1), stick + QStringLiteral("/archive"));
    // archive comes before Backups, so the order ignores case; .hidden is left out.
    EXPECT_EQ(dirs.list(int(down.size()) + 2), stick + QStringLiteral("/Backups"));

    dirs.open(int(down.size()) + 2);
    EXPECT_EQ(dirs.path(), stick + QStringLiteral("/Backups"));
    EXPECT_EQ(changes, 2);
    dirs.open(0);
    EXPECT_EQ(dirs.path(), QStringLiteral("/"));

    // A folder that is not there changes nothing.
    EXPECT_FALSE(dirs.setPath(stick + QStringLiteral("/gone")));
    EXPECT_FALSE(dirs.setPath(QString()));
    EXPECT_EQ(dirs.path(), QStringLiteral("/"));
    // Three changes: the first setPath and the two opens. The refused paths, a missing folder and
    // an empty string, count for none.
    EXPECT_EQ(changes, 3);
}

TEST_F(FileListsTest, AProgressValuePastTheEndLeavesTheBarAsItWas) {
    ProgressBar bar(*host, *host, QStringLiteral("ProgressBar1"));
    bar.setMax(166);
    // A value equal to the maximum is accepted. One past it, or below zero, is refused, and the
    // value stays 166.
    EXPECT_TRUE(bar.setValue(166));
    EXPECT_FALSE(bar.setValue(167));
    EXPECT_EQ(bar.value(), 166);
    EXPECT_FALSE(bar.setValue(-1));
    // Lowering the maximum below the value brings the value down to it.
    bar.setMax(10);
    EXPECT_EQ(bar.value(), 10);
}

}  // namespace
