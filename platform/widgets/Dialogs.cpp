/*
 * Implements the dialog service with Qt dialogs and keeps the service in force in a slot that is
 * filled lazily. makeMessageBox builds a message box from the flags: the button set in the low
 * three bits, the icon in bits 0x70 and the default button in 256 or 512. QtDialogs::msgBox shows
 * that box and reads it back through answerOf, which maps the clicked standard button to an Answer
 * value. The font and page set-up dialogs are form layouts run by runWithOkCancel; they keep the
 * given name, size, paper and margins wherever the user left the widgets as they first showed
 * them. setDialogs swaps the service and hands back the old one.
 */
#include "platform/widgets/Dialogs.h"

#include "platform/base/Services.h"
#include "platform/widgets/Form.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <vector>

namespace platform {

namespace {

// The active form's window parents each dialog so that it opens over that form; with no active
// form the dialog has no parent.
QWidget* dialogParent() {
    Form* f = runtime().activeForm();
    return f ? f->widget() : nullptr;
}

// CR LF is replaced first so that it yields one line break, not two.
QString promptText(const QString& prompt) {
    QString t = prompt;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// Keeps Esc and the close box from answering a message box.
class NoEscape : public QObject {
public:
    // A close from the window system is ignored and eaten. Esc and Ctrl+Period are accepted on
    // both events: accepting ShortcutOverride keeps them from firing a shortcut and sends them on
    // as a key press, which returning true then eats. Every other event passes through.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Close && e->spontaneous()) {
            e->ignore();
            return true;
        }
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) {
            auto* ke = static_cast<QKeyEvent*>(e);
            if (ke->key() == Qt::Key_Escape ||
                (ke->key() == Qt::Key_Period && (ke->modifiers() & Qt::ControlModifier))) {
                e->accept();
                return e->type() == QEvent::KeyPress;
            }
        }
        return false;
    }
};

// Pairs a Qt standard button with the Answer value it stands for.
struct BoxButton {
    QMessageBox::StandardButton button;
    int answer;
};

// The low three bits choose the set, in the order the buttons appear; OKOnly and the unlisted
// values 6 and 7 fall to a lone OK.
std::vector<BoxButton> buttonsOf(int flags) {
    switch (flags & 0x7) {
    case Msg::OKCancel: return {{QMessageBox::Ok, Answer::OK}, {QMessageBox::Cancel, Answer::Cancel}};
    case Msg::AbortRetryIgnore:
        return {{QMessageBox::Abort, Answer::Abort},
                {QMessageBox::Retry, Answer::Retry},
                {QMessageBox::Ignore, Answer::Ignore}};
    case Msg::YesNoCancel:
        return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}, {QMessageBox::Cancel, Answer::Cancel}};
    case Msg::YesNo: return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}};
    case Msg::RetryCancel: return {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}};
    default: return {{QMessageBox::Ok, Answer::OK}};
    }
}

// Gives the index of the default button in buttonsOf's list, and DefaultButton3 wins over
// DefaultButton2. For YesNo|Question|DefaultButton2 (4+32+256=292) it is 1, the No button.
int defaultButtonOf(int flags) { return (flags & Msg::DefaultButton3) ? 2 : (flags & Msg::DefaultButton2) ? 1 : 0; }

