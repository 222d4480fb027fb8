/*
 * Keeps a control's state (twips geometry, visibility, colours, font, focus, accessible name) and
 * pushes it onto the Qt widget it is given with setWidget; before that call the setters only store
 * values. setWidget names the widget, links it to the control for assistive technology, applies
 * the stored font and geometry, and installs EventBridge filters that turn the widget's mouse,
 * key, focus and shortcut events into the control's raise calls and the form's focus tracking.
 * Geometry, visibility and z-order changes tell the form that coverage changed, and a widget is
 * shown only while visible and not covered.
 */
#include "platform/widgets/Control.h"

#include "platform/widgets/Accessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcutEvent>

namespace platform {

namespace {

// Any button other than right or middle, extra buttons included, counts as the left one.
int buttonOf(Qt::MouseButton b) {
    return b == Qt::RightButton ? Mouse::Right : b == Qt::MiddleButton ? Mouse::Middle : Mouse::Left;
}

// Only Shift, Ctrl and Alt are kept; Ctrl+Shift gives Shift|Ctrl.
int shiftOf(Qt::KeyboardModifiers m) {
    int shift = 0;
    if (m & Qt::ShiftModifier) shift |= ShiftState::Shift;
    if (m & Qt::ControlModifier) shift |= ShiftState::Ctrl;
    if (m & Qt::AltModifier) shift |= ShiftState::Alt;
    return shift;
}

}  // namespace

// Turns a widget's mouse, key and focus events into the control's events. One bridge sits on
// the control's widget; a box that scrolls has a second one on its inner viewport, which is
// where the mouse lands (mouse only).
class EventBridge : public QObject {
public:
    // mouseOnly is true for the viewport's bridge, which ignores focus, keys and shortcuts so that
    // each is raised once, by the widget's bridge.
    EventBridge(Control& c, QObject* parent, bool mouseOnly) : QObject(parent), control_(c), mouseOnly_(mouseOnly) {}

    // Returning true consumes the event before the widget sees it; false lets Qt handle it as
    // usual.
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: return mouse(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(e));
        case QEvent::FocusIn:
            if (mouseOnly_) break;
            control_.form().setFocusedControl(&control_);
            if (control_.onGotFocus) control_.onGotFocus();
            break;
        case QEvent::FocusOut:
            if (mouseOnly_) break;
            if (control_.onLostFocus) control_.onLostFocus();
            break;
        case QEvent::Shortcut: {
            // The control's access key: the press happens now, not after a delay, and a
            // control the user cannot see takes none.
            if (mouseOnly_) break;
            auto* se = static_cast<QShortcutEvent*>(e);
            auto* w = control_.widget();
            if (!w) break;
            // Several controls share this access key: this one takes the focus but is not pressed.
            if (se->isAmbiguous()) {
                if (w->focusPolicy() != Qt::NoFocus) w->setFocus(Qt::ShortcutFocusReason);
                return true;
            }
            // Taking the focus runs focus handlers that may delete the control and this bridge;
            // alive is then null and the event is consumed without touching control_.
            QPointer<QObject> alive = this;
            if (w->focusPolicy() != Qt::NoFocus && control_.enabled()) w->setFocus(Qt::ShortcutFocusReason);
            if (!alive) return true;
            // When userPress reports it acted the shortcut is consumed; otherwise Qt goes on with
            // it.
            if (control_.userPress()) return true;
            break;
        }
        case QEvent::KeyPress: {
            if (mouseOnly_) break;
            auto* ke = static_cast<QKeyEvent*>(e);
            // Ctrl+Tab and Ctrl+Shift+Tab leave any control, also one that types Tab.
            const bool tab = ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab;
            if (tab && (ke->modifiers() & Qt::ControlModifier)) {
                // Ctrl+Shift+Tab may arrive as Backtab or as Tab with Shift; either moves
                // backwards.
                const bool back = ke->key() == Qt::Key_Backtab || (ke->modifiers() & Qt::ShiftModifier);
                control_.form().moveFocus(!back);
                e->accept();
                return true;
            }
            // The control gets the first look at other keys; when it takes one, the widget never
            // sees it.
            if (control_.enabled() && control_.widgetKey(ke->key(), ke->modifiers())) {
                e->accept();
                return true;
            }
            break;
        }
        default: break;
        }
        return false;
    }

