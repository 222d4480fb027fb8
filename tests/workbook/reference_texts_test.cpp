// The "References in Rule" and "Additional Information" views of the editor: every entry's
// page shown read-only, composed pages with their words marked and their quotations in the
// quotation font, shipped documents as they stand; a document that cannot be read leaves the
// editor empty and locked and says so once.
#include "BlockedFile.h"
#include "HubFixture.h"
#include "catalogue/AdditionalInfo.h"
#include "catalogue/Catalogue.h"
#include "catalogue/RuleReferences.h"
#include "catalogue/Texts.h"
#include "platform/documents/RtfReader.h"

#include <QFile>
#include <QTextDocument>

using namespace platform;
using catalogue::toQString;

namespace {

// The plain text of a shipped document as the editor shows it.
QString shippedText(const QString& name) {
    // The document is read from the content directory built into the test, not from the fixture's
    // copied folder, so the result is the file as shipped; a failed open is recorded as a test
    // failure and the function still goes on with whatever was read.
    QFile f(QStringLiteral(QUORVANE_CONTENT_DIR "/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    QTextDocument doc;
    // toPlainText gives "\n" line ends, which is why callers turn the editor's "\r\n" into "\n"
    // before comparing.
    readRtfDocument(f.readAll(), doc);
    return doc.toPlainText();
}

// Whether the selection of characters [at, at + length) is bold and underlined.
bool marked(RichTextBox& box, int at, int length) {
    // selBold and selUnderline report on the box's current selection, so the span is selected
    // first; this moves the box's selection for any later step.
    box.setSelStart(at);
    box.setSelLength(length);
    return box.selBold() == true && box.selUnderline() == true;
}

class ReferenceTexts : public hubtest::HubTest {
protected:
    // The base SetUp runs first, then the shipped content is copied in, so every test here starts
    // with all documents present; the missing and blocked cases then remove files from this copy.
    void SetUp() override {
        HubTest::SetUp();
        folder->copyContent();
    }
};

// Pairs a name, used in the generated test names, with a pointer to the EditorPanel option that
// opens the view, so one test body can click either view through w.Editor.
struct ViewCase {
    const char* name;
    SSOption EditorPanel::*option;
};

// Parameters are the cross product of the two views and entries 1 to 47, giving 94 instances.
class EveryEntryView : public ReferenceTexts, public ::testing::WithParamInterface<std::tuple<ViewCase, int>> {};

TEST_P(EveryEntryView, ShowsItsPageReadOnlyWithNothingToSave) {
    const auto [view, k] = GetParam();
    WorkArea1& w = openSpec(k);
    (w.Editor.*view.option).click();
    // Both views must leave the editor locked with TextKind 0 and nothing unsaved; Print
    // (SSCommand5) stays on while Save (SSCommand6) is off, and a readable entry shows no box.
    EXPECT_TRUE(w.Rtext3.locked());
    EXPECT_EQ(w.TextKind, 0);
    EXPECT_EQ(w.UnsavedChanges, 0);
    EXPECT_TRUE(w.SSCommand5.enabled());
    EXPECT_FALSE(w.SSCommand6.enabled());
    EXPECT_TRUE(dialogs->shown().empty());

    // The view is told apart by comparing the member pointer; true selects the rule-references
    // catalogue and RText1[1], false the additional-information catalogue and RText1[2].
    const bool references = view.option == &EditorPanel::SSOption2;
    const std::string_view file = references ? catalogue::ruleReferences(k).fileName
                                             : catalogue::additionalInfo(k).fileName;
    // An entry with a file name shows that document; an empty name means the page is composed from
    // the catalogue and checked below.
    if (!file.empty()) {
        // A shipped document as it stands; the view's buffer is left as it was.
        EXPECT_EQ(w.CurFileName, toQString(file));
        EXPECT_EQ(w.Rtext3.text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")), shippedText(toQString(file)));
        EXPECT_TRUE(w.RText1[references ? 1 : 2].text().isEmpty());
        return;
    }
    const catalogue::ComposedPage page = references ? catalogue::composeRuleReferences(k)
                                                    : catalogue::composeAdditionalInfo(k);
    // Composed pages are compared exactly, "\r\n" line ends included.
    EXPECT_EQ(w.Rtext3.text(), toQString(page.text));
    // The words marked where they stand, whole words, letter case aside.
    const QString word = references ? toQString(catalogue::ruleReferences(k).highlight)
                                    : toQString(catalogue::additionalInfo(k).keyword);
    // An entry with no highlight or keyword skips the marking check.
    if (!word.isEmpty()) {
        const int at = w.Rtext3.find(word, 0, -1, RichTextBox::WholeWord | RichTextBox::NoHighlight);
        // A negative index means the word was not found as a whole word, and the test stops since
        // there would be no span to check.
        ASSERT_GE(at, 0) << word.toStdString();
        EXPECT_TRUE(marked(w.Rtext3, at, int(word.size()))) << word.toStdString();
    }
    // The rule's and the preamble's quoted words in the editor's face, as the program's notes
    // are: the view looks like the editor.
    for (const catalogue::TextSpan& s : page.quoted) {
        // Each quoted span's start and length are character offsets into the composed text.
        w.Rtext3.setSelStart(s.start);
        w.Rtext3.setSelLength(s.length);
        EXPECT_EQ(w.Rtext3.selFontName(), w.Rtext3.font().name) << s.start;
    }
    // The whole text as one selection must also report the editor's font name.
    w.Rtext3.setSelStart(0);
    w.Rtext3.setSelLength(int(w.Rtext3.text().size()));
    EXPECT_EQ(w.Rtext3.selFontName(), w.Rtext3.font().name);
}

std::vector<int> allEntries() {
    std::vector<int> ks;
    // Entries are numbered from 1, so the suite covers 47 entries per view.
    for (int k = 1; k <= 47; ++k) ks.push_back(k);
    return ks;
}

INSTANTIATE_TEST_SUITE_P(AllEntries, EveryEntryView,
                         ::testing::Combine(::testing::Values(ViewCase{"References", &EditorPanel::SSOption2},
                                                              ViewCase{"Additional", &EditorPanel::SSOption7}),
                                            ::testing::ValuesIn(allEntries())),
                         [](const auto& info) {
                             // Gives names such as "References_k12" and "Additional_k47", so a
                             // failing entry and view can be read off the name.
                             return std::string(std::get<0>(info.param).name) + "_k" +
                                    std::to_string(std::get<1>(info.param));
                         });

TEST_F(ReferenceTexts, RiskAnalysisShowsBothTextsWithItsNameMarked) {
    WorkArea1& w = openSpec(1);
    // Entry 1 is checked in both views; each must contain "Risk Analysis" as a whole word, bold
    // and underlined over its 13 characters.
    for (SSOption* view : {&w.SSOption2, &w.SSOption7}) {
        view->click();
        const int at = w.Rtext3.find(QStringLiteral("Risk Analysis"), 0, -1,
                                     RichTextBox::WholeWord | RichTextBox::NoHighlight);
        ASSERT_GE(at, 0);
        EXPECT_TRUE(marked(w.Rtext3, at, 13)) << view->name().toStdString();
    }
}

TEST_F(ReferenceTexts, BothPoliciesEntriesShowTheSameDocuments) {
    WorkArea1& w = openSpec(46);
    w.SSOption2.click();
    const QString references = w.Rtext3.text();
    w.SSOption7.click();
    const QString additional = w.Rtext3.text();
    // CurFileName follows the view last opened: Addtl45.dat after additional information here,
    // PPReq1.Dat after going back to references below; the missing-document cases name the same
    // two files for entry 47.
    EXPECT_EQ(w.CurFileName, QStringLiteral("Addtl45.dat"));
    // After SSCommand13[1] the additional-information option must still be chosen and show the
    // same text.
    w.SSCommand13[1].click();
    EXPECT_TRUE(w.SSOption7.value());
    EXPECT_EQ(w.Rtext3.text(), additional);
    w.SSOption2.click();
    EXPECT_EQ(w.Rtext3.text(), references);
    EXPECT_EQ(w.CurFileName, QStringLiteral("PPReq1.Dat"));
}

TEST_F(ReferenceTexts, TheSamplePageShowsPasswordManagement) {
    // No entry is opened; the sample page's two views must show the composed pages of entry 15.
    WorkArea1& w = openHub();
    answerPageBoxes(catalogue::PageSample);
    page(w, catalogue::PageSample);
    w.SSOption2.click();
    EXPECT_EQ(w.Rtext3.text(), toQString(catalogue::composeRuleReferences(15).text));
    w.SSOption7.click();
    EXPECT_EQ(w.Rtext3.text(), toQString(catalogue::composeAdditionalInfo(15).text));
}

TEST_F(ReferenceTexts, AnAddressableEntryOpensWithTheExplanationInWorkText) {
    WorkArea1& w = openSpec(6);
    w.SSOption7.click();
    // In the additional view entry 6 puts the addressable explanation in WorkText, and the editor
    // text starts with it under its heading.
    EXPECT_EQ(w.WorkText, toQString(catalogue::addressableExplanationText()));
    EXPECT_TRUE(w.Rtext3.text().startsWith(
        QStringLiteral("Additional Information:\r\n\r\nThis Implementation Specification is Addressable.")));
    // The next entry in the same view shows its own page.
    w.SSCommand14[0].click();
    EXPECT_TRUE(w.SSOption7.value());
    // After SSCommand14[0] the view stays chosen and shows entry 1's composed page.
    EXPECT_EQ(w.Rtext3.text(), toQString(catalogue::composeAdditionalInfo(1).text));
}

// ---- a shipped document that is missing or cannot be read -------------------------------------

struct MissingCase {
    int k;
    SSOption EditorPanel::*option;
    // file is the name removed from the copied folder; title is the message box answered OK when
    // the read fails.
    const char* file;
    const char* title;
};

class MissingDocument : public ReferenceTexts, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingDocument, LeavesTheEditorEmptyAndLockedAndSaysSoOnce) {
    const MissingCase c = GetParam();
    // ASSERT stops the case if the file was not there to remove, so a misnamed file cannot let the
    // rest pass without the read failing.
    ASSERT_TRUE(QFile::remove(folder->file(QString::fromLatin1(c.file))));
    WorkArea1& w = openSpec(c.k);
    // The answer is queued before the click because the box appears during the click.
    dialogs->answer(QString::fromLatin1(c.title), Answer::OK);
    (w.Editor.*c.option).click();
    const auto boxes = dialogs->shown();
    // Exactly one box must appear for the click, carrying the failed file's name.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("The document %1 could not be read.").arg(QString::fromLatin1(c.file)));
    EXPECT_TRUE(w.Rtext3.text().isEmpty());
    EXPECT_TRUE(w.Rtext3.locked());
    EXPECT_EQ(w.UnsavedChanges, 0);
    // The program goes on: another view of the same entry shows.
    w.SSOption6.click();
    EXPECT_FALSE(w.Rtext3.text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Documents, MissingDocument,
    ::testing::Values(MissingCase{1, &EditorPanel::SSOption2, "RefRA1.Dat", "References in Rule"},
                      MissingCase{44, &EditorPanel::SSOption2, "OrgRef2.Dat", "References in Rule"},
                      MissingCase{47, &EditorPanel::SSOption2, "PPReq1.Dat", "References in Rule"},
                      MissingCase{47, &EditorPanel::SSOption7, "Addtl45.dat", "Additional Information"}),
    [](const auto& info) {
        // Builds the test name from the file name with every non-alphanumeric character replaced
        // by '_', e.g. "RefRA1.Dat" becomes "RefRA1_Dat"; the cast keeps isalnum defined for bytes
        // above 127.
        std::string s = info.param.file;
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

class BlockedReference : public ReferenceTexts, public ::testing::WithParamInterface<hubtest::BlockedCase> {};

TEST_P(BlockedReference, AReferenceThatCannotBeReadIsReportedAndNotShown) {
    // The shipped file is removed first so blockFile can put its blocker at the same path; outside
    // is a temporary directory handed to blockFile.
    ASSERT_TRUE(QFile::remove(folder->file(QStringLiteral("RefEV1.Dat"))));
    QTemporaryDir outside;
    hubtest::blockFile(folder->file(QStringLiteral("RefEV1.Dat")), GetParam().blocker, outside);
    // Entry 22's references view reads RefEV1.Dat, so the click below meets the blocked path.
    WorkArea1& w = openSpec(22);
    dialogs->answer(QStringLiteral("References in Rule"), Answer::OK);
    w.SSOption2.click();
    // Only the count of boxes is checked here, not the text, together with the empty, locked
    // editor.
    EXPECT_EQ(dialogs->shown().size(), 1u);
    EXPECT_TRUE(w.Rtext3.text().isEmpty());
    EXPECT_TRUE(w.Rtext3.locked());
}

INSTANTIATE_TEST_SUITE_P(Kinds, BlockedReference, hubtest::BlockedCases, hubtest::blockedCaseName);

}  // namespace
