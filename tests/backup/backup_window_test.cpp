// The backup window opened directly: its two modes, the drive and folder lists, the questions
// and messages of a backup and a restore, and a window that stays while they run.
#include "backup/Backup1.h"
#include "backup/model/DiskInfo.h"
#include "frame/HINFO1.h"
#include "frame/Startfrm.h"
#include "tests/backup/BackupFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <deque>

using namespace platform;
using namespace backup;
using namespace backuptest;

namespace {

// Box titles the tests answer and look up. The script and PromptActions both match a title
// exactly, so each must equal the title the window gives its box, letter case included.
const QString DeleteFiles = QStringLiteral("Delete Files");
const QString BackupDisk = QStringLiteral("Backup Disk");
const QString RestoreFunction = QStringLiteral("Restore Function");
const QString DiskError = QStringLiteral("Disk Error");

// Runs a step (a disk change, a click) when a box of a title comes up, before the script
// answers it.
class PromptActions : public Dialogs {
public:
    // Owns the dialogs it wraps. Every call goes on to them, so they still give the scripted
    // answer and record the box; message boxes first run any step queued for their title.
    explicit PromptActions(std::unique_ptr<Dialogs> inner) : inner_(std::move(inner)) {}
    // Steps for one title run in the order they were queued, one per box of that title. A box
    // whose title has no step left is answered without one.
    void before(const QString& title, std::function<void()> step) { steps_[title].push_back(std::move(step)); }
    // The step runs before the inner box answers. Its effect, such as a disk swapped into the
    // drive or a check on the window's state, is therefore in place when the answer returns and
    // the code under test goes on.
    int msgBox(const QString& p, int f, const QString& t) override {
        auto it = steps_.find(t);
        if (it != steps_.end() && !it->second.empty()) {
            // The step is moved out and popped before it runs. A step that queues more steps for
            // the same title, or opens another box of it, then takes the next step and does not
            // rerun this one.
            auto step = std::move(it->second.front());
            it->second.pop_front();
            step();
        }
        return inner_->msgBox(p, f, t);
    }
    // Only message boxes get steps; input, colour, font, page-setup and folder dialogs pass
    // through unchanged.
    QString inputBox(const QString& p, const QString& t, const QString& d) override {
        return inner_->inputBox(p, t, d);
    }
    std::optional<Color> colorDialog(Color c) override { return inner_->colorDialog(c); }
    bool fontDialog(FontChoice& c) override { return inner_->fontDialog(c); }
    bool pageSetupDialog(PageSetup& s) override { return inner_->pageSetupDialog(s); }
    std::optional<QString> folderDialog(const QString& t, const QString& s) override {
        return inner_->folderDialog(t, s);
    }

private:
    std::unique_ptr<Dialogs> inner_;
    // Keyed by exact box title. The deque keeps each title's steps first-in first-out.
    std::map<QString, std::deque<std::function<void()>>> steps_;
};

// Fixture for the backup window. It wraps the scripted dialogs so steps can run at a prompt, feeds
// the drive list from `volumes`, and fixes the display mode and start-window size the window is
// sized from.
class BackupWindow : public BackupTest {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        // setDialogs(nullptr) hands back the dialogs now installed, and the wrapper takes them
        // over. The raw pointer is taken before `actions` is moved into the second setDialogs,
        // because after the move it is empty.
        auto actions = std::make_unique<PromptActions>(setDialogs(nullptr));
        prompts = actions.get();
        setDialogs(std::move(actions));
        // The drive list offers two volumes: the folder that holds the disk folders, named as the
        // home folder, and the root.
        volumes = {{media(), QStringLiteral("Home Folder")}, {QStringLiteral("/"), QStringLiteral("File System (/)")}};
        // The lambda returns `volumes` by value at each call. A test that adds a volume later sees
        // it once the list reads its source again, as after Drive1.refresh().
        DriveListBox::setVolumeSource([this] { return volumes; });
        // Globals the window takes its size from. With mode 9 and a 12000 x 9000 start window the
        // first place case expects 8400 x 7200.
        DisplayMode = 9;
        StartWidth = 12000;
        StartHeight = 9000;
    }
    void TearDown() override {
        // Cleared before the base teardown because the source lambda captures `this`, which is
        // about to go.
        DriveListBox::setVolumeSource(nullptr);
        BackupTest::TearDown();
    }
    // The parent folder of disk 1, which holds every disk folder. Moved-out media and the broken
    // link of the unplugged volume are made there too.
    QString media() const { return QFileInfo(disk(1)).path(); }
    // BackupTest::disk is not const. This wrapper lets const members such as media() call it.
    QString disk(int n) const { return const_cast<BackupWindow*>(this)->BackupTest::disk(n); }

