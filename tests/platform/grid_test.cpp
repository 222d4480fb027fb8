// The grid: cell texts by row and column with a fixed heading row and column, adding and
// removing rows, widths in twips, alignment, cell colours, wallpaper, in-cell editing with its
// typing limit, and the events a person's clicks, typing, sorting and scrolling raise.
#include "platform/widgets/Grid.h"
#include "tests/support/platform/PlatformFakes.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

using namespace platform;

namespace {

class GridHost : public Form {
public:
    // The grid is placed at 9000 by 6000 twips, which at the test screen's 15 twips per pixel is
    // 600 by 400 pixels, big enough for the clicks and screenshots below to land on visible cells.
    GridHost() : Form(QStringLiteral("GridHost")), VSGd(*this, *this, QStringLiteral("VSGd")) {
        // Key preview makes Form_KeyPress run before the grid sees a key; the key-order tests
        // depend on it.
        setKeyPreview(true);
        VSGd.move(0, 0, 9000, 6000);
    }
    // Setting keyAscii to 0 swallows the key, so the grid's editor never receives it; every other
    // key passes unchanged.
    void Form_KeyPress(int& keyAscii) override {
        if (keyAscii == swallowAscii) keyAscii = 0;
    }
    Grid VSGd;
    // -1 matches no character, so by default nothing is swallowed.
    int swallowAscii = -1;
};

class GridTest : public testsupport::PlatformTest {
protected:
    // Every test starts from a 6 by 6 grid with one heading row and column, so indices 0 to 5 are
    // valid and 6 is the first out of range.
    void SetUp() override {
        PlatformTest::SetUp();
        host = &defaultInstance<GridHost>();
        grid = &host->VSGd;
        grid->setRows(6);
        grid->setCols(6);
    }
    // Types text as a person would: each key goes through the form first.
    void type(const QString& s) {
        for (QChar ch : s) {
            // Letters go as their upper-case key code with the original character as the typed
            // code, so 'a' is key 65 with character 97; other characters use their own code for
            // both.
            const int code = ch.isLetter() ? ch.toUpper().unicode() : ch.unicode();
            host->dispatchKey(code, 0, ch.unicode());
        }
    }
    void key(int keyCode) {
        // Return and Escape carry their control characters, 13 and 27, because the editor commits
        // or cancels on them; other keys carry none.
        host->dispatchKey(keyCode, 0, keyCode == Key::Return ? 13 : keyCode == Key::Escape ? 27 : 0);
    }
    QStringList rowTexts(int r) const {
        QStringList l;
        for (int c = 0; c < grid->cols(); ++c) l << grid->textMatrix(r, c);
        return l;
    }
    // Starts at fixedRows so only body rows are listed; with one heading row, index 0 of the
    // result is grid row 1.
    QStringList column(int c) const {
        QStringList l;
        for (int r = grid->fixedRows(); r < grid->rows(); ++r) l << grid->textMatrix(r, c);
        return l;
    }

