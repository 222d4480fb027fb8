#include "platform/documents/RtfWriter.h"

#include "platform/documents/RtfReader.h"

#include <QBrush>
#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QImageReader>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextList>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace platform {

namespace {

constexpr int kSoftLine = 100;  // break at the next safe point after this many characters
constexpr int kHardLine = 200;  // break before the next token whatever it is

struct RunState {
    int font = 0;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    int underline = 0;  // 0 none, 1 single, 2 double
    bool strike = false;
    int color = 0;
    int vertical = 0;       // 0 on the line, 1 superscript, 2 subscript
    int caps = 0;           // 0 as written, 1 all capitals, 2 small capitals
    int background = 0;     // colour table index of the background; 0 none
    QString link;           // the hyperlink the text belongs to
    QString hiddenBefore;   // hidden text that stands before the text
    QStringList bookmarks;  // bookmarks that stand just before the text
    int beforePlace = -1;   // the place they stood at in the file read
    bool operator==(const RunState&) const = default;
};

struct ParaProps {
    int align = 0;
    int li = 0, ri = 0, fi = 0, sb = 0, sa = 0;
    bool rtl = false;
    int sl = 0;  // line spacing: lines * 240 (slmult), else twips, at least (> 0) or exactly (< 0)
    bool slmult = false;
    int list = 0;                           // the list's override number (\ls); 0 none
    int level = 0;                          // the paragraph's level in it (\ilvl)
    std::vector<std::pair<int, int>> tabs;  // twips, kind: 0 left, 1 right, 2 centre
    bool operator==(const ParaProps&) const = default;
};

// A picture of the document: its bytes as they were read, and its size in document pixels.
struct Picture {
    QByteArray bytes;
    bool jpeg = false;
    double width = 0, height = 0;
};

// A stretch of the document's text in one state: its characters are those of the document's
// raw text from `start`, so that collecting a large document makes no string per run.
struct Run {
    int state = 0;  // index in the writer's states
    qsizetype start = 0, length = 0;
    int picture = -1;  // a run of one picture: index in the writer's pictures
};

struct Para {
    int props = 0;  // index in the writer's paragraph properties
    std::vector<Run> runs;
    bool ended = false;
    bool breakBefore = false;  // the paragraph starts a page
    QString listText;          // a list item's number or bullet, for readers that know no lists
    QString hiddenAtEnd;       // hidden text before the paragraph mark
};

// Output with short lines: breaks go only where every reader ignores them (CR and LF
// between tokens, never between a control word and its delimiting blank).
class Out {
public:
    QByteArray bytes;

    void raw(const char* s) {
        bytes.append(s);
        line_ += int(qstrlen(s));
    }
    void word(const QByteArray& w) {
        if (line_ >= kSoftLine) newline();
        bytes.append(w);
        line_ += int(w.size());
        delim_ = true;
    }
    void symbol(const QByteArray& s) {
        if (line_ >= kHardLine) newline();
        bytes.append(s);
        line_ += int(s.size());
        delim_ = false;
    }
    void text(char c) {
        if (delim_) {
            bytes.append(' ');
            ++line_;
            delim_ = false;
        }
        if (line_ >= kHardLine) newline();
        bytes.append(c);
        ++line_;
        if (c == ' ' && line_ >= kSoftLine) newline();
    }
    void brace(char c) {
        bytes.append(c);
        ++line_;
        delim_ = false;
    }
    void newline() {
        if (delim_) bytes.append(' ');
        delim_ = false;
        bytes.append("\r\n");
        line_ = 0;
    }
    // Binary data as lines of hex digits.
    void hex(const QByteArray& data) {
        static const char digits[] = "0123456789abcdef";
        newline();
        for (qsizetype i = 0; i < data.size(); ++i) {
            const unsigned char b = (unsigned char)data[i];
            bytes.append(digits[b >> 4]);
            bytes.append(digits[b & 15]);
            if (i % 64 == 63 && i + 1 < data.size()) bytes.append("\r\n");
        }
        line_ = kHardLine;  // the next token starts a new line
    }

private:
    int line_ = 0;
    bool delim_ = false;
};

void writeChar(Out& out, QChar c, bool inFontName) {
    const char16_t u = c.unicode();
    if (u == '\\' || u == '{' || u == '}') {
        out.symbol(QByteArray("\\") + char(u));
    } else if (u == '\t') {
        if (!inFontName) out.word("\\tab");
    } else if (u == 0x2028) {
        if (!inFontName) out.word("\\line");
    } else if (u < 0x20 || u == 0xFFFC || u == 0x2029 || (inFontName && u == ';')) {
        // control characters and embedded objects have no text form
    } else if (u < 0x7F) {
        out.text(char(u));
    } else {
        const int b = encodeCp1252(c);
        if (b >= 0) {
            char hex[8];
            qsnprintf(hex, sizeof hex, "\\'%02x", b);
            out.symbol(hex);
        } else {
            // The '?' fallback is written as \'3f: some readers skip one character too many
            // after a literal '?', none do after the escaped form.
            const int n = u > 32767 ? int(u) - 65536 : int(u);
            out.symbol("\\u" + QByteArray::number(n) + "\\'3f");
        }
    }
}

// A font name as the font table can hold it (no ';', no control characters, no blanks at
// either end: the reader trims them), so that equal names share one entry.
QString writableFontName(const QString& name) {
    QString out;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == ';' || u == 0x2028 || u == 0x2029 || u == 0xFFFC) continue;
        out += c;
    }
    return out.trimmed();
}

