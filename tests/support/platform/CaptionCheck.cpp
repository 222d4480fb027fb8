/*
 * Measures what each control really draws as its caption, using the widget's style, font and text,
 * and compares that with the caption the program set. shownCaption dispatches on the widget's Qt
 * class. Push, radio and check buttons go through buttonCaption with the style's contents area,
 * labels through font metrics of their contents rectangle, and group boxes through the style's
 * label rectangle. An SSPanel is measured with its own caption rectangle and font. clippedCaptions
 * lists visible controls whose caption is cut off or reads differently, and unnamedControls lists
 * usable controls whose accessible name is blank.
 */
#include "tests/support/platform/CaptionCheck.h"

#include "platform/widgets/Controls.h"
#include "platform/widgets/RichTextBox.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

namespace testsupport {

namespace {

// Line breaks become blanks and runs collapse, so "Save\n  All" reads "Save All".
QString asOneLine(QString s) {
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s.simplified();
}

ShownCaption buttonCaption(const QAbstractButton* b, QStyle::SubElement area) {
    ShownCaption shown;
    // Presence is judged on the raw text, before the access-key mark is stripped.
    shown.hasCaption = !b->text().isEmpty();
    shown.text = asOneLine(platform::stripAccessKey(b->text()));
    QStyleOptionButton opt;
    opt.initFrom(b);
    // The flat feature makes the style compute the contents area for the flat button as it draws
    // it.
    if (auto* push = qobject_cast<const QPushButton*>(b); push && push->isFlat())
        opt.features |= QStyleOptionButton::Flat;
    const QRect room = b->style()->subElementRect(area, &opt, b);
    // The raw text with TextShowMnemonic is measured as drawn, with the mark shown as an underline
    // and not as a character. The caption is whole only if this rectangle lies inside the contents
    // area.
    const QRect used = b->style()->itemTextRect(b->fontMetrics(), room, Qt::AlignCenter | Qt::TextShowMnemonic, true,
                                                b->text());
    shown.whole = room.contains(used);
    return shown;
}

// The caption the program gave the control, as a person should read it.
QString captionOf(const platform::Control& c) {
    QString caption;
    // Any other kind of control gives an empty caption.
    if (auto* b = dynamic_cast<const platform::CommandButton*>(&c)) caption = b->caption();
    else if (auto* o = dynamic_cast<const platform::SSOption*>(&c))
        caption = o->caption();
    else if (auto* k = dynamic_cast<const platform::SSCheck*>(&c))
        caption = k->caption();
    else if (auto* l = dynamic_cast<const platform::Label*>(&c))
        caption = l->caption();
    else if (auto* f = dynamic_cast<const platform::SSFrame*>(&c))
        caption = f->caption();
    else if (auto* p = dynamic_cast<const platform::SSPanel*>(&c))
        caption = p->caption();
    // Carriage returns become line breaks so that lines split either way join with one blank.
    caption.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return asOneLine(platform::stripAccessKey(caption));
}

}  // namespace

ShownCaption shownCaption(const platform::Control& control) {
    const QWidget* w = control.widget();
    if (!w) return {};
    if (auto* b = qobject_cast<const QPushButton*>(w)) return buttonCaption(b, QStyle::SE_PushButtonContents);
    if (auto* b = qobject_cast<const QRadioButton*>(w)) return buttonCaption(b, QStyle::SE_RadioButtonContents);
    if (auto* b = qobject_cast<const QCheckBox*>(w)) return buttonCaption(b, QStyle::SE_CheckBoxContents);
    ShownCaption shown;
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        shown.hasCaption = !l->text().trimmed().isEmpty();
        shown.text = asOneLine(l->text());
        const QRect room = l->contentsRect();
        if (l->wordWrap()) {
            // A wrapped label must fit its bounding rectangle and also need no more height than
            // its contents rectangle has at that width.
            const QRect used = l->fontMetrics().boundingRect(room, Qt::TextWordWrap | int(l->alignment()), l->text());
            shown.whole = room.contains(used) && l->heightForWidth(room.width()) <= room.height();
        } else {
            // Without wrapping, flags 0 measure the text as written, and both its width and height
            // must fit.
            shown.whole = l->fontMetrics().size(0, l->text()).width() <= room.width() &&
                          l->fontMetrics().size(0, l->text()).height() <= room.height();
        }
        return shown;
    }
    if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        shown.hasCaption = !g->title().isEmpty();
        shown.text = asOneLine(platform::stripAccessKey(g->title()));
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.textAlignment = g->alignment();
        // These sub-controls and line width let subControlRect lay out the title as the box paints
        // it.
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        opt.lineWidth = 1;
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        shown.whole = g->rect().contains(label);
        return shown;
    }
    // Reached only when the widget is none of the Qt classes above, so the platform panel measures
    // its own caption area.
    if (auto* p = dynamic_cast<const platform::SSPanel*>(&control)) {
        const QString text = platform::stripAccessKey(p->caption());
        shown.hasCaption = !text.trimmed().isEmpty();
        shown.text = asOneLine(text);
        const QRect room = p->captionRect();
        const QRect used =
            QFontMetrics(p->captionFont(), w).boundingRect(room, Qt::TextWordWrap | Qt::AlignCenter, text);
        shown.whole = room.contains(used);
        return shown;
    }
    // A default result has no caption, so clippedCaptions skips the control.
    return {};
}

std::vector<QString> clippedCaptions(const platform::Form& form) {
    std::vector<QString> clipped;
    for (const platform::Control* c : form.controls()) {
        // Hidden controls and controls with no area are not checked.
        if (!c->isShowing() || c->width() <= 0 || c->height() <= 0) continue;
        const ShownCaption shown = shownCaption(*c);
        // Reported when the text spills out or reads differently from the program's caption, for
        // example a label drawing "Save" for the caption "Save All".
        if (!shown.hasCaption || (shown.whole && shown.text == captionOf(*c))) continue;
        const QString name = c->index() >= 0 ? QStringLiteral("%1(%2)").arg(c->name()).arg(c->index()) : c->name();
        clipped.push_back(QStringLiteral("%1 '%2'").arg(name, shown.text));
    }
    return clipped;
}

std::vector<QString> unnamedControls(const platform::Form& form) {
    std::vector<QString> unnamed;
    for (const platform::Control* c : form.controls()) {
        if (!c->isShowing() || !c->widget()) continue;
        const bool used = c->canTakeFocus() || dynamic_cast<const platform::Image*>(c) != nullptr ||
                          dynamic_cast<const platform::RichTextBox*>(c) != nullptr;
        if (!used) continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c->widget());
        // A missing interface counts as unnamed as well.
        if (a && !a->text(QAccessible::Name).trimmed().isEmpty()) continue;
        unnamed.push_back(c->index() >= 0 ? QStringLiteral("%1(%2)").arg(c->name()).arg(c->index()) : c->name());
    }
    return unnamed;
}

}  // namespace testsupport
