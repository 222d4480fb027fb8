// The spell checker and the thesaurus on Debian's en_US dictionaries: how a text is cut into
// words, the correction list before the dictionary, the user's decisions (each change reported
// where it is made), the events of a check, a missing dictionary, and the real dialogs.
#include "platform/widgets/Spelling.h"
#include "tests/support/platform/PlatformFakes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace platform;

namespace {

// ---- words and letter case -------------------------------------------------------------------

struct WordsCase {
    // The UTF-8 text given to wordsOf.
    const char* text;
    // The expected words in order, as the slices of the text that the returned spans mark.
    std::vector<const char*> words;
};

class WordsOfTest : public ::testing::TestWithParam<WordsCase> {};

// wordsOf returns start and length spans into the text rather than strings, so each span is cut
// out of the text and the slices are compared in order.
TEST_P(WordsOfTest, CutsTheTextIntoItsWords) {
    const QString text = QString::fromUtf8(GetParam().text);
    QStringList got;
    for (const WordSpan& w : wordsOf(text)) got << text.mid(w.start, w.length);
    QStringList want;
    for (const char* w : GetParam().words) want << QString::fromUtf8(w);
    EXPECT_EQ(got, want);
}

// Traced cases: an apostrophe inside a word, straight or curly, stays part of it, while quotes
// around a word or after a plural are dropped. Hyphens, dots, brackets and CR LF split words, and
// accented letters count as letters.
INSTANTIATE_TEST_SUITE_P(Texts, WordsOfTest,
                         ::testing::Values(WordsCase{"", {}}, WordsCase{" ,.;: ", {}},
                                           WordsCase{"Teh risk", {"Teh", "risk"}},
                                           WordsCase{"don't stop", {"don't", "stop"}},
                                           WordsCase{"it\xE2\x80\x99s", {"it\xE2\x80\x99s"}},
                                           WordsCase{"'quoted' dogs' bones", {"quoted", "dogs", "bones"}},
                                           WordsCase{"well-known e-mail", {"well", "known", "e", "mail"}},
                                           WordsCase{"164.308(a)(1) risk", {"164", "308", "a", "1", "risk"}},
                                           WordsCase{"line\r\nnext", {"line", "next"}},
                                           WordsCase{"caf\xC3\xA9 na\xC3\xAFve", {"caf\xC3\xA9", "na\xC3\xAFve"}}));

// found is the word as it stands in the text, correction is the replacement as listed, and result
// is what matchLetterCase should return.
struct CaseCase {
    const char* found;
    const char* correction;
    const char* result;
};

class MatchLetterCaseTest : public ::testing::TestWithParam<CaseCase> {};

TEST_P(MatchLetterCaseTest, PutsTheCorrectionInTheWordsCase) {
    EXPECT_EQ(matchLetterCase(QString::fromLatin1(GetParam().found), QString::fromLatin1(GetParam().correction)),
              QString::fromLatin1(GetParam().result));
}

// "Teh" starts with a capital, so "the" becomes "The". "TEH" is all capitals, so it gives "THE". A
// lone capital "A" counts as a capitalised word, so "an" becomes "An". A lowercase word turns
// "The" into "the", yet "I" and "HIPAA" keep their capitals.
INSTANTIATE_TEST_SUITE_P(Words, MatchLetterCaseTest,
                         ::testing::Values(CaseCase{"teh", "the", "the"}, CaseCase{"Teh", "the", "The"},
                                           CaseCase{"TEH", "the", "THE"}, CaseCase{"Alot", "a lot", "A lot"},
                                           CaseCase{"alot", "a lot", "a lot"}, CaseCase{"i", "I", "I"},
                                           CaseCase{"I", "I", "I"}, CaseCase{"teh", "The", "the"},
                                           CaseCase{"hipaa", "HIPAA", "HIPAA"}, CaseCase{"A", "an", "An"}));

// Every whole-word occurrence of misspelling in text is replaced by correction. result is the
// expected text and count the expected number of replacements.
struct CorrectCase {
    const char* text;
    const char* misspelling;
    const char* correction;
    const char* result;
    int count;
};

class CorrectWholeWordsTest : public ::testing::TestWithParam<CorrectCase> {};

TEST_P(CorrectWholeWordsTest, ReplacesWholeWordsOnlyAndEnds) {
    const CorrectCase& c = GetParam();
    // The count starts at -1 so the check proves that correctWholeWords writes it even when
    // nothing is replaced.
    int count = -1;
    EXPECT_EQ(correctWholeWords(QString::fromLatin1(c.text), QString::fromLatin1(c.misspelling),
                                QString::fromLatin1(c.correction), &count),
              QString::fromLatin1(c.result));
    EXPECT_EQ(count, c.count);
}

// "otherteh" is not a whole word and stays, while "teh" and "Teh" both change, for a count of 2. A
// lone "I" already reads as its correction and counts 0. A phrase matches across a double space
// but not when its last word runs on, as in "their arena". A replacement that holds the
// misspelling is not searched again, so "teh teh" stops at four words. An empty correction deletes
// the word, and an empty misspelling changes nothing.
INSTANTIATE_TEST_SUITE_P(Texts, CorrectWholeWordsTest,
                         ::testing::Values(CorrectCase{"Alot of teh work", "alot", "a lot", "A lot of teh work", 1},
                                           CorrectCase{"alot", "alot", "a lot", "a lot", 1},
                                           CorrectCase{"otherteh teh, Teh.", "teh", "the", "otherteh the, The.", 2},
                                           CorrectCase{"i think I said i", "i", "I", "I think I said I", 2},
                                           CorrectCase{"I", "i", "I", "I", 0},
                                           CorrectCase{"their are two; Their  is one; their arena", "their are",
                                                       "there are", "there are two; Their  is one; their arena", 1},
                                           CorrectCase{"Their  is one", "their is", "there is", "There is one", 1},
                                           CorrectCase{"teh teh", "teh", "teh teh", "teh teh teh teh", 2},
                                           CorrectCase{"teh", "teh", "", "", 1}, CorrectCase{"", "teh", "the", "", 0},
                                           CorrectCase{"teh", "", "the", "teh", 0}));

// ---- dictionaries ----------------------------------------------------------------------------

TEST(SpellingDictionaryTest, DebiansDictionaryIsFoundAndJudgesWords) {
    // When loading fails, the streamed problem explains why the dictionary is unavailable.
    ASSERT_TRUE(spellingDictionary().available) << spellingDictionary().problem.toStdString();
    EXPECT_TRUE(dictionaryAccepts(QStringLiteral("receive")));
    EXPECT_TRUE(dictionaryAccepts(QStringLiteral("don't")));
    EXPECT_FALSE(dictionaryAccepts(QStringLiteral("recieve")));
    EXPECT_TRUE(dictionarySuggestions(QStringLiteral("recieve")).contains(QStringLiteral("receive")));
    // Stemming takes the plural "risks" back to "risk".
    EXPECT_TRUE(dictionaryStems(QStringLiteral("risks")).contains(QStringLiteral("risk")));
}

// Points the dictionary search at an empty folder for one test and puts it back afterwards.
class MissingDictionaries {
public:
    // Both folder lists are pointed at one empty temporary folder, so neither the spelling files
    // nor the thesaurus files can be found.
    MissingDictionaries() { setDictionaryFolders({empty_.path()}, {empty_.path()}); }
    // Being in the destructor, the reset runs however the test ends.
    ~MissingDictionaries() { resetDictionaryFolders(); }
    QString path() const { return empty_.path(); }

private:
    // As a member it is destroyed after the destructor body, so the folders are reset before the
    // empty folder is removed.
    QTemporaryDir empty_;
};

class SpellCheckerTest : public testsupport::PlatformTest {
protected:
    // Records the checker's events in order.
    void record(SpellChecker& c) {
        // The position is read when the event fires, so it shows where the bad word stands at that
        // moment, after any earlier change.
        c.BadWord = [this, &c] { events << QStringLiteral("bad %1+%2").arg(c.badWordStart()).arg(c.badWordLength()); };
        c.WordChanged = [this](int s, int n, const QString& r) {
            events << QStringLiteral("changed %1+%2 %3").arg(s).arg(n).arg(r);
        };
        c.TextChecked = [this] { events << QStringLiteral("checked"); };
        c.CheckEnd = [this](bool cancelled) {
            events << QStringLiteral("end %1").arg(cancelled ? "cancelled" : "done");
        };
        c.UserAction = [this](int a) { events << QStringLiteral("action %1").arg(a); };
        c.HelpClick = [this] { events << QStringLiteral("help"); };
        c.DialogClose = [this] { events << QStringLiteral("close"); };
    }
    // One line per event in the order they fire; the tests compare the list whole.
    QStringList events;
};

TEST_F(SpellCheckerTest, AMissingDictionaryIsReportedAndChecksNothing) {
    // It stays alive for the whole test, so the checker and the thesaurus below are both created
    // while the folders are empty.
    MissingDictionaries missing;
    SpellChecker checker;
    EXPECT_FALSE(checker.available());
    // The problem names the dictionary file that was looked for in the empty folder.
    EXPECT_TRUE(checker.problem().contains(missing.path() + QStringLiteral("/en_US.dic")))
        << checker.problem().toStdString();
    record(checker);
    checker.addCorrection(QStringLiteral("teh"), QStringLiteral("the"));
    checker.check(QStringLiteral("Teh recieve"));
    // Without a dictionary even the correction list goes unused: no bad word is raised, only the
    // two end events fire, and the text is left as given.
    EXPECT_EQ(events, (QStringList{QStringLiteral("checked"), QStringLiteral("end done")}));
    EXPECT_EQ(checker.text(), QStringLiteral("Teh recieve"));
    Thesaurus thesaurus;
    EXPECT_FALSE(thesaurus.available());
    EXPECT_TRUE(thesaurus.problem().contains(QStringLiteral("th_en_US_v2.idx"))) << thesaurus.problem().toStdString();
    EXPECT_TRUE(Thesaurus::meaningsOf(QStringLiteral("risk")).isEmpty());
}

TEST_F(SpellCheckerTest, AnUnreadableDictionaryIsReportedNotLoaded) {
    QTemporaryDir dir;
    for (const char* name : {"en_US.aff", "en_US.dic"}) {
        QFile f(QDir(dir.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The length is given explicitly so that the write leaves out only the string's
        // terminating zero.
        static const char garbage[] = "garbage\n\xff\xfe\x00 not a dictionary";
        f.write(garbage, sizeof garbage - 1);
    }
    setDictionaryFolders({dir.path()}, {dir.path()});
    // The state is taken while the folders point at the garbage files, and the folders are put
    // back before the expectations run.
    const DictionaryState state = spellingDictionary();
    resetDictionaryFolders();
    EXPECT_FALSE(state.available);
    EXPECT_TRUE(state.problem.contains(QStringLiteral("could not be read"))) << state.problem.toStdString();
}

TEST_F(SpellCheckerTest, TheCorrectionListIsConsultedBeforeTheDictionary) {
    SpellChecker checker;
    for (auto [m, c] :
         {std::pair{"i", "I"}, {"fora", "for a"}, {"withe", "with"}, {"teh", "the"}, {"their are", "there are"}})
        checker.addCorrection(QString::fromLatin1(m), QString::fromLatin1(c));
    // Five Ignore answers are queued, one for each question the sentence should raise.
    for (int i = 0; i < 5; ++i) spelling->ignore();
    checker.check(QStringLiteral("Teh plan i wrote fora year withe care, and their are more. I agree."));
    ASSERT_EQ(spelling->asked().size(), 5u);
    const std::vector<std::pair<QString, QString>> want{
        {"Teh", "The"}, {"i", "I"}, {"fora", "for a"}, {"withe", "with"}, {"their are", "there are"}};
    for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_EQ(spelling->asked()[k].word, want[k].first);
        ASSERT_FALSE(spelling->asked()[k].suggestions.isEmpty());
        EXPECT_EQ(spelling->asked()[k].suggestions.first(), want[k].second);
    }
    // Every answer was Ignore, so the corrections were only offered and never made.
    EXPECT_EQ(checker.correctionsMade(), 0);
}

TEST_F(SpellCheckerTest, EachChangeIsMadeWhereTheWordStandsAndReported) {
    SpellChecker checker;
    checker.addCorrection(QStringLiteral("teh"), QStringLiteral("the"));
    record(checker);
    spelling->change();                           // Teh -> The
    spelling->change(QStringLiteral("receive"));  // recieve
    checker.check(QStringLiteral("Teh risk we recieve.\r\nDone."));
    EXPECT_EQ(checker.text(), QStringLiteral("The risk we receive.\r\nDone."));
    EXPECT_EQ(checker.correctionsMade(), 2);
    // "recieve" is still at 12 because "The" is as long as "Teh": 3 + 1 + 4 + 1 + 2 + 1 = 12. Each
    // Change answer is reported as action 0, and close comes after the last answer but before
    // checked and end.
    EXPECT_EQ(events, (QStringList{"bad 0+3", "action 0", "changed 0+3 The", "bad 12+7", "action 0",
                                   "changed 12+7 receive", "close", "checked", "end done"}));
    // One dialog session serves both questions, and it is closed by the end of the check.
    EXPECT_EQ(spelling->sessionsOpened(), 1);
    EXPECT_EQ(spelling->sessionsOpen(), 0);
    ASSERT_EQ(spelling->asked().size(), 2u);
    EXPECT_TRUE(spelling->asked()[1].suggestions.contains(QStringLiteral("receive")));
}

TEST_F(SpellCheckerTest, TheWordIsShownInItsSentence) {
    SpellChecker checker;
    spelling->ignore();
    spelling->ignore();
    checker.check(QStringLiteral("First part. The risk we recieve is high! Next line\r\nthe nexxt one"));
    ASSERT_EQ(spelling->asked().size(), 2u);
    // The sentence starts after the first full stop and its space and ends at the "!". wordStart
    // 12 is the word's offset inside that sentence, not inside the text.
    EXPECT_EQ(spelling->asked()[0].sentence, QStringLiteral("The risk we recieve is high!"));
    EXPECT_EQ(spelling->asked()[0].wordStart, 12);
    // A line break ends a sentence as well, so the second sentence starts at "the" and the word
    // sits 4 characters in.
    EXPECT_EQ(spelling->asked()[1].sentence, QStringLiteral("the nexxt one"));
    EXPECT_EQ(spelling->asked()[1].wordStart, 4);
}

TEST_F(SpellCheckerTest, ChangeAllChangesTheLaterOnesUnaskedAndJoinsTheCorrectionList) {
    SpellChecker checker;
    checker.addCorrection(QStringLiteral("teh"), QStringLiteral("the"));
    spelling->changeAll(QStringLiteral("receive"));
    checker.check(QStringLiteral("recieve, Recieve and RECIEVE"));
    // Later matches change without a question, each in its own letter case.
    EXPECT_EQ(checker.text(), QStringLiteral("receive, Receive and RECEIVE"));
    EXPECT_EQ(checker.correctionsMade(), 3);
    EXPECT_EQ(spelling->asked().size(), 1u);
    // Change All added "recieve" after "teh". Indexes count from 0, and index 2, past the end,
    // gives an empty string.
    ASSERT_EQ(checker.correctionCount(), 2);
    EXPECT_EQ(checker.correctionMisspelling(1), QStringLiteral("recieve"));
    EXPECT_EQ(checker.correctionReplacement(1), QStringLiteral("receive"));
    EXPECT_EQ(checker.correctionMisspelling(2), QString());

    // A later check offers the choice first but asks again; a Change All of a listed word
    // makes the user's choice the list's.
    spelling->ignore();
    // The first question, "recieve", is answered Ignore. The second, "teh", gets Change All, which
    // replaces that word's list entry instead of adding one.
    spelling->changeAll(QStringLiteral("tech"));
    checker.check(QStringLiteral("recieve teh"));
    // The listed correction is offered as the first suggestion, but the question is still asked.
    EXPECT_EQ(spelling->asked()[1].suggestions.first(), QStringLiteral("receive"));
    EXPECT_EQ(checker.correctionCount(), 2);
    EXPECT_EQ(checker.correctionReplacement(0), QStringLiteral("tech"));
}

TEST_F(SpellCheckerTest, IgnoreAllAndAddLastForTheCheckersLifeIgnoreOnlyOnce) {
    SpellChecker checker;
    spelling->ignore();     // nexxt
    spelling->ignoreAll();  // HIPAA
    spelling->add();        // Quorvane
    spelling->ignore();     // nexxt again
    checker.check(QStringLiteral("nexxt HIPAA Quorvane hipaa quorvane nexxt"));
    // "hipaa" and "quorvane" are not asked, because Ignore All and Add also cover other letter
    // cases. The "nexxt" that was ignored only once is asked again.
    EXPECT_EQ(spelling->askedWords(), (QStringList{"nexxt", "HIPAA", "Quorvane", "nexxt"}));
    spelling->ignore();
    checker.check(QStringLiteral("HIPAA Quorvane nexxt"));
    // A new check on the same checker asks only "nexxt", which makes five questions in all.
    EXPECT_EQ(spelling->askedWords().last(), QStringLiteral("nexxt"));
    EXPECT_EQ(spelling->asked().size(), 5u);
    // Another checker knows none of it.
    SpellChecker other;
    spelling->cancel();
    other.check(QStringLiteral("HIPAA"));
    // A separate checker keeps none of the first checker's decisions and asks "HIPAA"; the queued
    // Cancel answers it.
    EXPECT_EQ(spelling->askedWords().last(), QStringLiteral("HIPAA"));
}

TEST_F(SpellCheckerTest, CancelEndsTheCheckAtOnce) {
    SpellChecker checker;
    record(checker);
    spelling->change(QStringLiteral("first"));
    spelling->cancel();
    // The Change answers "frist" and the Cancel answers "secnd", so "thrid" is never asked.
    checker.check(QStringLiteral("frist secnd thrid"));
    EXPECT_TRUE(checker.cancelled());
    EXPECT_EQ(checker.text(), QStringLiteral("first secnd thrid"));
    EXPECT_EQ(spelling->askedWords(), (QStringList{"frist", "secnd"}));
    // The session is closed before the end events, and the end reports that the check was
    // cancelled.
    EXPECT_EQ(events.mid(events.size() - 3), (QStringList{"close", "checked", "end cancelled"}));
    // The Cancel answer is reported as action 5.
    EXPECT_TRUE(events.contains(QStringLiteral("action 5")));
}

TEST_F(SpellCheckerTest, ATextWithoutBadWordsOpensNoDialog) {
    SpellChecker checker;
    record(checker);
    // Numbers, a number with a suffix and correct words raise no question.
    checker.check(QStringLiteral("The risk we receive is 164.308 and 1st."));
    EXPECT_EQ(events, (QStringList{"checked", "end done"}));
    EXPECT_EQ(spelling->sessionsOpened(), 0);
}

TEST_F(SpellCheckerTest, HelpRaisesItsEventAndTheSameWordIsAskedOn) {
    SpellChecker checker;
    record(checker);
    // Help is queued before Change. Pressing Help raises the help event and the same word is asked
    // again, so only one question is recorded.
    spelling->pressHelp();
    spelling->change();
    checker.check(QStringLiteral("recieve"));
    EXPECT_EQ(events.mid(0, 4), (QStringList{"bad 0+7", "help", "action 0", "changed 0+7 receive"}));
    EXPECT_EQ(spelling->asked().size(), 1u);
}

// Replacements that hold the word, or nothing, still let the walk end.
TEST_F(SpellCheckerTest, EveryCheckEndsWhateverTheReplacements) {
    SpellChecker checker;
    checker.addCorrection(QStringLiteral("teh"), QStringLiteral("the"));
    spelling->changeAll(QStringLiteral("teh the teh"));
    checker.check(QStringLiteral("teh teh"));
    // Each of the two words is replaced once. The inserted text is not searched again, which lets
    // the check end.
    EXPECT_EQ(checker.text(), QStringLiteral("teh the teh teh the teh"));
    spelling->change(QString());
    spelling->change(QString());
    checker.check(QStringLiteral("frist secnd."));
    // Each empty Change deletes its word, which leaves the space between the words and the full
    // stop.
    EXPECT_EQ(checker.text(), QStringLiteral(" ."));
}

// ---- thesaurus -------------------------------------------------------------------------------

TEST_F(SpellCheckerTest, TheThesaurusGivesMeaningsAndSynonyms) {
    Thesaurus thesaurus;
    ASSERT_TRUE(thesaurus.available()) << thesaurus.problem().toStdString();
    const QList<ThesaurusMeaning> risk = Thesaurus::meaningsOf(QStringLiteral("risk"));
    ASSERT_FALSE(risk.isEmpty());
    EXPECT_EQ(risk.first().description, QStringLiteral("(noun) hazard"));
    EXPECT_TRUE(risk.first().synonyms.contains(QStringLiteral("danger (generic term)")));
    EXPECT_EQ(Thesaurus::meaningsOf(QStringLiteral("Risk")), risk);
    // Letter case and the plural form both give the same meanings as "risk".
    EXPECT_EQ(Thesaurus::meaningsOf(QStringLiteral("risks")), risk);
    EXPECT_TRUE(Thesaurus::meaningsOf(QStringLiteral("xqzv")).isEmpty());
    EXPECT_TRUE(Thesaurus::meaningsOf(QStringLiteral("  ")).isEmpty());
    // synonymText drops a trailing parenthesised note. A synonym of several words with no note
    // stays whole.
    EXPECT_EQ(synonymText(QStringLiteral("danger (generic term)")), QStringLiteral("danger"));
    EXPECT_EQ(synonymText(QStringLiteral("put on the line")), QStringLiteral("put on the line"));

    // Queues a thesaurus answer that looks up "danger" first and then replaces with "peril".
    spelling->thesaurus(QStringLiteral("peril"), {QStringLiteral("danger")});
    EXPECT_EQ(thesaurus.lookUp(QStringLiteral("risk")), QStringLiteral("peril"));
    // Two lookups are recorded: the word asked for, with the meanings meaningsOf gives for it, and
    // then "danger".
    ASSERT_EQ(spelling->lookedUp().size(), 2u);
    EXPECT_EQ(spelling->lookedUp()[0].meanings, risk);
    EXPECT_EQ(spelling->lookedUp()[1].word, QStringLiteral("danger"));
    EXPECT_FALSE(spelling->lookedUp()[1].meanings.isEmpty());
    // nullopt queues a cancel, which lookUp returns as an empty string.
    spelling->thesaurus(std::nullopt);
    EXPECT_EQ(thesaurus.lookUp(QStringLiteral("risk")), QString());
}

// ---- the real dialogs ------------------------------------------------------------------------

// Runs step on the dialog that is up as soon as the event loop turns.
void whenDialogShows(std::function<void(QWidget*)> step) {
    // A zero-delay timer fires once the modal dialog's own event loop runs, so the step sees the
    // dialog that the call has just shown. A failed ASSERT inside returns only from this lambda.
    QTimer::singleShot(0, [step] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        step(w);
    });
}

// Buttons are matched by accessible name, so the test does not depend on visible labels or
// shortcuts. The function returns null when no button matches.
QPushButton* buttonNamed(QWidget* dialog, const QString& name) {
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->accessibleName() == name) return b;
    return nullptr;
}

