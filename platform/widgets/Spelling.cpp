/*
 * Finds and lazily loads a Hunspell spelling dictionary and a MyThes thesaurus from lists of
 * folders, keeping each search's outcome (the loaded library or a problem message) in one
 * process-wide store until the folders are changed. Helpers for splitting words, matching letter
 * case and replacing whole words sit on top of the dictionary. SpellChecker::check walks its own
 * copy of the text word by word, consulting its ignore, add and correction lists, this check's
 * Change All map and the dictionary, and asks a SpellSession about each word it rejects. It
 * applies each answer to the copy and reports through its callbacks. Thesaurus lookups try the
 * word, its lower case and its stems until one form has entries.
 */
#include "platform/widgets/Spelling.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstdio>  // mythes.hxx uses FILE without including it
#include <hunspell.hxx>
#include <mythes.hxx>

namespace platform {

namespace {

// Text to and from a dictionary's own encoding (Debian's en_US files are UTF-8).
struct Encoding {
    // True by default, so a default Encoding passes text through as UTF-8.
    bool utf8 = true;
    QByteArray name;

    // Example: " utf8 " trims and upper-cases to "UTF8", so utf8 is true; an empty name also
    // counts as UTF-8, so a dictionary that reports no encoding is read as UTF-8.
    static Encoding named(const QByteArray& n) {
        Encoding e;
        const QByteArray upper = n.trimmed().toUpper();
        e.utf8 = upper.isEmpty() || upper == "UTF-8" || upper == "UTF8";
        e.name = upper;
        return e;
    }
    std::string encode(const QString& s) const {
        if (utf8) return s.toStdString();
        QStringEncoder enc(name.constData());
        // An encoding name Qt does not know falls back to Latin-1.
        const QByteArray b = enc.isValid() ? QByteArray(enc.encode(s)) : s.toLatin1();
        return b.toStdString();
    }
    // A negative n means s is NUL-terminated; a null s gives an empty string.
    QString decode(const char* s, qsizetype n = -1) const {
        if (!s) return {};
        const QByteArray b = n < 0 ? QByteArray(s) : QByteArray(s, n);
        if (utf8) return QString::fromUtf8(b);
        QStringDecoder dec(name.constData());
        return dec.isValid() ? QString(dec.decode(b)) : QString::fromLatin1(b);
    }
};

// Returns the first readable, non-empty regular file, folders in the outer loop and names in the
// inner one, or an empty string. Every path checked, including the one found, is appended to tried
// so a failure message can list them; tried must not be null.
QString firstReadable(const QStringList& folders, const QStringList& names, QStringList* tried) {
    for (const QString& folder : folders) {
        for (const QString& name : names) {
            const QString path = QDir(folder).filePath(name);
            tried->append(path);
            const QFileInfo info(path);
            if (info.isFile() && info.isReadable() && info.size() > 0) return path;
        }
    }
    return {};
}

// One lazily filled slot: tried is set once the search has run, so a failed search is not
// repeated; state carries availability or the problem text.
struct SpellingFiles {
    bool tried = false;
    DictionaryState state;
    std::unique_ptr<Hunspell> hunspell;
    Encoding encoding;
};

struct ThesaurusFiles {
    bool tried = false;
    DictionaryState state;
    std::unique_ptr<MyThes> mythes;
    Encoding encoding;
};

// The folders start as the system defaults; setDictionaryFolders replaces them and empties both
// slots.
struct Store {
    QStringList spellingFolders = defaultSpellingFolders();
    QStringList thesaurusFolders = defaultThesaurusFolders();
    SpellingFiles spelling;
    ThesaurusFiles thesaurus;
};

// Built on first call and shared by every dictionary function here.
Store& store() {
    static Store s;
    return s;
}

// Searches only once per store reset; later calls return the cached slot, even a failed one.
SpellingFiles& spelling() {
    SpellingFiles& f = store().spelling;
    if (f.tried) return f;
    f.tried = true;
    QStringList tried;
    // Both halves must be found in the same folder.
    QString aff, dic;
    // Folders are tried in order and the first holding both files wins, so an .aff in one folder
    // is never paired with a .dic from another.
    for (const QString& folder : store().spellingFolders) {
        QStringList here;
        const QString a = firstReadable({folder}, {DictionaryLanguage + QStringLiteral(".aff")}, &here);
        const QString d = firstReadable({folder}, {DictionaryLanguage + QStringLiteral(".dic")}, &here);
        tried += here;
        if (!a.isEmpty() && !d.isEmpty()) {
            aff = a;
            dic = d;
            break;
        }
    }
    // aff and dic are set together, so testing one is enough.
    if (aff.isEmpty()) {
        f.state.problem =
            QStringLiteral("No spelling dictionary was found (looked for %1).").arg(tried.join(QStringLiteral(", ")));
        return f;
    }
    // encodeName gives the paths as local 8-bit file-name bytes for the library.
    f.hunspell = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
    // The dictionary's declared encoding decides how every word is converted to and from it.
    f.encoding = Encoding::named(QByteArray::fromStdString(f.hunspell->get_dict_encoding()));
    // A damaged word list loads as nearly nothing: the commonest word tells.
    if (!f.hunspell->spell(f.encoding.encode(QStringLiteral("the")))) {
        // Dropping the object makes dictionaryAccepts, dictionarySuggestions and dictionaryStems
        // act as if no dictionary were installed.
        f.hunspell.reset();
        f.state.problem = QStringLiteral("The spelling dictionary %1 could not be read.").arg(dic);
        return f;
    }
    f.state.available = true;
    return f;
}

// Same search as for spelling, but within each folder the "_v2" name is tried before the plain
// one.
ThesaurusFiles& thesaurus() {
    ThesaurusFiles& f = store().thesaurus;
    if (f.tried) return f;
    f.tried = true;
    QStringList tried;
    QString idx, dat;
    for (const QString& folder : store().thesaurusFolders) {
        for (const QString& base :
             {QStringLiteral("th_%1_v2").arg(DictionaryLanguage), QStringLiteral("th_%1").arg(DictionaryLanguage)}) {
            QStringList here;
            const QString i = firstReadable({folder}, {base + QStringLiteral(".idx")}, &here);
            const QString d = firstReadable({folder}, {base + QStringLiteral(".dat")}, &here);
            tried += here;
            if (!i.isEmpty() && !d.isEmpty()) {
                idx = i;
                dat = d;
                break;
            }
        }
        // The inner break only leaves the loop over names; this one also stops the loop over
        // folders.
        if (!idx.isEmpty()) break;
    }
    if (idx.isEmpty()) {
        f.state.problem =
            QStringLiteral("No thesaurus was found (looked for %1).").arg(tried.join(QStringLiteral(", ")));
        return f;
    }
    // Unlike the spelling dictionary there is no test lookup: finding both files is enough to
    // count as available.
    f.mythes = std::make_unique<MyThes>(QFile::encodeName(idx).constData(), QFile::encodeName(dat).constData());
    const char* enc = f.mythes->get_th_encoding();
    // A null encoding name reads as UTF-8 through Encoding::named.
    f.encoding = Encoding::named(enc ? QByteArray(enc) : QByteArray());
    f.state.available = true;
    return f;
}

// Combining marks count as word characters, so a letter followed by a combining accent stays
// inside one word.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c.isMark(); }
bool isApostrophe(QChar c) { return c == QLatin1Char('\'') || c == QChar(0x2019); }
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0xA0); }
bool isLineBreak(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0x2029); }
bool isSentenceEnd(QChar c) { return c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?'); }

// A word is a run of word characters, joined across an apostrophe (straight or typographic) only
// when a word character follows it. Example: "don't." from 0 gives start 0, length 5; "dogs' "
// gives length 4. A negative from counts as 0; no word character at or after from gives nullopt.
std::optional<WordSpan> nextWord(const QString& text, int from) {
    const int n = int(text.size());
    int i = std::max(0, from);
    while (i < n && !isWordChar(text.at(i))) ++i;
    if (i >= n) return std::nullopt;
    const int start = i;
    while (i < n) {
        if (isWordChar(text.at(i))) ++i;
        else if (isApostrophe(text.at(i)) && i + 1 < n && isWordChar(text.at(i + 1)))
            ++i;
        else
            break;
    }
    return WordSpan{start, i - start};
}

bool hasDigit(const QString& w) {
    for (QChar c : w)
        if (c.isDigit()) return true;
    return false;
}

// True only when the word has at least one letter and every letter is upper case with a distinct
// lower-case form, so letters without case make it false. Example: "A1B" is true, "123" is false.
bool allCapitals(const QString& w) {
    bool letter = false;
    for (QChar c : w) {
        if (!c.isLetter()) continue;
        letter = true;
        if (c != c.toUpper() || c == c.toLower()) return false;
    }
    return letter;
}

// The sentence around [start, start+length): back to a line break or a sentence end, forward
// to the next one, at most a few lines either way.
QString sentenceAround(const QString& text, int start, int length, int* wordStart) {
    // At most 240 characters are taken on either side of the word.
    constexpr int reach = 240;
    const int n = int(text.size());
    int a = start;
    while (a > 0 && start - a < reach) {
        const QChar before = text.at(a - 1);
        if (isLineBreak(before)) break;
        // A sentence end only stops the walk when white space follows it, so the inner dot of
        // "3.14" does not cut the sentence.
        if (isSentenceEnd(before) && a < n && text.at(a).isSpace()) break;
        --a;
    }
    while (a < start && text.at(a).isSpace()) ++a;
    int b = start + length;
    while (b < n && b - (start + length) < reach) {
        const QChar c = text.at(b);
        if (isLineBreak(c)) break;
        // b moves past the character before the test, so the closing punctuation stays in the
        // sentence.
        ++b;
        if (isSentenceEnd(c) && (b == n || text.at(b).isSpace())) break;
    }
    while (b > start + length && text.at(b - 1).isSpace()) --b;
    *wordStart = start - a;
    return text.mid(a, b - a);
}

// Holds the dialogs shared by spellDialogs and setSpellDialogs.
std::unique_ptr<SpellDialogs>& dialogSlot() {
    static std::unique_ptr<SpellDialogs> s;
    return s;
}

}  // namespace