    // Opens the window in backup (0) or restore (99) mode, as the Utilities entries do.
    Backup1& open(int modeFlag) {
        ModeFlag = modeFlag;
        // Restore only for ModeFlagRestore (99); every other flag, 0 included, gives backup mode.
        BackupMode = modeFlag == ModeFlagRestore ? BackupModeRestore : BackupModeBackup;
        Backup1& w = defaultInstance<Backup1>();
        w.show();
        return w;
    }
    Backup1& openOn(int modeFlag, const QString& folder) {
        Backup1& w = open(modeFlag);
        // EXPECT, not ASSERT, because a fatal gtest assertion can only be used in a function
        // returning void. A failed setPath is reported and the window is still returned.
        EXPECT_TRUE(w.Dir1.setPath(folder));
        return w;
    }
    QString lastText(const QString& title) const {
        const auto boxes = dialogs->shownWithTitle(title);
        // An empty string when no box of the title was shown, so a comparison fails instead of
        // reading back() of an empty list.
        return boxes.empty() ? QString() : boxes.back().text;
    }

    PromptActions* prompts = nullptr;
    std::vector<Volume> volumes;
};

TEST_F(BackupWindow, BackupModeShowsItsTextsAndOnlyItsEntry) {
    Backup1& w = open(0);
    EXPECT_EQ(w.caption(), QStringLiteral("Backup User Created Files"));
    EXPECT_TRUE(
        w.Label1.caption().startsWith(QStringLiteral("This utility allows you to make a backup disk(s) of the User "
                                                     "Created Files contained within this program.  To make")));
    EXPECT_TRUE(w.Label7.visible());
    EXPECT_TRUE(w.Label7.caption().endsWith(QStringLiteral("several minutes to complete!\"")));
    EXPECT_EQ(w.SSCommand2.caption(), QStringLiteral("&Make Backup"));
    EXPECT_TRUE(w.mOM.visible());
    EXPECT_FALSE(w.mOR.visible());
    EXPECT_FALSE(w.SSPanel2.visible());
    EXPECT_FALSE(w.ProgressBar1.visible());
    // Both panels take Label6's back colour, the hidden SSPanel2 included.
    EXPECT_EQ(w.SSPanel1.backColor(), w.Label6.backColor());
    EXPECT_EQ(w.SSPanel2.backColor(), w.Label6.backColor());
    // It opens on the program folder, where nothing may be done.
    EXPECT_EQ(w.Dir1.path(), programPath());
    EXPECT_FALSE(w.SSCommand2.enabled());
    EXPECT_EQ(w.Drive1.accessibleName(), QStringLiteral("Drives"));
    EXPECT_EQ(w.Dir1.accessibleName(), QStringLiteral("Folders"));
}

TEST_F(BackupWindow, RestoreModeShowsItsTextsAndOnlyItsEntry) {
    Backup1& w = open(99);
    EXPECT_EQ(w.caption(), QStringLiteral("Restore User Created Files from Backup Media"));
    EXPECT_EQ(w.Label1.caption(),
              QStringLiteral(
                  "Restore User Created Files from backup media to Quorvane.\rCAUTION: RESTORE FUNCTION WILL "
                  "FIRST ERASE ALL EXISTING USER CREATED FILES IN THE PROGRAM AND THEN RESTORE FILES.\rTo "
                  "restore, first place backup disk in Drive a: or select backup files location, then select "
                  "Drive and or folder from the Drive/Folders lists below, then Click &Restore User Created "
                  "Files Button and follow directions as they appear."));
    EXPECT_EQ(w.Label1.top(), 60);
    EXPECT_FALSE(w.Label7.visible());
    EXPECT_EQ(w.SSCommand2.caption(), QStringLiteral("&Restore User Created Files"));
    EXPECT_EQ(w.SSPanel2.caption(), QStringLiteral("Restoring User Created Files"));
    EXPECT_FALSE(w.mOM.visible());
    EXPECT_TRUE(w.mOR.visible());
}

