/*
 * Backs a rich-text box with a QTextEdit, while the program sees plain text with CR LF between
 * paragraphs and VT for a line break. TextPositionMap converts between that count and the
 * document's, where a paragraph break is one position. The box caches the map, the joined text and
 * the last failed find, and every content change clears all three. Program edits run inside
 * programmatic, which holds back the Change raised per document change and raises one at the end.
 * MaxLength is enforced through roomToType for keys, pastes and the simulated typing in type. Long
 * RTF documents are laid out afterwards in timed steps by LayoutInSteps.
 */
#include "platform/widgets/RichTextBox.h"

#include "platform/documents/RtfReader.h"
#include "platform/documents/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QPalette>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <algorithm>

namespace platform {

// ---- TextPositionMap -------------------------------------------------------------------------

TextPositionMap::TextPositionMap(const QTextDocument& doc) {
    // Example: paragraphs "ab" and "cd" give docStart {0,3} and textStart {0,4}. A block's length
    // counts its separator once, while the text counts two for CR LF. textLength is 6 and
    // documentLength 5.
    int text = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (!docStart_.empty()) text += 2;  // the CR LF before this paragraph
        docStart_.push_back(b.position());
        textStart_.push_back(text);
        // b.length() includes the block's separator, so one is subtracted to count the characters
        // alone.
        text += b.length() - 1;
    }
    // If no block was seen, both sides get one paragraph starting at 0.
    if (docStart_.empty()) {
        docStart_.push_back(0);
        textStart_.push_back(0);
    }
    textLength_ = text;
    // characterCount includes the final paragraph separator, which is not a position the text can
    // reach.
    documentLength_ = std::max(0, doc.characterCount() - 1);
}

int TextPositionMap::toText(int docPos) const {
    docPos = std::clamp(docPos, 0, documentLength_);
    // Binary search finds the last paragraph starting at or before docPos. The result is capped at
    // that paragraph's end in the text.
    const auto it = std::upper_bound(docStart_.begin(), docStart_.end(), docPos);
    const size_t i = size_t(std::max<ptrdiff_t>(0, (it - docStart_.begin()) - 1));
    // textEnd is the text position just before the next CR LF, or the end of the text for the last
    // paragraph.
    const int textEnd = i + 1 < textStart_.size() ? textStart_[i + 1] - 2 : textLength_;
    return std::min(textStart_[i] + (docPos - docStart_[i]), textEnd);
}

int TextPositionMap::toDocument(int textPos) const {
    textPos = std::clamp(textPos, 0, textLength_);
    // Example with the map above: textPos 3 lies between CR (2) and LF (3). Paragraph 0 has length
    // 2 and offset 3 exceeds it, so the result is docStart[1] = 3, the start of "cd". textPos 4
    // maps to 3 as well.
    const auto it = std::upper_bound(textStart_.begin(), textStart_.end(), textPos);
    const size_t i = size_t(std::max<ptrdiff_t>(0, (it - textStart_.begin()) - 1));
    const int len = i + 1 < textStart_.size() ? textStart_[i + 1] - 2 - textStart_[i] : textLength_ - textStart_[i];
    const int offset = textPos - textStart_[i];
    if (offset <= len) return docStart_[i] + offset;
    return i + 1 < docStart_.size() ? docStart_[i + 1] : documentLength_;  // between CR and LF
}

// ---- the widget --------------------------------------------------------------------------------

// Lays out a long document in short steps once it is in the box. The editor lays out only
// what it shows at once, and the rest in steps that grow to 200,000 characters each (a tenth
// of a second and more, during which the window answers nothing). Here the layout is asked to
// go a little further at a time, for a few milliseconds per turn of the event loop, and its
// own steps are held back until the whole document is laid out.
class LayoutInSteps : public QObject {
public:
    explicit LayoutInSteps(QTextEdit& edit) : edit_(edit) {}
    ~LayoutInSteps() override { stop(); }

    // For the document the editor holds now; a short one needs no steps of its own.
    void start() {
        // Stopping first drops the filter and timer of any earlier document before the new one
        // starts.
        stop();
        QTextDocument* doc = edit_.document();
        if (doc->characterCount() < MinimumCharacters) return;
        doc_ = doc;
        layout_ = doc->documentLayout();
        // While the filter is installed, the layout's own timer events are dropped, so only the
        // steps here move its layout forward.
        layout_->installEventFilter(this);
        position_ = 0;
        // An interval of 0 makes the timer fire again on every pass of the event loop.
        timer_.start(0, this);
    }

