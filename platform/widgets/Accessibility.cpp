// What assistive technology sees of the windows and controls: the roles, names, states and
// actions of the control kinds whose Qt widget says too little or acts too late, and of the
// windows themselves.
#include "platform/widgets/Accessibility.h"

#include "platform/widgets/Announce.h"
#include "platform/widgets/Control.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/FormWindow.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace platform {

namespace {

const char* const ControlProperty = "platformControl";

// A window of the program: a frame, or a dialog while it is shown modally.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(FormWindow* w) : QAccessibleWidget(w, QAccessible::Window) {}
    QAccessible::Role role() const override {
        auto* w = static_cast<FormWindow*>(widget());
        return w->form().isModal() ? QAccessible::Dialog : QAccessible::Window;
    }
};

// A control of ours: its role, its name and state as the control knows them, and its press
// or toggle run at once as the user's click does.
class ControlAccessible : public QAccessibleWidget {
public:
    ControlAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    Control* control() const { return controlOf(widget()); }

    // Worked out when asked: the interface is made at the first event a screen reader hears,
    // which may come before the window has made a label a link or a panel a status line.
    QAccessible::Role role() const override {
        if (auto* l = dynamic_cast<Label*>(control()); l && l->isLink()) return QAccessible::Link;
        if (auto* p = dynamic_cast<SSPanel*>(control()))
            return p->accessibleLive() ? QAccessible::StatusBar : QAccessible::Pane;
        // A button of a set whose chosen one is shown (page, tab, topic, group, worksheet):
        // a screen reader says whether a radio button is the chosen one, not a push button's.
        if (auto* b = dynamic_cast<CommandButton*>(control()); b && b->accessibleChoice())
            return QAccessible::RadioButton;
        return QAccessibleWidget::role();
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description) {
            // A description that says the name again is read twice; it is left out.
            const QString d = QAccessibleWidget::text(t);
            const bool same = d.simplified().compare(text(QAccessible::Name).simplified(), Qt::CaseInsensitive) == 0;
            return same ? QString() : d;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        Control* c = control();
        if (auto* o = dynamic_cast<SSOption*>(c)) {
            s.checkable = true;
            s.checked = o->value();
        } else if (auto* k = dynamic_cast<SSCheck*>(c)) {
            s.checkable = true;
            s.checked = k->value() != 0;
        } else if (auto* b = dynamic_cast<CommandButton*>(c)) {
            s.pressed = b->value();
            s.defaultButton = b->isDefault();
        } else if (auto* l = dynamic_cast<Label*>(c); l && l->isLink()) {
            s.linked = true;
        }
        // A 3-D button drawn flat stands pressed in: the chosen one of its set (the page,
        // topic, group or worksheet shown), which a screen reader tells as selected.
        if (c && c->accessibleChoice()) s.checkable = true;
        if (auto* b = dynamic_cast<SSCommand*>(c); b && b->bevelWidth() == 0) {
            s.checkable = true;
            s.checked = true;
            s.selected = true;
        }
        if (c && c->accessibleCurrent()) {
            s.checkable = true;
            s.checked = true;
            s.selected = true;
        }
        return s;
    }

    QStringList actionNames() const override {
        QStringList names;
        Control* c = control();
        if (c && c->enabled() && c->isShowing()) {
            if (dynamic_cast<SSOption*>(c) || dynamic_cast<SSCheck*>(c)) names << toggleAction();
            else if (dynamic_cast<CommandButton*>(c))
                names << pressAction();
            else if (auto* l = dynamic_cast<Label*>(c); l && l->isLink())
                names << pressAction();
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        Control* c = control();
        if (c && (name == pressAction() || name == toggleAction())) {
            if (!actionNames().contains(name)) return;
            // The caller has its answer first and the press runs next, as a Qt button's
            // does: a press that opens a modal box would otherwise keep a screen reader or
            // voice control without an answer for as long as the box stands.
            QPointer<QWidget> w = widget();
            QMetaObject::invokeMethod(
                w,
                [w] {
                    if (Control* pressed = w ? controlOf(w) : nullptr) pressed->userPress();
                },
                Qt::QueuedConnection);
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

// The carrier of a window's announcements: a notification a screen reader speaks as it
// appears, drawn nowhere and reached by neither mouse nor keys.
class AnnouncementWidget : public QWidget {
public:
    explicit AnnouncementWidget(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("announcement"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 1, 1);
        hide();
        delay.setSingleShot(true);
        delay.setInterval(400);
        QObject::connect(&delay, &QTimer::timeout, this, [this] {
            hide();
            setAccessibleName(message);
            show();
            raise();
        });
    }
    QString message;
    QTimer delay;

protected:
    void paintEvent(QPaintEvent*) override {}
};

QAccessibleInterface* factory(const QString&, QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    if (!w) return nullptr;
    if (dynamic_cast<AnnouncementWidget*>(w)) return new QAccessibleWidget(w, QAccessible::Notification);
    if (auto* fw = qobject_cast<FormWindow*>(w)) return new WindowAccessible(fw);
    Control* c = controlOf(w);
    if (!c || c->widget() != w) return nullptr;
    if (dynamic_cast<SSOption*>(c)) return new ControlAccessible(w, QAccessible::RadioButton);
    if (dynamic_cast<SSCheck*>(c)) return new ControlAccessible(w, QAccessible::CheckBox);
    if (dynamic_cast<CommandButton*>(c)) return new ControlAccessible(w, QAccessible::Button);
    if (dynamic_cast<Label*>(c)) return new ControlAccessible(w, QAccessible::StaticText);
    if (dynamic_cast<Image*>(c)) return new ControlAccessible(w, QAccessible::Graphic);
    if (dynamic_cast<SSPanel*>(c))
        return new ControlAccessible(w, c->accessibleLive() ? QAccessible::StatusBar : QAccessible::Pane);
    return nullptr;
}

}  // namespace

void announce(Form& form, const QString& text) {
    QWidget* window = form.widget();
    if (!window || text.isEmpty() || !QAccessible::isActive()) return;
    auto* note = window->findChild<AnnouncementWidget*>(QStringLiteral("announcement"), Qt::FindDirectChildrenOnly);
    if (!note) note = new AnnouncementWidget(window);
    // Told a moment after the action: a page switch sends a screen reader a flood of events,
    // which it thins out, and a message sent in the middle of it would be dropped. Shown anew,
    // the message is heard anew, also with the same words; the last of several is told.
    note->message = text;
    note->delay.start();
}

void installAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(factory);
}

void linkControl(QWidget* w, Control* c) {
    if (w) w->setProperty(ControlProperty, QVariant::fromValue(reinterpret_cast<quintptr>(c)));
}

Control* controlOf(const QObject* o) {
    if (!o) return nullptr;
    const QVariant v = o->property(ControlProperty);
    return v.isValid() ? reinterpret_cast<Control*>(v.value<quintptr>()) : nullptr;
}

}  // namespace platform