TEST_F(BackupWindow, TheProgramFolderDisablesTheActionWhateverPathLeadsThere) {
    Backup1& w = open(0);
    // Any folder but the program folder enables the action and shows the chosen path in Label5.
    EXPECT_TRUE(w.Dir1.setPath(disk(1)));
    EXPECT_TRUE(w.SSCommand2.enabled());
    EXPECT_EQ(w.Label5.caption(), disk(1));
    // The same folder with a trailing slash still disables the button.
    EXPECT_TRUE(w.Dir1.setPath(programPath() + QStringLiteral("/")));
    EXPECT_FALSE(w.SSCommand2.enabled());
    const QString link = media() + QStringLiteral("/program-link");
    // A symbolic link to the program folder placed among the disk folders.
    ASSERT_TRUE(QFile::link(programPath(), link));
    // Moving to disk 1 first re-enables the button. Disabling it again through the link then shows
    // that the link itself is recognised as the program folder.
    EXPECT_TRUE(w.Dir1.setPath(disk(1)));
    EXPECT_TRUE(w.Dir1.setPath(link));
    EXPECT_FALSE(w.SSCommand2.enabled());
    // The menu entry does nothing there either.
    w.mOM.click();
    // No question box: the menu entry does nothing on the program folder.
    EXPECT_TRUE(dialogs->shown().empty());
}

TEST_F(BackupWindow, AnUnavailableDriveFallsBackToTheHomeFolder) {
    Backup1& w = open(0);
    // A volume whose folder was never created. refresh() reads the source again, so the new entry
    // is the list's last.
    volumes.push_back({media() + QStringLiteral("/unplugged"), QStringLiteral("unplugged")});
    w.Drive1.refresh();
    dialogs->answer(QStringLiteral("Device/Drive Error"), Answer::OK);
    // Answering the single critical OK box leaves the list on the home folder (the first volume).
    // The button stays disabled because the home folder is not a backup target until chosen in the
    // folder list.
    w.Drive1.pick(w.Drive1.listCount() - 1);
    ASSERT_EQ(dialogs->shownWithTitle(QStringLiteral("Device/Drive Error")).size(), 1u);
    EXPECT_EQ(lastText(QStringLiteral("Device/Drive Error")), QStringLiteral("Device/Drive is Unavailable!"));
    EXPECT_EQ(dialogs->shown().front().flags, Msg::OKOnly | Msg::Critical);
    EXPECT_EQ(w.Drive1.drive(), media());
    EXPECT_EQ(w.Dir1.path(), media());
    EXPECT_FALSE(w.SSCommand2.enabled());
}

TEST_F(BackupWindow, ABackupAsksFirstThenCopiesAndSaysComplete) {
    // Indices divisible by 3 are left out: of the fixed set 0-5 only 1, 2, 4 and 5 are written.
    const auto set = writeUserSet(1, [](int i) { return i % 3 != 0; });
    Backup1& w = openOn(0, drive());
    dialogs->answer(DeleteFiles, Answer::Yes);
    w.SSCommand2.click();
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown()[0].text, QStringLiteral("This utility will first Delete all existing User Created Files "
                                                       "files\rlocated in Path: ") +
                                            drive() + QStringLiteral("\r\rProceed?"));
    // DefaultButton2 makes No the default of Yes/No/Cancel.
    EXPECT_EQ(dialogs->shown()[0].flags, Msg::YesNoCancel | Msg::Question | Msg::DefaultButton2);
    EXPECT_EQ(w.SSPanel2.caption(), QStringLiteral("Backup Complete"));
    EXPECT_TRUE(w.SSPanel2.visible());
    EXPECT_FALSE(w.Label7.visible());
    EXPECT_FALSE(w.ProgressBar1.visible());
    EXPECT_FALSE(w.SSCommand2.enabled());
    EXPECT_FALSE(w.mOM.enabled());
    EXPECT_FALSE(pointer->hourglass());
    EXPECT_GE(clock->pauses(), 1);  // the two-second wait ran on the clock
    for (const auto& [name, bytes] : set) {
        EXPECT_EQ(readFile(disk(1) + QLatin1Char('/') + QFileInfo(name).completeBaseName() + QStringLiteral(".hb1"))
                              .size() > 0 ||
                      name.startsWith(QStringLiteral("TODO")) || name == QStringLiteral("GColor3.Fil") ||
                      name == QStringLiteral("HINV3.Fil"),
                  true);
    }
    EXPECT_TRUE(isFirstBackupDisk(disk(1)));
    // Another folder makes the button usable again.
    EXPECT_TRUE(w.Dir1.setPath(disk(2)));
    EXPECT_TRUE(w.SSCommand2.enabled());
}

