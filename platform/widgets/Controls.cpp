// The controls: command buttons, panels, frames, option buttons, check boxes, labels, images.
#include "platform/widgets/Controls.h"

#include "platform/widgets/Announce.h"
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

// A panel that draws its own bevel and caption behind its children.
class PanelWidget : public QWidget {
public:
    explicit PanelWidget(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }
    QString caption;
    int bevelOuter = 2;
    int bevelInner = 0;
    int alignment = 2;
    bool captionAtTop = false;
    QFont captionFont;  // the widget's font, or a smaller one that lets the caption show whole

    // Where the caption is drawn: inside the bevels, with a small margin.
    QRect captionRect() const {
        const int bevels = (bevelOuter != 0 ? 1 : 0) + (bevelInner != 0 ? 1 : 0);
        return rect().adjusted(bevels + 4, bevels + 2, -bevels - 4, -bevels - 2);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QRect r = rect();
        auto bevel = [&](int kind) {
            if (kind == 0) return;
            QColor light = palette().color(QPalette::Light);
            QColor dark = palette().color(QPalette::Dark);
            if (kind == 1) std::swap(light, dark);
            p.setPen(light);
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.setPen(dark);
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
            r.adjust(1, 1, -1, -1);
        };
        bevel(bevelOuter);
        bevel(bevelInner);
        if (!caption.isEmpty()) {
            p.setPen(palette().color(QPalette::WindowText));
            p.setFont(captionFont);
            int flags = (captionAtTop ? Qt::AlignTop : Qt::AlignVCenter) | Qt::TextWordWrap;
            flags |= alignment == 0 ? Qt::AlignLeft : alignment == 1 ? Qt::AlignRight : Qt::AlignHCenter;
            p.drawText(captionRect(), flags, stripAccessKey(caption));
        }
    }
};

class ImageWidget : public QWidget {
public:
    explicit ImageWidget(QWidget* parent) : QWidget(parent) {}
    QImage image;
    bool stretch = true;

protected:
    void paintEvent(QPaintEvent*) override {
        if (image.isNull()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (stretch) p.drawImage(rect(), image);
        else
            p.drawImage(QPoint(0, 0), image);
    }
};

// An option or check box takes a click anywhere on the control, not only on its mark and
// caption.
template <class Button>
class WholeAreaButton : public Button {
public:
    explicit WholeAreaButton(QWidget* parent) : Button(parent) {}

protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

// An option's button. Qt gives the Tab stop of an exclusive group to the button that takes
// the focus; the option then puts it where the group's values say.
class OptionButton : public WholeAreaButton<QRadioButton> {
public:
    using WholeAreaButton::WholeAreaButton;
    std::function<void()> onFocusIn;

protected:
    void focusInEvent(QFocusEvent* e) override {
        WholeAreaButton::focusInEvent(e);
        if (onFocusIn) onFocusIn();
    }
};

// Pixels kept free on either side of a push button's caption.
constexpr int ButtonCaptionMargin = 2;

// Fits a caption into the label area that the style gives a button of this kind.
void fitButtonCaption(QAbstractButton* b, QStyle::SubElement contents, const QString& caption, const Font& font,
                      int sideMargin) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    if (auto* push = qobject_cast<QPushButton*>(b); push && push->isFlat()) opt.features |= QStyleOptionButton::Flat;
    const QRect area = b->style()->subElementRect(contents, &opt, b);
    int width = area.width() - 2 * sideMargin;
    if (!b->icon().isNull()) width -= b->iconSize().width() + 4;
    // The same caption in the same font and room fits as it did: a page switch sets the look
    // of many buttons to what they already have, and measuring the text again is slow.
    const QFont wanted = toQFont(font);
    const QString key = caption + QChar(0x1F) + wanted.key() + QChar(0x1F) + QString::number(width) + QLatin1Char('x') +
                        QString::number(area.height());
    QFont fitted;
    QString text;
    if (b->property("captionFitKey").toString() == key) {
        fitted = b->property("captionFitFont").value<QFont>();
        text = b->property("captionFitText").toString();
    } else {
        const CaptionFit fit = fitCaption(caption, wanted, QSizeF(width, area.height()), CaptionWrap::Lines, true, b);
        fitted = fit.font;
        text = fit.text;
        b->setProperty("captionFitKey", key);
        b->setProperty("captionFitFont", fitted);
        b->setProperty("captionFitText", text);
    }
    if (b->font() != fitted) b->setFont(fitted);
    if (b->text() != text) b->setText(text);
}

}  // namespace