    GridHost* host = nullptr;
    Grid* grid = nullptr;
};

TEST_F(GridTest, TextMatrixKeepsTextsOfBodyHeadingAndCornerCells) {
    grid->setTextMatrix(0, 0, QStringLiteral("corner"));
    grid->setTextMatrix(0, 3, QStringLiteral("Heading"));
    grid->setTextMatrix(4, 0, QStringLiteral("side"));
    grid->setTextMatrix(2, 2, QStringLiteral("R\r\nA\r\n"));
    EXPECT_EQ(grid->textMatrix(0, 0), QStringLiteral("corner"));
    EXPECT_EQ(grid->textMatrix(0, 3), QStringLiteral("Heading"));
    EXPECT_EQ(grid->textMatrix(4, 0), QStringLiteral("side"));
    EXPECT_EQ(grid->textMatrix(2, 2), QStringLiteral("R\r\nA\r\n"));  // line breaks kept as stored
    // With one fixed column, grid column 3 is table column 2, so its heading shows in header item
    // 2.
    EXPECT_EQ(grid->table()->horizontalHeaderItem(2)->text(), QStringLiteral("Heading"));
    // Row 6 is one past the last of 6 rows and column -1 is below zero, so both writes are refused
    // and return false.
    EXPECT_FALSE(grid->setTextMatrix(6, 1, QStringLiteral("x")));
    EXPECT_FALSE(grid->setTextMatrix(1, -1, QStringLiteral("x")));
    // A read out of range gives an empty string rather than failing.
    EXPECT_EQ(grid->textMatrix(99, 1), QString());

    // The current cell may be a heading cell, as code sets headings through it.
    ASSERT_TRUE(grid->setRow(0));
    ASSERT_TRUE(grid->setCol(5));
    grid->setText(QStringLiteral("Next Review Date"));
    EXPECT_EQ(grid->textMatrix(0, 5), QStringLiteral("Next Review Date"));
    // A refused move leaves the current row where it was.
    EXPECT_FALSE(grid->setRow(6));
    EXPECT_EQ(grid->row(), 0);
}

// One AddItem call and what it should leave: the tab-separated text, the insertion index (-1
// appends), whether it is accepted, the row count afterwards, and one row whose first four cells
// are compared.
struct AddItemCase {
    const char* name;
    QString text;
    int index;
    bool accepted;
    int rowsAfter;
    int checkRow;
    QStringList expected;  // texts of checkRow, columns 0-3
};

class GridAddItemTest : public GridTest, public ::testing::WithParamInterface<AddItemCase> {};

TEST_P(GridAddItemTest, AddItemSplitsAtTabsAndPushesRowsDown) {
    // Starts from a heading row and two body rows, 'first' at row 1 and 'second' at row 2, so each
    // case can see where the existing rows went.
    grid->setCols(4);
    grid->setRows(3);
    grid->setTextMatrix(1, 1, QStringLiteral("first"));
    grid->setTextMatrix(2, 1, QStringLiteral("second"));
    const AddItemCase& c = GetParam();
    EXPECT_EQ(grid->addItem(c.text, c.index), c.accepted);
    EXPECT_EQ(grid->rows(), c.rowsAfter);
    QStringList got;
    for (int col = 0; col < 4; ++col) got << grid->textMatrix(c.checkRow, col);
    EXPECT_EQ(got, c.expected);
}

// Indices 1 to 3 insert or append; 0 is the heading row and 5 lies past row count 3, so both are
// refused and leave 3 rows with their texts.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridAddItemTest,
    ::testing::Values(
        AddItemCase{"AtIndexPushesDown", "a\tb\tc\td", 1, true, 4, 2, {"", "first", "", ""}},
        AddItemCase{"AtIndexFillsCells", "a\tb\tc\td", 1, true, 4, 1, {"a", "b", "c", "d"}},
        AddItemCase{"AppendAtEnd", "x\ty", -1, true, 4, 3, {"x", "y", "", ""}},
        AddItemCase{"AtRowCountAppends", "x", 3, true, 4, 3, {"x", "", "", ""}},
        AddItemCase{"PartsBeyondLastColumnDropped", "1\t2\t3\t4\t5\t6", 2, true, 4, 2, {"1", "2", "3", "4"}},
        AddItemCase{"EmptyTextInsertsEmptyRow", "", 1, true, 4, 1, {"", "", "", ""}},
        AddItemCase{"MultiLineCellKept", "a\tR\r\nA", 1, true, 4, 1, {"a", "R\r\nA", "", ""}},
        AddItemCase{"IntoHeadingRowRefused", "x", 0, false, 3, 0, {"", "", "", ""}},
        AddItemCase{"PastTheEndRefused", "x", 5, false, 3, 2, {"", "second", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridTest, RowsGrowOneAtATimeAndAddItemRebuildsTheBody) {
    // Rows := i + 1, AddItem at i, then drop the empty last row: n body rows whatever was there.
    grid->setCols(5);
    // Row 7 gets text and the count then drops to 1, so the later checks also show that shrinking
    // discards body rows rather than hiding them.
    grid->setRows(8);
    grid->setTextMatrix(7, 1, QStringLiteral("stale"));
    grid->setRows(1);
    const QStringList rows = {"A\t1\tx\tR\ts1", "B\t2\ty\tA\ts2", "C\t3\tz\tR\ts3"};
    // Trace: i=1 sets 2 rows and AddItem at 1 makes 3 with an empty row 2; i=2 sets 3, no change,
    // and inserts at 2 giving 4; i=3 gives 5; the final drop leaves 4.
    for (int i = 1; i <= 3; ++i) {
        grid->setRows(i + 1);
        grid->setRow(i);
        ASSERT_TRUE(grid->addItem(rows[i - 1], i));
    }
    grid->setRows(grid->rows() - 1);
    EXPECT_EQ(grid->rows(), 4);
    EXPECT_EQ(column(0), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(column(4), (QStringList{"s1", "s2", "s3"}));
}

TEST_F(GridTest, RemoveItemMovesRowsUpAndRowCountRefillsTheEnd) {
    grid->setRows(6);
    for (int r = 1; r < 6; ++r) grid->setTextMatrix(r, 1, QString::number(r));
    // Row 3 gets its own height so the removal can show that row heights travel with their rows.
    grid->setRowHeight(3, 900);
    EXPECT_FALSE(grid->removeItem(0));  // the heading row stays
    EXPECT_FALSE(grid->removeItem(6));
    // Removing row 2 pulls rows 3 to 5 up one, so the row of height 900 becomes row 2.
    ASSERT_TRUE(grid->removeItem(2));
    EXPECT_EQ(grid->rows(), 5);
    EXPECT_EQ(column(1), (QStringList{"1", "3", "4", "5"}));
    EXPECT_EQ(grid->rowHeight(2), 900);  // the height moved up with its row
    // Growing back adds an empty row at the end rather than restoring the removed text.
    grid->setRows(6);
    EXPECT_EQ(column(1), (QStringList{"1", "3", "4", "5", ""}));

    // Inserting before row 1 and restoring the count loses the last row's content.
    ASSERT_TRUE(grid->addItem(QString(), 1));
    grid->setRows(6);
    EXPECT_EQ(column(1), (QStringList{"", "1", "3", "4", "5"}));

    // Down to the heading row and back: the body is empty, the heading stays.
    grid->setTextMatrix(0, 1, QStringLiteral("To Do Item"));
    grid->setRows(1);
    grid->setRows(6);
    EXPECT_EQ(column(1), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(grid->textMatrix(0, 1), QStringLiteral("To Do Item"));
}

TEST_F(GridTest, ClearEmptiesTextsAndColoursButKeepsTheShape) {
    grid->setTextMatrix(0, 2, QStringLiteral("h"));
    grid->setTextMatrix(3, 3, QStringLiteral("x"));
    // Colour 255 on cell 3,3 lets the test check that clear also resets cell colours.
    grid->setCellBackColor(3, 3, 3, 3, 255);
    grid->clear();
    // Still 6 rows: clear empties content but neither removes rows nor spares heading texts.
    EXPECT_EQ(grid->rows(), 6);
    EXPECT_EQ(grid->textMatrix(0, 2), QString());
    EXPECT_EQ(grid->textMatrix(3, 3), QString());
    EXPECT_EQ(grid->cellBackColor(3, 3), grid->backColor());
}

TEST_F(GridTest, WidthsAndHeightsAreTwipsOnScreen) {
    // The test screen has 15 twips per pixel.
    grid->setColWidth(2, 1500);
    // 1203 twips is 80.2 pixels, so the table shows 80 while the grid still reports 1203: the
    // twips value set is kept, not recomputed from pixels.
    grid->setRowHeight(3, 1203);
    grid->setColWidth(0, 150);  // the fixed column
    EXPECT_EQ(grid->colWidth(2), 1500);
    // Grid column 2 is table column 1; 1500 twips divided by 15 is 100 pixels.
    EXPECT_EQ(grid->table()->columnWidth(1), 100);
    EXPECT_EQ(grid->table()->rowHeight(2), 80);
    EXPECT_EQ(grid->rowHeight(3), 1203);
    // The fixed column is the table's vertical header, so its 150 twips appear as a 10 pixel
    // header width.
    EXPECT_EQ(grid->table()->verticalHeader()->sizeHint().width(), 10);
    // A width of -1 returns the column to the header's default section size.
    grid->setColWidth(2, -1);
    EXPECT_EQ(grid->table()->columnWidth(1), grid->table()->horizontalHeader()->defaultSectionSize());
    // A row without a height of its own keeps the default, also after others were set.
    EXPECT_EQ(grid->rowHeight(4), grid->rowHeight(5));
    EXPECT_NE(grid->rowHeight(4), 1203);
}

// An alignment code, the cell text, and the Qt alignment the cell should show.
struct AlignCase {
    int code;
    QString text;
    Qt::Alignment expected;
};

class GridAlignTest : public GridTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(GridAlignTest, AlignmentCodesPlaceTheText) {
    grid->setTextMatrix(2, 3, GetParam().text);
    grid->setColAlignment(3, GetParam().code);
    EXPECT_EQ(grid->displayAlignment(2, 3), GetParam().expected);
}

// Codes 0 to 8 combine horizontal code/3 (left, centre, right) with vertical code%3 (top, centre,
// bottom): 5 gives 5/3=1, centre, and 5%3=2, bottom. Code 9 centres vertically and puts text left
// and a number such as 12.5 right.
INSTANTIATE_TEST_SUITE_P(Codes, GridAlignTest,
                         ::testing::Values(AlignCase{0, "a", Qt::AlignLeft | Qt::AlignTop},
                                           AlignCase{1, "a", Qt::AlignLeft | Qt::AlignVCenter},
                                           AlignCase{2, "a", Qt::AlignLeft | Qt::AlignBottom},
                                           AlignCase{3, "a", Qt::AlignHCenter | Qt::AlignTop},
                                           AlignCase{4, "a", Qt::AlignHCenter | Qt::AlignVCenter},
                                           AlignCase{5, "a", Qt::AlignHCenter | Qt::AlignBottom},
                                           AlignCase{6, "a", Qt::AlignRight | Qt::AlignTop},
                                           AlignCase{7, "a", Qt::AlignRight | Qt::AlignVCenter},
                                           AlignCase{8, "a", Qt::AlignRight | Qt::AlignBottom},
                                           AlignCase{9, "Evaluation", Qt::AlignLeft | Qt::AlignVCenter},
                                           AlignCase{9, "12.5", Qt::AlignRight | Qt::AlignVCenter}));

TEST_F(GridTest, HeadingAlignmentFollowsTheColumnUntilSetApart) {
    // Until setFixedAlignment is called the heading cell takes the column's alignment.
    grid->setColAlignment(2, GridAlign::CenterTop);
    EXPECT_EQ(grid->displayAlignment(0, 2), Qt::AlignHCenter | Qt::AlignTop);
    grid->setFixedAlignment(2, GridAlign::CenterCenter);
    EXPECT_EQ(grid->displayAlignment(0, 2), Qt::AlignCenter);
    // Setting the heading apart leaves the body cells of the column at the column's alignment.
    EXPECT_EQ(grid->displayAlignment(3, 2), Qt::AlignHCenter | Qt::AlignTop);
    // Grid column 2's heading is table header item 1, and the item stores the alignment as an int.
    EXPECT_EQ(grid->table()->horizontalHeaderItem(1)->textAlignment(), int(Qt::AlignCenter));
}

TEST_F(GridTest, BackColourOfACellRange) {
    // Arguments read as first row, first column, last row, last column; here row 3 from column 5
    // back to 1.
    grid->setCellBackColor(3, 5, 3, 1, 255);  // corners in either order
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(grid->cellBackColor(3, c), 255u) << c;
    // Column 0 is the fixed column, so it keeps the fixed colour even inside the painted range.
    EXPECT_EQ(grid->cellBackColor(3, 0), grid->backColorFixed());
    EXPECT_EQ(grid->cellBackColor(2, 1), grid->backColor());
    // Rows and columns 4 to 40 are cut to the last index 5, so only the bottom-right 2 by 2 corner
    // is painted, without failing.
    grid->setCellBackColor(4, 4, 40, 40, rgb(0, 255, 0));  // clipped to the grid
    EXPECT_EQ(grid->cellBackColor(5, 5), rgb(0, 255, 0));
    // Painting the row back in the grid's colour makes it plain again.
    grid->setCellBackColor(3, 1, 3, 5, grid->backColor());
    EXPECT_EQ(grid->cellBackColor(3, 2), grid->backColor());
    // Table item 2,1 is grid cell 3,2; the check passes whether the item is gone or merely has no
    // background data.
    EXPECT_FALSE(grid->table()->item(2, 1) && grid->table()->item(2, 1)->data(Qt::BackgroundRole).isValid());
}

TEST_F(GridTest, WallpaperShowsBehindPlainCellsAndIsCleared) {
    // The grid must be shown so its viewport can be grabbed as an image.
    host->show();
    grid->setRows(3);
    // A white grid colour makes a plain cell read as 255,255,255 once the wallpaper is cleared.
    grid->setBackColor(rgb(255, 255, 255));
    QImage paper(8, 8, QImage::Format_RGB32);
    paper.fill(QColor(10, 200, 30));
    grid->setWallPaper(paper);
    // Cell 2,2 gets colour 255, which is expected to cover the wallpaper and show as pure red.
    grid->setCellBackColor(2, 2, 2, 2, 255);
    EXPECT_TRUE(grid->hasWallPaper());
    // Grabs the viewport and reads one pixel 3 pixels inside the cell's top-left corner, clear of
    // the grid lines; grid row and column are shifted down by one for the table.
    auto pixelAt = [&](int row, int col) {
        QTableWidget* t = grid->table();
        QImage shot = t->viewport()->grab().toImage();
        // visualItemRect needs an item, so an empty one is created for a cell that has none yet.
        QRect r = t->visualItemRect(t->item(row - 1, col - 1) ? t->item(row - 1, col - 1) : [&] {
            t->setItem(row - 1, col - 1, new QTableWidgetItem);
            return t->item(row - 1, col - 1);
        }());
        return shot.pixelColor(r.left() + 3, r.top() + 3);
    };
    // (Row 1 holds the current cell, which shows highlighted.)
    EXPECT_EQ(pixelAt(2, 1), QColor(10, 200, 30));
    EXPECT_EQ(pixelAt(2, 2), QColor(255, 0, 0));
    // Below the last row the wallpaper fills the rest of the grid too.
    QImage shot = grid->table()->viewport()->grab().toImage();
    // Sampled 2 pixels in from the bottom-right corner, which lies below the three rows.
    EXPECT_EQ(shot.pixelColor(shot.width() - 2, shot.height() - 2), QColor(10, 200, 30));

    grid->clearWallPaper();
    EXPECT_FALSE(grid->hasWallPaper());
    // With the wallpaper gone, the plain cell shows the white grid colour.
    EXPECT_EQ(pixelAt(2, 1), QColor(255, 255, 255));
}

TEST_F(GridTest, AClickMovesTheCurrentCellThenRaisesMouseAndClickEvents) {
    std::vector<QString> events;
    // Button and shift codes are logged: left is 1, right 2, and shift held is 1.
    grid->onMouseDown = [&](int b, int s, int, int) { events.push_back(QStringLiteral("down %1 %2").arg(b).arg(s)); };
    grid->onMouseUp = [&](int b, int, int, int) { events.push_back(QStringLiteral("up %1").arg(b)); };
    grid->onClick = [&] { events.push_back(QStringLiteral("click %1,%2").arg(grid->row()).arg(grid->col())); };
    // Clicks grid cell 4,2 with the left button and shift held; Click runs after MouseUp and
    // already sees the new current cell.
    grid->clickCell(4, 2, Mouse::Left, ShiftState::Shift);
    EXPECT_EQ(events, (std::vector<QString>{"down 1 1", "up 1", "click 4,2"}));
    // Grid row 4 is table row 3, one past the heading row.
    EXPECT_EQ(grid->table()->currentRow(), 3);

    // The right button leaves the current cell and raises no Click.
    events.clear();
    grid->clickCell(2, 5, Mouse::Right);
    EXPECT_EQ(events, (std::vector<QString>{"down 2 0", "up 2"}));
    EXPECT_EQ(grid->row(), 4);
    EXPECT_EQ(grid->col(), 2);
}

TEST_F(GridTest, ARealMouseClickOnACellIsTheSameClick) {
    host->show();
    int clicks = 0, row = -1, col = -1, upX = -1;
    grid->onClick = [&] {
        ++clicks;
        row = grid->row();
        col = grid->col();
    };
    // Records the x passed to MouseUp, which is checked below to be in twips.
    grid->onMouseUp = [&](int, int, int x, int) { upX = x; };
    QTableWidget* t = grid->table();
    // Table index 1,2 is grid cell 2,3, one past each on account of the heading row and column.
    const QRect cell = t->visualRect(t->model()->index(1, 2));
    const QPointF at = cell.center();
    QWidget* vp = t->viewport();
    // Press and release are sent straight to the viewport, where the table takes mouse input.
    QMouseEvent press(QEvent::MouseButtonPress, at, vp->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, vp->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(vp, &press);
    QApplication::sendEvent(vp, &release);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 3);
    // x is in twips from the grid's left edge: past the fixed column and two body columns.
    EXPECT_EQ(upX, pixelsToTwipsX(vp->mapTo(t, at.toPoint()).x()));
}

TEST_F(GridTest, EnterOnTheCellTheKeysMovedToClicksIt) {
    host->show();
    // Activating the window lets QTest key clicks reach the focused table.
    QApplication::setActiveWindow(host->widget());
    QTableWidget* t = grid->table();
    struct Case {
        int mode;
        Qt::Key key;
        bool clicks;
        bool edits;
    };
    // Space clicks too where typing cannot begin an edit; elsewhere it begins one.
    const Case cases[] = {{Grid::EditNone, Qt::Key_Return, true, false},
                          {Grid::EditNone, Qt::Key_Space, true, false},
                          {Grid::EditKeyboard, Qt::Key_Return, true, false},
                          {Grid::EditKeyboard, Qt::Key_Space, false, true},
                          {Grid::EditKeyboardMouse, Qt::Key_Enter, true, true}};
    // Each case starts at cell 1,1; Down then Right moves to 2,2, so any click must report 2,2.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.key);
        grid->setEditable(c.mode);
        grid->setRow(1);
        grid->setCol(1);
        int clicks = 0, row = -1, col = -1, mice = 0;
        grid->onClick = [&] {
            ++clicks;
            row = grid->row();
            col = grid->col();
        };
        grid->onMouseDown = [&](int, int, int, int) { ++mice; };
        t->setFocus();
        QTest::keyClick(t, Qt::Key_Down);
        QTest::keyClick(t, Qt::Key_Right);
        QTest::keyClick(t, c.key);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
        if (c.clicks) {
            EXPECT_EQ(row, 2);
            EXPECT_EQ(col, 2);
        }
        // A click made with keys raises no MouseDown.
        EXPECT_EQ(mice, 0);
        EXPECT_EQ(grid->isEditing(), c.edits);
        // Cancelling any open edit lets the next case start from a plain cell.
        grid->cancelEdit();
    }
}

// Whether typing or clicking opens the editor in a given edit mode.
struct EditModeCase {
    const char* name;
    int mode;
    bool typingEdits;
    bool clickEdits;
};

class GridEditModeTest : public GridTest, public ::testing::WithParamInterface<EditModeCase> {};

TEST_P(GridEditModeTest, EditingStartsAsTheModeAllows) {
    grid->setEditable(GetParam().mode);
    // Focus is set again after the click because typed keys go to the focused grid.
    grid->setFocus();
    grid->clickCell(2, 1);
    EXPECT_EQ(grid->isEditing(), GetParam().clickEdits);
    grid->cancelEdit();
    grid->setFocus();
    type(QStringLiteral("a"));
    EXPECT_EQ(grid->isEditing(), GetParam().typingEdits);
    key(Key::Return);
    // The committed text is 'a' only where typing opened an editor; otherwise the key was dropped.
    EXPECT_EQ(grid->textMatrix(2, 1), GetParam().typingEdits ? QStringLiteral("a") : QString());
    // A heading cell is never edited.
    grid->setRow(0);
    // Row 0 is the heading row, so editCell returns false whatever the mode.
    EXPECT_FALSE(grid->editCell());
}

INSTANTIATE_TEST_SUITE_P(Modes, GridEditModeTest,
                         ::testing::Values(EditModeCase{"None", Grid::EditNone, false, false},
                                           EditModeCase{"Keyboard", Grid::EditKeyboard, true, false},
                                           EditModeCase{"KeyboardMouse", Grid::EditKeyboardMouse, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridTest, TypingIntoACellRaisesEditEventsWithTheCell) {
    std::vector<QString> events;
    // ChangeEdit reports editText after each key, so typing 'ok' logs 'o' then 'ok'.
    grid->onChangeEdit = [&] { events.push_back(QStringLiteral("change %1").arg(grid->editText())); };
    grid->onCellChanged = [&](int r, int c) {
        events.push_back(QStringLiteral("cell %1,%2 %3").arg(r).arg(c).arg(grid->textMatrix(r, c)));
    };
    grid->onAfterEdit = [&](int r, int c) { events.push_back(QStringLiteral("after %1,%2").arg(r).arg(c)); };
    grid->setEditable(Grid::EditKeyboard);
    grid->clickCell(3, 1);
    grid->setFocus();
    type(QStringLiteral("ok"));
    key(Key::Return);
    // On Return, CellChanged already sees the stored text, and AfterEdit follows it.
    EXPECT_EQ(events, (std::vector<QString>{"change o", "change ok", "cell 3,1 ok", "after 3,1"}));
    EXPECT_FALSE(grid->isEditing());

    // Escape drops the typing: no change, no after-edit.
    events.clear();
    grid->setFocus();
    type(QStringLiteral("z"));
    key(Key::Escape);
    EXPECT_EQ(grid->textMatrix(3, 1), QStringLiteral("ok"));
    // Escape restores 'ok' and only the ChangeEdit for 'z' is logged.
    EXPECT_EQ(events, (std::vector<QString>{"change z"}));

    // Opening and leaving the editor without typing changes nothing but ends an edit.
    events.clear();
    ASSERT_TRUE(grid->editCell());
    // commitEdit with unchanged text raises AfterEdit but no CellChanged, as the text did not
    // change.
    grid->commitEdit();
    EXPECT_EQ(events, (std::vector<QString>{"after 3,1"}));
}

TEST_F(GridTest, TheFormSeesKeysBeforeTheCellEditor) {
    grid->setEditable(Grid::EditKeyboard);
    grid->clickCell(1, 1);
    grid->setFocus();
    // The host zeroes the double quote in Form_KeyPress, so of 'a"b' only 'ab' reaches the editor.
    host->swallowAscii = '"';
    type(QStringLiteral("a\"b"));
    key(Key::Return);
    EXPECT_EQ(grid->textMatrix(1, 1), QStringLiteral("ab"));
}

TEST_F(GridTest, ARealKeyReachesTheEditorAfterTheForm) {
    host->show();
    grid->setEditable(Grid::EditKeyboard);
    grid->clickCell(1, 2);
    // Here 'q' is swallowed; the events go to the line editor itself, so this checks that the form
    // still sees keys sent past the grid's own dispatch.
    host->swallowAscii = 'q';
    grid->setFocus();
    ASSERT_TRUE(grid->editCell());
    auto* editor = grid->table()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    for (const char* t : {"q", "w"}) {
        // Qt::Key_A plus the letter's offset from 'a' gives the key code, with the letter as its
        // text.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (t[0] - 'a'), Qt::NoModifier, QString::fromLatin1(t));
        QApplication::sendEvent(editor, &press);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(editor, &enter);
    // Only 'w' gets in, showing the form ran first.
    EXPECT_EQ(grid->textMatrix(1, 2), QStringLiteral("w"));
}

TEST_F(GridTest, TheEditMaskLimitsTypingButNeverCutsAStoredText) {
    // Forty-five '&' characters give a typing limit of 45 for column 1; a column with no mask
    // reports limit 0, meaning no limit.
    grid->setColEditMask(1, QString(45, QLatin1Char('&')));
    grid->setEditable(Grid::EditKeyboard);
    EXPECT_EQ(grid->editLimit(1), 45);
    EXPECT_EQ(grid->editLimit(2), 0);
    grid->clickCell(1, 1);
    grid->setFocus();
    // 50 typed characters are cut at 45.
    type(QString(50, QLatin1Char('x')));
    key(Key::Return);
    EXPECT_EQ(grid->textMatrix(1, 1), QString(45, QLatin1Char('x')));

    // Another column takes any length.
    grid->clickCell(1, 2);
    grid->setFocus();
    type(QString(50, QLatin1Char('y')));
    key(Key::Return);
    EXPECT_EQ(grid->textMatrix(1, 2).size(), 50);

    // A longer item put there by code survives an edit and cannot grow.
    const QString long60(60, QLatin1Char('L'));
    grid->setTextMatrix(2, 1, long60);
    grid->clickCell(2, 1);
    ASSERT_TRUE(grid->editCell());
    grid->setFocus();
    // The stored 60 characters are already over the limit, so 'more' adds nothing.
    type(QStringLiteral("more"));
    key(Key::Return);
    EXPECT_EQ(grid->textMatrix(2, 1), long60);
    grid->clickCell(2, 1);
    ASSERT_TRUE(grid->editCell());
    grid->setFocus();
    // Backspace still works, bringing the text to 59.
    key(Key::Back);
    key(Key::Return);
    EXPECT_EQ(grid->textMatrix(2, 1), QString(59, QLatin1Char('L')));
}

TEST_F(GridTest, CodeWritingTheEditedCellWinsOverTyping) {
    grid->setEditable(Grid::EditKeyboard);
    grid->clickCell(1, 1);
    grid->setFocus();
    type(QStringLiteral("typed"));
    // setText during the edit writes the edited cell; the test expects the code's text, not the
    // typing, once editing is switched off.
    grid->setText(QStringLiteral("picked"));
    grid->setEditable(Grid::EditNone);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->textMatrix(1, 1), QStringLiteral("picked"));

    // Switching editing off keeps what was typed.
    grid->setEditable(Grid::EditKeyboard);
    grid->clickCell(2, 1);
    grid->setFocus();
    type(QStringLiteral("kept"));
    grid->setEditable(Grid::EditNone);
    EXPECT_EQ(grid->textMatrix(2, 1), QStringLiteral("kept"));
}

TEST_F(GridTest, CellChangedComesFromCodeToo) {
    std::vector<std::pair<int, int>> changed;
    grid->onCellChanged = [&](int r, int c) { changed.emplace_back(r, c); };
    // The second write with the same text raises nothing, and AddItem and RemoveItem raise nothing
    // either, so only one event is logged.
    grid->setTextMatrix(2, 3, QStringLiteral("x"));
    grid->setTextMatrix(2, 3, QStringLiteral("x"));  // same text: no event
    grid->addItem(QStringLiteral("a\tb"), 1);        // rows added or removed: no event
    grid->removeItem(1);
    EXPECT_EQ(changed, (std::vector<std::pair<int, int>>{{2, 3}}));
}

TEST_F(GridTest, AHeadingClickSortsAndReportsColumnAndOrder) {
    grid->setCols(3);
    grid->setRows(7);
    const QStringList items = {"pear", "", "10", "Apple", "", "9"};
    for (int r = 1; r <= 6; ++r) {
        grid->setTextMatrix(r, 1, items[r - 1]);
        grid->setTextMatrix(r, 2, QStringLiteral("d%1").arg(r));
    }
    // Pear's row 1 is coloured in columns 1 and 2 so the test can see colours move with the row.
    grid->setCellBackColor(1, 1, 1, 2, 255);  // pear's row is red
    std::vector<std::pair<int, int>> sorts;
    grid->onAfterSort = [&](int c, int o) { sorts.emplace_back(c, o); };

    // With sorting off, a heading click changes no order and raises no AfterSort.
    grid->clickCell(0, 1);  // no sorting unless asked for
    EXPECT_TRUE(sorts.empty());
    grid->setSortOnHeaderClick(true);
    grid->clickCell(0, 1);
    // Ascending puts empty texts first, then numbers by value, so 9 before 10 unlike text order,
    // then text.
    EXPECT_EQ(column(1), (QStringList{"", "", "9", "10", "Apple", "pear"}));
    // Column 2 was d1 to d6 by original row, so its new order shows each whole row moved: pear's
    // d1 ends last.
    EXPECT_EQ(column(2), (QStringList{"d2", "d5", "d6", "d3", "d4", "d1"}));  // rows move whole
    EXPECT_EQ(grid->cellBackColor(6, 2), 255u);
    EXPECT_EQ(grid->cellBackColor(1, 2), grid->backColor());
    // A second click on the same heading reverses to descending.
    grid->clickCell(0, 1);
    EXPECT_EQ(column(1), (QStringList{"pear", "Apple", "10", "9", "", ""}));
    EXPECT_EQ(sorts, (std::vector<std::pair<int, int>>{{1, GridSort::Ascending}, {1, GridSort::Descending}}));
}

TEST_F(GridTest, DraggingTheScrollBoxShowsTheTipForTheTopRow) {
    // 501 rows give body rows 1 to 500, so there is room to scroll.
    grid->setRows(501);
    grid->setTextMatrix(120, 1, QStringLiteral("Backup tapes"));
    std::vector<int> asked;
    grid->onBeforeScrollTip = [&](int row) {
        asked.push_back(row);
        grid->setScrollTipText(QStringLiteral(" Row %1: %2 ").arg(row).arg(grid->textMatrix(row, 1)));
    };
    // With scroll tips off, BeforeScrollTip is not raised.
    grid->dragScrollBox(120);  // tips are off
    EXPECT_TRUE(asked.empty());
    grid->setScrollTips(true);
    grid->dragScrollBox(120);
    EXPECT_EQ(asked, (std::vector<int>{120}));
    EXPECT_EQ(grid->shownScrollTip(), QStringLiteral(" Row 120: Backup tapes "));
    // The user's drag of the scroll bar itself asks the same.
    emit grid->table()->verticalScrollBar()->sliderMoved(40);
    EXPECT_EQ(asked.back(), 41);
}

TEST_F(GridTest, FixedCountsMoveTextsBetweenHeadingsAndBody) {
    // One text each in heading row, heading column and body, so each can be checked once both
    // fixed counts are 0.
    grid->setTextMatrix(0, 2, QStringLiteral("head"));
    grid->setTextMatrix(3, 0, QStringLiteral("side"));
    grid->setTextMatrix(3, 2, QStringLiteral("body"));
    grid->setFixedCols(0);
    grid->setFixedRows(0);
    EXPECT_EQ(grid->textMatrix(0, 2), QStringLiteral("head"));
    EXPECT_EQ(grid->textMatrix(3, 0), QStringLiteral("side"));
    EXPECT_EQ(grid->textMatrix(3, 2), QStringLiteral("body"));
    // Table item 0,2 now holds grid cell 0,2 directly, with no shift for headings.
    EXPECT_EQ(grid->table()->item(0, 2)->text(), QStringLiteral("head"));  // now a body cell
}

}  // namespace

namespace {

// Fitting cells to their texts: a column as wide as its widest line shows every line unwrapped,
// a row as tall as its tallest cell shows all of it, and the view can be put at any row.
TEST_F(GridTest, ColumnsAndRowsFitTheirTexts) {
    grid->setWordWrap(true);
    grid->setFixedCols(0);
    grid->setTextMatrix(1, 0, QStringLiteral("Isolating Health Care Clearinghouse Function\r\nAccess Authorization"));
    grid->setTextMatrix(2, 0, QStringLiteral("one line"));
    grid->setTextMatrix(3, 1, QStringLiteral("a name long enough to wrap in a narrow column"));
    // The test expects a width taken from the wider of the two lines to show both lines without
    // wrapping.
    grid->setColWidth(0, grid->textWidth(grid->textMatrix(1, 0)));
    // 1200 twips is 80 pixels, narrow enough that row 3's text wraps.
    grid->setColWidth(1, 1200);
    // Grid rows 1 to 3 are fitted; they are table rows 0 to 2.
    grid->autoSizeRows(1, 3);
    QTableWidget* t = grid->table();
    const int line = QFontMetrics(t->font()).lineSpacing();
    // Two lines (no wrapped third), one line, and a wrapped cell of several lines.
    EXPECT_GE(t->rowHeight(0), 2 * line);
    EXPECT_LT(t->rowHeight(0), 3 * line);
    EXPECT_LT(t->rowHeight(1), 2 * line);
    EXPECT_GE(t->rowHeight(2), 3 * line);
    // The twips height reported is the table's pixel height converted back.
    EXPECT_EQ(grid->rowHeight(1), pixelsToTwipsY(t->rowHeight(0)));
    // A narrower column than the text needs would wrap its first line.
    EXPECT_GT(grid->textWidth(QStringLiteral("Isolating Health Care Clearinghouse Function")),
              grid->textWidth(QStringLiteral("Access Authorization")));

    grid->setRows(40);
    host->show();
    grid->setTopRow(10);
    EXPECT_EQ(grid->topRow(), 10);
    // The current cell is moved to row 39 first, so setTopRow(1) must scroll away from it, and the
    // top row set is still expected to hold.
    grid->setRow(39);  // the current cell moved by code
    grid->setTopRow(1);
    EXPECT_EQ(grid->topRow(), 1);
}

}  // namespace