TEST_F(SpellCheckerTest, TheSpellingDialogAsksAndAnswers) {
    std::unique_ptr<SpellDialogs> real = makeQtSpellDialogs();
    int helps = 0;
    // The help callback only counts presses, which shows whether Help reached it.
    std::unique_ptr<SpellSession> session = real->openSpelling([&] { ++helps; });
    SpellQuestion q{QStringLiteral("recieve"),
                    QStringLiteral("The risk we recieve."),
                    12,
                    {QStringLiteral("receive"), QStringLiteral("relieve")}};
    QString shownSentence;
    whenDialogShows([&](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Spelling"));
        for (QLabel* l : d->findChildren<QLabel*>())
            if (l->accessibleName().startsWith(QStringLiteral("Not in dictionary"))) {
                shownSentence = l->text();
                // A screen reader hears the word and its sentence, not a fixed name.
                EXPECT_EQ(l->accessibleName(), QStringLiteral("Not in dictionary: ") + q.word);
                EXPECT_EQ(l->accessibleDescription(), q.sentence);
            }
        auto* list = d->findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), 2);
        for (const char* name : {"Ignore", "Ignore All", "Change", "Change All", "Add", "Cancel", "Help"})
            EXPECT_NE(buttonNamed(d, QString::fromLatin1(name)), nullptr) << name;
        // Help does not close the dialog: it calls the help callback and the question stays open.
        buttonNamed(d, QStringLiteral("Help"))->click();
        list->setCurrentRow(1);
        // Row 1 is "relieve", so Change All answers with that suggestion.
        buttonNamed(d, QStringLiteral("Change All"))->click();
    });
    SpellDecision d = session->ask(q);
    EXPECT_EQ(d.action, SpellAction::ChangeAll);
    EXPECT_EQ(d.replacement, QStringLiteral("relieve"));
    EXPECT_EQ(helps, 1);
    // The sentence label shows the word in bold red inside its sentence.
    EXPECT_TRUE(shownSentence.contains(QStringLiteral("<b><font color=\"#c00000\">recieve</font></b>")))
        << shownSentence.toStdString();
    // The same dialog asks the next word; Esc cancels.
    whenDialogShows([](QWidget* d) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(d, &esc);
    });
    // The same session asks a second question, this one with no suggestions.
    d = session->ask({QStringLiteral("nexxt"), QStringLiteral("nexxt"), 0, {}});
    EXPECT_EQ(d.action, SpellAction::Cancel);
}