class Writer {
public:
    Writer(const QTextDocument& doc, const RtfDefaults& d) : doc_(doc) {
        defaultFamily_ = d.fontFamily.isEmpty() ? doc.defaultFont().family() : d.fontFamily;
        double pt = d.pointSize > 0 ? d.pointSize : doc.defaultFont().pointSizeF();
        defaultHalfPoints_ = pt > 0 ? std::max(1, int(std::lround(pt * 2))) : 24;
    }

    QByteArray write(int from, int to, bool whole) {
        collect(from, to, whole);
        if (fonts_.isEmpty()) fonts_.append(writableFontName(defaultFamily_));

        Out out;
        out.raw("{\\rtf1\\ansi\\ansicpg1252\\deff0");
        out.newline();
        out.brace('{');
        out.word("\\fonttbl");
        for (int i = 0; i < fonts_.size(); ++i) {
            out.brace('{');
            out.word("\\f" + QByteArray::number(i));
            out.word("\\fnil");
            out.word("\\fcharset0");
            for (QChar c : fonts_[i]) writeChar(out, c, true);
            out.symbol(";");
            out.brace('}');
        }
        out.brace('}');
        out.newline();
        out.brace('{');
        out.word("\\colortbl");
        out.symbol(";");
        for (const QColor& c : colors_) {
            out.word("\\red" + QByteArray::number(c.red()));
            out.word("\\green" + QByteArray::number(c.green()));
            out.word("\\blue" + QByteArray::number(c.blue()));
            out.symbol(";");
        }
        out.brace('}');
        out.newline();
        writeListTables(out);
        out.word("\\uc1");

        RunState cur;
        ParaProps curPara;
        bool first = true;
        for (const Para& p : paras_) {
            if (p.breakBefore) out.word("\\page");
            const ParaProps& props = paraProps_[size_t(p.props)];
            if (first || !(props == curPara)) {
                writePara(out, props);
                curPara = props;
                first = false;
            }
            if (!p.listText.isNull()) {
                out.brace('{');
                out.word("\\listtext");
                for (QChar c : p.listText) writeChar(out, c, false);
                out.word("\\tab");
                out.brace('}');
            }
            // Text of a hyperlink is the result of a HYPERLINK field; the field's group keeps
            // the formats inside it, so the text after it continues from the state before.
            QString link;
            RunState beforeLink;
            const RunState* previous = nullptr;
            for (const Run& r : p.runs) {
                const RunState& state = states_[size_t(r.state)];
                // Hidden text and bookmarks before text stay with it; text that took its format
                // from there (typed next to it) carries them too and does not repeat them.
                const bool samePlace = previous && previous->beforePlace == state.beforePlace;
                if (!state.hiddenBefore.isEmpty() && !(samePlace && previous->hiddenBefore == state.hiddenBefore))
                    writeHidden(out, state.hiddenBefore);
                for (const QString& name : state.bookmarks)
                    if (!samePlace || !previous->bookmarks.contains(name)) writeBookmark(out, name);
                previous = &state;
                if (state.link != link) {
                    if (!link.isEmpty()) {
                        writeFieldEnd(out);
                        cur = beforeLink;
                    }
                    link = state.link;
                    if (!link.isEmpty()) {
                        beforeLink = cur;
                        writeFieldStart(out, link);
                    }
                }
                // Raised and lowered text stands in a group of its own: no word ends either
                // for every word processor ("\super0" leaves LibreOffice's text raised, and
                // some readers do not know \nosupersub).
                RunState outside = state;
                outside.vertical = 0;
                writeRunState(out, cur, outside);
                cur = outside;
                if (state.vertical) {
                    out.brace('{');
                    out.word(state.vertical == 1 ? "\\super" : "\\sub");
                }
                if (r.picture >= 0) writePicture(out, pictures_[size_t(r.picture)]);
                else
                    for (QChar c : QStringView(text_).mid(r.start, r.length)) writeChar(out, c, false);
                if (state.vertical) out.brace('}');
            }
            if (!link.isEmpty()) {
                writeFieldEnd(out);
                cur = beforeLink;
            }
            if (!p.hiddenAtEnd.isEmpty()) writeHidden(out, p.hiddenAtEnd);
            if (p.ended) {
                out.word("\\par");
                out.newline();
            }
        }
        out.brace('}');
        out.newline();
        return out.bytes;
    }

private:
    int fontIndex(const QString& family) {
        int i = int(fonts_.indexOf(family));
        if (i >= 0) return i;
        fonts_.append(family);
        return int(fonts_.size()) - 1;
    }