    void stop() {
        timer_.stop();
        // Removing the filter lets the layout's own timers run again.
        if (layout_) layout_->removeEventFilter(this);
        layout_ = nullptr;
        doc_ = nullptr;
    }

protected:
    // The layout's own timers wait while the steps here run.
    bool eventFilter(QObject* watched, QEvent* e) override { return watched == layout_ && e->type() == QEvent::Timer; }

    void timerEvent(QTimerEvent* e) override {
        // Events from other timers go on to QObject unchanged.
        if (e->timerId() != timer_.timerId()) {
            QObject::timerEvent(e);
            return;
        }
        // Another document in the editor: its layout is its own.
        if (!doc_ || !layout_ || edit_.document() != doc_ || doc_->documentLayout() != layout_) {
            stop();
            return;
        }
        QElapsedTimer spent;
        spent.start();
        // Read on each turn, because the document may have grown since the last one.
        const int end = std::max(0, doc_->characterCount() - 1);
        // Layout is requested 5,000 characters further at a time until about 15 ms are used. A
        // 300,000-character document needs at most 60 such requests, spread over as many turns as
        // the layout speed requires.
        while (position_ < end && spent.elapsed() < TurnMilliseconds) {
            position_ = std::min(end, position_ + StepCharacters);
            // Asking where a paragraph is lays the text out up to it.
            layout_->blockBoundingRect(doc_->findBlock(position_));
        }
        if (position_ >= end) {
            // The last block is asked for as well, so the end of the text is laid out before the
            // layout's own timers are let through again.
            layout_->blockBoundingRect(doc_->lastBlock());
            stop();
        }
    }

private:
    static constexpr int MinimumCharacters = 100000;
    static constexpr int StepCharacters = 5000;
    static constexpr int TurnMilliseconds = 15;
    QTextEdit& edit_;
    QPointer<QTextDocument> doc_;
    QPointer<QAbstractTextDocumentLayout> layout_;
    QBasicTimer timer_;
    int position_ = 0;
};

// The QTextEdit that a person types into: MaxLength limits typing and pasting only, and only
// what would make the text longer (keys that delete or move never count).
class RichTextEditWidget : public QTextEdit {
public:
    RichTextEditWidget(RichTextBox& box, QWidget* parent) : QTextEdit(parent), box_(box), steps_(*this) {
        // With rich text refused, the editor's own paste and drop take only plain text.
        setAcceptRichText(false);
    }

    // The document just put in: the rest of its layout in short steps.
    void layOutInSteps() { steps_.start(); }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        const QString t = e->text();
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        // A key counts as adding text when it is Enter, which costs 2 like a CR LF, or when its
        // text starts with a printable character or a tab, which costs its length.
        const bool adds = enter || (!t.isEmpty() && (t.at(0).isPrint() || t.at(0) == QChar('\t')));
        // A refused key is accepted and dropped, so no parent acts on it either. A read-only box
        // passes every key to the editor.
        if (adds && !isReadOnly() && !box_.canType(enter ? 2 : int(t.size()))) {
            e->accept();
            return;
        }
        QTextEdit::keyPressEvent(e);
    }

    void insertFromMimeData(const QMimeData* source) override {
        // With no limit, or no text in the data, the editor's own paste runs.
        if (box_.maxLength_ <= 0 || !source->hasText()) {
            QTextEdit::insertFromMimeData(source);
            return;
        }
        // Under a limit only plain text is inserted, cut to what fits. Example: room 3 and "ab", a
        // line break, "cd" inserts "ab", because the break would cost 2 with 1 left.
        QString t = source->text();
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // Each break counts two, as in the box's positions.
        QString fits;
        int room = box_.roomToType();
        for (QChar c : t) {
            const int cost = c == QLatin1Char('\n') ? 2 : 1;
            // The copy stops at the first character that does not fit, so the inserted text is
            // always a prefix of the paste.
            if (cost > room) break;
            room -= cost;
            fits += c;
        }
        // insertPlainText replaces the selection, whose length roomToType already counted as
        // freed.
        if (!fits.isEmpty()) insertPlainText(fits);
    }

