// The risk-analysis worksheets of page 7: the buttons' titles and underlines, choosing a
// worksheet (its status, its document, the save question before anything changes), and the
// title panel with what it stores in RAList.Fil, refuses and reports.
#include "tests/support/TypedKeys.h"
#include "tests/support/platform/DiskFaults.h"
#include "tests/workbook/HubFixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

using namespace platform;

namespace {

// Titles use the same 20-byte record layout as status records.
QByteArray titleRecord(const QByteArray& text) { return hubtest::statusRecord(text); }
// Worksheet files are read as RTF, so the seeded text is wrapped in a minimal RTF document. The
// text is inserted unescaped, so it must contain no backslash or brace.
QByteArray rtf(const QByteArray& text) { return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 " + text + "\\par}"; }

class WorksheetsTest : public hubtest::HubTest {
protected:
    WorkArea1& openWorksheets() {
        WorkArea1& w = openHub();
        page(w, catalogue::PageWorksheets);
        return w;
    }
    void typeInto(WorkArea1& w, const QString& text) {
        // The caret is moved to the end, so the typed text is appended instead of replacing a
        // selection.
        w.Rtext3.setSelStart(w.Rtext3.textLength());
        w.Rtext3.type(text);
    }
    // Records are 1-based and 20 bytes each. For example, n = 51 reads bytes 1000 to 1019. A file
    // shorter than that gives a shorter or empty result.
    QByteArray record(const QString& file, int n) { return folder->read(file).mid((n - 1) * 20, 20); }
};

// These tests pair button index i with Wksht{i}.Fil and with status record 48 + i.
TEST_F(WorksheetsTest, OnAFirstRunEveryButtonHasItsDefaultTitleAndNoneIsUnderlined) {
    WorkArea1& w = openWorksheets();
    for (int n = 0; n < 21; ++n) {
        // Titles 1 to 9 have a blank after the #, and 10 to 21 have none. For example, n = 8 gives
        // "Risk Analysis # 9" and n = 9 gives "Risk Analysis #10".
        const QString title = n < 9 ? QStringLiteral("Risk Analysis # %1").arg(n + 1)
                                    : QStringLiteral("Risk Analysis #%1").arg(n + 1);
        EXPECT_EQ(w.SSCommand12[n].caption(), title);
        EXPECT_EQ(w.SSCommand12[n].toolTipText(), title);
        EXPECT_FALSE(w.SSCommand12[n].font().underline) << n;
    }
    // SSCommand9 stays disabled until a worksheet is chosen. The loop further down expects it
    // enabled after the click.
    EXPECT_FALSE(w.SSCommand9.enabled());
    w.SSCommand12[6].click();
    EXPECT_TRUE(w.Rtext3.text().isEmpty());
    EXPECT_FALSE(w.Rtext3.locked());
    EXPECT_TRUE(w.Combo1.text().isEmpty());
    EXPECT_TRUE(w.Combo1.visible());
    EXPECT_TRUE(w.Label9.visible());
    EXPECT_EQ(w.CurFileName, QStringLiteral("Wksht6.Fil"));
    // The chosen button is shown flat, bold and in palette colour 9.
    EXPECT_EQ(w.SSCommand12[6].bevelWidth(), 0);
    EXPECT_TRUE(w.SSCommand12[6].font().bold);
    EXPECT_EQ(w.SSCommand12[6].foreColor(), paletteColor(9));
    EXPECT_TRUE(w.caption().endsWith(QStringLiteral(" - Risk Analysis # 7"))) << w.caption().toStdString();
    for (SSCommand* b : {&w.SSCommand2, &w.SSCommand5, &w.SSCommand6, &w.SSCommand8, &w.SSCommand9, &w.SSCommand10})
        EXPECT_TRUE(b->enabled()) << b->name().toStdString();
    EXPECT_EQ(w.SSCommand2.caption(), QStringLiteral("New Worksheet"));
}

TEST_F(WorksheetsTest, AStatusShowsOnlyForAWorksheetThatHoldsText) {
    // Records 49 and 50 belong to buttons 1 and 2, but only Wksht2.Fil exists, so only button 2 is
    // underlined and shows its status.
    folder->write(QStringLiteral("Stat1.Fil"), hubtest::statusFile({{49, "Partial"}, {50, "Planned"}}));
    folder->write(QStringLiteral("Wksht2.Fil"), rtf("Backup tapes leave the building weekly."));
    WorkArea1& w = openWorksheets();
    EXPECT_FALSE(w.SSCommand12[1].font().underline);
    EXPECT_TRUE(w.SSCommand12[2].font().underline);
    w.SSCommand12[1].click();
    EXPECT_TRUE(w.Combo1.text().isEmpty());  // "Partial", but no worksheet text
    w.SSCommand12[2].click();
    EXPECT_EQ(w.Combo1.text(), QStringLiteral("Planned"));
    EXPECT_EQ(w.Rtext3.text(), QStringLiteral("Backup tapes leave the building weekly."));
    EXPECT_EQ(w.UnsavedChanges, 0);
}

// A worksheet just saved with text is in use at once: its underline and its status show at the
// next choice, also when that choice is the same worksheet again.
TEST_F(WorksheetsTest, AWorksheetSavedWithTextShowsItsStatusAndUnderlineAtTheNextChoice) {
    WorkArea1& w = openWorksheets();
    // Worksheet 3 starts without a file, so saving text and a status must make it count as in use
    // when it is next chosen.
    w.SSCommand12[3].click();
    typeInto(w, QStringLiteral("Laptops carry patient lists."));
    ASSERT_TRUE(w.Combo1.pickText(QStringLiteral("Partial")));
    w.SSCommand6.click();
    // Button 3's status is record 51.
    EXPECT_EQ(record(QStringLiteral("Stat1.Fil"), 51), hubtest::statusRecord("Partial"));
    // Choosing the same worksheet again reloads it and shows the stored status.
    w.SSCommand12[3].click();
    EXPECT_TRUE(w.SSCommand12[3].font().underline);
    EXPECT_EQ(w.Combo1.text(), QStringLiteral("Partial"));
    w.SSCommand12[4].click();
    EXPECT_TRUE(w.SSCommand12[3].font().underline);
    EXPECT_FALSE(w.SSCommand12[4].font().underline);
}

// The save question is asked while the worksheet it is about is still the open one, so the
// status an emptied worksheet clears is its own, never the next one's.
TEST_F(WorksheetsTest, TheSaveQuestionComesBeforeTheNextWorksheetIsChosen) {
    // Records 51 and 53 belong to buttons 3 and 5, and both worksheets have files.
    folder->write(QStringLiteral("Stat1.Fil"), hubtest::statusFile({{51, "Yes"}, {53, "Partial"}}));
    folder->write(QStringLiteral("Wksht3.Fil"), rtf("Old text"));
    folder->write(QStringLiteral("Wksht5.Fil"), rtf("Old text"));
    WorkArea1& w = openWorksheets();
    w.SSCommand12[3].click();
    ASSERT_EQ(w.Combo1.text(), QStringLiteral("Yes"));
    // The user empties worksheet 4 and chooses the sixth one.
    w.Rtext3.setSelStart(0);
    w.Rtext3.setSelLength(w.Rtext3.textLength());
    // A backspace over the whole selection empties the worksheet and leaves one change pending.
    w.Rtext3.type(QStringLiteral("\b"));
    ASSERT_EQ(w.UnsavedChanges, 1);
    // The Yes answer saves the emptied worksheet 3 during the click on button 5, before button 5
    // is loaded.
    dialogs->answer(QStringLiteral("Save Changes?"), Answer::Yes);
    w.SSCommand12[5].click();
    // The emptied worksheet's file is kept, but the button loses its underline and record 51 is
    // zeroed. Record 53 is untouched and then shown for worksheet 5.
    EXPECT_TRUE(folder->exists(QStringLiteral("Wksht3.Fil")));
    EXPECT_FALSE(w.SSCommand12[3].font().underline);
    EXPECT_EQ(record(QStringLiteral("Stat1.Fil"), 51), QByteArray(20, '\0'));
    EXPECT_EQ(record(QStringLiteral("Stat1.Fil"), 53), hubtest::statusRecord("Partial"));
    EXPECT_EQ(w.Combo1.text(), QStringLiteral("Partial"));
    EXPECT_EQ(w.Rtext3.text(), QStringLiteral("Old text"));
    EXPECT_EQ(w.WorksheetNo, 5);
}

TEST_F(WorksheetsTest, AWorksheetWithTextKeepsItsStatusWhenSaved) {
    folder->write(QStringLiteral("Stat1.Fil"), hubtest::statusFile({{68, "Planned"}}));
    WorkArea1& w = openWorksheets();
    // Button 20 is the last of the 21 and pairs with Wksht20.Fil and status record 68.
    w.SSCommand12[20].click();
    typeInto(w, QStringLiteral("Threat: flood in the basement server room."));
    w.SSCommand6.click();
    EXPECT_TRUE(folder->exists(QStringLiteral("Wksht20.Fil")));
    // Saving text leaves the stored status as it was, on disk and in SpecStatus.
    EXPECT_EQ(record(QStringLiteral("Stat1.Fil"), 68), hubtest::statusRecord("Planned"));
    EXPECT_EQ(w.SpecStatus[68], QStringLiteral("Planned"));
}

// ---- the title panel -------------------------------------------------------------------------

// RAList.Fil keeps 8-bit Windows-1252 text in records of 18 characters: a character it cannot
// hold is left out where it is typed, with a message that names it, and the box takes no more
// than a record holds, so the button shows exactly what the next start reads.
TEST_F(WorksheetsTest, ATitleBoxLeavesOutWhatItsRecordCannotHoldAndTakesNoMoreThanTheRecord) {
    WorkArea1& w = openWorksheets();
    w.mORATitle.click();
    // The panel's fifth box is reached as its real QLineEdit, so typed keys go through the
    // widget's own input handling.
    auto* box = qobject_cast<QLineEdit*>(w.Text3[4].widget());
    ASSERT_NE(box, nullptr);
    testsupport::clickAt(box);
    ASSERT_EQ(QApplication::focusWidget(), box);
    // Ctrl+A selects the box's text, so the typed title replaces it.
    testsupport::pressKey(Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier);  // select all
    const QString title = QStringLiteral("Worksheet Titles");
    // Two OK answers are registered, one for each character refused below.
    dialogs->answer(title, Answer::OK);
    dialogs->answer(title, Answer::OK);
    testsupport::typeText(QString::fromUtf8("Łódź office check room 2"));
    // Ł and ź are dropped and ó is kept, and the box stops at 18 characters. "ód office check ro"
    // is 18 characters, so "om 2" is lost.
    EXPECT_EQ(w.Text3[4].text(), QString::fromUtf8("ód office check ro"));
    std::vector<QString> texts;
    for (const auto& b : dialogs->shownWithTitle(title)) texts.push_back(b.text);
    const QString why = QStringLiteral(
        " cannot be kept in a worksheet title: RAList.Fil holds only Western European "
        "(Windows-1252) characters.\rIt has been left out.");
    EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("The character \"\u0141\" (U+0141)") + why,
                                           QStringLiteral("The character \"\u017A\" (U+017A)") + why}));
    w.SSCommand21[0].click();
    EXPECT_EQ(w.SSCommand12[4].caption(), QString::fromUtf8("ód office check ro"));
    // The literal is split so that the hex escape \xF3 does not swallow the following d, which is
    // itself a hex digit. 0xF3 is ó in Windows-1252.
    EXPECT_EQ(record(QStringLiteral("RAList.Fil"), 5), titleRecord("\xF3"
                                                                   "d office check ro"));
    // After a restart the title is read back from record 5.
    startAgain();
    SplashShown = 99;
    EXPECT_EQ(openWorksheets().SSCommand12[4].caption(), QString::fromUtf8("ód office check ro"));
}