// A push button that shows the focus also when it is drawn flat (the chosen button of a set,
// which the style draws without the frame that would carry the focus).
namespace {
class PushButtonWidget : public QPushButton {
public:
    explicit PushButtonWidget(QWidget* parent) : QPushButton(parent) {}

protected:
    void paintEvent(QPaintEvent* e) override {
        QPushButton::paintEvent(e);
        if (!isFlat() || !hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange)) return;
        QPainter p(this);
        QPen pen(palette().color(QPalette::Highlight), 2);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};
}  // namespace

// ---- CommandButton ---------------------------------------------------------------------------

CommandButton::CommandButton(Form& form, Container& parent, const QString& name, int index)
    : Control(form, parent, name, index) {
    auto* b = new PushButtonWidget(parent.containerWidget());
    b->setAutoDefault(false);
    setWidget(b);
    QObject::connect(b, &QPushButton::clicked, b, [this] { click(); });
}

void CommandButton::setCaption(const QString& c) {
    caption_ = c;
    if (widget_) widget_->setAccessibleName(stripAccessKey(c));
    refitCaption();
}

void CommandButton::refitCaption() {
    if (auto* b = qobject_cast<QPushButton*>(widget_.data()))
        fitButtonCaption(b, QStyle::SE_PushButtonContents, caption_, font_, ButtonCaptionMargin);
}

void CommandButton::setValue(bool v) {
    if (!v) {
        value_ = false;
        return;
    }
    // Value reads true inside the Click handler and false again afterwards.
    value_ = true;
    raiseClick();
    value_ = false;
}

void CommandButton::click() {
    if (!enabled_ || !isShowing()) return;
    setValue(true);
}

void CommandButton::setDefault(bool d) {
    default_ = d;
    if (auto* b = qobject_cast<QPushButton*>(widget_.data())) b->setDefault(d);
}

void CommandButton::setForeColor(Color c) { Control::setForeColor(c); }

bool CommandButton::userPress() {
    click();
    return true;
}

bool CommandButton::widgetKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (qtKey != Qt::Key_Return && qtKey != Qt::Key_Enter) return false;
    if (modifiers & ~Qt::KeypadModifier) return false;
    click();
    return true;
}

// ---- SSCommand -------------------------------------------------------------------------------

SSCommand::SSCommand(Form& form, Container& parent, const QString& name, int index)
    : CommandButton(form, parent, name, index) {}

void SSCommand::setBevelWidth(int b) {
    const bool wasFlat = bevel_ == 0;
    bevel_ = b;
    // The program draws the chosen button of a set flat and the others raised.
    accessibleChoice_ = true;
    if (wasFlat != (b == 0) && widget_ && QAccessible::isActive()) {
        QAccessible::State changed;
        changed.checked = true;
        changed.selected = true;
        QAccessibleStateChangeEvent ev(widget_, changed);
        QAccessible::updateAccessibility(&ev);
    }
    if (auto* btn = qobject_cast<QPushButton*>(widget_.data())) btn->setFlat(b == 0);
    refitCaption();
}

void SSCommand::setPicture(const QImage& img) {
    if (auto* btn = qobject_cast<QPushButton*>(widget_.data())) {
        btn->setIcon(QIcon(QPixmap::fromImage(img)));
        btn->setIconSize(img.size().boundedTo(QSize(48, 48)));
    }
    refitCaption();
}

void SSCommand::applyColors() {
    if (!widget_ || !colorsSet_) return;
    QPalette pal = widget_->palette();
    setEnabledTextColor(pal, QPalette::ButtonText, toQColor(foreColor_));
    pal.setColor(QPalette::Button, toQColor(backColor_));
    widget_->setPalette(pal);
}