private:
    RichTextBox& box_;
    LayoutInSteps steps_;
};

// ---- RichTextBox -------------------------------------------------------------------------------

namespace {

QString fromDocumentText(QString s) {
    // QTextCursor::selectedText marks paragraph breaks with U+2029 and line breaks with U+2028.
    // They become CR LF and VT, as in text().
    s.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    s.replace(QChar::LineSeparator, QLatin1Char('\v'));
    return s;
}

// Text as the program writes it (CR LF, CR or LF between paragraphs, VT for a line break) in
// the form QTextCursor::insertText takes.
QString toDocumentText(QString s) {
    // CR LF is handled first, so it becomes one break rather than two.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QLatin1Char('\v'), QChar::LineSeparator);
    return s;
}

QByteArray rtfStringToBytes(const QString& s) {
    QByteArray out;
    out.reserve(s.size());
    for (QChar c : s) {
        // Each character becomes RTF bytes. A character that encodeCp1252 maps to a byte (a
        // non-negative result) goes out as that byte.
        const int b = encodeCp1252(c);
        if (b >= 0) out.append(char(b));
        else if (c.unicode() <= 0xFF)
            out.append(char(c.unicode()));  // a byte read as Latin-1
        else {
            const int n = c.unicode() > 32767 ? int(c.unicode()) - 65536 : int(c.unicode());
            out.append("\\u" + QByteArray::number(n) + "\\'3f");
        }
    }
    return out;
}

// Letters, digits and underscore count as word characters for WholeWord.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Code 0 is left, 1 right and 2 centre, matching the indexes of setSelAlignment's table. Justified
// and unset alignments count as 0.
int alignmentCode(Qt::Alignment a) {
    a &= Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter) return 2;
    if ((a & Qt::AlignRight) && !(a & Qt::AlignJustify)) return 1;
    return 0;
}

}  // namespace

RichTextBox::RichTextBox(Form& form, Container& parent, const QString& name, int index)
    : Control(form, parent, name, index) {
    foreColor_ = SysWindowText;
    backColor_ = SysWindowBackground;
    edit_ = new RichTextEditWidget(*this, parent.containerWidget());
    setWidget(edit_);
    // Every content change, typed or made by the program, clears the caches. quiet_ decides
    // whether it also raises Change.
    QObject::connect(edit_->document(), &QTextDocument::contentsChanged, edit_, [this] { onContentsChange(); });
    applyHighlight();
}

RichTextBox::~RichTextBox() = default;

QTextDocument* RichTextBox::document() const { return edit_->document(); }
QTextEdit* RichTextBox::editor() const { return edit_; }

// Mouse events arrive on the editor's viewport, not on the QTextEdit frame.
QWidget* RichTextBox::mouseSurface() const { return edit_ ? edit_->viewport() : nullptr; }

void RichTextBox::invalidate() {
    // All three caches describe the current text. A stale failed_ in particular would refuse a
    // find that the new text could satisfy.
    map_.reset();
    text_.reset();
    failed_.reset();
}

void RichTextBox::onContentsChange() {
    invalidate();
    // Changes made inside programmatic are raised once when it ends. Font changes and format
    // merges with only a caret raise none.
    if (quiet_ == 0) raiseChange();
}

template <class F>
void RichTextBox::programmatic(F&& f) {
    ++quiet_;
    // Change is raised after f even when f left the text as it was. Nested calls stay quiet until
    // each level ends, and each level then raises its own Change.
    f();
    --quiet_;
    invalidate();
    raiseChange();
}

const TextPositionMap& RichTextBox::positions() const {
    // Built on first use after a change. Selection and length queries made between edits share it.
    if (!map_) map_.emplace(*edit_->document());
    return *map_;
}

const QString& RichTextBox::cachedText() const {
    if (!text_) {
        QString out;
        const QTextDocument* doc = edit_->document();
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            // Joined with CR LF and VT, so its positions are exactly the text side of
            // TextPositionMap.
            if (b != doc->begin()) out += QStringLiteral("\r\n");
            out += b.text();
        }
        out.replace(QChar::LineSeparator, QLatin1Char('\v'));
        text_ = out;
    }
    return *text_;
}

void RichTextBox::setFont(const Font& f) {
    ++quiet_;  // the document's default font changes, not its text
    Control::setFont(f);
    --quiet_;
    invalidate();
}