TEST_F(WorksheetsTest, ARenamedWorksheetKeepsItsTitleAfterARestart) {
    WorkArea1& w = openWorksheets();
    w.mORATitle.click();
    ASSERT_TRUE(w.SSPanel4.visible());
    EXPECT_EQ(w.SSPanel4.caption(), QStringLiteral(" Risk Analysis Worksheet Button Name"));
    EXPECT_EQ(w.Label8[0].caption(), QStringLiteral("Button Number"));
    EXPECT_EQ(w.Label8[1].caption(), QStringLiteral("Current Title"));
    EXPECT_EQ(w.Label8[2].caption(), QStringLiteral("Change Title To:"));
    // Each box starts with its button's present title, and Label13 shows the same text.
    EXPECT_EQ(w.Text3[2].text(), QStringLiteral("Risk Analysis # 3"));
    EXPECT_EQ(w.Label13[2].caption(), QStringLiteral("Risk Analysis # 3"));
    // The box is emptied before typing, so the new title replaces the old one instead of being
    // appended to it.
    w.Text3[2].setText(QString());
    w.Text3[2].type(QStringLiteral("Server Room"));
    w.SSCommand21[0].click();
    EXPECT_FALSE(w.SSPanel4.visible());
    EXPECT_EQ(w.SSCommand12[2].caption(), QStringLiteral("Server Room"));
    EXPECT_EQ(w.SSCommand12[2].toolTipText(), QStringLiteral("Server Room"));
    EXPECT_EQ(record(QStringLiteral("RAList.Fil"), 3), titleRecord("Server Room"));
    // Every box held a title, so every record now holds one.
    EXPECT_EQ(record(QStringLiteral("RAList.Fil"), 1), titleRecord("Risk Analysis # 1"));
    EXPECT_TRUE(w.caption().endsWith(QStringLiteral(" - Risk Analysis # 1")));

    startAgain();
    SplashShown = 99;
    WorkArea1& again = openWorksheets();
    EXPECT_EQ(again.SSCommand12[2].caption(), QStringLiteral("Server Room"));
    // Only the renamed button differs after the restart, and its neighbour keeps its default.
    EXPECT_EQ(again.SSCommand12[3].caption(), QStringLiteral("Risk Analysis # 4"));
}