TEST_F(SpellCheckerTest, EnterPressesTheButtonThatHasTheFocus) {
    std::unique_ptr<SpellDialogs> real = makeQtSpellDialogs();
    int helps = 0;
    std::unique_ptr<SpellSession> session = real->openSpelling([&] { ++helps; });
    const SpellQuestion q{QStringLiteral("recieve"), QStringLiteral("recieve"), 0, {QStringLiteral("receive")}};
    const std::pair<const char*, SpellAction> cases[] = {
        {nullptr, SpellAction::Change},  // the focus as the dialog opens: on Change
        {"Ignore", SpellAction::Ignore},
        {"Add", SpellAction::Add},
        {"Cancel", SpellAction::Cancel}};
    for (const auto& [name, action] : cases) {
        // The name is taken in by an init-capture, because a structured binding cannot be named in
        // a lambda capture before C++20.
        whenDialogShows([&, name = name](QWidget* d) {
            if (name) buttonNamed(d, QString::fromLatin1(name))->setFocus();
            ASSERT_NE(d->focusWidget(), nullptr);
            QTest::keyClick(d->focusWidget(), Qt::Key_Return);
            // Unanswered, the question would wait for ever: an answer no row expects ends it.
            buttonNamed(d, QStringLiteral("Change All"))->click();
        });
        // The nullptr row focuses no button, so Enter acts on whatever button has the focus when
        // the dialog opens.
        EXPECT_EQ(session->ask(q).action, action) << (name ? name : "Change");
    }
    // Enter on Help opens the help and asks the same word on.
    whenDialogShows([&](QWidget* d) {
        QPushButton* help = buttonNamed(d, QStringLiteral("Help"));
        help->setFocus();
        // Enter on Help runs the help callback and keeps the question open, so the Ignore click
        // that follows is what answers it.
        QTest::keyClick(help, Qt::Key_Return);
        EXPECT_EQ(helps, 1);
        buttonNamed(d, QStringLiteral("Ignore"))->click();
    });
    EXPECT_EQ(session->ask(q).action, SpellAction::Ignore);
}