// ---- whole text ---------------------------------------------------------------------------------

QString RichTextBox::text() const { return cachedText(); }

int RichTextBox::textLength() const { return positions().textLength(); }

void RichTextBox::setText(const QString& t) {
    programmatic([&] {
        QTextDocument* doc = edit_->document();
        // Clearing the document and inserting with an empty character format drops the old text's
        // formatting, so the new text takes the box's default font.
        doc->clear();
        QTextCursor c(doc);
        const QString s = toDocumentText(t);
        if (!s.isEmpty()) c.insertText(s, QTextCharFormat());
        edit_->setTextCursor(QTextCursor(doc));
        // The typing format is reset, so the next keystroke carries no formatting from the old
        // text.
        edit_->setCurrentCharFormat(QTextCharFormat());
    });
}

// The box's font name and size go to the writer as its defaults.
QByteArray RichTextBox::rtfBytes() const { return writeRtf(*edit_->document(), RtfDefaults{font_.name, font_.size}); }

void RichTextBox::setRtfBytes(const QByteArray& rtf) {
    programmatic([&] {
        // The editor holds no caret while the text goes in: a caret at the start would stretch
        // its selection over all of it, and moving it afterwards would ask for the layout of
        // the whole text. So only what is shown is laid out before the box is drawn, the rest
        // a part at a time after.
        edit_->setTextCursor(QTextCursor());
        readRtfDocument(rtf, *edit_->document(), &lastRead_);
        edit_->setTextCursor(QTextCursor(edit_->document()));
    });
    // Started after programmatic, so the steps work on the document as finally loaded, after
    // Change has run.
    edit_->layOutInSteps();
}

// Each byte becomes the character with the same code, so the string carries the RTF bytes one to
// one.
QString RichTextBox::textRTF() const { return QString::fromLatin1(rtfBytes()); }

void RichTextBox::setTextRTF(const QString& rtf) { setRtfBytes(rtfStringToBytes(rtf)); }

ReadStatus RichTextBox::loadFile(const QString& name, qint64 maxBytes) {
    ReadResult r = readWholeFile(name, maxBytes);
    // A failed read returns its status and leaves the box's content as it was.
    if (!r.ok()) return r.status;
    setRtfBytes(r.bytes);
    return ReadStatus::Ok;
}

// ---- selection ------------------------------------------------------------------------------------

int RichTextBox::selStart() const { return positions().toText(edit_->textCursor().selectionStart()); }

int RichTextBox::selLength() const {
    const QTextCursor c = edit_->textCursor();
    // Measured in text positions, so a selected paragraph break counts as 2.
    return positions().toText(c.selectionEnd()) - positions().toText(c.selectionStart());
}

void RichTextBox::setSelStart(int s) {
    QTextCursor c = edit_->textCursor();
    // setPosition without KeepAnchor collapses the selection to a caret at s.
    c.setPosition(positions().toDocument(s));
    edit_->setTextCursor(c);
}

void RichTextBox::setSelLength(int n) {
    QTextCursor c = edit_->textCursor();
    const int start = c.selectionStart();
    // n counts text positions from the selection start. With "ab" and "cd", start 1 and n 2 reach
    // text 3, between CR and LF, which maps to the start of "cd", so the whole break is selected.
    const int end = positions().toDocument(positions().toText(start) + std::max(0, n));
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    edit_->setTextCursor(c);
}

QString RichTextBox::selText() const { return fromDocumentText(edit_->textCursor().selectedText()); }

void RichTextBox::setSelText(const QString& t) {
    programmatic([&] {
        QTextCursor c = edit_->textCursor();
        // The converted text replaces the selection, and the cursor, now after the inserted text,
        // becomes the caret.
        c.insertText(toDocumentText(t));
        edit_->setTextCursor(c);
    });
}

QString RichTextBox::selRTF() const {
    const QTextCursor c = edit_->textCursor();
    // Only the selected document range is written, with the box's font as defaults.
    return QString::fromLatin1(
        writeRtfRange(*edit_->document(), c.selectionStart(), c.selectionEnd(), RtfDefaults{font_.name, font_.size}));
}

void RichTextBox::setSelRTF(const QString& rtf) {
    programmatic([&] {
        QTextCursor c = edit_->textCursor();
        insertRtf(rtfStringToBytes(rtf), c);
        edit_->setTextCursor(c);
    });
}