// ---- Dictionaries --------------------------------------------------------------------------

QStringList defaultSpellingFolders() {
    return {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell"),
            QStringLiteral("/usr/share/myspell/dicts")};
}

QStringList defaultThesaurusFolders() {
    return {QStringLiteral("/usr/share/mythes"), QStringLiteral("/usr/share/myspell/dicts")};
}

void setDictionaryFolders(const QStringList& spellingFolders, const QStringList& thesaurusFolders) {
    Store& s = store();
    s.spellingFolders = spellingFolders;
    s.thesaurusFolders = thesaurusFolders;
    // Emptying both slots drops any loaded library, so the next query searches the new folders.
    s.spelling = SpellingFiles();
    s.thesaurus = ThesaurusFiles();
}

void resetDictionaryFolders() { setDictionaryFolders(defaultSpellingFolders(), defaultThesaurusFolders()); }

// The first call after a reset performs the search.
DictionaryState spellingDictionary() { return spelling().state; }
DictionaryState thesaurusDictionary() { return thesaurus().state; }

// False whenever no dictionary is loaded.
bool dictionaryAccepts(const QString& word) {
    SpellingFiles& f = spelling();
    return f.hunspell && f.hunspell->spell(f.encoding.encode(word));
}

QStringList dictionarySuggestions(const QString& word) {
    SpellingFiles& f = spelling();
    QStringList out;
    if (!f.hunspell) return out;
    // The word is converted into the dictionary's encoding and each suggestion back from it.
    for (const std::string& s : f.hunspell->suggest(f.encoding.encode(word)))
        out.append(f.encoding.decode(s.data(), qsizetype(s.size())));
    return out;
}