TEST_F(WorksheetsTest, AnAmpersandShowsAsTypedAndBlanksAreStoredButNotShown) {
    WorkArea1& w = openWorksheets();
    w.mORATitle.click();
    w.Text3[0].setText(QStringLiteral("R&D Lab"));
    w.Text3[1].setText(QStringLiteral("  Lobby"));
    // A title of blanks only is refused: its record stays 20 zero bytes and the button keeps its
    // default.
    w.Text3[2].setText(QStringLiteral("     "));  // only blanks: refused
    w.SSCommand21[0].click();
    // The ampersand is doubled in the caption, so it shows literally rather than marking an access
    // key. The tooltip and the record keep a single ampersand.
    EXPECT_EQ(w.SSCommand12[0].caption(), QStringLiteral("R&&D Lab"));
    EXPECT_EQ(stripAccessKey(w.SSCommand12[0].caption()), QStringLiteral("R&D Lab"));
    EXPECT_EQ(w.SSCommand12[0].toolTipText(), QStringLiteral("R&D Lab"));
    // Right after saving, the caption shows the title without its leading blanks. The record keeps
    // them, and after a restart the caption shows them too.
    EXPECT_EQ(w.SSCommand12[1].caption(), QStringLiteral("Lobby"));
    EXPECT_EQ(w.SSCommand12[2].caption(), QStringLiteral("Risk Analysis # 3"));
    EXPECT_EQ(record(QStringLiteral("RAList.Fil"), 1), titleRecord("R&D Lab"));
    EXPECT_EQ(record(QStringLiteral("RAList.Fil"), 2), titleRecord("  Lobby"));
    EXPECT_EQ(record(QStringLiteral("RAList.Fil"), 3), QByteArray(20, '\0'));
    w.mORATitle.click();
    EXPECT_EQ(w.Text3[0].text(), QStringLiteral("R&D Lab"));
    EXPECT_EQ(stripAccessKey(w.Label13[0].caption()), QStringLiteral("R&D Lab"));
    // SSCommand21[1] closes the panel without saving, so the restart below reads only what the
    // first save wrote.
    w.SSCommand21[1].click();

    startAgain();
    SplashShown = 99;
    WorkArea1& again = openWorksheets();
    EXPECT_EQ(again.SSCommand12[1].caption(), QStringLiteral("  Lobby"));
    EXPECT_EQ(again.SSCommand12[0].toolTipText(), QStringLiteral("R&D Lab"));
}