// ---- selection font -------------------------------------------------------------------------------

template <class T, class Get>
std::optional<T> RichTextBox::selectionValue(Get get) const {
    const QTextCursor c = edit_->textCursor();
    // With only a caret, the value is the one typing would use. Otherwise the result is the single
    // value that get gives over the whole selection, or nullopt when it varies.
    if (!c.hasSelection()) return get(edit_->currentCharFormat());
    const int from = c.selectionStart(), to = c.selectionEnd();
    std::optional<T> value;
    const QTextDocument* doc = edit_->document();
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Fragments are runs of one format. Those wholly outside [from, to) are skipped, and
            // those partly inside count.
            if (f.position() + f.length() <= from || f.position() >= to) continue;
            const T v = get(f.charFormat());
            if (!value) value = v;
            else if (!(*value == v))
                return std::nullopt;
        }
    }
    if (!value) return get(c.charFormat());  // only paragraph breaks selected
    return value;
}

void RichTextBox::mergeSelection(const QTextCharFormat& f) {
    QTextCursor c = edit_->textCursor();
    if (!c.hasSelection()) {
        ++quiet_;  // only what is typed next changes
        edit_->mergeCurrentCharFormat(f);
        --quiet_;
        return;
    }
    // With a selection, the format goes onto the selected text as one programmatic edit with one
    // Change.
    programmatic([&] { c.mergeCharFormat(f); });
}

std::optional<QString> RichTextBox::selFontName() const {
    return selectionValue<QString>([this](const QTextCharFormat& f) {
        // The first entry of the family list wins, then the single family name, then the box's own
        // font name.
        const QStringList l = f.property(QTextFormat::FontFamilies).toStringList();
        if (!l.isEmpty() && !l.first().isEmpty()) return l.first();
        const QString single = f.stringProperty(QTextFormat::FontFamily);
        return single.isEmpty() ? font_.name : single;
    });
}

std::optional<double> RichTextBox::selFontSize() const {
    return selectionValue<double>([this](const QTextCharFormat& f) {
        // A missing or non-positive point size means the box's size.
        return f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0 ? f.fontPointSize() : font_.size;
    });
}

std::optional<bool> RichTextBox::selBold() const {
    return selectionValue<bool>([this](const QTextCharFormat& f) {
        // Weights from DemiBold upwards count as bold.
        return f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::DemiBold : font_.bold;
    });
}

std::optional<bool> RichTextBox::selItalic() const {
    return selectionValue<bool>([this](const QTextCharFormat& f) {
        return f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : font_.italic;
    });
}

std::optional<bool> RichTextBox::selUnderline() const {
    return selectionValue<bool>([this](const QTextCharFormat& f) {
        return f.hasProperty(QTextFormat::TextUnderlineStyle) || f.hasProperty(QTextFormat::FontUnderline)
                   ? f.fontUnderline()
                   : font_.underline;
    });
}

std::optional<bool> RichTextBox::selStrikethru() const {
    return selectionValue<bool>([this](const QTextCharFormat& f) {
        return f.hasProperty(QTextFormat::FontStrikeOut) ? f.fontStrikeOut() : font_.strikethrough;
    });
}

std::optional<Color> RichTextBox::selColor() const {
    return selectionValue<Color>([this](const QTextCharFormat& f) {
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
            return fromQColor(f.foreground().color());
        // Both branches go through fromQColor, so colours compare in one form.
        return fromQColor(toQColor(foreColor_));
    });
}

// Each setter changes the document only where it differs, so that re-applying what the
// selection already has (as the alignment display does) is no edit.
void RichTextBox::setSelFontName(const QString& name) {
    // With only a caret, the merge always happens and changes only the format the next typing
    // uses.
    if (edit_->textCursor().hasSelection() && selFontName() == name) return;
    QTextCharFormat f;
    f.setFontFamilies(QStringList{name});
    mergeSelection(f);
}

void RichTextBox::setSelFontSize(double points) {
    // Sizes of zero or below are ignored.
    if (points <= 0) return;
    if (edit_->textCursor().hasSelection() && selFontSize() == points) return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeSelection(f);
}