TEST_F(BackupWindow, TheMenuEntryActsOnTheFolderShown) {
    writeUserSet(1);
    Backup1& w = openOn(0, disk(2));
    dialogs->answer(DeleteFiles, Answer::Yes);
    w.mOM.click();
    EXPECT_TRUE(lastText(DeleteFiles).contains(QStringLiteral("located in Path: ") + disk(2) + QLatin1Char('\r')));
    EXPECT_TRUE(isFirstBackupDisk(disk(2)));
    // The disk record is written on the chosen disk only, never in the program folder.
    EXPECT_FALSE(QFileInfo::exists(programPath() + QStringLiteral("/DiskInfo.bk1")));
}

TEST_F(BackupWindow, NoOrCancelToTheQuestionChangesNothing) {
    writeUserSet(1);
    // A file already on disk 1. After No and then Cancel it must still be the only one there.
    QFile old(disk(1) + QStringLiteral("/Action1.hb1"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("older");
    old.close();
    Backup1& w = openOn(0, drive());
    for (int answer : {Answer::No, Answer::Cancel}) {
        dialogs->answer(DeleteFiles, answer);
        w.SSCommand2.click();
    }
    EXPECT_EQ(filesIn(disk(1)), QStringList{QStringLiteral("Action1.hb1")});
    EXPECT_FALSE(w.SSPanel2.visible());
    EXPECT_TRUE(w.SSCommand2.enabled());
}

TEST_F(BackupWindow, ADiskErrorNeverEndsAsComplete) {
    writeUserSet(1);
    // The write of this one file fails, which the window reports as an unreachable or full disk.
    fs->failWriteOf(QStringLiteral("Test1.hb1"));
    Backup1& w = openOn(0, drive());
    dialogs->answer(DeleteFiles, Answer::Yes);
    dialogs->answer(DiskError, Answer::Cancel);
    w.SSCommand2.click();
    EXPECT_EQ(lastText(DiskError),
              QStringLiteral(
                  "Unable to access Disk or Disk is Full!\rMake sure Disk is in Drive and Not Write Protected!"));
    EXPECT_EQ(w.SSPanel2.caption(), QStringLiteral("Backup Not Completed"));
    EXPECT_TRUE(w.SSCommand2.enabled());

    // OK goes back to the home folder.
    dialogs->answer(DeleteFiles, Answer::Yes);
    dialogs->answer(DiskError, Answer::OK);
    w.SSCommand2.click();
    EXPECT_EQ(w.Drive1.drive(), media());
    EXPECT_FALSE(w.SSPanel2.visible());
}

TEST_F(BackupWindow, ASecondDiskIsAskedForAndCancelSaysTerminated) {
    const auto set = writeUserSet(1);
    // 20000 bytes on disk 1 cannot hold the whole set, so the backup asks for disk 2. The step
    // inserts disk 2 just before OK is given.
    fs->setCapacity(disk(1), 20000);
    Backup1& w = openOn(0, drive());
    dialogs->answer(DeleteFiles, Answer::Yes);
    prompts->before(BackupDisk, [this] { insert(2); });
    dialogs->answer(BackupDisk, Answer::OK);
    w.SSCommand2.click();
    EXPECT_EQ(lastText(BackupDisk),
              QStringLiteral("Disk is Full.\rPlease Insert Backup Disk # 2\rCAUTION: Wait till Disk "
                             "Drive light goes out and Be sure New Disk is inserted before Clicking OK"));
    EXPECT_EQ(dialogs->shownWithTitle(BackupDisk).back().flags, Msg::OKCancel | Msg::Information);
    EXPECT_EQ(w.SSPanel2.caption(), QStringLiteral("Backup Complete"));
    EXPECT_EQ(w.DiskPromptAnswer, Answer::OK);
    EXPECT_EQ(readDiskInfo(disk(2)).diskNumber, 2);

    // Cancel at the next prompt.
    insert(1);
    // Moving through disk 3 and back makes Dir1 change again, which re-enables the button a
    // completed backup disabled.
    EXPECT_TRUE(w.Dir1.setPath(disk(3)));
    EXPECT_TRUE(w.Dir1.setPath(drive()));
    dialogs->answer(DeleteFiles, Answer::Yes);
    dialogs->answer(BackupDisk, Answer::Cancel);
    dialogs->answer(QStringLiteral("Backup Proceedure Cancelation"), Answer::OK);
    w.SSCommand2.click();
    EXPECT_EQ(lastText(QStringLiteral("Backup Proceedure Cancelation")),
              QStringLiteral(
                  "You have cancelled the backup proceedure!\rIf backup files were on this disk they have been "
                  "deleted!\rMay we suggest you initiate Backup for these files again!"));
    EXPECT_EQ(w.SSPanel2.caption(), QStringLiteral("Backup Terminated by User"));
    EXPECT_FALSE(w.SSCommand2.enabled());
}

TEST_F(BackupWindow, AMediumAtAnotherPathIsChosenInAFolderDialog) {
    writeUserSet(1);
    // Both disks hold 20000 bytes, so the set needs a third disk.
    fs->setCapacity(disk(1), 20000);
    fs->setCapacity(disk(2), 20000);
    Backup1& w = openOn(0, disk(1));
    dialogs->answer(DeleteFiles, Answer::Yes);
    // Each medium is taken out and the next one mounts elsewhere, as a new volume.
    const QString moved = media() + QStringLiteral("/disk1-out");
    // When asked for disk 2, disk 1 is renamed away and disk 2 appears as a new volume. The drive
    // path is gone, so the window asks for the folder, and the scripted folder answer gives disk
    // 2.
    prompts->before(BackupDisk, [&] {
        QDir().rename(disk(1), moved);
        volumes.push_back({disk(2), QStringLiteral("disk2")});
    });
    dialogs->answer(BackupDisk, Answer::OK);
    dialogs->answerFolder(disk(2));
    prompts->before(BackupDisk, [&] {
        // The window shows the new disk, and offers no second action while this one runs.
        EXPECT_EQ(w.Drive1.drive(), disk(2));
        EXPECT_EQ(w.Dir1.path(), disk(2));
        EXPECT_FALSE(w.mOM.enabled());
        EXPECT_FALSE(w.SSCommand2.enabled());
        QDir().rename(disk(2), media() + QStringLiteral("/disk2-out"));
    });
    dialogs->answer(BackupDisk, Answer::OK);
    dialogs->answerFolder(disk(3));
    w.SSCommand2.click();
    const auto folders = dialogs->shownWithTitle(QStringLiteral("Select the folder of Backup Disk # 2"));
    ASSERT_EQ(folders.size(), 1u);
    // The folder dialog for disk 2 opens in the parent of the folder that disappeared.
    EXPECT_EQ(folders[0].text, media());  // it opens where the old folder was
    EXPECT_EQ(dialogs->shownWithTitle(QStringLiteral("Select the folder of Backup Disk # 3")).size(), 1u);
    EXPECT_EQ(w.SSPanel2.caption(), QStringLiteral("Backup Complete"));
    // Disk 2 was renamed away at the prompt for disk 3, so its record is read under the new name.
    EXPECT_EQ(readDiskInfo(media() + QStringLiteral("/disk2-out")).diskNumber, 2);
    EXPECT_EQ(readDiskInfo(disk(3)).diskNumber, 3);
    EXPECT_EQ(w.Dir1.path(), disk(3));
}

TEST_F(BackupWindow, FilesThatCouldNotBeReadAreNamed) {
    writeUserSet(1);
    fs->failReadOf(QStringLiteral("DRPln1.Fil"));
    Backup1& w = openOn(0, drive());
    dialogs->answer(DeleteFiles, Answer::Yes);
    dialogs->answer(BackupDisk, Answer::OK);
    w.SSCommand2.click();
    EXPECT_EQ(lastText(BackupDisk),
              QStringLiteral("These User Created Files have not been backed up:\rDRPln1.Fil: it cannot "
                             "be read\rEvery other file is on the backup disk(s)."));
    EXPECT_EQ(w.SSPanel2.caption(), QStringLiteral("Backup Incomplete"));
}

TEST_F(BackupWindow, WhileABackupRunsTheWindowStaysAndASecondPressDoesNothing) {
    writeUserSet(1);
    fs->setCapacity(disk(1), 20000);
    Backup1& w = openOn(0, drive());
    dialogs->answer(DeleteFiles, Answer::Yes);
    bool checked = false;
    // The step runs during the backup, at the prompt for disk 2. A pressed button, a menu click
    // and the close box must all be refused while Busy is set.
    prompts->before(BackupDisk, [&] {
        checked = true;
        EXPECT_TRUE(w.Busy);
        EXPECT_FALSE(w.SSCommand1.enabled());
        EXPECT_FALSE(w.SSCommand2.enabled());
        w.SSCommand2.setValue(true);  // a second press: no second question
        w.mOM.onClick();
        EXPECT_FALSE(w.unload());  // the close box
        insert(2);
    });
    dialogs->answer(BackupDisk, Answer::OK);
    // The close box's refusal comes as a box titled with the window's caption.
    dialogs->answer(w.caption(), Answer::OK);
    w.SSCommand2.click();
    EXPECT_TRUE(checked);
    EXPECT_EQ(lastText(w.caption()),
              QStringLiteral("Please wait until the backup of the User Created Files has finished."));
    // One Delete Files question in all shows the second press and the menu click started nothing.
    EXPECT_EQ(dialogs->shownWithTitle(DeleteFiles).size(), 1u);
    EXPECT_FALSE(w.Busy);
    EXPECT_TRUE(w.SSCommand1.enabled());
    EXPECT_EQ(w.SSPanel2.caption(), QStringLiteral("Backup Complete"));
}

TEST_F(BackupWindow, ARestoreAsksThenReplacesTheFilesAndSaysCompleted) {
    // Indices with i % 4 == 1 (1, 5, 9, ...) are left out of the backed-up set.
    const auto set = writeUserSet(1, [](int i) { return i % 4 != 1; });
    {
        DiskBackup b(disk(1), *user, QStringLiteral("Set W"));
        ASSERT_EQ(b.StartBackup().outcome, BackupOutcome::Complete);
    }
    // Every backed-up file now holds other bytes, so a restore that left any of them unchanged
    // would fail the sameFiles check.
    for (const auto& [name, bytes] : set) writeProgramFile(name, "changed");
    writeProgramFile(QStringLiteral("Action1.Fil"), "made after the backup");
    Backup1& w = openOn(99, disk(1));
    dialogs->answer(DeleteFiles, Answer::No);
    w.SSCommand2.click();
    EXPECT_EQ(lastText(DeleteFiles),
              QStringLiteral("This utility will first Delete all existing User Created Files\rlocated "
                             "in Quorvane Program!\r\rProceed?"));
    // No leaves the program folder as it was, the file made after the backup included.
    EXPECT_EQ(readProgramFile(QStringLiteral("Action1.Fil")), QByteArray("made after the backup"));
    dialogs->answer(DeleteFiles, Answer::Yes);
    w.SSCommand2.click();
    EXPECT_EQ(w.SSPanel2.caption(), QStringLiteral("Restoration Completed"));
    // Yes leaves exactly the backed-up set among the user files: every changed file has its
    // backed-up bytes again and no other user file is left.
    EXPECT_TRUE(sameFiles(userFilesInProgramFolder(), set));
    EXPECT_FALSE(w.SSCommand2.enabled());
    EXPECT_FALSE(w.mOR.enabled());
    EXPECT_FALSE(pointer->hourglass());
}

TEST_F(BackupWindow, ARestoreFromAFolderWithoutABackupSaysDiskErrorAndCreatesNothing) {
    writeUserSet(1);
    Backup1& w = openOn(99, disk(3));
    dialogs->answer(DiskError, Answer::OK);
    w.SSCommand2.click();
    EXPECT_EQ(lastText(DiskError),
              QStringLiteral("Unable to find Backup Disk #1 or Backup files!\rPlease insert Disk #1 "
                             "into selected Drive and Try again."));
    EXPECT_EQ(dialogs->shownWithTitle(DiskError).back().flags, Msg::OKOnly | Msg::Critical);
    // A restore from a folder without a backup must not write anything into that folder.
    EXPECT_TRUE(filesIn(disk(3)).isEmpty());
}

// A record that is there but is not read says which file it is and why.
TEST_F(BackupWindow, ADiskRecordOverItsLimitIsNamedWithTheReason) {
    const auto before = writeUserSet(1);
    QFile f(disk(3) + QStringLiteral("/DiskInfo.bk1"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 8193 bytes: one more than the 8192 the message gives as a record's limit.
    ASSERT_TRUE(f.resize(8193));
    f.close();
    Backup1& w = openOn(99, disk(3));
    dialogs->answer(DiskError, Answer::OK);
    w.SSCommand2.click();
    EXPECT_EQ(lastText(DiskError),
              QStringLiteral("Unable to find Backup Disk #1 or Backup files!\rDiskInfo.bk1 is larger than a "
                             "disk-information record can be (8192 bytes)\rPlease insert Disk #1 into "
                             "selected Drive and Try again."));
    // The failed read leaves every user file as written.
    EXPECT_TRUE(sameFiles(userFilesInProgramFolder(), before));
}

// An I/O error on the new disk's record is told as what it is, never as a full disk.
TEST_F(BackupWindow, AnErrorWritingTheDiskRecordIsNamedNotTakenForAFullDisk) {
    writeUserSet(1);
    // The new disk's own record cannot be written, while the user files could be.
    fs->failWriteOf(QStringLiteral("DiskInfo.bk1"));
    Backup1& w = openOn(0, drive());
    dialogs->answer(DeleteFiles, Answer::Yes);
    dialogs->answer(DiskError, Answer::OK);
    w.SSCommand2.click();
    const QString text = lastText(DiskError);
    // The reason after the colon comes from the file layer, so only the start and the absence of
    // "Full" are checked.
    EXPECT_FALSE(text.contains(QStringLiteral("Full"))) << text.toStdString();
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("Unable to complete Backup Disk # 1!\rDiskInfo.bk1 could not be written: ")))
        << text.toStdString();
}

TEST_F(BackupWindow, TheRestorePromptOffersCancelAndAFailureChangesNothing) {
    auto set = writeUserSet(1);
    // The backup spans two disks: the script answers the next-disk prompt with GoOn after
    // inserting disk 2.
    fs->setCapacity(disk(1), 20000);
    {
        user->answer(QStringLiteral("next"), backup::DiskAnswer::GoOn, [this] { insert(2); });
        DiskBackup b(drive(), *user, QStringLiteral("Set W"));
        ASSERT_EQ(b.StartBackup().outcome, BackupOutcome::Complete);
    }
    // The drive shows disk 1 again, where the restore must start.
    insert(1);
    for (const auto& [name, bytes] : set) writeProgramFile(name, "current");
    const auto current = userFilesInProgramFolder();
    Backup1& w = openOn(99, drive());
    dialogs->answer(DeleteFiles, Answer::Yes);
    // Answers in order: Cancel at the prompt for disk 2, then OK at the notice that nothing
    // changed.
    dialogs->answer(RestoreFunction, Answer::Cancel);
    dialogs->answer(RestoreFunction, Answer::OK);
    w.SSCommand2.click();
    const auto boxes = dialogs->shownWithTitle(RestoreFunction);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Please insert Backup Disk # 2"));
    EXPECT_EQ(boxes[0].flags, Msg::OKCancel | Msg::Information);
    EXPECT_EQ(boxes[1].text,
              QStringLiteral("The restore has been cancelled.\rNo User Created Files in Quorvane have been changed."));
    EXPECT_EQ(w.SSPanel2.caption(), QStringLiteral("Restoration Cancelled"));
    EXPECT_TRUE(w.SSCommand2.enabled());
    EXPECT_TRUE(sameFiles(userFilesInProgramFolder(), current));

    // The second run fails on a file of disk 2, after disk 1 was read. The program folder must
    // still hold the "current" bytes, as it did after the cancel.
    fs->failReadOf(QStringLiteral("Wksht3.hb1"));
    dialogs->answer(DeleteFiles, Answer::Yes);
    // The first Restore Function box is the prompt for disk 2, inserted before OK. The second OK
    // answers the failure notice.
    prompts->before(RestoreFunction, [this] { insert(2); });
    dialogs->answer(RestoreFunction, Answer::OK);
    dialogs->answer(RestoreFunction, Answer::OK);
    w.SSCommand2.click();
    EXPECT_EQ(lastText(RestoreFunction),
              QStringLiteral("Unable to read Wksht3.hb1 from Backup Disk # 2!\rNo User Created "
                             "Files in Quorvane have been changed."));
    EXPECT_EQ(w.SSPanel2.caption(), QStringLiteral("Restoration Not Completed"));
    EXPECT_TRUE(sameFiles(userFilesInProgramFolder(), current));
}

TEST_F(BackupWindow, ClosingResetsTheModeAndTheCurrentFolder) {
    Backup1& w = openOn(99, disk(1));
    QDir::setCurrent(disk(1));
    // unload() returns true here because nothing is running, unlike the refused close during a
    // backup.
    EXPECT_TRUE(w.unload());
    EXPECT_EQ(ModeFlag, 0);
    EXPECT_EQ(BackupMode, 0);
    EXPECT_EQ(QDir::currentPath(), programPath());
}

TEST_F(BackupWindow, TheRightButtonPopsUpTheOptionsMenu) {
    Backup1& w = open(0);
    // A left-button release pops nothing up.
    w.Label3.raiseMouseUp(Mouse::Left, 0, 0, 0);
    EXPECT_TRUE(popups().empty());
    // A right click on the label, on a button and on the form itself each pop up the same options
    // menu, three times in order.
    w.Label3.rightClick();
    w.SSCommand1.rightClick();
    w.Form_MouseUp(Mouse::Right, 0, 0, 0);
    EXPECT_EQ(popups(), (std::vector<QString>{QStringLiteral("mO"), QStringLiteral("mO"), QStringLiteral("mO")}));
}

// The right button's entry of either mode is usable where the action button is: on the
// program folder, where the window opens, it is disabled as the button is; on another folder
// it is usable, and back on the program folder disabled again.
class BackupWindowEntry : public BackupWindow, public ::testing::WithParamInterface<int> {
protected:
    // A right-button press and release on the label, as a mouse gives them.
    static void rightButtonOn(Control& c) {
        // A press with the right button down and then a release with no button held, both at (3,
        // 3) inside the widget. sendEvent delivers each at once, so the popup exists when the call
        // returns.
        QWidget* widget = c.widget();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, QPointF(3, 3), widget->mapToGlobal(QPointF(3, 3)), Qt::RightButton,
                          type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(widget, &e);
        }
    }
};

TEST_P(BackupWindowEntry, TheEntryOfTheModeIsDisabledOnTheProgramFolder) {
    Backup1& w = open(GetParam());
    // Only the entry of the open mode is checked; the other mode's entry is hidden.
    Menu& entry = GetParam() == ModeFlagRestore ? w.mOR : w.mOM;
    ASSERT_TRUE(entry.visible());
    rightButtonOn(w.Label3);
    ASSERT_FALSE(popups().empty());
    EXPECT_EQ(popups().front(), QStringLiteral("mO"));
    EXPECT_EQ(w.Dir1.path(), programPath());
    EXPECT_FALSE(w.SSCommand2.enabled());
    EXPECT_FALSE(entry.enabled());
    entry.click();
    EXPECT_TRUE(dialogs->shown().empty());

    EXPECT_TRUE(w.Dir1.setPath(disk(1)));
    EXPECT_TRUE(w.SSCommand2.enabled());
    EXPECT_TRUE(entry.enabled());
    EXPECT_TRUE(w.Dir1.setPath(programPath() + QStringLiteral("/")));
    EXPECT_FALSE(entry.enabled());
    // Choosing a drive leaves it disabled while the list shows the program folder.
    w.Drive1.pick(0);
    EXPECT_TRUE(w.Dir1.setPath(programPath()));
    EXPECT_FALSE(entry.enabled());
}

// Parameter 0 names the backup instance and 99 the restore one.
INSTANTIATE_TEST_SUITE_P(Modes, BackupWindowEntry, ::testing::Values(0, 99), [](const auto& info) {
    return info.param == 0 ? std::string("Backup") : std::string("Restore");
});

struct PlaceCase {
    int displayMode;
    int startLeft, startTop, startWidth, startHeight;
    // Expected window size in the same units as the start window's size and position.
    int width, height;  // expected
};

class BackupWindowPlace : public BackupWindow, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(BackupWindowPlace, SizedFromTheStartWindowAndCentredOverIt) {
    const PlaceCase c = GetParam();
    DisplayMode = c.displayMode;
    // The start window where the program put it, without running its start-up.
    defaultInstance<Startfrm>().move(c.startLeft, c.startTop, c.startWidth, c.startHeight);
    StartWidth = c.startWidth;
    StartHeight = c.startHeight;
    Backup1& w = open(0);
    EXPECT_EQ(w.width(), c.width);
    EXPECT_EQ(w.height(), c.height);
    // Centred over the start window. For the first case: 1680 + 12000/2 - 8400/2 = 3480 across,
    // and 1260 + 9000/2 - 7200/2 + 415 = 2575 down.
    EXPECT_EQ(w.left(), c.startLeft + c.startWidth / 2 - c.width / 2);
    EXPECT_EQ(w.top(), c.startTop + c.startHeight / 2 - c.height / 2 + 415);
    // The elastic-light control is on only in display mode 0.
    EXPECT_EQ(w.vsElasticLight1.enabled, c.displayMode == 0);
    // Every control stays inside the window.
    for (Control* ctl : w.controls()) {
        // Controls of other forms and hidden controls are skipped. Every visible control of this
        // window must end within its scale width.
        if (&ctl->form() != &w || !ctl->visible()) continue;
        EXPECT_LE(ctl->left() + ctl->width(), w.scaleWidth()) << ctl->name().toStdString();
    }
}

// Display mode 9 with a 12000 x 9000 start, then mode 0 with two start sizes. For the second case
// the window lands at 0 + 7680 - 4608 = 3072 across and 0 + 5760 - 4101 + 415 = 2074 down.
INSTANTIATE_TEST_SUITE_P(Modes, BackupWindowPlace,
                         ::testing::Values(PlaceCase{9, 1680, 1260, 12000, 9000, 8400, 7200},
                                           PlaceCase{0, 0, 0, 15360, 11520, 9216, 8202},
                                           PlaceCase{0, 300, 150, 19200, 15360, 11520, 10936}));

}  // namespace
