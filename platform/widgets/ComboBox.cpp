// The combo box: a drop-down list with or without a text to type.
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

namespace {

// A locked drop-down box offers nothing but its list: a left click anywhere on its text opens
// the list, as a drop-down list does.
class OpenListOnClick : public QObject {
public:
    OpenListOnClick(ComboBox& box, QComboBox* combo) : QObject(combo), box_(box), combo_(combo) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick) return false;
        if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton || !box_.locked() || !box_.enabled()) return false;
        // The press is handed to the box as if it were on the arrow, so that the box opens
        // its list the way it does for the arrow (and the release does not pick an item).
        QStyleOptionComboBox opt;
        opt.initFrom(combo_);
        opt.editable = combo_->isEditable();
        const QPointF arrow =
            combo_->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, combo_).center();
        QMouseEvent press(QEvent::MouseButtonPress, arrow, combo_->mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                          static_cast<QMouseEvent*>(e)->modifiers());
        QCoreApplication::sendEvent(combo_, &press);
        return true;
    }

private:
    ComboBox& box_;
    QComboBox* combo_;
};

}  // namespace

// ---- ComboBox --------------------------------------------------------------------------------

namespace {

// Qt's combo box tells nobody that its list is about to open; this one does.
class DropDownComboBox : public QComboBox {
public:
    explicit DropDownComboBox(QWidget* parent) : QComboBox(parent) {}
    std::function<void()> aboutToDropDown;
    void showPopup() override {
        if (aboutToDropDown) aboutToDropDown();
        QComboBox::showPopup();
    }
};

}  // namespace

ComboBox::ComboBox(Form& form, Container& parent, const QString& name, int index, Style style)
    : Control(form, parent, name, index), style_(style) {
    foreColor_ = SysWindowText;
    backColor_ = SysWindowBackground;
    auto* c = new DropDownComboBox(parent.containerWidget());
    c->aboutToDropDown = [this] {
        if (onDropDown) onDropDown();
    };
    c->setEditable(style != DropDownList);
    c->setInsertPolicy(QComboBox::NoInsert);
    setWidget(c);
    QObject::connect(c, &QComboBox::activated, c, [this](int i) {
        if (syncing_) return;
        pick(i);
    });
    attachTextField();
}

void ComboBox::attachTextField() {
    auto* c = qobject_cast<QComboBox*>(widget_.data());
    if (!c || !c->lineEdit()) return;
    QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c, [this](const QString& t) {
        text_ = t;
        raiseChange();
    });
    c->lineEdit()->installEventFilter(new OpenListOnClick(*this, c));
}

void ComboBox::syncWidget() {
    auto* c = qobject_cast<QComboBox*>(widget_.data());
    if (!c) return;
    syncing_ = true;
    QSignalBlocker block(c);
    if (c->count() != items_.size()) {
        c->clear();
        c->addItems(items_);
    }
    showText(c);
    syncing_ = false;
}

void ComboBox::showText(QComboBox* c) {
    if (c->isEditable()) {
        c->setCurrentIndex(listIndex_);
        if (c->lineEdit()) c->lineEdit()->setText(text_);
        return;
    }
    // A box without a text field shows an item of its list; a text the list does not hold
    // is shown in the field's place.
    const int shown = int(items_.indexOf(text_));
    c->setCurrentIndex(shown);
    c->setPlaceholderText(shown < 0 ? text_ : QString());
}

void ComboBox::clear() {
    items_.clear();
    listIndex_ = -1;
    if (style_ == DropDownList) text_.clear();
    if (auto* c = qobject_cast<QComboBox*>(widget_.data())) {
        syncing_ = true;
        QSignalBlocker block(c);
        c->clear();
        showText(c);
        syncing_ = false;
    }
}

void ComboBox::addItem(const QString& item, int index) {
    if (index < 0 || index > items_.size()) index = int(items_.size());
    items_.insert(index, item);
    if (listIndex_ >= index) ++listIndex_;
    if (auto* c = qobject_cast<QComboBox*>(widget_.data())) {
        syncing_ = true;
        QSignalBlocker block(c);
        c->insertItem(index, item);
        showText(c);
        syncing_ = false;
    }
}

void ComboBox::removeItem(int index) {
    if (index < 0 || index >= items_.size()) return;
    items_.removeAt(index);
    if (listIndex_ == index) listIndex_ = -1;
    else if (listIndex_ > index)
        --listIndex_;
    if (auto* c = qobject_cast<QComboBox*>(widget_.data())) {
        syncing_ = true;
        QSignalBlocker block(c);
        c->removeItem(index);
        showText(c);
        syncing_ = false;
    }
}

QString ComboBox::list(int i) const { return (i >= 0 && i < items_.size()) ? items_[i] : QString(); }

void ComboBox::setListIndex(int i) {
    if (i < -1 || i >= items_.size()) return;
    listIndex_ = i;
    if (i >= 0) text_ = items_[i];
    syncWidget();
}

QString ComboBox::text() const { return text_; }

void ComboBox::setText(const QString& t) {
    text_ = t;
    int found = int(items_.indexOf(t));
    listIndex_ = found;
    syncWidget();
    raiseChange();
}

void ComboBox::setLocked(bool l) {
    locked_ = l;
    auto* c = qobject_cast<QComboBox*>(widget_.data());
    if (!c || style_ == DropDownList || c->isEditable() == !l) return;
    // A box that takes no typing has no text field: a screen reader then tells a plain combo
    // box with its value, not an editable one.
    c->setEditable(!l);
    if (!l) attachTextField();
    syncWidget();
}

void ComboBox::pick(int i) {
    if (!enabled_ || i < 0 || i >= items_.size()) return;
    listIndex_ = i;
    text_ = items_[i];
    syncWidget();
    raiseClick();
}

bool ComboBox::pickText(const QString& item) {
    int i = int(items_.indexOf(item));
    if (i < 0) return false;
    pick(i);
    return true;
}

void ComboBox::showDropDown(bool open) {
    if (auto* c = qobject_cast<QComboBox*>(widget_.data())) {
        if (open) c->showPopup();
        else
            c->hidePopup();
    }
}

}  // namespace platform