void RichTextBox::setSelBold(bool on) {
    if (edit_->textCursor().hasSelection() && selBold() == on) return;
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeSelection(f);
}

void RichTextBox::setSelItalic(bool on) {
    if (edit_->textCursor().hasSelection() && selItalic() == on) return;
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeSelection(f);
}

void RichTextBox::setSelUnderline(bool on) {
    if (edit_->textCursor().hasSelection() && selUnderline() == on) return;
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeSelection(f);
}

void RichTextBox::setSelStrikethru(bool on) {
    if (edit_->textCursor().hasSelection() && selStrikethru() == on) return;
    QTextCharFormat f;
    f.setFontStrikeOut(on);
    mergeSelection(f);
}

void RichTextBox::setSelColor(Color c) {
    if (edit_->textCursor().hasSelection() && selColor() == c) return;
    QTextCharFormat f;
    f.setForeground(QBrush(toQColor(c)));
    mergeSelection(f);
}

std::optional<int> RichTextBox::selAlignment() const {
    const QTextCursor c = edit_->textCursor();
    const QTextDocument* doc = edit_->document();
    // last is the paragraph that holds the selection end; the walk stops there.
    const QTextBlock last = doc->findBlock(c.selectionEnd());
    std::optional<int> value;
    for (QTextBlock b = doc->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
        const int a = alignmentCode(b.blockFormat().alignment());
        // Paragraphs are compared by code, so justified and left-aligned paragraphs agree.
        if (!value) value = a;
        else if (*value != a)
            return std::nullopt;
        if (b == last) break;
    }
    return value;
}

void RichTextBox::setSelAlignment(int alignment) {
    static constexpr Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    // Values outside 0..2 are ignored, and an alignment that is already in place makes no edit.
    if (alignment < 0 || alignment > 2) return;
    if (selAlignment() == alignment) return;
    programmatic([&] {
        QTextCursor c = edit_->textCursor();
        QTextBlockFormat f;
        f.setAlignment(aligns[alignment]);
        // mergeBlockFormat applies to every paragraph the selection touches, or to the caret's
        // paragraph.
        c.mergeBlockFormat(f);
    });
}

// ---- find ---------------------------------------------------------------------------------------

int RichTextBox::find(const QString& what, int start, int end, int options) {
    // Searches text(), where CR LF counts two, so the result and the selection it sets agree with
    // selStart.
    const QString& text = cachedText();
    const int len = int(text.size());
    if (what.isEmpty()) return -1;
    // A negative end, or one beyond the text, means the end of the text. start is clamped into
    // range.
    if (end < 0 || end > len) end = len;
    start = std::clamp(start, 0, len);
    options &= (WholeWord | MatchCase | NoHighlight);
    const int matchOptions = options & (WholeWord | MatchCase);
    // A search that failed for the same text, match options and end also fails from any later
    // start, because it covers part of the same range. NoHighlight is not part of the key, since
    // it changes no match.
    if (failed_ && failed_->what == what && failed_->options == matchOptions && failed_->end == end &&
        start >= failed_->from)
        return -1;

    const Qt::CaseSensitivity cs = (options & MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const int n = int(what.size());
    int pos = start;
    while (true) {
        const int at = int(text.indexOf(what, pos, cs));
        // A match must end at or before end.
        if (at < 0 || at + n > end) break;
        // Example: a whole-word "cat" in "concat cat". The hit at 3 follows 'n', so the search
        // resumes at 4 and takes the hit at 7, which has a space before it and the end of the text
        // after it.
        const bool whole = !(options & WholeWord) || ((at == 0 || !isWordChar(text.at(at - 1))) &&
                                                      (at + n >= len || !isWordChar(text.at(at + n))));
        if (whole) {
            if (!(options & NoHighlight)) {
                setSelStart(at);
                setSelLength(n);
            }
            return at;
        }
        // Resuming one past a rejected hit lets overlapping candidates be tried.
        pos = at + 1;
    }
    // Stored with this search's start, so only searches from that point onwards reuse the failure.
    failed_ = FailedFind{what, matchOptions, start, end};
    return -1;
}

// ---- behaviour ------------------------------------------------------------------------------------

void RichTextBox::setLocked(bool l) {
    locked_ = l;
    edit_->setReadOnly(l);
    // A locked box still lets the user select and copy.
    if (l) edit_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    applyHighlight();
}

void RichTextBox::setHideSelection(bool h) {
    hideSelection_ = h;
    applyHighlight();
}

void RichTextBox::applyHighlight() {
    QPalette pal = edit_->palette();
    if (hideSelection_) {
        // Hiding paints the inactive selection in the background and text colours, so it
        // disappears when the box loses focus. Otherwise the inactive selection keeps the active
        // colours.
        pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Inactive, QPalette::Base));
        pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Inactive, QPalette::Text));
    } else {
        pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
        pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     pal.color(QPalette::Active, QPalette::HighlightedText));
    }
    edit_->setPalette(pal);
}

