// Menus: the menu bar's menus and their items, with the program's names.
#include "platform/widgets/Controls.h"

#include "platform/widgets/CaptionFit.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTimer>

namespace platform {

// ---- Menu ------------------------------------------------------------------------------------

Menu::Menu(Form& form, const QString& name, const QString& caption, int index)
    : form_(form), name_(name), caption_(caption), index_(index) {
    menu_ = new QMenu(caption, form.widget());
    menu_->setObjectName(name);
    QObject::connect(menu_, &QMenu::aboutToShow, menu_, [this] {
        QPointer<QMenu> alive = menu_;
        opening_ = true;
        closeOnShow_ = false;
        if (onClick) onClick();
        if (!alive) return;
        opening_ = false;
        if (closeOnShow_) {
            // The title was hidden while its menu opened (its Click showed a window in its
            // place): the menu closes as soon as it has shown, and the window stays on top.
            closeOnShow_ = false;
            QTimer::singleShot(0, menu_, [m = menu_] { m->hide(); });
        }
    });
    action_ = new QAction(form.widget());
    action_->setObjectName(name);
    sync();
    QObject::connect(action_, &QAction::triggered, action_, [this] { click(); });
}

Menu::~Menu() {
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    for (Menu* c : children_) c->parent_ = nullptr;
    delete action_;
    delete menu_;
}

void Menu::setCaption(const QString& c) {
    caption_ = c;
    sync();
}

void Menu::setChecked(bool c) {
    checked_ = c;
    sync();
}

void Menu::setVisible(bool v) {
    visible_ = v;
    // A hidden title shows no open menu.
    if (!v && menu_) {
        if (opening_) closeOnShow_ = true;
        else if (menu_->isVisible())
            menu_->hide();
    }
    sync();
}

void Menu::setEnabled(bool e) {
    enabled_ = e;
    sync();
}

void Menu::sync() {
    if (menu_) {
        menu_->setTitle(caption_);
        menu_->menuAction()->setVisible(visible_);
        menu_->menuAction()->setEnabled(enabled_);
    }
    if (action_) {
        // A separator shows as a line alone: the style would draw its caption "-" beside it.
        action_->setText(isSeparator() ? QString() : caption_);
        action_->setSeparator(isSeparator());
        action_->setCheckable(checked_);
        action_->setChecked(checked_);
        action_->setVisible(visible_);
        action_->setEnabled(enabled_);
    }
}

Menu& Menu::add(Menu& child) {
    child.parent_ = this;
    children_.push_back(&child);
    if (child.children_.empty()) menu_->addAction(child.action_);
    else
        menu_->addMenu(child.menu_);
    // An entry that gets its first child turns into a submenu where it stands.
    if (children_.size() == 1 && parent_) {
        QMenu* pm = parent_->menu_;
        pm->insertMenu(action_, menu_);
        pm->removeAction(action_);
    }
    return child;
}

Menu* Menu::find(const QString& name, int index) {
    for (Menu* c : children_) {
        if (c->name_ == name && (index < 0 || c->index_ == index)) return c;
        if (Menu* m = c->find(name, index)) return m;
    }
    return nullptr;
}

void Menu::click() {
    if (!enabled_ || !visible_) return;
    if (onClick) onClick();
}

QMenu* Menu::qmenu() { return menu_; }
QAction* Menu::qaction() { return children_.empty() ? action_ : menu_->menuAction(); }

}  // namespace platform