// ---- SSPanel ---------------------------------------------------------------------------------

SSPanel::SSPanel(Form& form, Container& parent, const QString& name, int index) : Control(form, parent, name, index) {
    setWidget(new PanelWidget(parent.containerWidget()));
    // A panel has its own face colour; it does not show the window's background through.
    colorsSet_ = true;
    applyColors();
    width_ = 2400;
    height_ = 1200;
    move(left_, top_, width_, height_);
}

void SSPanel::setCaption(const QString& c) {
    const bool changed = c != caption_;
    caption_ = c;
    if (auto* p = dynamic_cast<PanelWidget*>(widget_.data())) {
        p->caption = c;
        p->setAccessibleName(stripAccessKey(c));
    }
    refitCaption();
    // A status line's new text is spoken as it comes ("Backup Complete").
    if (changed && accessibleLive_ && isShowing()) announce(form_, stripAccessKey(c).simplified());
}

QFont SSPanel::captionFont() const {
    auto* p = dynamic_cast<PanelWidget*>(widget_.data());
    return p ? p->captionFont : toQFont(font_);
}

QRect SSPanel::captionRect() const {
    auto* p = dynamic_cast<PanelWidget*>(widget_.data());
    return p ? p->captionRect() : QRect();
}

void SSPanel::refitCaption() {
    auto* p = dynamic_cast<PanelWidget*>(widget_.data());
    if (!p) return;
    p->captionFont = fitCaption(caption_, toQFont(font_), p->captionRect().size(), CaptionWrap::Free, true, p).font;
    p->update();
}

void SSPanel::setBevelOuter(int b) {
    bevelOuter_ = b;
    if (auto* p = dynamic_cast<PanelWidget*>(widget_.data())) p->bevelOuter = b;
    refitCaption();
}

void SSPanel::setBevelInner(int b) {
    bevelInner_ = b;
    if (auto* p = dynamic_cast<PanelWidget*>(widget_.data())) p->bevelInner = b;
    refitCaption();
}

void SSPanel::setAlignment(int a) {
    alignment_ = a;
    if (auto* p = dynamic_cast<PanelWidget*>(widget_.data())) {
        p->alignment = a;
        p->update();
    }
}

void SSPanel::setCaptionAtTop(bool top) {
    captionAtTop_ = top;
    if (auto* p = dynamic_cast<PanelWidget*>(widget_.data())) {
        p->captionAtTop = top;
        p->update();
    }
}

void SSPanel::applyColors() {
    if (!widget_ || !colorsSet_) return;
    QPalette pal = widget_->palette();
    pal.setColor(QPalette::Window, toQColor(backColor_));
    setEnabledTextColor(pal, QPalette::WindowText, toQColor(foreColor_));
    widget_->setPalette(pal);
}

// ---- SSFrame ---------------------------------------------------------------------------------

SSFrame::SSFrame(Form& form, Container& parent, const QString& name, int index) : Control(form, parent, name, index) {
    setWidget(new QGroupBox(parent.containerWidget()));
    // A frame paints its face over whatever lies behind it, as a panel does.
    widget_->setAutoFillBackground(true);
    width_ = 2400;
    height_ = 1200;
    move(left_, top_, width_, height_);
}

void SSFrame::setCaption(const QString& c) {
    caption_ = c;
    if (auto* g = qobject_cast<QGroupBox*>(widget_.data())) {
        // The title keeps its "&" marks: the group box shows "&&" as one "&" and underlines
        // the access key, as buttons do.
        g->setTitle(c);
        g->setAccessibleName(stripAccessKey(c));
    }
    refitCaption();
}

