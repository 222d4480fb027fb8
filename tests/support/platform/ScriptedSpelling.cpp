/*
 * Scripts the spelling and thesaurus dialogs. A test queues spelling steps and thesaurus steps.
 * Each session that openSpelling makes sends every question to answer, which records the question
 * and uses the steps in order. Sessions count themselves on the shared script while they are open.
 * An unanswered question fails the test unless ignoreRest_ is set, and describePending lists
 * whatever steps are left.
 */
#include "tests/support/platform/ScriptedSpelling.h"

#include <gtest/gtest.h>

namespace testsupport {

using platform::SpellAction;

// Holds a reference to the script, so the script must outlive every session it opens.
class ScriptedSession : public platform::SpellSession {
public:
    ScriptedSession(ScriptedSpelling& script, std::function<void()> onHelp)
        : script_(script), onHelp_(std::move(onHelp)) {
        ++script_.opened_;
        ++script_.open_;
    }
    // open_ drops when a session is destroyed, so it counts the sessions still alive, while
    // opened_ counts every session ever made.
    ~ScriptedSession() override { --script_.open_; }
    platform::SpellDecision ask(const platform::SpellQuestion& q) override { return script_.answer(q, onHelp_); }

private:
    ScriptedSpelling& script_;
    std::function<void()> onHelp_;
};

void ScriptedSpelling::change(const std::optional<QString>& r) { spelling_.push_back({SpellAction::Change, r, false}); }
void ScriptedSpelling::changeAll(const std::optional<QString>& r) {
    spelling_.push_back({SpellAction::ChangeAll, r, false});
}
void ScriptedSpelling::ignore() { spelling_.push_back({SpellAction::Ignore, std::nullopt, false}); }
void ScriptedSpelling::ignoreAll() { spelling_.push_back({SpellAction::IgnoreAll, std::nullopt, false}); }
void ScriptedSpelling::add() { spelling_.push_back({SpellAction::Add, std::nullopt, false}); }
void ScriptedSpelling::cancel() { spelling_.push_back({SpellAction::Cancel, std::nullopt, false}); }
// A help step carries Cancel only as a placeholder: answer never returns it; it removes the step
// and calls the help callback.
void ScriptedSpelling::pressHelp() { spelling_.push_back({SpellAction::Cancel, std::nullopt, true}); }

void ScriptedSpelling::thesaurus(const std::optional<QString>& replacement, const QStringList& lookUps) {
    thesaurus_.push_back({replacement, lookUps});
}

QStringList ScriptedSpelling::askedWords() const {
    QStringList out;
    for (const Asked& a : asked_) out.append(a.word);
    return out;
}

QString ScriptedSpelling::describePending() const {
    // names is indexed by the action's value, so its order must follow SpellAction from Change to
    // Cancel; help steps are named apart because their action is only a placeholder.
    static const char* names[] = {"change", "change all", "ignore", "ignore all", "add", "cancel"};
    QStringList parts;
    for (const Step& s : spelling_)
        parts << (s.help ? QStringLiteral("spelling: help")
                         : QStringLiteral("spelling: %1").arg(QString::fromLatin1(names[int(s.action)])));
    for (const ThesaurusStep& t : thesaurus_)
        parts << QStringLiteral("thesaurus: %1")
                     .arg(t.replacement ? QStringLiteral("replace \"%1\"").arg(*t.replacement)
                                        : QStringLiteral("cancel"));
    return parts.join(QStringLiteral("; "));
}

std::unique_ptr<platform::SpellSession> ScriptedSpelling::openSpelling(std::function<void()> onHelp) {
    return std::make_unique<ScriptedSession>(*this, std::move(onHelp));
}

platform::SpellDecision ScriptedSpelling::answer(const platform::SpellQuestion& q,
                                                 const std::function<void()>& onHelp) {
    asked_.push_back({q.word, q.sentence, q.wordStart, q.suggestions});
    // Every help step at the front is used up before the question is answered, so pressHelp
    // followed by change shows help once and then answers the question.
    while (!spelling_.empty() && spelling_.front().help) {
        spelling_.pop_front();
        if (onHelp) onHelp();
    }
    if (spelling_.empty()) {
        if (ignoreRest_) return {SpellAction::Ignore, {}};
        ADD_FAILURE() << "unanswered spelling question: \"" << q.word.toStdString() << "\" in \""
                      << q.sentence.toStdString() << "\"";
        return {SpellAction::Cancel, {}};
    }
    const Step s = spelling_.front();
    spelling_.pop_front();
    platform::SpellDecision d{s.action, {}};
    // A change with no scripted replacement takes the first suggestion, or the word itself when
    // there are none.
    if (s.action == SpellAction::Change || s.action == SpellAction::ChangeAll)
        d.replacement = s.replacement.value_or(q.suggestions.isEmpty() ? q.word : q.suggestions.first());
    return d;
}

std::optional<QString> ScriptedSpelling::thesaurus(const QString& word, const platform::ThesaurusLookUp& lookUp) {
    ++thesaurusShown_;
    auto look = [&](const QString& w) {
        // Each word looked up is recorded with the meanings the look-up gives, or with none when
        // no look-up was passed; the asked word is recorded before the script is checked, so it is
        // recorded even when nothing answers.
        lookedUp_.push_back({w, lookUp ? lookUp(w) : QList<platform::ThesaurusMeaning>()});
    };
    look(word);
    if (thesaurus_.empty()) {
        ADD_FAILURE() << "unanswered thesaurus dialog for \"" << word.toStdString() << "\"";
        return std::nullopt;
    }
    const ThesaurusStep t = thesaurus_.front();
    thesaurus_.pop_front();
    for (const QString& w : t.lookUps) look(w);
    // The step's extra look-ups are recorded in order after the asked word; a nullopt replacement
    // stands for a cancel.
    return t.replacement;
}

}  // namespace testsupport