QStringList dictionaryStems(const QString& word) {
    SpellingFiles& f = spelling();
    QStringList out;
    if (!f.hunspell) return out;
    // Duplicate stems are dropped; the library's order is kept.
    for (const std::string& s : f.hunspell->stem(f.encoding.encode(word))) {
        const QString stem = f.encoding.decode(s.data(), qsizetype(s.size()));
        if (!out.contains(stem)) out.append(stem);
    }
    return out;
}

std::vector<WordSpan> wordsOf(const QString& text, int from) {
    std::vector<WordSpan> out;
    // Each search resumes at the end of the previous word, so spans never overlap.
    for (auto w = nextWord(text, from); w; w = nextWord(text, w->start + w->length)) out.push_back(*w);
    return out;
}

// Example: found "TEH" with "the" gives "THE", "Teh" gives "The", "teh" gives "the"; an
// all-capital correction such as "NASA" is returned unchanged. The two-letter minimum keeps a
// single capital such as "I" from forcing the whole correction into capitals.
QString matchLetterCase(const QString& found, const QString& correction) {
    if (allCapitals(correction)) return correction;
    const QString lower = correction.toLower();
    if (found.isEmpty()) return lower;
    int letters = 0;
    for (QChar c : found) letters += c.isLetter() ? 1 : 0;
    if (letters >= 2 && allCapitals(found)) return correction.toUpper();
    if (found.at(0).isUpper()) return lower.left(1).toUpper() + lower.mid(1);
    return lower;
}