// Shows the dialog with its form of fields above OK and Cancel; true when OK closed it.
bool runWithOkCancel(QDialog& d, QFormLayout* form) {
    // The layout installed on d takes ownership of form and the button box, so nothing here needs
    // deleting.
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(box, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    auto* lay = new QVBoxLayout(&d);
    lay->addLayout(form);
    lay->addWidget(box);
    return d.exec() == QDialog::Accepted;
}

// The room a line of the prompt may take: the screen less the icon and the box's margins.
constexpr int MessageBoxChrome = 160;

class QtDialogs : public Dialogs {
public:
    int msgBox(const QString& prompt, int flags, const QString& title) override {
        std::unique_ptr<QMessageBox> box = makeMessageBox(prompt, flags, title);
        const std::vector<BoxButton> buttons = buttonsOf(flags);
        const int def = defaultButtonOf(flags);
        bool hasCancel = false;
        for (auto& b : buttons) hasCancel |= b.answer == Answer::Cancel;
        // A box without Cancel (Yes/No, Abort/Retry/Ignore) has no escape: Esc and the close
        // box leave it open (Qt would take its No or Ignore for one).
        NoEscape noEscape;
        // A box with Cancel lets the escape button answer Esc, and a lone OK is its own escape
        // button (both set in makeMessageBox). The filter lives on the stack, so it acts only
        // while this call runs.
        if (!hasCancel && buttons.size() > 1) box->installEventFilter(&noEscape);
        int r = 0;
        // A Yes/No box closes only through one of its buttons. A box that returns unanswered
        // time after time had no event loop to run in (the program is ending): its default
        // button answers, so that the question always ends.
        for (int tries = 1; r == 0; ++tries) {
            box->exec();
            r = answerOf(*box);
            // A close without a button counts as Cancel when the box has one, or else as its only
            // button.
            if (r == 0 && hasCancel) r = Answer::Cancel;
            if (r == 0 && buttons.size() == 1) r = buttons[0].answer;
            // def can lie past the list, as with DefaultButton3 on a two-button box; the first
            // button answers then.
            if (r == 0 && tries >= 3) r = buttons[std::size_t(def < int(buttons.size()) ? def : 0)].answer;
        }
        return r;
    }

    QString inputBox(const QString& prompt, const QString& title, const QString& def) override {
        bool ok = false;
        // An empty title takes the application's name. ok is false on cancel, which gives ""
        // whatever was typed.
        QString t = QInputDialog::getText(dialogParent(), title.isEmpty() ? QCoreApplication::applicationName() : title,
                                          promptText(prompt), QLineEdit::Normal, def, &ok);
        return ok ? t : QString();
    }

    std::optional<Color> colorDialog(Color initial) override {
        // An invalid colour is how QColorDialog reports a cancel.
        QColor c = QColorDialog::getColor(toQColor(initial), dialogParent());
        if (!c.isValid()) return std::nullopt;
        return fromQColor(c);
    }

    bool fontDialog(FontChoice& choice) override {
        QDialog d(dialogParent());
        d.setWindowTitle(QStringLiteral("Font"));
        auto* form = new QFormLayout;
        // The dialog opens on the face and size the text has, by its own name and size: a face
        // this system does not have would otherwise show as the face that stands in for it,
        // and OK would write that face over the text's own.
        const Font given = choice.font;
        auto* family = new QFontComboBox;
        // setEditText after setCurrentFont puts the given name in the field even when this system
        // lacks the face.
        family->setCurrentFont(toQFont(given));
        family->setEditText(given.name);
        family->setAccessibleName(QStringLiteral("Font"));
        if (family->lineEdit()) family->lineEdit()->setAccessibleName(QStringLiteral("Font"));
        auto* size = new QDoubleSpinBox;
        // The spin box clamps to 4 to 96 and rounds to two decimals. shownSize records what it
        // shows after that, so a 100-point font shows as 96 and, left alone, is written back as
        // 100.
        size->setRange(4, 96);
        size->setDecimals(2);
        size->setAccessibleName(QStringLiteral("Size"));
        size->setValue(given.size);
        const double shownSize = size->value();
        auto* bold = new QCheckBox(QStringLiteral("Bold"));
        bold->setChecked(choice.font.bold);
        auto* italic = new QCheckBox(QStringLiteral("Italic"));
        italic->setChecked(choice.font.italic);
        auto* underline = new QCheckBox(QStringLiteral("Underline"));
        underline->setChecked(choice.font.underline);
        auto* strike = new QCheckBox(QStringLiteral("Strikeout"));
        strike->setChecked(choice.font.strikethrough);
        Color color = choice.color;
        auto* colorButton = new QPushButton(QStringLiteral("Colour..."));
        // The button shows the chosen colour as its background. color changes only in this dialog
        // and reaches choice only on OK.
        auto paintButton = [&] {
            colorButton->setStyleSheet(QStringLiteral("background:%1").arg(toQColor(color).name()));
        };
        paintButton();
        QObject::connect(colorButton, &QPushButton::clicked, &d, [&] {
            // The nested colour dialog is parented to d; a cancel there leaves color as it was.
            QColor c = QColorDialog::getColor(toQColor(color), &d);
            if (c.isValid()) {
                color = fromQColor(c);
                paintButton();
            }
        });
        form->addRow(QStringLiteral("Font:"), family);
        form->addRow(QStringLiteral("Size:"), size);
        form->addRow(bold);
        form->addRow(italic);
        form->addRow(underline);
        form->addRow(strike);
        form->addRow(QStringLiteral("Colour:"), colorButton);
        // On Cancel, choice is left untouched.
        if (!runWithOkCancel(d, form)) return false;
        // What the user left as it was keeps the text's own name and size.
        const QString name = family->currentText().trimmed();
        // An empty field or the given name keeps given.name; only a different name replaces it.
        choice.font.name = name.isEmpty() || name == given.name ? given.name : name;
        choice.font.size = size->value() == shownSize ? given.size : size->value();
        choice.font.bold = bold->isChecked();
        choice.font.italic = italic->isChecked();
        choice.font.underline = underline->isChecked();
        choice.font.strikethrough = strike->isChecked();
        choice.color = color;
        return true;
    }

    bool pageSetupDialog(PageSetup& setup) override {
        QDialog d(dialogParent());
        d.setWindowTitle(QStringLiteral("Page Setup"));
        auto* form = new QFormLayout;
        auto* paper = new QComboBox;
        struct Paper {
            QString name;
            int w, h;
        };
        // Paper sizes in twips, width then height.
        std::vector<Paper> papers = {{QStringLiteral("Letter"), 12240, 15840},
                                     {QStringLiteral("Legal"), 12240, 20160},
                                     {QStringLiteral("A4"), 11906, 16838}};
        // A paper the print dialog chose that is not in the list is offered as it is, so
        // that confirming the set-up keeps it.
        int paperIndex = -1;
        // Papers are matched by name only; an unknown name is appended below with its own size.
        for (std::size_t i = 0; i < papers.size(); ++i)
            if (papers[i].name == setup.paperName) paperIndex = int(i);
        if (paperIndex < 0) {
            papers.push_back({setup.paperName, setup.paperWidth, setup.paperHeight});
            paperIndex = int(papers.size()) - 1;
        }
        for (const Paper& p : papers) paper->addItem(p.name);
        paper->setCurrentIndex(paperIndex);
        auto* portrait = new QRadioButton(QStringLiteral("Portrait"));
        auto* landscape = new QRadioButton(QStringLiteral("Landscape"));
        (setup.landscape ? landscape : portrait)->setChecked(true);
        // Each margin box spans 0 to 5 in, in quarter-inch steps, and 1440 twips shows as 1.00 in.
        // A larger margin shows as 5 in, but left alone it keeps its twips through twipsOf.
        auto inches = [](int twips) {
            auto* s = new QDoubleSpinBox;
            s->setRange(0, 5);
            s->setDecimals(2);
            s->setSingleStep(0.25);
            s->setSuffix(QStringLiteral(" in"));
            s->setValue(twips / 1440.0);
            return s;
        };
        // The boxes show hundredths of an inch; a margin the user left as it was keeps its
        // twips exactly (350 twips shows as 0.24 in, which would read back as 346).
        auto twipsOf = [](const QDoubleSpinBox* s, double shown, int original) {
            if (s->value() == shown) return original;
            // Rounds to the nearest twip: 0.25 in gives 360.
            return int(s->value() * 1440 + 0.5);
        };
        auto* ml = inches(setup.marginLeft);
        auto* mr = inches(setup.marginRight);
        auto* mt = inches(setup.marginTop);
        auto* mb = inches(setup.marginBottom);
        const double shownL = ml->value(), shownR = mr->value(), shownT = mt->value(), shownB = mb->value();
        form->addRow(QStringLiteral("Paper:"), paper);
        form->addRow(portrait);
        form->addRow(landscape);
        form->addRow(QStringLiteral("Left margin:"), ml);
        form->addRow(QStringLiteral("Right margin:"), mr);
        form->addRow(QStringLiteral("Top margin:"), mt);
        form->addRow(QStringLiteral("Bottom margin:"), mb);
        if (!runWithOkCancel(d, form)) return false;
        // The paper is written only when the user picked another entry, so a paper kept at its
        // index keeps its own size; index -1 changes nothing.
        if (paper->currentIndex() != paperIndex && paper->currentIndex() >= 0) {
            const Paper& p = papers[std::size_t(paper->currentIndex())];
            setup.paperName = p.name;
            setup.paperWidth = p.w;
            setup.paperHeight = p.h;
        }
        setup.landscape = landscape->isChecked();
        setup.marginLeft = twipsOf(ml, shownL, setup.marginLeft);
        setup.marginRight = twipsOf(mr, shownR, setup.marginRight);
        setup.marginTop = twipsOf(mt, shownT, setup.marginTop);
        setup.marginBottom = twipsOf(mb, shownB, setup.marginBottom);
        return true;
    }

    std::optional<QString> folderDialog(const QString& title, const QString& startFolder) override {
        const QString chosen = QFileDialog::getExistingDirectory(dialogParent(), title, startFolder,
                                                                 QFileDialog::ShowDirsOnly);
        // getExistingDirectory returns an empty string on cancel.
        if (chosen.isEmpty()) return std::nullopt;
        return chosen;
    }
};

// The function-local static exists before first use and owns the service in force.
std::unique_ptr<Dialogs>& slot() {
    static std::unique_ptr<Dialogs> s;
    return s;
}

}  // namespace