private:
    bool mouse(QWidget* surface, QMouseEvent* me) {
        QWidget* w = control_.widget();
        if (!w || !control_.enabled()) return false;
        const bool passive = control_.clicksOnRelease();
        const bool keep = control_.keepsMouse();
        // A press on the viewport is mapped into the control's widget, so x and y (in twips) are
        // relative to the control.
        const QPointF at = surface == w ? me->position() : QPointF(surface->mapTo(w, me->position().toPoint()));
        const int button = buttonOf(me->button());
        const int shift = shiftOf(me->modifiers());
        const int x = pixelsToTwipsX(int(at.x()));
        const int y = pixelsToTwipsY(int(at.y()));
        // Handlers raised below may destroy the control; alive guards each later use of it.
        QPointer<QObject> alive = this;
        switch (me->type()) {
        case QEvent::MouseButtonPress:
            pressed_ = button;
            afterDouble_ = false;
            control_.raiseMouseDown(button, shift, x, y);
            break;
        case QEvent::MouseButtonDblClick:
            // Left press, release, double-click press, release: the first release raises Click,
            // the double-click raises DblClick, and the last release raises MouseUp but no Click,
            // since afterDouble_ is set.
            if (passive && button == Mouse::Left) {
                // The second press of a double click raises DblClick instead of a press.
                pressed_ = 0;
                afterDouble_ = true;
                control_.raiseDblClick();
            } else {
                pressed_ = button;
                control_.raiseMouseDown(button, shift, x, y);
            }
            break;
        default: {
            // Only a left release ending a left press that this bridge saw clicks; a release after
            // a right press does not.
            const bool click = passive && button == Mouse::Left && pressed_ == Mouse::Left && !afterDouble_;
            pressed_ = 0;
            afterDouble_ = false;
            control_.raiseMouseUp(button, shift, x, y);
            if (alive && click && control_.widget() && control_.enabled()) control_.raiseClick();
            break;
        }
        }
        // A consumed event never reaches the widget, so its own press handling does not run.
        if (keep && alive) {
            me->accept();
            return true;
        }
        return false;
    }

    Control& control_;
    bool mouseOnly_;
    // The button of the last press passed on; 0 after a release or a double click.
    int pressed_ = 0;
    bool afterDouble_ = false;
};

Control::Control(Form& form, Container& parent, const QString& name, int index)
    : form_(form), parent_(parent), name_(name), index_(index) {
    form_.registerControl(this);
}

Control::~Control() {
    form_.unregisterControl(this);
    // The widget is unlinked before it is deleted, so controlOf no longer leads back to this
    // control.
    linkControl(widget_, nullptr);
    // widget_ reads null when the widget is already gone with its parent, and is then skipped.
    if (widget_) delete widget_.data();
}

void Control::setWidget(QWidget* w) {
    widget_ = w;
    if (!w) return;
    // Name "cmdOk" with index 2 gives "cmdOk(2)"; index -1 gives "cmdOk".
    QString objName = index_ >= 0 ? QStringLiteral("%1(%2)").arg(name_).arg(index_) : name_;
    w->setObjectName(objName);
    installAccessibility();
    linkControl(w, this);
    w->setFont(toQFont(font_));
    // A press on a control is the control's alone, as on the original platform: it never
    // goes on to the panel or window behind it (a right click would pop up a menu twice).
    w->setAttribute(Qt::WA_NoMousePropagation);
    installEventBridge();
    // Applies the geometry stored while there was no widget, converted from twips to pixels.
    move(left_, top_, width_, height_);
    w->show();
}

void Control::installEventBridge() {
    if (!widget_) return;
    // Each bridge is a child of the object it watches and goes when that does.
    widget_->installEventFilter(new EventBridge(*this, widget_, false));
    QWidget* surface = mouseSurface();
    if (surface && surface != widget_) surface->installEventFilter(new EventBridge(*this, surface, true));
}

void Control::setVisible(bool v) {
    visible_ = v;
    applyVisibility();
    // Unlike setCovered, this always reports a coverage change, since what the control covers
    // changes too.
    form_.coverageChanged();
}

void Control::setCovered(bool covered) {
    if (covered == covered_) return;
    covered_ = covered;
    applyVisibility();
}

void Control::applyVisibility() {
    if (widget_) widget_->setVisible(visible_ && !covered_);
}

void Control::setEnabled(bool e) {
    enabled_ = e;
    if (widget_) widget_->setEnabled(e);
}

void Control::setForeColor(Color c) {
    foreColor_ = c;
    colorsSet_ = true;
    applyColors();
}

void Control::setBackColor(Color c) {
    backColor_ = c;
    colorsSet_ = true;
    applyColors();
}

// The Disabled group is left alone, so disabled text keeps the style's greyed colour.
void Control::setEnabledTextColor(QPalette& pal, QPalette::ColorRole role, const QColor& color) {
    pal.setColor(QPalette::Active, role, color);
    pal.setColor(QPalette::Inactive, role, color);
}

