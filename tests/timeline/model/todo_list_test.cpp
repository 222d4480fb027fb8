// The to-do list and its item names without a window: the 500 rows, the row commands, the
// compaction after a sort, and how names are compared, added, removed and completed.
#include "timeline/model/ToDoList.h"
#include "timeline/model/ToDoNames.h"

#include <gtest/gtest.h>

using namespace timeline;

namespace {

// Every row 1 to 500 gets an item, so firstRowWithoutItem gives 0; the review day is r % 28 + 1,
// e.g. row 28 gives Feb 1 and row 1 gives Feb 2.
ToDoList fullList() {
    ToDoList list;
    for (int r = 1; r <= ToDoRowCount; ++r)
        list.setRow(r, {QStringLiteral("Item %1").arg(r), QStringLiteral("Thu - Jan 6, 05"), QString(),
                        QStringLiteral("Mon - Feb %1, 05").arg(r % 28 + 1)});
    return list;
}

// Sets c0 to c5 across all six columns: the lead column (c0) and the spacer (c4) are not kept, so
// the row holds c1, c2, c3 and c5.
TEST(ToDoListTest, CellsByGridColumnLeaveTheLeadAndSpacerColumnsEmpty) {
    ToDoList list;
    for (int col = 0; col < ToDoColumnCount; ++col) list.setCell(3, col, QStringLiteral("c%1").arg(col));
    EXPECT_EQ(list.row(3), (ToDoRow{"c1", "c2", "c3", "c5"}));
    EXPECT_EQ(list.cell(3, ColLead), QString());
    EXPECT_EQ(list.cell(3, ColSpacer), QString());
    EXPECT_EQ(list.cell(3, ColNextReview), QStringLiteral("c5"));
    // Outside rows 1..500 nothing is kept and everything reads empty.
    list.setCell(0, ColItem, QStringLiteral("heading"));
    list.setCell(501, ColItem, QStringLiteral("past the end"));
    EXPECT_EQ(list.cell(0, ColItem), QString());
    EXPECT_EQ(list.cell(501, ColItem), QString());
    EXPECT_EQ(ToDoHeadings[ColNextReview], QStringLiteral("Next Review Date"));
    EXPECT_TRUE(ToDoHeadings[ColSpacer].isEmpty());
}

// Removing row 7 moves rows 8 to 500 up by one and leaves row 500 empty; rows 0 and 501 are
// refused with false.
TEST(ToDoListTest, DeletingARowOfAFullListMovesTheRowsBelowUp) {
    ToDoList list = fullList();
    ASSERT_TRUE(list.removeRow(7));
    EXPECT_EQ(list.row(6).item, QStringLiteral("Item 6"));
    EXPECT_EQ(list.row(7).item, QStringLiteral("Item 8"));
    EXPECT_EQ(list.row(499).item, QStringLiteral("Item 500"));
    EXPECT_TRUE(list.row(500).isEmpty());
    EXPECT_FALSE(list.removeRow(0));
    EXPECT_FALSE(list.removeRow(501));
}

// On a full list the inserted blank row pushes row 500 out, and insertRow returns it, here "Item
// 500".
TEST(ToDoListTest, InsertingARowGivesBackTheRowThatDropsOutAtTheBottom) {
    ToDoList list = fullList();
    const ToDoRow lost = list.insertRow(1);
    EXPECT_EQ(lost.item, QStringLiteral("Item 500"));
    EXPECT_TRUE(list.row(1).isEmpty());
    EXPECT_EQ(list.row(2).item, QStringLiteral("Item 1"));
    EXPECT_EQ(list.row(500).item, QStringLiteral("Item 499"));
    // With room at the bottom nothing is lost.
    ToDoList some;
    some.setCell(1, ColItem, QStringLiteral("Review policies"));
    EXPECT_TRUE(some.insertRow(1).isEmpty());
    EXPECT_EQ(some.row(2).item, QStringLiteral("Review policies"));
    // Row 500 of this list is empty, so inserting there returns an empty row; 501 is outside the
    // list, returns an empty row and leaves row 2 where it was.
    EXPECT_TRUE(some.insertRow(500).isEmpty());
    EXPECT_TRUE(some.insertRow(501).isEmpty());
    EXPECT_EQ(some.row(2).item, QStringLiteral("Review policies"));
}

// Row 4's item is only blanks, so compaction drops it with its date; row 2's leading blanks stay,
// and rows keep their order as they move up.
TEST(ToDoListTest, CompactionMovesItemsUpInOrderAndTellsWhetherAnythingMoved) {
    ToDoList list;
    list.setRow(2, {"  Backup tapes", "Thu - Jan 6, 05", "", ""});
    list.setRow(4, {"   ", "Fri - Jan 7, 05", "", ""});  // dates without an item go
    list.setRow(9, {"Audit", "", "", "Mon - Mar 7, 05"});
    EXPECT_TRUE(list.compact());
    EXPECT_EQ(list.row(1).item, QStringLiteral("  Backup tapes"));
    EXPECT_EQ(list.row(2), (ToDoRow{"Audit", "", "", "Mon - Mar 7, 05"}));
    for (int r = 3; r <= ToDoRowCount; ++r) ASSERT_TRUE(list.row(r).isEmpty()) << r;
    // A second compaction has nothing to move and returns false; the first free item row is then
    // 3, just after the two kept items.
    EXPECT_FALSE(list.compact());
    EXPECT_EQ(list.firstRowWithoutItem(), 3);
    EXPECT_TRUE(list.hasItems());
    EXPECT_EQ(fullList().firstRowWithoutItem(), 0);
    list.clear();
    EXPECT_FALSE(list.hasItems());
    EXPECT_EQ(list, ToDoList());
}

struct ContainsCase {
    const char* text;
    bool found;
};

class NameComparisonTest : public ::testing::TestWithParam<ContainsCase> {};

// The stored names include one with trailing blanks and one with leading blanks, so each case
// tests one side of the rule.
TEST_P(NameComparisonTest, TrailingBlanksAndLetterCaseDoNotCountLeadingBlanksDo) {
    const ToDoNameList names(QStringList{"Backup tapes", "Review Policies  ", "  Audit"});
    EXPECT_EQ(names.contains(QString::fromLatin1(GetParam().text)), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(Texts, NameComparisonTest,
                         ::testing::Values(ContainsCase{"Backup tapes", true}, ContainsCase{"BACKUP TAPES   ", true},
                                           ContainsCase{"review policies", true},
                                           ContainsCase{"  Backup tapes", false},  // from the entry box's Enter
                                           ContainsCase{"Audit", false}, ContainsCase{"  audit", true},
                                           ContainsCase{"", true},  // blanks are never added
                                           ContainsCase{"    ", true}, ContainsCase{"Backup", false}));

// add keeps the text as given, leading blanks included; "  backup TAPES " differs only in case and
// trailing blanks, so it counts as the same name.
TEST(ToDoNamesTest, AddingAppendsUnchangedAndFillsTheOneEmptyEntry) {
    ToDoNameList names;
    EXPECT_EQ(names.add(QStringLiteral("  Backup tapes")), ToDoNameList::AddResult::Added);
    EXPECT_EQ(names.add(QStringLiteral("  backup TAPES ")), ToDoNameList::AddResult::AlreadyThere);
    EXPECT_EQ(names.names(), (QStringList{"  Backup tapes"}));
    // Deleting the only name leaves one empty entry, which the next name takes.
    EXPECT_TRUE(names.remove(QStringLiteral("backup tapes ")));
    EXPECT_EQ(names.names(), (QStringList{""}));
    EXPECT_EQ(names.add(QStringLiteral("Audit")), ToDoNameList::AddResult::Added);
    EXPECT_EQ(names.names(), (QStringList{"Audit"}));
}

// "Audit" and "audit " both match "  AUDIT " here; only the first of them is removed, and an
// unknown name returns false and changes nothing.
TEST(ToDoNamesTest, RemovingTakesOutTheFirstMatchOnly) {
    ToDoNameList names(QStringList{"Audit", "Backup", "audit ", "Train staff"});
    EXPECT_TRUE(names.remove(QStringLiteral("  AUDIT ")));
    EXPECT_EQ(names.names(), (QStringList{"Backup", "audit ", "Train staff"}));
    EXPECT_FALSE(names.remove(QStringLiteral("Shred paper")));
    EXPECT_EQ(names.count(), 3);
}

// The list is built from 1001 names but keeps MaxToDoNames; when full, a name that is already
// there still gives AlreadyThere rather than Full, and after one removal a new name goes at the
// end.
TEST(ToDoNamesTest, AThousandNamesAreTheMostTheListHolds) {
    QStringList many;
    for (int i = 1; i <= 1001; ++i) many << QStringLiteral("Task %1").arg(i);
    ToDoNameList names(many);
    EXPECT_EQ(names.count(), MaxToDoNames);
    EXPECT_TRUE(names.isFull());
    EXPECT_EQ(names.add(QStringLiteral("One more")), ToDoNameList::AddResult::Full);
    EXPECT_EQ(names.add(QStringLiteral("task 7")), ToDoNameList::AddResult::AlreadyThere);
    EXPECT_EQ(names.count(), MaxToDoNames);
    EXPECT_TRUE(names.remove(QStringLiteral("Task 1")));
    EXPECT_EQ(names.add(QStringLiteral("One more")), ToDoNameList::AddResult::Added);
    EXPECT_EQ(names.names().last(), QStringLiteral("One more"));
}

// Matching ignores case and the typed text's leading blanks, and the first name in list order
// wins, so "ba" finds "Backup tapes" ahead of "backup server"; text of only blanks completes to
// nothing.
TEST(ToDoNamesTest, TypeAheadFindsTheFirstNameThatBeginsWithTheTypedLetters) {
    const ToDoNameList names(QStringList{"Backup tapes", "Audit logs", "Audit trail", "backup server"});
    EXPECT_EQ(names.completion(QStringLiteral("ba")), QStringLiteral("Backup tapes"));  // the first name too
    EXPECT_EQ(names.completion(QStringLiteral("  AU")), QStringLiteral("Audit logs"));
    EXPECT_EQ(names.completion(QStringLiteral("audit t")), QStringLiteral("Audit trail"));
    EXPECT_EQ(names.completion(QStringLiteral("backup s")), QStringLiteral("backup server"));
    EXPECT_EQ(names.completion(QStringLiteral("x")), QString());
    EXPECT_EQ(names.completion(QStringLiteral("   ")), QString());
}

}  // namespace