TEST_F(WorksheetsTest, ExitWithoutSavingAndEscWriteNothing) {
    WorkArea1& w = openWorksheets();
    w.SSCommand12[4].click();
    // Pass 0 leaves by SSCommand21[1] and pass 1 by Escape. Neither may create RAList.Fil or
    // change the caption.
    for (int way = 0; way < 2; ++way) {
        w.mORATitle.click();
        w.Text3[4].setText(QStringLiteral("Pharmacy"));
        if (way == 0) w.SSCommand21[1].click();
        else
            w.dispatchKey(Key::Escape, 0, Key::Escape);
        EXPECT_FALSE(w.SSPanel4.visible());
        EXPECT_FALSE(folder->exists(QStringLiteral("RAList.Fil")));
        EXPECT_EQ(w.SSCommand12[4].caption(), QStringLiteral("Risk Analysis # 5"));
        EXPECT_TRUE(w.caption().endsWith(QStringLiteral(" - Risk Analysis # 5")));
    }
}

TEST_F(WorksheetsTest, ATitleThatCannotBeStoredIsReportedAndTheTypingStays) {
    // RAList.Fil starts with one record, Lobby, which the first button shows.
    folder->write(QStringLiteral("RAList.Fil"), titleRecord("Lobby"));
    WorkArea1& w = openWorksheets();
    ASSERT_EQ(w.SSCommand12[0].caption(), QStringLiteral("Lobby"));
    w.mORATitle.click();
    w.Text3[0].setText(QStringLiteral("Front Desk"));
    testsupport::FaultyDisk disk;
    // The rename fails, so the new RAList.Fil never replaces the old one.
    disk.onlyFor(QStringLiteral("RAList.Fil")).failStep(FileStep::Rename);
    dialogs->answer(QStringLiteral("Worksheet Titles Not Stored"), Answer::OK);
    w.SSCommand21[0].click();
    ASSERT_EQ(dialogs->shownWithTitle(QStringLiteral("Worksheet Titles Not Stored")).size(), 1u);
    EXPECT_TRUE(dialogs->shown().back().text.startsWith(
        QStringLiteral("The worksheet titles could not be stored in RAList.Fil.")));
    // After the failure, the panel stays open with the typed title, the button keeps Lobby, and
    // the file is unchanged byte for byte.
    EXPECT_TRUE(w.SSPanel4.visible());
    EXPECT_EQ(w.Text3[0].text(), QStringLiteral("Front Desk"));
    EXPECT_EQ(w.SSCommand12[0].caption(), QStringLiteral("Lobby"));
    EXPECT_EQ(folder->read(QStringLiteral("RAList.Fil")), titleRecord("Lobby"));
}