void Control::applyColors() {
    // Until a colour is set explicitly, the widget keeps its own palette; the default colours in
    // foreColor_ and backColor_ are not applied.
    if (!widget_ || !colorsSet_) return;
    QPalette pal = widget_->palette();
    setEnabledTextColor(pal, QPalette::WindowText, toQColor(foreColor_));
    setEnabledTextColor(pal, QPalette::ButtonText, toQColor(foreColor_));
    setEnabledTextColor(pal, QPalette::Text, toQColor(foreColor_));
    pal.setColor(QPalette::Window, toQColor(backColor_));
    pal.setColor(QPalette::Button, toQColor(backColor_));
    widget_->setPalette(pal);
}

void Control::setFont(const Font& f) {
    font_ = f;
    if (widget_) widget_->setFont(toQFont(f));
    refitCaption();
}

void Control::setToolTipText(const QString& t) {
    toolTip_ = t;
    if (widget_) widget_->setToolTip(t);
}

void Control::move(int l, int t, int w, int h) {
    left_ = l;
    top_ = t;
    // Negative sizes clamp to 0.
    width_ = std::max(0, w);
    height_ = std::max(0, h);
    if (widget_)
        widget_->setGeometry(twipsToPixelsX(left_), twipsToPixelsY(top_), twipsToPixelsX(width_),
                             twipsToPixelsY(height_));
    // The caption is refitted because its room changed.
    refitCaption();
    form_.coverageChanged();
}

void Control::setTabStop(bool t) {
    tabStop_ = t;
    // A control that cannot take focus keeps its policy; one taken off the tab order can still get
    // focus by click.
    if (widget_ && canTakeFocus()) widget_->setFocusPolicy(t ? Qt::StrongFocus : Qt::ClickFocus);
    tabStopChanged();
}

void Control::zOrder(int position) {
    if (!widget_) return;
    // Position 0 brings the widget to the front; any other value sends it to the back.
    if (position == 0) widget_->raise();
    else
        widget_->lower();
    form_.coverageChanged();
}

bool Control::isShowing() const {
    if (!visible_) return false;
    // Coverage is brought up to date first so covered_ is current.
    form_.updateCoverage();
    if (covered_) return false;
    // Walk the parent chain of containers through the widgets.
    const QWidget* w = widget_;
    if (!w) return false;
    const QWidget* top = form_.widget();
    // Ancestors are checked up to, but not including, the form's widget.
    for (const QWidget* p = w; p && p != top; p = p->parentWidget())
        if (p->isHidden()) return false;
    return true;
}

void Control::setFocus() {
    if (!isShowing() || !enabled_) return;
    // A disabled container anywhere above blocks the focus too.
    for (const QWidget* p = widget_; p; p = p->parentWidget())
        if (!p->isEnabled()) return;
    // A panel, frame, label or picture cannot take the focus: it would sit there unseen, and
    // Tab would start again from the window's first control. The focus stays where it is.
    if (!canTakeFocus()) return;
    form_.setFocusedControl(this);
    if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}

bool Control::hasFocus() const {
    if (widget_ && widget_->hasFocus()) return true;
    // The form's active control also counts, even when its widget lacks Qt's focus.
    return form_.activeControl() == this;
}

QString Control::accessibleName() const {
    // Once there is a widget, its name wins over the stored one.
    if (widget_) return widget_->accessibleName();
    return accessibleName_;
}

void Control::setAccessibleName(const QString& n) {
    accessibleName_ = n;
    if (widget_) widget_->setAccessibleName(n);
}

void Control::setAccessibleCurrent(bool current) {
    // accessibleChoice_ is set even when the value does not change; the event, sent only while
    // assistive technology is active, reports both checked and selected as changed.
    accessibleChoice_ = true;
    if (current == accessibleCurrent_) return;
    accessibleCurrent_ = current;
    if (widget_ && QAccessible::isActive()) {
        QAccessible::State changed;
        changed.checked = true;
        changed.selected = true;
        QAccessibleStateChangeEvent ev(widget_, changed);
        QAccessible::updateAccessibility(&ev);
    }
}

void Control::setAccessibleLabel(Control& label) {
    // Assistive technology finds the label of a box as the label whose buddy the box is.
    if (auto* l = qobject_cast<QLabel*>(label.widget_.data()); l && widget_) l->setBuddy(widget_);
}

void Control::rightClick() {
    // A right click at (0, 0) with no shift keys; no Click is raised.
    raiseMouseDown(Mouse::Right, 0, 0, 0);
    raiseMouseUp(Mouse::Right, 0, 0, 0);
}

// By default keys are ignored.
void Control::handleKey(int, int, int) {}

}  // namespace platform