void SSFrame::refitCaption() {
    auto* g = qobject_cast<QGroupBox*>(widget_.data());
    if (!g) return;
    // The title stands on one line; the style puts margins (and a blank) around it, measured
    // here at the frame's own font.
    const QFont own = toQFont(font_);
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.fontMetrics = QFontMetrics(own, g);
    opt.text = g->title();
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    opt.lineWidth = 1;
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    const double text = QFontMetricsF(own, g).horizontalAdvance(stripAccessKey(caption_));
    const double margins = 2 * std::max(0, label.left()) + std::max(0.0, label.width() - text);
    const CaptionFit fit = fitCaption(caption_, own, QSizeF(g->width() - margins, g->height()), CaptionWrap::OneLine,
                                      true, g);
    if (g->font() != fit.font) g->setFont(fit.font);
}

// ---- SSOption --------------------------------------------------------------------------------

SSOption::SSOption(Form& form, Container& parent, const QString& name, int index) : Control(form, parent, name, index) {
    auto* r = new OptionButton(parent.containerWidget());
    // The options of one container exclude each other, so assistive technology announces
    // them as radio buttons and the arrow keys move within the group. The program's groups
    // may also have no option on (syncWidget).
    r->setAutoExclusive(true);
    r->onFocusIn = [this] { applyGroupTabStops(); };
    setWidget(r);
    QObject::connect(r, &QRadioButton::clicked, r, [this] { click(); });
}

