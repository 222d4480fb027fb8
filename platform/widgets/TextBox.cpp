// The text box: one line or many, typed into, its selection.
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

// Turns every line break (CRLF, a lone CR or a lone LF) into CRLF. CRLF is first collapsed to LF
// so the last step does not double it: "a\r\nb\rc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
QString toCrLf(const QString& s) {
    QString t = s;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

}  // namespace

// ---- TextBox ---------------------------------------------------------------------------------

TextBox::TextBox(Form& form, Container& parent, const QString& name, int index, bool multiLine)
    : Control(form, parent, name, index), multiLine_(multiLine) {
    foreColor_ = SysWindowText;
    backColor_ = SysWindowBackground;
    if (multiLine) {
        auto* e = new QPlainTextEdit(parent.containerWidget());
        setWidget(e);
        // The widget is the connection's context, so the connection ends with the widget.
        // settingText_ keeps setText from raising a second change event.
        QObject::connect(e, &QPlainTextEdit::textChanged, e, [this] {
            if (!settingText_) raiseChange();
        });
    } else {
        auto* e = new QLineEdit(parent.containerWidget());
        setWidget(e);
        QObject::connect(e, &QLineEdit::textChanged, e, [this] {
            if (!settingText_) raiseChange();
        });
    }
}

void TextBox::applyColors() {
    Control::applyColors();
    // The base colour is only applied once colorsSet_ is set; otherwise the widget keeps its own
    // palette.
    if (!widget_ || !colorsSet_) return;
    QPalette pal = widget_->palette();
    pal.setColor(QPalette::Base, toQColor(backColor_));
    widget_->setPalette(pal);
}

QWidget* TextBox::mouseSurface() const {
    // A QPlainTextEdit receives mouse input on its viewport, not on its frame.
    if (auto* pe = qobject_cast<QPlainTextEdit*>(widget_.data())) return pe->viewport();
    return widget_;
}

void TextBox::click() {
    if (!enabled_ || !isShowing()) return;
    setFocus();
    raiseClick();
}

void TextBox::doubleClick() {
    if (!enabled_ || !isShowing()) return;
    // Going through click() means focus and the click event come before onDblClick.
    click();
    if (onDblClick) onDblClick();
}

QString TextBox::text() const {
    if (auto* e = qobject_cast<QLineEdit*>(widget_.data())) return e->text();
    // Multi-line text is always returned with CRLF breaks, whatever the widget holds.
    if (auto* e = qobject_cast<QPlainTextEdit*>(widget_.data())) return toCrLf(e->toPlainText());
    return {};
}

void TextBox::setText(const QString& t) {
    // Equal text raises no change event. The comparison uses text(), which has CRLF breaks for
    // multi-line boxes.
    if (t == text()) return;
    settingText_ = true;
    if (auto* e = qobject_cast<QLineEdit*>(widget_.data())) e->setText(t);
    if (auto* e = qobject_cast<QPlainTextEdit*>(widget_.data())) {
        QString s = t;
        s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        e->setPlainText(s);
    }
    // The flag is cleared before the event, so each real change raises exactly one event.
    settingText_ = false;
    raiseChange();
}

void TextBox::setLocked(bool l) {
    locked_ = l;
    if (auto* e = qobject_cast<QLineEdit*>(widget_.data())) e->setReadOnly(l);
    if (auto* e = qobject_cast<QPlainTextEdit*>(widget_.data())) e->setReadOnly(l);
}

void TextBox::setMaxLength(int n) {
    maxLength_ = n;
    // A limit of 0 or less means 32767 for a single line. Multi-line boxes enforce maxLength_ only
    // in type().
    if (auto* e = qobject_cast<QLineEdit*>(widget_.data())) e->setMaxLength(n > 0 ? n : 32767);
}

int TextBox::selStart() const {
    if (auto* e = qobject_cast<QLineEdit*>(widget_.data()))
        return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    if (auto* e = qobject_cast<QPlainTextEdit*>(widget_.data())) return e->textCursor().selectionStart();
    return 0;
}

void TextBox::setSelStart(int s) {
    if (auto* e = qobject_cast<QLineEdit*>(widget_.data())) e->setCursorPosition(s);
    if (auto* e = qobject_cast<QPlainTextEdit*>(widget_.data())) {
        QTextCursor c = e->textCursor();
        // The position is clamped to the plain text length. There each line break counts as one
        // character, not the two that text() returns.
        c.setPosition(std::clamp(s, 0, int(e->toPlainText().size())));
        e->setTextCursor(c);
    }
}

int TextBox::selLength() const {
    if (auto* e = qobject_cast<QLineEdit*>(widget_.data())) return int(e->selectedText().size());
    if (auto* e = qobject_cast<QPlainTextEdit*>(widget_.data()))
        return e->textCursor().selectionEnd() - e->textCursor().selectionStart();
    return 0;
}

void TextBox::setSelLength(int n) {
    // The selection is anchored at the current start and grows by n. For example, a start of 2 and
    // n of 3 selects positions 2 to 5.
    int s = selStart();
    if (auto* e = qobject_cast<QLineEdit*>(widget_.data())) e->setSelection(s, n);
    if (auto* e = qobject_cast<QPlainTextEdit*>(widget_.data())) {
        QTextCursor c = e->textCursor();
        c.setPosition(s);
        c.setPosition(std::clamp(s + n, 0, int(e->toPlainText().size())), QTextCursor::KeepAnchor);
        e->setTextCursor(c);
    }
}

QString TextBox::selText() const {
    if (auto* e = qobject_cast<QLineEdit*>(widget_.data())) return e->selectedText();
    // QTextCursor::selectedText puts U+2029 paragraph separators where the line breaks are.
    if (auto* e = qobject_cast<QPlainTextEdit*>(widget_.data())) return e->textCursor().selectedText();
    return {};
}

void TextBox::type(const QString& s) {
    if (locked_ || !enabled_) return;
    QString cur = text();
    QString add = s;
    // The length is checked against the whole current text. With maxLength_ 10, 8 characters
    // present and s "abcd", only "ab" is inserted.
    if (maxLength_ > 0 && cur.size() + add.size() > maxLength_)
        add = add.left(std::max<qsizetype>(0, maxLength_ - cur.size()));
    if (add.isEmpty()) return;
    if (auto* e = qobject_cast<QLineEdit*>(widget_.data())) e->insert(add);
    if (auto* e = qobject_cast<QPlainTextEdit*>(widget_.data())) e->insertPlainText(add);
}

void TextBox::handleKey(int keyCode, int, int keyAscii) {
    // Codes of 32 and above are typed as one character. Backspace is only carried out on a
    // single-line box.
    if (keyAscii >= 32) type(QString(QChar(keyAscii)));
    else if (keyCode == Key::Back && !locked_) {
        if (auto* e = qobject_cast<QLineEdit*>(widget_.data())) e->backspace();
    }
}

}  // namespace platform