// Replaces every case-insensitive, whole-word occurrence of misspelling, which may be several
// words, with correction in matched letter case. Words in the text must be parted by blanks only,
// not line breaks or punctuation. count, when not null, receives the number of replacements; a
// misspelling with no words leaves the text unchanged.
QString correctWholeWords(const QString& text, const QString& misspelling, const QString& correction, int* count) {
    QString out = text;
    int changed = 0;
    QStringList wanted;
    for (const WordSpan& w : wordsOf(misspelling)) wanted.append(misspelling.mid(w.start, w.length).toLower());
    int pos = 0;
    while (!wanted.isEmpty()) {
        const std::optional<WordSpan> first = nextWord(out, pos);
        if (!first) break;
        // The words from here on, parted by blanks only, against the misspelling's words.
        int end = first->start;
        bool match = true;
        for (int k = 0; k < wanted.size() && match; ++k) {
            int at = end;
            if (k > 0) {
                while (at < int(out.size()) && isBlank(out.at(at))) ++at;
                // At least one blank is required between consecutive words.
                if (at == end) match = false;
            }
            const std::optional<WordSpan> w = match ? nextWord(out, at) : std::nullopt;
            // The next word must begin exactly where the blanks end, so punctuation in between
            // fails the match.
            match = w && w->start == at && out.mid(w->start, w->length).toLower() == wanted.at(k);
            if (match) end = w->start + w->length;
        }
        if (!match) {
            pos = first->start + first->length;
            continue;
        }
        const QString found = out.mid(first->start, end - first->start);
        const QString replacement = matchLetterCase(found, correction);
        if (replacement != found) {
            out.replace(first->start, end - first->start, replacement);
            ++changed;
            // Scanning resumes after the replacement, so a correction that contains the
            // misspelling is not matched again.
            pos = first->start + int(replacement.size());
        } else {
            // Already reads as its correction; skip it without counting.
            pos = end;
        }
    }
    if (count) *count = changed;
    return out;
}

// Example: "happy (similar term)" gives "happy"; the trailing parenthesised note is removed, and
// text that merely ends in ")" without " (" stays whole.
QString synonymText(const QString& listed) {
    QString t = listed.trimmed();
    if (t.endsWith(QLatin1Char(')'))) {
        const qsizetype open = t.lastIndexOf(QStringLiteral(" ("));
        if (open > 0) t = t.left(open).trimmed();
    }
    return t;
}

// ---- The dialogs ---------------------------------------------------------------------------

SpellDialogs& spellDialogs() {
    // A Qt implementation is built on first use unless one was installed with setSpellDialogs.
    if (!dialogSlot()) dialogSlot() = makeQtSpellDialogs();
    return *dialogSlot();
}

// Returns the previous dialogs so a caller can restore them; installing null makes the next
// spellDialogs build a Qt one again.
std::unique_ptr<SpellDialogs> setSpellDialogs(std::unique_ptr<SpellDialogs> d) {
    std::unique_ptr<SpellDialogs> old = std::move(dialogSlot());
    dialogSlot() = std::move(d);
    return old;
}

// ---- The spell checker ---------------------------------------------------------------------

bool SpellChecker::available() const { return spellingDictionary().available; }
QString SpellChecker::problem() const { return spellingDictionary().problem; }

void SpellChecker::addCorrection(const QString& misspelling, const QString& correction) {
    // The key is whitespace-simplified and lower case; the first entry for a key stays in the
    // index, while later duplicates are still listed but never looked up.
    const QString key = misspelling.simplified().toLower();
    corrections_.push_back({misspelling, correction});
    if (!key.isEmpty() && !index_.contains(key)) index_.insert(key, int(corrections_.size()) - 1);
}

QString SpellChecker::correctionMisspelling(int i) const {
    return i >= 0 && i < correctionCount() ? corrections_[std::size_t(i)].misspelling : QString();
}

QString SpellChecker::correctionReplacement(int i) const {
    return i >= 0 && i < correctionCount() ? corrections_[std::size_t(i)].correction : QString();
}