void SSOption::applyGroupTabStops() {
    if (!widget_) return;
    std::vector<SSOption*> group;
    bool anyOn = false;
    for (Control* c : form_.controls()) {
        auto* o = dynamic_cast<SSOption*>(c);
        if (o && o->widget() && o->widget()->parentWidget() == widget_->parentWidget()) {
            group.push_back(o);
            anyOn |= o->value_;
        }
    }
    for (SSOption* o : group) {
        const bool tab = o->tabStop() && (o->value_ || !anyOn);
        o->widget()->setFocusPolicy(tab ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void SSOption::setCaption(const QString& c) {
    caption_ = c;
    if (widget_) widget_->setAccessibleName(stripAccessKey(c));
    refitCaption();
}

void SSOption::refitCaption() {
    if (auto* r = qobject_cast<QRadioButton*>(widget_.data()))
        fitButtonCaption(r, QStyle::SE_RadioButtonContents, caption_, font_, 0);
}

void SSOption::syncWidget() {
    if (auto* r = qobject_cast<QRadioButton*>(widget_.data())) {
        QSignalBlocker block(r);
        if (!value_ && r->isChecked()) {
            // An exclusive group keeps its checked button; lift that for the moment it goes off.
            r->setAutoExclusive(false);
            r->setChecked(false);
            r->setAutoExclusive(true);
        } else {
            r->setChecked(value_);
        }
    }
    applyGroupTabStops();
}

void SSOption::setValue(bool v) {
    if (v == value_) {
        syncWidget();
        return;
    }
    value_ = v;
    syncWidget();
    if (v) {
        // The other options of the same container go off.
        for (Control* c : form_.controls()) {
            auto* o = dynamic_cast<SSOption*>(c);
            if (o && o != this && o->widget() && widget_ && o->widget()->parentWidget() == widget_->parentWidget() &&
                o->value_) {
                o->value_ = false;
                o->syncWidget();
            }
        }
        raiseClick();
    }
}

bool SSOption::userPress() {
    click();
    return true;
}

void SSOption::click() {
    if (!enabled_) return;
    if (value_) {
        syncWidget();
        raiseClick();  // a click on the selected option still reports Click
        return;
    }
    setValue(true);
}

// ---- SSCheck ---------------------------------------------------------------------------------

SSCheck::SSCheck(Form& form, Container& parent, const QString& name, int index) : Control(form, parent, name, index) {
    auto* c = new WholeAreaButton<QCheckBox>(parent.containerWidget());
    setWidget(c);
    QObject::connect(c, &QCheckBox::clicked, c, [this] { click(); });
}

void SSCheck::setCaption(const QString& c) {
    caption_ = c;
    if (widget_) widget_->setAccessibleName(stripAccessKey(c));
    refitCaption();
}

void SSCheck::refitCaption() {
    if (auto* b = qobject_cast<QCheckBox*>(widget_.data()))
        fitButtonCaption(b, QStyle::SE_CheckBoxContents, caption_, font_, 0);
}

void SSCheck::setValue(int v) {
    v = v ? 1 : 0;
    if (auto* b = qobject_cast<QCheckBox*>(widget_.data())) {
        QSignalBlocker block(b);
        b->setChecked(v != 0);
    }
    if (v == value_) return;
    value_ = v;
    raiseClick();
}

bool SSCheck::userPress() {
    click();
    return true;
}

void SSCheck::click() {
    if (!enabled_) return;
    setValue(value_ ? 0 : 1);
}

// ---- Label -----------------------------------------------------------------------------------

namespace {

// A label that draws the focus when it has it: a link, which Tab reaches and Enter opens,
// shows where the focus is like any button.
class LabelWidget : public QLabel {
public:
    explicit LabelWidget(QWidget* parent) : QLabel(parent) {}

protected:
    void paintEvent(QPaintEvent* e) override {
        QLabel::paintEvent(e);
        if (!hasFocus()) return;
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

}  // namespace

Label::Label(Form& form, Container& parent, const QString& name, int index) : Control(form, parent, name, index) {
    auto* l = new LabelWidget(parent.containerWidget());
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    setWidget(l);
    backColor_ = SysButtonFace;
}

void Label::setCaption(const QString& c) {
    caption_ = c;
    if (auto* l = qobject_cast<QLabel*>(widget_.data())) {
        QString shown = stripAccessKey(c);
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        l->setText(shown);
        l->setAccessibleName(shown);
    }
    refitCaption();
}

void Label::refitCaption() {
    auto* l = qobject_cast<QLabel*>(widget_.data());
    if (!l) return;
    const CaptionFit fit = fitCaption(l->text(), toQFont(font_), l->contentsRect().size(),
                                      wordWrap_ ? CaptionWrap::Free : CaptionWrap::OneLine, false, l);
    if (l->font() != fit.font) l->setFont(fit.font);
}

void Label::setAlignment(int a) {
    alignment_ = a;
    if (auto* l = qobject_cast<QLabel*>(widget_.data())) {
        Qt::Alignment al = a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
        l->setAlignment(al | Qt::AlignTop);
    }
}

void Label::setWordWrap(bool w) {
    wordWrap_ = w;
    if (auto* l = qobject_cast<QLabel*>(widget_.data())) l->setWordWrap(w);
    refitCaption();
}

void Label::setLink(bool link) {
    link_ = link;
    if (widget_) widget_->setFocusPolicy(link ? Qt::StrongFocus : Qt::NoFocus);
}

bool Label::userPress() {
    if (!link_ || !enabled_ || !isShowing()) return false;
    raiseClick();
    return true;
}

bool Label::widgetKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (!link_ || (modifiers & ~Qt::KeypadModifier)) return false;
    if (qtKey != Qt::Key_Return && qtKey != Qt::Key_Enter && qtKey != Qt::Key_Space) return false;
    return userPress();
}

void Label::setTransparent(bool t) {
    transparent_ = t;
    if (widget_) widget_->setAutoFillBackground(!t);
}

void Label::applyColors() {
    if (!widget_ || !colorsSet_) return;
    QPalette pal = widget_->palette();
    setEnabledTextColor(pal, QPalette::WindowText, toQColor(foreColor_));
    pal.setColor(QPalette::Window, toQColor(backColor_));
    widget_->setPalette(pal);
    widget_->setAutoFillBackground(!transparent_);
}

// ---- Image -----------------------------------------------------------------------------------

Image::Image(Form& form, Container& parent, const QString& name, int index) : Control(form, parent, name, index) {
    setWidget(new ImageWidget(parent.containerWidget()));
}

void Image::setPicture(const QImage& img) {
    picture_ = img;
    if (auto* w = dynamic_cast<ImageWidget*>(widget_.data())) {
        w->image = img;
        w->update();
    }
}

void Image::setStretch(bool s) {
    stretch_ = s;
    if (auto* w = dynamic_cast<ImageWidget*>(widget_.data())) {
        w->stretch = s;
        w->update();
    }
}

}  // namespace platform