std::unique_ptr<QMessageBox> makeMessageBox(const QString& prompt, int flags, const QString& title) {
    // The box is parented like the other dialogs and not yet shown; the caller owns it.
    auto box = std::make_unique<QMessageBox>(dialogParent());
    box->setWindowTitle(title.isEmpty() ? QCoreApplication::applicationName() : title);
    const QString text = promptText(prompt);
    // The box would wrap every line longer than half the screen, words alone on lines and
    // spaced columns out of line: each line stands whole (its blanks kept and unbreakable)
    // wherever the screen has room for the longest.
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The widest line is measured in pixels with the box's own font. screenPixels converts the
    // screen's width in twips, and the max keeps the divisor from being zero.
    const QFontMetrics metrics(box->font());
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    const int screenPixels = screen().widthTwips() / std::max(1, screen().twipsPerPixelX());
    // For example, a screen 1280 pixels wide lets lines of up to 1120 pixels stand whole.
    if (widest <= screenPixels - MessageBoxChrome) {
        QStringList html;
        // Each line is HTML-escaped so that <, > and & in the prompt show as typed. Blanks become
        // non-breaking spaces so that columns keep their spacing.
        for (const QString& line : lines) html << line.toHtmlEscaped().replace(QLatin1Char(' '), QChar::Nbsp);
        box->setTextFormat(Qt::RichText);
        box->setText(QStringLiteral("<p style=\"white-space:pre\">") + html.join(QStringLiteral("<br>")) +
                     QStringLiteral("</p>"));
    } else {
        // A line too wide for the screen goes in as plain text, which the box wraps.
        box->setTextFormat(Qt::PlainText);
        box->setText(text);
    }
    // Bits 0x70 pick the icon: 48 (Exclamation) shows Qt's Warning icon, and values outside the
    // four show none.
    switch (flags & 0x70) {
    case Msg::Critical: box->setIcon(QMessageBox::Critical); break;
    case Msg::Question: box->setIcon(QMessageBox::Question); break;
    case Msg::Exclamation: box->setIcon(QMessageBox::Warning); break;
    case Msg::Information: box->setIcon(QMessageBox::Information); break;
    default: box->setIcon(QMessageBox::NoIcon); break;
    }
    const std::vector<BoxButton> buttons = buttonsOf(flags);
    QMessageBox::StandardButtons all;
    for (auto& b : buttons) all |= b.button;
    box->setStandardButtons(all);
    const int def = defaultButtonOf(flags);
    // A default index past the button list leaves Qt's own default in place.
    if (def < int(buttons.size())) box->setDefaultButton(buttons[std::size_t(def)].button);
    bool hasCancel = false;
    for (auto& b : buttons) hasCancel |= b.answer == Answer::Cancel;
    // A box with neither Cancel nor a lone button gets no escape button; msgBox adds NoEscape for
    // those.
    if (hasCancel) box->setEscapeButton(QMessageBox::Cancel);
    else if (buttons.size() == 1)
        box->setEscapeButton(buttons[0].button);
    return box;
}

