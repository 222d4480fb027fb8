// Spell check of the editor: the correction table before the dictionary, each correction made
// where the word stands so the formatting stays, the word shown selected, Help, the closing
// message, and a missing dictionary.
#include "platform/widgets/Spelling.h"
#include "tests/workbook/HubFixture.h"

#include <QTemporaryDir>

using namespace platform;

namespace {

// The dialog title under which the tests queue an OK for the message that ends a finished check;
// EndOfDocument is the exact text that message must carry.
const QString SpellCheckTitle = QStringLiteral("Spell Check");
const QString EndOfDocument = QStringLiteral("Spell Check has been canceled or has reached the end of your document");

class SpellCheckTest : public hubtest::HubTest {
protected:
    // A worksheet from its template, the user's sentence typed at its start.
    WorkArea1& worksheetWithTemplate() {
        folder->copyContent();
        WorkArea1& w = openHub();
        page(w, catalogue::PageWorksheets);
        w.SSCommand12[0].click();
        w.SSCommand2.click();
        return w;
    }
};

TEST_F(SpellCheckTest, TheTableCorrectsTehTheDictionaryOffersReceiveAndBoldStaysBold) {
    WorkArea1& w = worksheetWithTemplate();
    w.Rtext3.setSelStart(0);
    // Typed at position 0, "Teh risk we recieve\r" puts "Teh" at 0 to 2, "risk we" at 4 to 10,
    // "recieve" at 12 to 18 and the line break at 19 and 20 of text(), so the template's own text
    // starts at 21.
    w.Rtext3.type(QStringLiteral("Teh risk we recieve\r"));
    // The typed line plain (it takes the format of the template's heading), "risk we" bold.
    w.Rtext3.setSelStart(0);
    // Length 19 covers the typed words but not the line break; the bold run is then laid on
    // positions 4 to 10.
    w.Rtext3.setSelLength(19);
    w.Rtext3.setSelBold(false);
    w.Rtext3.setSelStart(4);
    w.Rtext3.setSelLength(7);
    w.Rtext3.setSelBold(true);
    const QString templateRest = w.Rtext3.text().mid(21);
    const QByteArray before = w.Rtext3.rtfBytes();

    // The answers are queued before the click that starts the check and are used in the order the
    // words are asked; ignoreEverything covers any word the template itself brings up.
    spelling->change();                           // Teh -> The, the table's correction
    spelling->change(QStringLiteral("receive"));  // the dictionary's suggestion
    spelling->ignoreEverything();                 // whatever the template holds
    dialogs->answer(SpellCheckTitle, Answer::OK);
    w.SSCommand10.click();

    // asked() records each word put to the user with its suggestions, in text order, so the typed
    // words at the start come first.
    ASSERT_GE(spelling->asked().size(), 2u);
    EXPECT_EQ(spelling->asked()[0].word, QStringLiteral("Teh"));
    EXPECT_EQ(spelling->asked()[0].suggestions.first(), QStringLiteral("The"));
    EXPECT_EQ(spelling->asked()[1].word, QStringLiteral("recieve"));
    EXPECT_TRUE(spelling->asked()[1].suggestions.contains(QStringLiteral("receive")));
    EXPECT_TRUE(w.Rtext3.text().startsWith(QStringLiteral("The risk we receive\r\n")));
    // Both corrections keep the word's length (3 and 7 letters), so the template still begins at
    // 21 and the bold run still spans 4 to 10, which the checks below rely on.
    EXPECT_EQ(w.Rtext3.text().mid(21), templateRest);
    w.Rtext3.setSelStart(4);
    w.Rtext3.setSelLength(7);
    EXPECT_EQ(w.Rtext3.selBold(), true);
    w.Rtext3.setSelStart(12);
    w.Rtext3.setSelLength(7);
    EXPECT_EQ(w.Rtext3.selBold(), false);
    EXPECT_NE(w.Rtext3.rtfBytes(), before);
    // The corrections count as an unsaved change, and the pointer is back to normal after the
    // closing message.
    EXPECT_EQ(w.UnsavedChanges, 1);
    EXPECT_EQ(dialogs->shown().back().text, EndOfDocument);
    EXPECT_FALSE(pointer->hourglass());
}

// A corrected word takes the format it had: a bold word stays bold, the text around it too.
TEST_F(SpellCheckTest, ACorrectedWordKeepsItsOwnFormat) {
    WorkArea1& w = openSpec(1);
    w.SSOption3.click();
    // "recieve" stands at 6 to 12 and "teh" at 18 to 20; the two queued answers are used in that
    // order, "receive" first, then the table's correction.
    w.Rtext3.type(QStringLiteral("Plain recieve and teh end."));
    w.Rtext3.setSelStart(6);
    w.Rtext3.setSelLength(7);  // "recieve"
    w.Rtext3.setSelBold(true);
    w.Rtext3.setSelItalic(true);
    spelling->change(QStringLiteral("receive"));
    spelling->change();
    dialogs->answer(SpellCheckTitle, Answer::OK);
    w.SSCommand10.click();
    EXPECT_EQ(w.Rtext3.text(), QStringLiteral("Plain receive and the end."));
    w.Rtext3.setSelStart(6);
    w.Rtext3.setSelLength(7);
    EXPECT_EQ(w.Rtext3.selBold(), true);
    EXPECT_EQ(w.Rtext3.selItalic(), true);
    // The replacement "the" at 18 must not take on the bold of the word corrected before it.
    w.Rtext3.setSelStart(18);
    w.Rtext3.setSelLength(3);
    EXPECT_EQ(w.Rtext3.selBold(), false);
}

TEST_F(SpellCheckTest, TheWordAskedAboutIsSelectedAndHelpOpensItsTopic) {
    WorkArea1& w = openSpec(1);
    w.SSOption3.click();
    w.Rtext3.type(QStringLiteral("Our nexxt step."));
    int start = -1, length = -1;
    bool hidden = true;
    // A look at the editor while the dialog asks.
    w.VSSpell1.BadWord = [&] {
        // The hook runs the form's own handler first, then samples the selection while the word is
        // being asked about: "nexxt" at 4, length 5, shown rather than hidden.
        w.VSSpell1_BadWord();
        start = w.Rtext3.selStart();
        length = w.Rtext3.selLength();
        hidden = w.Rtext3.hideSelection();
    };
    spelling->pressHelp();
    spelling->ignore();
    dialogs->answer(SpellCheckTitle, Answer::OK);
    w.mOSpell.click();
    EXPECT_EQ(start, 4);
    EXPECT_EQ(length, 5);
    EXPECT_FALSE(hidden);
    EXPECT_TRUE(w.Rtext3.hideSelection());
    ASSERT_EQ(help->calls.size(), 1u);
    // The help call is recorded as a file and a topic; only the topic number and the help file's
    // name are checked.
    EXPECT_EQ(help->calls[0].second, 5050);
    EXPECT_TRUE(help->calls[0].first.endsWith(QStringLiteral("QUORVANE.hlp"), Qt::CaseInsensitive));
    EXPECT_EQ(w.Rtext3.text(), QStringLiteral("Our nexxt step."));
    EXPECT_EQ(w.Rtext3.selStart(), 1);
}

TEST_F(SpellCheckTest, ATextWithoutMisspellingsOnlyShowsTheClosingMessage) {
    WorkArea1& w = openSpec(1);
    w.SSOption3.click();
    w.Rtext3.type(QStringLiteral("The risk we receive is reviewed."));
    dialogs->answer(SpellCheckTitle, Answer::OK);
    w.SSCommand10.click();
    // With nothing misspelled no checking session opens: the one box shown is the closing message,
    // as information with OK only.
    EXPECT_EQ(spelling->sessionsOpened(), 0);
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown()[0].text, EndOfDocument);
    EXPECT_EQ(dialogs->shown()[0].flags, Msg::Information | Msg::OKOnly);
}