TEST_F(SpellCheckerTest, TheThesaurusDialogLooksUpAndReplaces) {
    std::unique_ptr<SpellDialogs> real = makeQtSpellDialogs();
    whenDialogShows([](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Thesaurus"));
        QListWidget* meanings = nullptr;
        QListWidget* synonyms = nullptr;
        for (QListWidget* l : d->findChildren<QListWidget*>()) {
            if (l->accessibleName() == QStringLiteral("Meanings")) meanings = l;
            if (l->accessibleName() == QStringLiteral("Synonyms")) synonyms = l;
        }
        ASSERT_TRUE(meanings && synonyms);
        EXPECT_EQ(meanings->item(0)->text(), QStringLiteral("(noun) hazard"));
        auto* replaceWith = d->findChild<QLineEdit*>();
        // "Risk" begins with a capital, so the first synonym is filled in as "Hazard".
        EXPECT_EQ(replaceWith->text(), QStringLiteral("Hazard"));  // the first synonym, capitalised as the word
        meanings->setCurrentRow(1);                                // (noun) peril: peril, danger, ...
        synonyms->setCurrentRow(1);
        // Choosing a synonym fills the replacement box, again capitalised like "Risk".
        EXPECT_EQ(replaceWith->text(), QStringLiteral("Danger"));
        // Look Up switches the dialog to the chosen synonym: the label shows it and the meanings
        // list is refilled from meaningsOf.
        buttonNamed(d, QStringLiteral("Look Up"))->click();
        QLabel* lookedUp = nullptr;
        for (QLabel* l : d->findChildren<QLabel*>())
            if (l->accessibleName().startsWith(QStringLiteral("Looked up"))) lookedUp = l;
        ASSERT_NE(lookedUp, nullptr);
        EXPECT_EQ(lookedUp->text(), QStringLiteral("Danger"));
        EXPECT_EQ(lookedUp->accessibleName(), QStringLiteral("Looked up: Danger"));
        EXPECT_EQ(meanings->item(0)->text(), Thesaurus::meaningsOf(QStringLiteral("danger")).first().description);
        replaceWith->setText(QStringLiteral("peril"));
        buttonNamed(d, QStringLiteral("Replace"))->click();
    });
    // The dialog gets the word and the lookup function, and Replace returns the edited replacement
    // text.
    EXPECT_EQ(real->thesaurus(QStringLiteral("Risk"), &Thesaurus::meaningsOf),
              std::optional<QString>(QStringLiteral("peril")));
    whenDialogShows([](QWidget* d) { buttonNamed(d, QStringLiteral("Cancel"))->click(); });
    // Cancel returns nullopt rather than an empty string.
    EXPECT_EQ(real->thesaurus(QStringLiteral("risk"), &Thesaurus::meaningsOf), std::nullopt);
}

}  // namespace