int answerOf(const QMessageBox& box) {
    static const BoxButton answers[] = {{QMessageBox::Ok, Answer::OK},         {QMessageBox::Cancel, Answer::Cancel},
                                        {QMessageBox::Abort, Answer::Abort},   {QMessageBox::Retry, Answer::Retry},
                                        {QMessageBox::Ignore, Answer::Ignore}, {QMessageBox::Yes, Answer::Yes},
                                        {QMessageBox::No, Answer::No}};
    // clickedButton is null when the box closed without a button, and that answers 0.
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked) return 0;
    const QMessageBox::StandardButton which = box.standardButton(clicked);
    // A button missing from this table also gives 0.
    for (const BoxButton& b : answers)
        if (b.button == which) return b.answer;
    return 0;
}

Dialogs& dialogs() {
    // The Qt service is created on first use and stays until setDialogs replaces it.
    if (!slot()) slot() = std::make_unique<QtDialogs>();
    return *slot();
}

std::unique_ptr<Dialogs> setDialogs(std::unique_ptr<Dialogs> d) {
    // The old service is null when dialogs() has not run yet. Installing null makes the next
    // dialogs() create the Qt service again.
    std::unique_ptr<Dialogs> old = std::move(slot());
    slot() = std::move(d);
    return old;
}

}  // namespace platform