    int colorIndex(const QColor& c) {
        for (size_t i = 0; i < colors_.size(); ++i)
            if (colors_[i].rgb() == c.rgb()) return int(i) + 1;
        colors_.push_back(QColor(c.red(), c.green(), c.blue()));
        return int(colors_.size());
    }

    RunState stateOf(const QTextCharFormat& f) {
        RunState s;
        QString family;
        const QVariant families = f.property(QTextFormat::FontFamilies);
        if (families.isValid()) {
            const QStringList list = families.toStringList();
            if (!list.isEmpty()) family = list.first();
        }
        if (family.isEmpty()) family = f.stringProperty(QTextFormat::FontFamily);
        family = writableFontName(family);
        if (family.isEmpty()) family = writableFontName(defaultFamily_);
        s.font = fontIndex(family);
        s.halfPoints = f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0
                           ? std::max(1, int(std::lround(f.fontPointSize() * 2)))
                           : defaultHalfPoints_;
        s.bold = f.fontWeight() >= QFont::DemiBold;
        s.italic = f.fontItalic();
        s.underline = f.fontUnderline() ? (f.boolProperty(RtfDoubleUnderline) ? 2 : 1) : 0;
        s.strike = f.fontStrikeOut();
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
            s.color = colorIndex(f.foreground().color());
        if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript) s.vertical = 1;
        else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
            s.vertical = 2;
        if (f.fontCapitalization() == QFont::AllUppercase) s.caps = 1;
        else if (f.fontCapitalization() == QFont::SmallCaps)
            s.caps = 2;
        if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
            s.background = colorIndex(f.background().color());
        if (f.isAnchor() && !f.anchorHref().isEmpty()) s.link = f.anchorHref();
        s.hiddenBefore = f.stringProperty(RtfHiddenBefore);
        s.bookmarks = f.property(RtfBookmarks).toStringList();
        if (f.hasProperty(RtfBeforePlace)) s.beforePlace = f.intProperty(RtfBeforePlace);
        return s;
    }

    // A picture of the document whose bytes the document still holds as a resource.
    std::optional<Picture> pictureOf(const QTextImageFormat& f) const {
        const QVariant res = doc_.resource(QTextDocument::ImageResource, QUrl(f.name()));
        if (res.typeId() != QMetaType::QByteArray) return std::nullopt;
        Picture p;
        p.bytes = res.toByteArray();
        if (p.bytes.isEmpty()) return std::nullopt;
        p.jpeg = p.bytes.startsWith("\xff\xd8");
        p.width = f.width();
        p.height = f.height();
        return p;
    }

    ParaProps propsOf(const QTextBlockFormat& f) {
        ParaProps p;
        const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignJustify) p.align = 3;
        else if (a & Qt::AlignHCenter)
            p.align = 2;
        else if (a & Qt::AlignRight)
            p.align = 1;
        auto twips = [](qreal px) { return int(std::lround(px * 15)); };
        p.li = twips(f.leftMargin());
        p.ri = twips(f.rightMargin());
        p.fi = twips(f.textIndent());
        p.sb = twips(f.topMargin());
        p.sa = twips(f.bottomMargin());
        p.rtl = f.layoutDirection() == Qt::RightToLeft;
        switch (f.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            if (std::lround(f.lineHeight()) != 100 && f.lineHeight() > 0) {
                p.sl = int(std::lround(f.lineHeight() * 2.4));
                p.slmult = true;
            }
            break;
        case QTextBlockFormat::FixedHeight: p.sl = -std::max(1, twips(f.lineHeight())); break;
        case QTextBlockFormat::MinimumHeight: p.sl = std::max(0, twips(f.lineHeight())); break;
        default: break;
        }
        // A list item: its text stands at the list's indent and the paragraph's own margin,
        // its number or bullet in the hanging first line.
        if (QTextList* list = qobject_cast<QTextList*>(doc_.object(f.objectIndex()))) {
            auto it = std::find(lists_.begin(), lists_.end(), list);
            if (it == lists_.end()) it = lists_.insert(lists_.end(), list);
            p.list = int(it - lists_.begin()) + 1;
            p.level = std::clamp(list->format().indent() - 1, 0, 8);
            p.li = std::max(0, twips(f.leftMargin() + list->format().indent() * doc_.indentWidth()));
            p.fi = -std::min(360, p.li);
            p.tabs.clear();
            return p;
        }
        // The layout measures tab stops from where the first line starts; a file from the
        // left margin.
        const int lineStart = std::max(0, p.li + p.fi);
        for (const QTextOption::Tab& t : f.tabPositions())
            p.tabs.emplace_back(twips(t.position) + lineStart, t.type == QTextOption::RightTab    ? 1
                                                               : t.type == QTextOption::CenterTab ? 2
                                                                                                  : 0);
        return p;
    }

    // The state of text in a format, made once for each format of the document.
    int stateIndex(const QTextFormat& f, int formatIndex) {
        if (formatIndex >= 0 && size_t(formatIndex) < stateOfFormat_.size() && stateOfFormat_[size_t(formatIndex)] >= 0)
            return stateOfFormat_[size_t(formatIndex)];
        const RunState st = stateOf(f.toCharFormat());
        int index = int(std::find(states_.begin(), states_.end(), st) - states_.begin());
        if (size_t(index) == states_.size()) states_.push_back(st);
        if (formatIndex >= 0) {
            if (size_t(formatIndex) >= stateOfFormat_.size()) stateOfFormat_.resize(size_t(formatIndex) + 1, -1);
            stateOfFormat_[size_t(formatIndex)] = index;
        }
        return index;
    }

    // The paragraph properties of a block and whether it starts a page, made once for each
    // format of the document.
    std::pair<int, bool> propsIndex(const QTextBlock& b) {
        const int formatIndex = b.blockFormatIndex();
        if (formatIndex >= 0 && size_t(formatIndex) < propsOfFormat_.size() &&
            propsOfFormat_[size_t(formatIndex)].first >= 0)
            return propsOfFormat_[size_t(formatIndex)];
        const QTextBlockFormat f = b.blockFormat();
        const ParaProps props = propsOf(f);
        int index = int(std::find(paraProps_.begin(), paraProps_.end(), props) - paraProps_.begin());
        if (size_t(index) == paraProps_.size()) paraProps_.push_back(props);
        const std::pair<int, bool> result{index, bool(f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)};
        if (formatIndex >= 0) {
            if (size_t(formatIndex) >= propsOfFormat_.size())
                propsOfFormat_.resize(size_t(formatIndex) + 1, {-1, false});
            propsOfFormat_[size_t(formatIndex)] = result;
        }
        return result;
    }

    void collect(int from, int to, bool whole) {
        // Document positions are positions in the raw text.
        text_ = doc_.toRawText();
        const QList<QTextFormat> formats = doc_.allFormats();
        for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
            const int start = b.position();
            const int end = start + b.length() - 1;  // the paragraph break stands at `end`
            if (!whole && (end < from || start >= to)) continue;
            Para para;
            const auto [props, pageBreak] = propsIndex(b);
            para.props = props;
            para.ended = whole || (end >= from && end < to);
            para.breakBefore = pageBreak && (whole || start >= from);
            if (QTextList* list = b.textList()) {
                const QTextListFormat::Style style = list->format().style();
                para.listText = style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
                                        style == QTextListFormat::ListSquare
                                    ? QString(QChar(0x2022))
                                    : list->itemText(b);
            }
            if (para.ended) para.hiddenAtEnd = b.blockFormat().stringProperty(RtfHiddenAtEnd);
            // A block's fragments follow each other from its start.
            int fe = start;
            for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment frag = it.fragment();
                if (!frag.isValid()) continue;
                const int fs = fe;
                fe = fs + frag.length();
                const int s = whole ? fs : std::max(fs, from);
                const int e = whole ? fe : std::min(fe, to);
                if (s >= e || e > text_.size()) continue;
                const int formatIndex = frag.charFormatIndex();
                const QTextFormat& format = formatIndex >= 0 && formatIndex < formats.size() ? formats[formatIndex]
                                                                                             : QTextFormat();
                const int st = stateIndex(format, formatIndex);
                if (format.isImageFormat()) {
                    // One run for each picture (a fragment holds the same picture repeated).
                    const std::optional<Picture> pict = pictureOf(format.toImageFormat());
                    if (!pict) continue;
                    pictures_.push_back(*pict);
                    for (int k = s; k < e; ++k) para.runs.push_back(Run{st, k, 1, int(pictures_.size()) - 1});
                    continue;
                }
                Run* last = para.runs.empty() ? nullptr : &para.runs.back();
                if (last && last->state == st && last->picture < 0 && last->start + last->length == s)
                    last->length += e - s;
                else
                    para.runs.push_back(Run{st, s, e - s, -1});
            }
            paras_.push_back(std::move(para));
        }
    }

    static void writePara(Out& out, const ParaProps& p) {
        out.word("\\pard");
        if (p.align == 1) out.word("\\qr");
        else if (p.align == 2)
            out.word("\\qc");
        else if (p.align == 3)
            out.word("\\qj");
        // A list item's indents are written even when 0: its list's own would apply otherwise.
        if (p.li || p.list) out.word("\\li" + QByteArray::number(p.li));
        if (p.ri) out.word("\\ri" + QByteArray::number(p.ri));
        if (p.fi || p.list) out.word("\\fi" + QByteArray::number(p.fi));
        if (p.sb) out.word("\\sb" + QByteArray::number(p.sb));
        if (p.sa) out.word("\\sa" + QByteArray::number(p.sa));
        if (p.rtl) out.word("\\rtlpar");
        if (p.sl) {
            out.word("\\sl" + QByteArray::number(p.sl));
            out.word(p.slmult ? "\\slmult1" : "\\slmult0");
        }
        if (p.list) {
            out.word("\\ls" + QByteArray::number(p.list));
            out.word("\\ilvl" + QByteArray::number(p.level));
        }
        for (const auto& [pos, kind] : p.tabs) {
            if (kind == 1) out.word("\\tqr");
            if (kind == 2) out.word("\\tqc");
            out.word("\\tx" + QByteArray::number(pos));
        }
    }

    static void writeRunState(Out& out, const RunState& from, const RunState& to) {
        if (from.font != to.font) out.word("\\f" + QByteArray::number(to.font));
        if (from.halfPoints != to.halfPoints) out.word("\\fs" + QByteArray::number(to.halfPoints));
        if (from.bold != to.bold) out.word(to.bold ? "\\b" : "\\b0");
        if (from.italic != to.italic) out.word(to.italic ? "\\i" : "\\i0");
        if (from.underline != to.underline) out.word(to.underline == 2 ? "\\uldb" : to.underline ? "\\ul" : "\\ulnone");
        if (from.strike != to.strike) out.word(to.strike ? "\\strike" : "\\strike0");
        if (from.color != to.color) out.word("\\cf" + QByteArray::number(to.color));
        if (from.caps != to.caps) {
            if (from.caps == 1) out.word("\\caps0");
            if (from.caps == 2) out.word("\\scaps0");
            if (to.caps == 1) out.word("\\caps");
            if (to.caps == 2) out.word("\\scaps");
        }
        // Character shading, which word processors show and convert as the text's background.
        if (from.background != to.background) out.word("\\chcbpat" + QByteArray::number(to.background));
    }

    static void writeHidden(Out& out, const QString& text) {
        out.brace('{');
        out.word("\\v");
        for (QChar c : text) writeChar(out, c, false);
        out.brace('}');
    }

    // A bookmark at a point: its start and its end.
    static void writeBookmark(Out& out, const QString& name) {
        for (const char* word : {"\\bkmkstart", "\\bkmkend"}) {
            out.brace('{');
            out.symbol("\\*");
            out.word(word);
            for (QChar c : name) writeChar(out, c, true);
            out.brace('}');
        }
    }

    // Each list of the document as a list of nine levels, all numbered as the list is, and an
    // override (\ls) that names it. A paragraph's level picks the level of its list.
    void writeListTables(Out& out) {
        if (lists_.empty()) return;
        out.brace('{');
        out.symbol("\\*");
        out.word("\\listtable");
        for (size_t i = 0; i < lists_.size(); ++i) {
            const QTextListFormat::Style style = lists_[i]->format().style();
            int nfc = 23;  // a bullet
            if (style == QTextListFormat::ListDecimal) nfc = 0;
            else if (style == QTextListFormat::ListUpperRoman)
                nfc = 1;
            else if (style == QTextListFormat::ListLowerRoman)
                nfc = 2;
            else if (style == QTextListFormat::ListUpperAlpha)
                nfc = 3;
            else if (style == QTextListFormat::ListLowerAlpha)
                nfc = 4;
            out.newline();
            out.brace('{');
            out.word("\\list");
            out.word("\\listtemplateid" + QByteArray::number(qulonglong(i + 1)));
            for (int level = 0; level < 9; ++level) {
                out.brace('{');
                out.word("\\listlevel");
                out.word("\\levelnfc" + QByteArray::number(nfc));
                out.word("\\levelnfcn" + QByteArray::number(nfc));
                out.word("\\leveljc0");
                out.word("\\levelstartat1");
                out.brace('{');
                out.word("\\leveltext");
                if (nfc == 23) {
                    const char16_t bullet = style == QTextListFormat::ListCircle   ? 0x25E6
                                            : style == QTextListFormat::ListSquare ? 0x25AA
                                                                                   : 0x2022;
                    out.symbol("\\'01");
                    out.symbol("\\u" + QByteArray::number(int(bullet)) + "\\'3f");
                    out.symbol(";");
                    out.brace('}');
                    out.brace('{');
                    out.word("\\levelnumbers");
                    out.symbol(";");
                } else {
                    // The level's own number and a full stop.
                    char text[16];
                    qsnprintf(text, sizeof text, "\\'02\\'%02x.;", level);
                    out.symbol(text);
                    out.brace('}');
                    out.brace('{');
                    out.word("\\levelnumbers");
                    out.symbol("\\'01;");
                }
                out.brace('}');
                out.word("\\fi-360");
                out.word("\\li" + QByteArray::number((level + 1) * 720));
                out.brace('}');
            }
            out.word("\\listid" + QByteArray::number(qulonglong(i + 1)));
            out.brace('}');
        }
        out.brace('}');
        out.newline();
        out.brace('{');
        out.symbol("\\*");
        out.word("\\listoverridetable");
        for (size_t i = 0; i < lists_.size(); ++i) {
            out.brace('{');
            out.word("\\listoverride");
            out.word("\\listid" + QByteArray::number(qulonglong(i + 1)));
            out.word("\\listoverridecount0");
            out.word("\\ls" + QByteArray::number(qulonglong(i + 1)));
            out.brace('}');
        }
        out.brace('}');
        out.newline();
    }

    static void writeFieldStart(Out& out, const QString& link) {
        out.brace('{');
        out.word("\\field");
        out.brace('{');
        out.symbol("\\*");
        out.word("\\fldinst");
        // A place in the document (#name) is a \l switch; a quote ends the argument, so one in
        // the address is written as the address escapes it.
        QString target = link;
        target.replace(QLatin1Char('"'), QStringLiteral("%22"));
        QString inst = QStringLiteral("HYPERLINK ");
        if (target.startsWith(QLatin1Char('#'))) inst += QStringLiteral("\\l \"") + target.mid(1) + QLatin1Char('"');
        else
            inst += QLatin1Char('"') + target + QLatin1Char('"');
        // The instruction and the result each in a group of their own, as word processors
        // write them: some readers find neither otherwise.
        out.brace('{');
        for (QChar c : inst) writeChar(out, c, false);
        out.brace('}');
        out.brace('}');
        out.brace('{');
        out.word("\\fldrslt");
        out.brace('{');
    }

    static void writeFieldEnd(Out& out) {
        out.brace('}');
        out.brace('}');
        out.brace('}');
    }

    static long goalTwips(double pixels) { return pixels > 0 ? std::max(1L, std::lround(pixels * 15)) : 0L; }

    // A picture with the size it is shown at: \picwgoal and \pichgoal in twips, \picw and
    // \pich the bitmap's own size in pixels.
    static void writePicture(Out& out, const Picture& p) {
        QBuffer buffer;
        buffer.setData(p.bytes);
        buffer.open(QIODevice::ReadOnly);
        const QSize natural = QImageReader(&buffer).size();
        const double w = p.width > 0 ? p.width : std::max(0, natural.width());
        const double h = p.height > 0 ? p.height : std::max(0, natural.height());
        out.brace('{');
        out.word("\\pict");
        out.word(p.jpeg ? "\\jpegblip" : "\\pngblip");
        out.word("\\picw" + QByteArray::number(natural.isValid() ? natural.width() : int(std::lround(w))));
        out.word("\\pich" + QByteArray::number(natural.isValid() ? natural.height() : int(std::lround(h))));
        // A shown size is never written as a goal of 0, which a reader takes as no goal and
        // replaces by the bitmap's own size: the smallest goal is 1 twip.
        out.word("\\picwgoal" + QByteArray::number(goalTwips(w)));
        out.word("\\pichgoal" + QByteArray::number(goalTwips(h)));
        out.hex(p.bytes);
        out.brace('}');
    }

    const QTextDocument& doc_;
    QString defaultFamily_;
    int defaultHalfPoints_ = 24;
    QStringList fonts_;
    std::vector<QColor> colors_;
    std::vector<Para> paras_;
    QString text_;                    // the document's raw text
    std::vector<RunState> states_;    // each state of text the runs use, once
    std::vector<int> stateOfFormat_;  // the state of each of the document's formats; -1 not made
    std::vector<ParaProps> paraProps_;
    std::vector<std::pair<int, bool>> propsOfFormat_;
    std::vector<Picture> pictures_;
    std::vector<QTextList*> lists_;  // the document's lists, in the order met
};

}  // namespace

QByteArray writeRtf(const QTextDocument& doc, const RtfDefaults& defaults) {
    return Writer(doc, defaults).write(0, 0, true);
}

QByteArray writeRtfRange(const QTextDocument& doc, int from, int to, const RtfDefaults& defaults) {
    const int last = std::max(0, doc.characterCount() - 1);
    from = std::clamp(from, 0, last);
    to = std::clamp(to, from, last);
    return Writer(doc, defaults).write(from, to, false);
}

}  // namespace platform