// A titles file far larger than 21 records, a hole after its first record: it is not read, the
// message names it, a title typed then is refused with the file named, and the file stays.
TEST_F(WorksheetsTest, AnOversizedTitlesFileIsNamedNotReadAndNotOverwritten) {
    {
        QFile f(folder->file(QStringLiteral("RAList.Fil")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(titleRecord("Lobby")), 20);
        // resize extends the file to 8 MiB after the first 20 bytes, leaving a zero-filled hole
        // far beyond 21 records.
        ASSERT_TRUE(f.resize(8 * 1024 * 1024));
    }
    dialogs->answer(QStringLiteral("Worksheet Titles"), Answer::OK);
    WorkArea1& w = openWorksheets();
    const auto told = dialogs->shownWithTitle(QStringLiteral("Worksheet Titles"));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, QStringLiteral("The file RAList.Fil is larger than any list of worksheet titles, so it has "
                                           "not been read.\rIt has been left as it is, and the worksheet buttons show "
                                           "their first titles."));
    EXPECT_EQ(told[0].flags, Msg::OKOnly | Msg::Exclamation);
    // The oversized file is not read, so even its first record, Lobby, is not shown.
    EXPECT_EQ(w.SSCommand12[0].caption(), QStringLiteral("Risk Analysis # 1"));

    w.mORATitle.click();
    w.Text3[0].setText(QStringLiteral("Front Desk"));
    dialogs->answer(QStringLiteral("Worksheet Titles Not Stored"), Answer::OK);
    w.SSCommand21[0].click();
    // Saving is refused rather than overwriting the oversized file.
    const auto refused = dialogs->shownWithTitle(QStringLiteral("Worksheet Titles Not Stored"));
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].text, QStringLiteral("The worksheet titles could not be stored in RAList.Fil.\rRAList.Fil is "
                                              "larger than any list of worksheet titles and has been left as it is.\r\r"
                                              "The buttons keep their present titles."));
    EXPECT_EQ(w.SSCommand12[0].caption(), QStringLiteral("Risk Analysis # 1"));
    const QByteArray after = folder->read(QStringLiteral("RAList.Fil"));
    // Size and first record are unchanged, so the file was not rewritten or truncated.
    EXPECT_EQ(after.size(), 8 * 1024 * 1024);
    EXPECT_EQ(after.left(20), titleRecord("Lobby"));
}