// The only way check changes its copy of the text; WordChanged receives the old span and its
// replacement.
void SpellChecker::replace(int start, int length, const QString& replacement) {
    text_.replace(start, length, replacement);
    ++correctionsMade_;
    if (WordChanged) WordChanged(start, length, replacement);
}

// Tries a two-word entry before the single word. Example: "their are" with entry "their are" to
// "there are" gives key "their are", length 9, offered "there are". A pair that already reads as
// its correction falls back to the single word's key and length.
SpellChecker::Listed SpellChecker::listedCorrection(int start, int length) const {
    Listed listed;
    // Two words parted by blanks may be one entry of the correction list ("their are").
    QString key = text_.mid(start, length).toLower();
    int pair = -1;
    QString offered;
    int after = start + length;
    while (after < int(text_.size()) && isBlank(text_.at(after))) ++after;
    if (after > start + length) {
        const std::optional<WordSpan> second = nextWord(text_, after);
        // The second word must begin right after the blanks, so punctuation between the words
        // prevents pairing.
        if (second && second->start == after) {
            const QString twoKey = key + QLatin1Char(' ') + text_.mid(second->start, second->length).toLower();
            const auto it = index_.constFind(twoKey);
            const int twoLength = second->start + second->length - start;
            if (it != index_.constEnd()) {
                const QString two = text_.mid(start, twoLength);
                const QString correction = matchLetterCase(two, corrections_[std::size_t(*it)].correction);
                if (correction != two) {
                    pair = *it;
                    key = twoKey;
                    length = twoLength;
                    offered = correction;
                }
            }
        }
    }
    const QString found = text_.mid(start, length);
    if (pair < 0) {
        const auto it = index_.constFind(key);
        if (it != index_.constEnd()) {
            offered = matchLetterCase(found, corrections_[std::size_t(*it)].correction);
            // A word that already reads as its correction is not asked about.
            if (offered != found) pair = *it;
        }
    }
    listed.key = key;
    listed.length = length;
    listed.entry = pair;
    listed.offered = offered;
    return listed;
}

// Returns where scanning resumes; after a change that is the end of the replacement, so replaced
// text is not checked again.
int SpellChecker::applyDecision(const SpellDecision& d, const Listed& listed, int start, const QString& found,
                                QHash<QString, QString>& changeAll) {
    const QString& key = listed.key;
    const int length = listed.length;
    int pos = start;
    switch (d.action) {
    case SpellAction::Change:
    case SpellAction::ChangeAll: {
        if (d.action == SpellAction::ChangeAll) {
            // Change All is remembered under the key for this check and also written into the
            // correction list, so later checks offer the user's choice.
            changeAll.insert(key, d.replacement);
            // The user's choice is what the correction list offers from now on.
            const auto it = index_.constFind(key);
            if (it != index_.constEnd()) {
                corrections_[std::size_t(*it)].correction = d.replacement;
            } else {
                corrections_.push_back({found, d.replacement});
                index_.insert(key, int(corrections_.size()) - 1);
            }
        }
        if (d.replacement != found) replace(start, length, d.replacement);
        pos = start + int(d.replacement.size());
        break;
    }
    case SpellAction::Ignore: pos = start + length; break;
    case SpellAction::IgnoreAll:
        ignored_.insert(key);
        pos = start + length;
        break;
    case SpellAction::Add:
        added_.insert(key);
        pos = start + length;
        break;
    // pos stays at start; the loop in check ends on cancelled_.
    case SpellAction::Cancel: cancelled_ = true; break;
    }
    return pos;
}

