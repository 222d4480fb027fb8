/*
 * Checks a form the way a screen reader finds it, through Qt's accessibility interfaces.
 * accessibilityFaults lets pending events run, checks the window's own role and name, then walks
 * the accessible tree down from the window to gather every object reachable from it. Each control
 * of the form with a widget is then checked against that set and against its own state: role for
 * its kind, name, visibility, read-only and checked states. The helpers give the fitting roles per
 * control kind and tell whether a label relation supplies a name. Every fault becomes one text
 * line, and an empty result means none was found.
 */
#include "tests/support/platform/AccessibilityCheck.h"

#include "platform/widgets/Control.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/RichTextBox.h"

#include <QAccessible>
#include <QSet>
#include <QWidget>

namespace testsupport {

namespace {

// A negative index means the control is not part of a control array, so its plain name stands
// alone.
QString nameOf(const platform::Control& c) {
    return c.index() >= 0 ? QStringLiteral("%1(%2)").arg(c.name()).arg(c.index()) : c.name();
}

// Every object reached from `a` down, at most `budget` of them (a grid's cells are many).
void walk(QAccessibleInterface* a, QSet<const QObject*>& seen, int& budget) {
    // The budget is shared by reference across the whole recursion and drops by one per interface
    // visited. Once it is spent, the remaining siblings and subtrees are skipped, so a control
    // past the first 20000 objects is not in the set.
    if (!a || budget-- <= 0) return;
    // Only interfaces backed by a QObject are recorded, while objectless children such as grid
    // cells still use up budget.
    if (a->object()) seen.insert(a->object());
    const int n = a->childCount();
    for (int i = 0; i < n && budget > 0; ++i) walk(a->child(i), seen, budget);
}

// The roles that fit a kind of control.
std::vector<QAccessible::Role> rolesOf(const platform::Control& c) {
    using R = QAccessible::Role;
    // The first matching kind decides. An empty result for an unknown kind leaves its role
    // unchecked below.
    if (auto* l = dynamic_cast<const platform::Label*>(&c)) return {l->isLink() ? R::Link : R::StaticText};
    if (dynamic_cast<const platform::SSOption*>(&c)) return {R::RadioButton};
    if (dynamic_cast<const platform::SSCheck*>(&c)) return {R::CheckBox};
    // A button of a set whose chosen one is shown is a radio button.
    if (dynamic_cast<const platform::CommandButton*>(&c)) return {c.accessibleChoice() ? R::RadioButton : R::Button};
    if (dynamic_cast<const platform::Image*>(&c)) return {R::Graphic};
    // A panel marked live is announced as a status bar, any other panel as a plain pane.
    if (auto* p = dynamic_cast<const platform::SSPanel*>(&c)) return {p->accessibleLive() ? R::StatusBar : R::Pane};
    if (dynamic_cast<const platform::SSFrame*>(&c)) return {R::Grouping};
    if (dynamic_cast<const platform::TextBox*>(&c) || dynamic_cast<const platform::RichTextBox*>(&c))
        return {R::EditableText};
    if (dynamic_cast<const platform::ComboBox*>(&c)) return {R::ComboBox};
    if (dynamic_cast<const platform::Grid*>(&c)) return {R::Table};
    return {};
}

// True when any object related as this one's label has a non-blank name.
bool hasLabel(QAccessibleInterface* a) {
    for (const auto& [other, relation] : a->relations(QAccessible::Label))
        if (other && !other->text(QAccessible::Name).trimmed().isEmpty()) return true;
    return false;
}

}  // namespace

std::vector<QString> accessibilityFaults(const platform::Form& form) {
    std::vector<QString> faults;
    // Pending show, hide and layout events must reach the widgets before their accessible states
    // are read.
    platform::doEvents();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.widget());
    if (!window) return {QStringLiteral("the window has no accessible object")};
    const QAccessible::Role expected = form.isModal() ? QAccessible::Dialog : QAccessible::Window;
    if (window->role() != expected)
        faults.push_back(QStringLiteral("the window's role is %1, not %2").arg(window->role()).arg(expected));
    if (window->text(QAccessible::Name).trimmed().isEmpty()) faults.push_back(QStringLiteral("the window has no name"));
    QSet<const QObject*> seen;
    int budget = 20000;
    walk(window, seen, budget);

    for (const platform::Control* c : form.controls()) {
        QWidget* w = c->widget();
        if (!w) continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        const QString who = nameOf(*c);
        if (!a) {
            faults.push_back(who + QStringLiteral(": no accessible object"));
            continue;
        }
        const QAccessible::State state = a->state();
        const bool showing = c->isShowing();
        // A mismatch either way is a fault: marked invisible while a person sees the control, or
        // visible while it is hidden.
        if (state.invisible == showing)
            faults.push_back(who + (showing ? QStringLiteral(": seen by a person, not showing to the reader")
                                            : QStringLiteral(": out of sight, showing to the reader")));
        // A hidden control gets no further checks.
        if (!showing) continue;
        if (!seen.contains(w)) faults.push_back(who + QStringLiteral(": not in the window's tree"));
        const std::vector<QAccessible::Role> roles = rolesOf(*c);
        if (!roles.empty() && std::find(roles.begin(), roles.end(), a->role()) == roles.end())
            faults.push_back(who + QStringLiteral(": role %1").arg(a->role()));
        const QString name = a->text(QAccessible::Name).trimmed();
        // Focusable controls, images and rich text boxes must be named, either directly or through
        // a label relation.
        const bool used = c->canTakeFocus() || dynamic_cast<const platform::Image*>(c) ||
                          dynamic_cast<const platform::RichTextBox*>(c);
        if (used && name.isEmpty() && !hasLabel(a)) faults.push_back(who + QStringLiteral(": no name"));
        const QString description = a->text(QAccessible::Description).trimmed();
        // The comparison ignores case and runs of whitespace, so "Save  file" against "save file"
        // counts as a repeat.
        if (!name.isEmpty() && description.simplified().compare(name.simplified(), Qt::CaseInsensitive) == 0)
            faults.push_back(who + QStringLiteral(": a description that says the name again"));
        if (auto* r = dynamic_cast<const platform::RichTextBox*>(c); r && r->locked() && !state.readOnly)
            faults.push_back(who + QStringLiteral(": locked text not read-only to the reader"));
        if (auto* o = dynamic_cast<const platform::SSOption*>(c); o && bool(state.checked) != o->value())
            faults.push_back(who + QStringLiteral(": checked state differs from the option's value"));
        // Any nonzero box value counts as checked.
        if (auto* k = dynamic_cast<const platform::SSCheck*>(c); k && bool(state.checked) != (k->value() != 0))
            faults.push_back(who + QStringLiteral(": checked state differs from the box's value"));
        const auto* ss = dynamic_cast<const platform::SSCommand*>(c);
        // The current control, or an SSCommand drawn with no bevel, must report both checked and
        // selected.
        if ((c->accessibleCurrent() || (ss && ss->bevelWidth() == 0)) && !(state.checked && state.selected))
            faults.push_back(who + QStringLiteral(": the current one, not told"));
    }
    return faults;
}

}  // namespace testsupport
