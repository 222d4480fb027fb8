// The entry lists of the five catalogue pages: pressing an entry highlights it, shows its
// status and labels and names it in the window caption.
#include "catalogue/Catalogue.h"
#include "catalogue/EntryButtons.h"
#include "catalogue/Texts.h"
#include "tests/workbook/HubFixture.h"

using namespace platform;
using catalogue::toQString;

namespace {

// Pages 2 through 6 map to their entry arrays through the index page - 2. For example, page 4
// gives lists[2], which is SSCommand16. Callers pass only those five pages.
ControlArray<SSCommand>& listOf(WorkArea1& w, int page) {
    ControlArray<SSCommand>* lists[5] = {&w.SSCommand14, &w.SSCommand17, &w.SSCommand16, &w.SSCommand15,
                                         &w.SSCommand13};
    return *lists[page - 2];
}

class EntryListTest : public hubtest::HubTest, public ::testing::WithParamInterface<int> {};

TEST_P(EntryListTest, PressingAnEntrySelectsItsSpecification) {
    // k runs from 1 to 47, one run per catalogue entry.
    const int k = GetParam();
    const catalogue::SpecEntry& e = catalogue::entry(k);
    // The buttons stand in SpecNumber order.
    const catalogue::EntryButton* b = &catalogue::EntryButtons[std::size_t(k - 1)];
    ASSERT_EQ(b->page, e.areaMode);
    ASSERT_EQ(b->index, e.specIndex);
    // The status file is written before the hub opens, so the hub reads "Working" for entry k
    // while loading.
    folder->write(QStringLiteral("Stat1.Fil"), hubtest::statusFile({{k, "Working"}}));
    WorkArea1& w = openHub();
    page(w, e.areaMode);
    ControlArray<SSCommand>& list = listOf(w, e.areaMode);
    EXPECT_EQ(list.count(), catalogue::entryCount(e.areaMode));
    list[e.specIndex].click();

    EXPECT_EQ(w.SpecIndex, e.specIndex);
    EXPECT_EQ(w.Combo1.text(), QStringLiteral("Working"));
    EXPECT_EQ(w.caption(), w.AreaCaption + QStringLiteral(" - ") + toQString(b->tooltip));
    EXPECT_EQ(list[e.specIndex].caption(), toQString(b->caption));
    // Only the pressed button is drawn flat (bevel 0) in palette colour 9 and bold. Every other
    // button keeps bevel 2, palette colour 0 and a regular font.
    for (auto& [i, button] : list) {
        const bool pressed = i == e.specIndex;
        EXPECT_EQ(button->bevelWidth(), pressed ? 0 : 2) << i;
        EXPECT_EQ(button->foreColor(), paletteColor(pressed ? 9 : 0)) << i;
        EXPECT_EQ(button->font().bold, pressed) << i;
    }
    // Overview entries show the overview label and section instead of the standard's texts. Entry
    // 43 takes the organizational texts and every other overview entry the policies texts. Label7
    // stays empty and SSOption6 is disabled.
    if (e.overview) {
        EXPECT_EQ(w.Label5.caption(),
                  toQString(k == 43 ? catalogue::OrganizationalOverviewLabel : catalogue::PoliciesOverviewLabel));
        EXPECT_EQ(w.Label6.caption(),
                  toQString(k == 43 ? catalogue::OrganizationalOverviewSection : catalogue::PoliciesOverviewSection));
        EXPECT_TRUE(w.Label7.caption().isEmpty());
        EXPECT_FALSE(w.SSOption6.enabled());
    } else {
        EXPECT_EQ(w.Label5.caption(), QStringLiteral(" Standard: ") + toQString(e.standard));
        EXPECT_EQ(w.Label6.caption(), QStringLiteral(" Section: ") + toQString(e.section));
        EXPECT_EQ(w.Label7.caption(), QStringLiteral(" Specification: ") + toQString(e.specification));
        EXPECT_EQ(w.WorkText, toQString(e.section));
        EXPECT_TRUE(w.SSOption6.enabled());
    }
}

// The range's end is exclusive, so entries 1 to 47 are covered.
INSTANTIATE_TEST_SUITE_P(AllEntries, EntryListTest, ::testing::Range(1, 48));

class EntryListEdgeTest : public hubtest::HubTest {};

TEST_F(EntryListEdgeTest, FirstEntryLabelsAndTheEmergencyModeCaption) {
    WorkArea1& w = openHub();
    page(w, 2);
    // Page 2 opens on its first entry without a press, so its labels already show entry one's
    // texts.
    EXPECT_EQ(w.Label5.caption(), QStringLiteral(" Standard: Security Mananagement Process"));
    EXPECT_EQ(w.Label6.caption(), QStringLiteral(" Section: 164.308(a)(1)"));
    EXPECT_EQ(w.Label7.caption(), QStringLiteral(" Specification: Risk Analysis (R)"));
    w.SSCommand14[18].click();
    EXPECT_EQ(w.caption(), QStringLiteral("Action Area - Administrative Safeguards - Emergency Mode Operation Plan"));
    page(w, 6);
    w.SSCommand13[1].click();
    // On page 6 the second entry's specification label carries only "(R)" after the prefix.
    EXPECT_EQ(w.Label7.caption(), QStringLiteral(" Specification: (R)"));
}

TEST_F(EntryListEdgeTest, InsertTemplateFollowsThePolicyOptionOnTheAdministrativePage) {
    WorkArea1& w = openHub();
    page(w, 2);
    // With SSOption5 set, SSCommand2 is enabled for entries 1, 7 and 22. After switching to
    // SSOption3 it is disabled, checked here for entry 2.
    w.SSOption5.setValue(true);
    for (int i : {1, 7, 22}) {
        w.SSCommand14[i].click();
        EXPECT_TRUE(w.SSCommand2.enabled()) << i;
    }
    w.SSOption3.setValue(true);
    w.SSCommand14[2].click();
    EXPECT_FALSE(w.SSCommand2.enabled());
}

TEST_F(EntryListEdgeTest, PressingTheSelectedEntryAgainAsksAgainAndEmptiesTheEditor) {
    WorkArea1& w = openHub();
    page(w, 3);
    typeUnsaved(w, QStringLiteral("typed"));
    dialogs->answer(QStringLiteral("Save Changes?"), Answer::No);
    // Entry 0 is already the selected one, yet pressing it still asks about saving. After No, the
    // editor is emptied and the unsaved mark cleared.
    w.SSCommand17[0].click();
    EXPECT_EQ(dialogs->shownWithTitle(QStringLiteral("Save Changes?")).size(), 1u);
    EXPECT_TRUE(w.Rtext3.text().isEmpty());
    EXPECT_EQ(w.UnsavedChanges, 0);
}

TEST_F(EntryListEdgeTest, TheOverviewEntryKeepsTheSectionTextAndItsStatus) {
    // Page 6 opens showing the status written for entry 46.
    folder->write(QStringLiteral("Stat1.Fil"), hubtest::statusFile({{46, "Review"}}));
    WorkArea1& w = openHub();
    page(w, 6);
    EXPECT_EQ(w.Combo1.text(), QStringLiteral("Review"));
    w.SSCommand13[1].click();
    // The overview entry's section text stays in WorkText even after pressing the first entry with
    // unsaved changes discarded.
    EXPECT_EQ(w.WorkText, QStringLiteral("164.316"));
    typeUnsaved(w);
    dialogs->answer(QStringLiteral("Save Changes?"), Answer::No);
    w.SSCommand13[0].click();
    EXPECT_EQ(w.WorkText, QStringLiteral("164.316"));
}

}  // namespace