TEST_F(SpellCheckTest, AMissingDictionaryIsReportedAndNothingIsChecked) {
    // Pointing the dictionary search at an empty temporary folder leaves no dictionary to load.
    QTemporaryDir empty;
    setDictionaryFolders({empty.path()}, defaultThesaurusFolders());
    WorkArea1& w = openSpec(1);
    w.SSOption3.click();
    w.Rtext3.type(QStringLiteral("Teh end."));
    dialogs->answer(SpellCheckTitle, Answer::OK);
    w.SSCommand10.click();
    // The folders are reset before the assertions, so a failing check below still leaves the
    // defaults for the tests that follow.
    resetDictionaryFolders();
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_TRUE(dialogs->shown()[0].text.startsWith(
        QStringLiteral("Spell Check is not available: the English (US) spelling dictionary could not be found.\r")));
    EXPECT_EQ(dialogs->shown()[0].flags, Msg::Critical | Msg::OKOnly);
    EXPECT_EQ(w.Rtext3.text(), QStringLiteral("Teh end."));
    EXPECT_FALSE(pointer->hourglass());
}

// The correction table is passed on at load as it stands: 243 entries, indices 0 to 242, with
// "reccomend" at both 156 and 158 kept.
TEST_F(SpellCheckTest, TheTableIsHandedOverWholeAtLoad) {
    WorkArea1& w = openHub();
    ASSERT_EQ(w.VSSpell1.correctionCount(), 243);
    EXPECT_EQ(w.VSSpell1.correctionMisspelling(0), QStringLiteral("abbout"));
    EXPECT_EQ(w.VSSpell1.correctionMisspelling(156), QStringLiteral("reccomend"));
    EXPECT_EQ(w.VSSpell1.correctionMisspelling(158), QStringLiteral("reccomend"));
    EXPECT_EQ(w.VSSpell1.correctionReplacement(242), QStringLiteral("your"));
}

}  // namespace