// Resets per-check state; ignored_, added_ and the correction list persist across checks.
void SpellChecker::check(const QString& text) {
    text_ = text;
    correctionsMade_ = 0;
    cancelled_ = false;
    badStart_ = 0;
    badLength_ = 0;
    std::unique_ptr<SpellSession> session;
    // This check's Change All choices: later occurrences change without a question.
    QHash<QString, QString> changeAll;
    // Without a dictionary nothing is checked, not even the correction list, but TextChecked and
    // CheckEnd are still raised.
    const bool dictionary = available();

    // Every pass either moves pos past a word or shortens the text after pos, so the walk ends.
    int pos = 0;
    while (dictionary && !cancelled_) {
        const std::optional<WordSpan> w = nextWord(text_, pos);
        if (!w) break;
        int start = w->start;
        int length = w->length;
        const QString word = text_.mid(start, length);
        // Words containing a digit are never questioned.
        if (hasDigit(word)) {
            pos = start + length;
            continue;
        }
        const Listed listed = listedCorrection(start, length);
        const QString& key = listed.key;
        const int pair = listed.entry;
        const QString& offered = listed.offered;
        length = listed.length;
        const QString found = text_.mid(start, length);
        if (ignored_.contains(key)) {
            pos = start + length;
            continue;
        }
        // Example: after Change All of "teh" to "the", a later "Teh" becomes "The" without a
        // question.
        if (const auto it = changeAll.constFind(key); it != changeAll.constEnd()) {
            const QString replacement = matchLetterCase(found, *it);
            if (replacement != found) replace(start, length, replacement);
            pos = start + int(replacement.size());
            continue;
        }
        // A correction-list entry is asked about even when the dictionary accepts the word; added
        // words are skipped only when no entry applies.
        if (pair < 0 && (added_.contains(key) || dictionaryAccepts(found))) {
            pos = start + length;
            continue;
        }

        // The span currently being asked about, in the text as changed so far.
        badStart_ = start;
        badLength_ = length;
        SpellQuestion q;
        q.word = found;
        q.sentence = sentenceAround(text_, start, length, &q.wordStart);
        if (pair >= 0) q.suggestions.append(offered);
        // Dictionary suggestions follow the listed correction, and only for single words, not
        // two-word entries.
        if (pair < 0 || key.indexOf(QLatin1Char(' ')) < 0) {
            for (const QString& s : dictionarySuggestions(found))
                if (!q.suggestions.contains(s)) q.suggestions.append(s);
        }
        // The session opens on the first rejected word only, so a text with none shows no dialog
        // and raises no DialogClose.
        if (!session)
            session = spellDialogs().openSpelling([this] {
                if (HelpClick) HelpClick();
            });
        // BadWord comes before the question and UserAction, with the action's number, before the
        // answer is applied.
        if (BadWord) BadWord();
        const SpellDecision d = session->ask(q);
        if (UserAction) UserAction(int(d.action));
        pos = applyDecision(d, listed, start, found, changeAll);
    }
    if (session) {
        // The session is closed before DialogClose is raised.
        session.reset();
        if (DialogClose) DialogClose();
    }
    if (TextChecked) TextChecked();
    if (CheckEnd) CheckEnd(cancelled_);
}

// ---- The thesaurus -------------------------------------------------------------------------

bool Thesaurus::available() const { return thesaurusDictionary().available; }
QString Thesaurus::problem() const { return thesaurusDictionary().problem; }

// Forms are tried in order: trimmed word, its lower case, then stems of the lower case; the first
// form with any entries wins. Empty when no thesaurus is loaded or the word is blank.
QList<ThesaurusMeaning> Thesaurus::meaningsOf(const QString& word) {
    QList<ThesaurusMeaning> out;
    ThesaurusFiles& f = thesaurus();
    const QString w = word.trimmed();
    if (!f.mythes || w.isEmpty()) return out;
    QStringList forms{w};
    if (!forms.contains(w.toLower())) forms.append(w.toLower());
    for (const QString& stem : dictionaryStems(w.toLower()))
        if (!forms.contains(stem)) forms.append(stem);
    for (const QString& form : forms) {
        const std::string bytes = f.encoding.encode(form);
        mentry* entries = nullptr;
        const int n = f.mythes->Lookup(bytes.c_str(), int(bytes.size()), &entries);
        for (int i = 0; i < n; ++i) {
            ThesaurusMeaning m;
            m.description = f.encoding.decode(entries[i].defn);
            for (int j = 0; j < entries[i].count; ++j) m.synonyms.append(f.encoding.decode(entries[i].psyns[j]));
            out.append(m);
        }
        // Entries are released through MyThes after their text has been copied out.
        if (entries) f.mythes->CleanUpAfterLookup(&entries, n);
        if (!out.isEmpty()) break;
    }
    return out;
}

QString Thesaurus::lookUp(const QString& word) {
    // The dialog receives meaningsOf so it can look up other words the user picks; no choice
    // yields an empty string.
    const std::optional<QString> chosen = spellDialogs().thesaurus(word, &Thesaurus::meaningsOf);
    return chosen.value_or(QString());
}

}  // namespace platform