// The title panel at 800 by 600 and at 1280 by 1024: each row's number, title and box on one
// line, below the headings and above the next row, and the two ways out just under the last
// row, inside the panel, with no empty strip between.
struct PanelScreen {
    const char* name;
    // At 15 twips per pixel, 12000 by 9000 is 800 by 600 pixels and 19200 by 15360 is 1280 by
    // 1024.
    int width, height;  // twips
};

class WorksheetTitlePanelLayout : public WorksheetsTest, public ::testing::WithParamInterface<PanelScreen> {};

TEST_P(WorksheetTitlePanelLayout, RowsStandInLinesAndTheButtonsJustUnderThem) {
    screen->setSize(GetParam().width, GetParam().height);
    WorkArea1& w = openWorksheets();
    w.mORATitle.click();
    // The first row must start at or below the bottom of the headings.
    const int headingsEnd = w.Label8[0].top() + w.Label8[0].height();
    int previousEnd = headingsEnd;
    for (int n = 0; n < catalogue::WorksheetCount; ++n) {
        // Within each row, the number, the title and the box share one top.
        EXPECT_EQ(w.Label12[n].top(), w.Text3[n].top()) << "row " << n + 1;
        EXPECT_EQ(w.Label13[n].top(), w.Text3[n].top()) << "row " << n + 1;
        // Each box starts at or below the end of the previous row, so no rows overlap.
        EXPECT_GE(w.Text3[n].top(), previousEnd) << "row " << n + 1;
        previousEnd = w.Text3[n].top() + w.Text3[n].height();
    }
    for (int i = 0; i < 2; ++i) {
        const SSCommand& b = w.SSCommand21[i];
        EXPECT_GE(b.top(), previousEnd) << "button " << i;
        // The buttons sit at most 600 twips, or 40 pixels, under the last row, and their bottoms
        // stay within the panel's height.
        EXPECT_LE(b.top(), previousEnd + 600) << "button " << i << " far below the rows";
        EXPECT_LE(b.top() + b.height(), w.SSPanel4.height()) << "button " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, WorksheetTitlePanelLayout,
                         ::testing::Values(PanelScreen{"At800x600", 12000, 9000},
                                           PanelScreen{"At1280x1024", 19200, 15360}),
                         [](const ::testing::TestParamInfo<PanelScreen>& i) { return std::string(i.param.name); });

}  // namespace