int RichTextBox::roomToType() const {
    // A text already longer than the limit (a template, a document written elsewhere) may
    // still be edited: what replaces a selection may be as long as the selection.
    const int limit = std::max(maxLength_, textLength());
    // Example: limit 10, text 12 and selection 3 give a limit of 12 and room of 12 - 9 = 3. Text 5
    // with no selection gives 10 - 5 = 5.
    return limit - (textLength() - selLength());
}

bool RichTextBox::canType(int adding) const {
    // A MaxLength of zero or below means no limit.
    if (maxLength_ <= 0) return true;
    return adding <= roomToType();
}

void RichTextBox::type(const QString& s) {
    // Simulated typing: a locked or disabled box ignores it. Insertions go through the editor, so
    // each one raises Change.
    if (locked_ || !enabled_) return;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar ch = s.at(i);
        // Backspace removes the selection, or else the character before the caret, and is never
        // limited by MaxLength.
        if (ch == QLatin1Char('\b')) {
            QTextCursor c = edit_->textCursor();
            if (c.hasSelection()) c.removeSelectedText();
            else
                c.deletePreviousChar();
            edit_->setTextCursor(c);
        } else if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            // CR LF counts as one break, and so does a lone CR or LF. Each break costs 2.
            if (ch == QLatin1Char('\r') && i + 1 < s.size() && s.at(i + 1) == QLatin1Char('\n')) ++i;
            if (canType(2)) edit_->insertPlainText(QStringLiteral("\n"));
        } else if (ch >= QChar(0x20) || ch == QLatin1Char('\t')) {
            if (canType(1)) edit_->insertPlainText(QString(ch));
        }
    }
}

void RichTextBox::handleKey(int keyCode, int, int keyAscii) {
    // keyAscii 8, or Back with no character, is backspace; 13 is Enter.
    if (keyAscii == 8 || (keyAscii == 0 && keyCode == Key::Back)) {
        type(QStringLiteral("\b"));
    } else if (keyAscii == 13) {
        type(QStringLiteral("\r"));
    } else if (keyAscii == 9 || (keyAscii >= 32 && keyAscii <= 255)) {
        // Tab and codes 32 to 255 are read as code page 1252 bytes and typed as the character they
        // decode to.
        type(QString(decodeCodePageByte(1252, (unsigned char)keyAscii)));
    } else if (keyAscii == 0 && keyCode == Key::Delete && !locked_ && enabled_) {
        QTextCursor c = edit_->textCursor();
        if (c.hasSelection()) c.removeSelectedText();
        else
            c.deleteChar();
        edit_->setTextCursor(c);
    }
}

FontChoice RichTextBox::selFontChoice() const {
    FontChoice choice;
    const Font base = font();
    choice.font.name = selFontName().value_or(base.name);
    choice.font.size = selFontSize().value_or(base.size);
    // Where the selection is mixed, name and size fall back to the box font, the styles to off and
    // the colour to 0.
    choice.font.bold = selBold().value_or(false);
    choice.font.italic = selItalic().value_or(false);
    choice.font.underline = selUnderline().value_or(false);
    choice.font.strikethrough = selStrikethru().value_or(false);
    choice.color = selColor().value_or(0);
    return choice;
}

void RichTextBox::applySelFontChoice(const FontChoice& choice) {
    // Each setter skips what already matches, so only changed attributes edit the text, each
    // raising its own Change.
    setSelFontName(choice.font.name);
    setSelFontSize(choice.font.size);
    setSelBold(choice.font.bold);
    setSelItalic(choice.font.italic);
    setSelUnderline(choice.font.underline);
    setSelStrikethru(choice.font.strikethrough);
    setSelColor(choice.color);
}

}  // namespace platform
