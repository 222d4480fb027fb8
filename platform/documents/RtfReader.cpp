// The RTF reader: a parsed file built into a QTextDocument, or inserted at a cursor.
#include "platform/documents/RtfReader.h"

#include "platform/documents/RtfParser.h"

#include <QBrush>
#include <QColor>
#include <QCryptographicHash>
#include <QHash>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>
#include <QUrl>

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

using namespace rtf;

bool looksLikeRtf(const QByteArray& bytes) {
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) ++i;
    return bytes.mid(i, 5) == "{\\rtf";
}

namespace {

// ---- building the document -------------------------------------------------------------------

class Builder {
public:
    explicit Builder(const Parser& p) : p_(p) {}

    // Formats are made once for each state the file uses: a large document has a few dozen
    // states and hundreds of thousands of runs.
    const QTextCharFormat& charFormat(const CharState& c) const {
        if (last_ && last_->first == c) return last_->second;
        auto it = formats_.find(c);
        if (it == formats_.end()) it = formats_.emplace(c, makeCharFormat(c)).first;
        last_ = &*it;
        return it->second;
    }

    QTextCharFormat makeCharFormat(const CharState& c) const {
        QTextCharFormat f;
        auto it = p_.fonts.find(c.font < 0 ? p_.deff : c.font);
        if (it != p_.fonts.end() && !it->second.name.isEmpty()) f.setFontFamilies(QStringList{it->second.name});
        f.setFontPointSize(c.halfPoints / 2.0);
        f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(c.italic);
        f.setFontUnderline(c.underline != 0);
        if (c.underline == 2) f.setProperty(RtfDoubleUnderline, true);
        f.setFontStrikeOut(c.strike);
        if (c.color > 0 && size_t(c.color) < p_.colors.size() && p_.colors[size_t(c.color)].has_value())
            f.setForeground(QBrush(*p_.colors[size_t(c.color)]));
        if (c.vertical)
            f.setVerticalAlignment(c.vertical == 1 ? QTextCharFormat::AlignSuperScript
                                                   : QTextCharFormat::AlignSubScript);
        if (c.caps) f.setFontCapitalization(c.caps == 1 ? QFont::AllUppercase : QFont::SmallCaps);
        if (c.background > 0 && size_t(c.background) < p_.colors.size() && p_.colors[size_t(c.background)].has_value())
            f.setBackground(QBrush(*p_.colors[size_t(c.background)]));
        if (c.link >= 0 && size_t(c.link) < p_.links.size()) {
            f.setAnchor(true);
            f.setAnchorHref(p_.links[size_t(c.link)]);
        }
        return f;
    }

    static QTextBlockFormat blockFormat(const Para& para) { return blockFormat(para.p, para.breakBefore); }

    static QTextBlockFormat blockFormat(const ParaState& p, bool breakBefore = false) {
        QTextBlockFormat f;
        static constexpr Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};
        if (p.rtl) {
            // Left and right stay where the file puts them in a right-to-left paragraph.
            f.setLayoutDirection(Qt::RightToLeft);
            f.setAlignment(aligns[std::clamp(p.align, 0, 3)] | Qt::AlignAbsolute);
        } else {
            f.setAlignment(aligns[std::clamp(p.align, 0, 3)]);
        }
        if (breakBefore || p.breakBefore) f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        // Indents are kept in document pixels at 96 dpi: 15 twips each.
        if (p.li) f.setLeftMargin(p.li / 15.0);
        if (p.ri) f.setRightMargin(p.ri / 15.0);
        if (p.fi) f.setTextIndent(p.fi / 15.0);
        if (p.sb) f.setTopMargin(p.sb / 15.0);
        if (p.sa) f.setBottomMargin(p.sa / 15.0);
        // Line spacing: \sl in lines (of 240) with \slmult, else at least (> 0) or exactly (< 0)
        // so many twips.
        if (p.sl > 0 && p.slmult) f.setLineHeight(p.sl / 2.4, QTextBlockFormat::ProportionalHeight);
        else if (p.sl > 0)
            f.setLineHeight(p.sl / 15.0, QTextBlockFormat::MinimumHeight);
        else if (p.sl < 0)
            f.setLineHeight(-p.sl / 15.0, QTextBlockFormat::FixedHeight);
        if (!p.tabs.empty()) {
            // A file measures tab stops from the left margin; the layout measures them from
            // where the paragraph's first line starts.
            const int lineStart = std::max(0, p.li + p.fi);
            QList<QTextOption::Tab> tabs;
            for (const TabStop& t : p.tabs)
                tabs.append(QTextOption::Tab(std::max(0, t.pos - lineStart) / 15.0, t.kind == 1 ? QTextOption::RightTab
                                                                                    : t.kind == 2
                                                                                        ? QTextOption::CenterTab
                                                                                        : QTextOption::LeftTab));
            f.setTabPositions(tabs);
        }
        return f;
    }

    // The runs of a paragraph; a list item's number as text is left out when the paragraph
    // is an item of a list the document shows.
    void insertRuns(QTextCursor& cur, const Para& para, bool inList = false) const {
        for (const Run& r : para.runs) {
            if (inList && r.c.listText) continue;
            if (r.picture >= 0) insertPicture(cur, r);
            else if (r.length > 0)
                cur.insertText(fixSurrogates(QString::fromRawData(p_.text_.constData() + r.start, r.length)),
                               withBefore(charFormat(r.c), r));
        }
    }

    // Hidden text and bookmarks before a run are kept in its format.
    QTextCharFormat withBefore(const QTextCharFormat& f, const Run& r) const {
        if (r.before < 0 || size_t(r.before) >= p_.befores.size()) return f;
        const Before& b = p_.befores[size_t(r.before)];
        QTextCharFormat out = f;
        if (!b.hidden.isEmpty()) out.setProperty(RtfHiddenBefore, b.hidden);
        if (!b.bookmarks.isEmpty()) out.setProperty(RtfBookmarks, b.bookmarks);
        out.setProperty(RtfBeforePlace, r.before);
        return out;
    }

    // The list a paragraph is an item of, as the document shows it: its style and level;
    // nullopt when it is none (or one the file does not define).
    std::optional<std::pair<QTextListFormat::Style, int>> listOf(const ParaState& p) const {
        int nfc = -1, level = 0;
        QString text;
        if (p.ls > 0) {
            const auto o = p_.listOverrides.find(p.ls);
            if (o == p_.listOverrides.end()) return std::nullopt;
            const auto def = p_.listDefs.find(o->second);
            if (def == p_.listDefs.end() || def->second.empty()) return std::nullopt;
            level = std::clamp(p.ilvl, 0, int(def->second.size()) - 1);
            nfc = def->second[size_t(level)].nfc;
            text = def->second[size_t(level)].text;
        } else if (p.pn > 0) {
            nfc = p.pnKind;
            level = p.pn - 1;
        } else {
            return std::nullopt;
        }
        QTextListFormat::Style style = QTextListFormat::ListDecimal;
        switch (nfc) {
        case 1: style = QTextListFormat::ListUpperRoman; break;
        case 2: style = QTextListFormat::ListLowerRoman; break;
        case 3: style = QTextListFormat::ListUpperAlpha; break;
        case 4: style = QTextListFormat::ListLowerAlpha; break;
        case 23: {
            // The bullet's character: an open circle, a square, else a disc.
            const QChar c = text.size() > 1 ? text.at(1) : QChar();
            style = c == QChar(0x25E6) || c == QLatin1Char('o')                    ? QTextListFormat::ListCircle
                    : c == QChar(0x25AA) || c == QChar(0x25A0) || c == QChar(0xA7) ? QTextListFormat::ListSquare
                                                                                   : QTextListFormat::ListDisc;
            break;
        }
        case 255: return std::nullopt;  // items without a number
        default: break;
        }
        return std::make_pair(style, level);
    }

    // The picture's bytes become a resource of the document, named by their digest so that a
    // picture pasted twice is one resource and two pictures never share a name.
    void insertPicture(QTextCursor& cur, const Run& r) const {
        const PictureData& pict = p_.pictures[size_t(r.picture)];
        const QString name = QStringLiteral("rtfpict:") +
                             QString::fromLatin1(
                                 QCryptographicHash::hash(pict.bytes, QCryptographicHash::Sha1).toHex());
        cur.document()->addResource(QTextDocument::ImageResource, QUrl(name), QVariant(pict.bytes));
        QTextImageFormat f;
        f.merge(charFormat(r.c));
        f.setName(name);
        if (pict.width > 0) f.setWidth(pict.width);
        if (pict.height > 0) f.setHeight(pict.height);
        cur.insertImage(f);
    }

    static QString fixSurrogates(const QString& s) {
        if (std::none_of(s.begin(), s.end(), [](QChar c) { return c.isSurrogate(); })) return s;
        QString out = s;
        for (qsizetype i = 0; i < out.size(); ++i) {
            const QChar c = out.at(i);
            if (c.isHighSurrogate()) {
                if (i + 1 < out.size() && out.at(i + 1).isLowSurrogate()) ++i;
                else
                    out[i] = QChar::ReplacementCharacter;
            } else if (c.isLowSurrogate()) {
                out[i] = QChar::ReplacementCharacter;
            }
        }
        return out;
    }

private:
    struct StateHash {
        std::size_t operator()(const CharState& c) const {
            std::size_t h = std::hash<int>()(c.font);
            for (int v : {c.halfPoints, int(c.bold), int(c.italic), int(c.underline), int(c.strike), int(c.hidden),
                          c.color, c.vertical, c.caps, c.background, c.link})
                h = h * 31 + std::size_t(v);
            return h;
        }
    };
    const Parser& p_;
    mutable std::unordered_map<CharState, QTextCharFormat, StateHash> formats_;
    mutable const std::pair<const CharState, QTextCharFormat>* last_ = nullptr;  // the last format asked for
};

// Puts list items into lists: the items of one list (\ls) at one level form one list of the
// document, numbered on from item to item, until an item of a higher level of the same list
// starts the lower levels anew. Old-style numbered paragraphs (\pn) form a list while they
// follow each other.
class ListMaker {
public:
    explicit ListMaker(const QTextDocument& doc) : indentWidth_(doc.indentWidth()) {}

    // A list item's paragraph format: its text stands where the file puts it (\li), the
    // list's indent included; its number or bullet in the hanging first line.
    QTextBlockFormat itemFormat(QTextBlockFormat f, const ParaState& p, int level) const {
        f.setLeftMargin(p.li / 15.0 - (level + 1) * indentWidth_);
        f.setTextIndent(0);
        return f;
    }

    void place(QTextCursor& cur, const ParaState& p,
               const std::optional<std::pair<QTextListFormat::Style, int>>& list) {
        if (!list) {
            if (p.ls == 0) old_.clear();
            return;
        }
        const int key = p.ls > 0 ? p.ls : -1;
        if (p.ls == 0) {
            // Old-style numbering: a kind of its own for each level.
            if (!old_.empty() && old_.begin()->second.first != list->first) old_.clear();
        }
        auto& levels = p.ls > 0 ? lists_[key] : old_;
        // A higher level's item starts the lower levels anew.
        levels.erase(levels.upper_bound(list->second), levels.end());
        auto it = levels.find(list->second);
        if (it != levels.end() && it->second.first == list->first && it->second.second) {
            it->second.second->add(cur.block());
            return;
        }
        QTextListFormat lf;
        lf.setStyle(list->first);
        lf.setIndent(list->second + 1);
        levels[list->second] = {list->first, cur.createList(lf)};
    }

private:
    qreal indentWidth_;
    // Of each list (\ls), the list of the document that each level's items are in.
    std::map<int, std::map<int, std::pair<QTextListFormat::Style, QTextList*>>> lists_;
    std::map<int, std::pair<QTextListFormat::Style, QTextList*>> old_;
};

std::vector<QString> plainLines(const QByteArray& bytes) {
    std::vector<QString> lines(1);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = (unsigned char)bytes[i];
        if (b == '\r' || b == '\n') {
            if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else if (b == '\t' || b >= 0x20) {
            lines.back().append(decodeCodePageByte(1252, b));
        }
    }
    return lines;
}

}  // namespace

void readRtfDocument(const QByteArray& bytes, QTextDocument& doc, RtfReadReport* report) {
    if (report) *report = RtfReadReport{};
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    // Emptied and filled in one edit: the layout then sees the whole document new and lays
    // out only what is shown, the rest a part at a time after, instead of all of it at once.
    QTextCursor cur(&doc);
    cur.beginEditBlock();
    doc.clear();
    if (!looksLikeRtf(bytes)) {
        const std::vector<QString> lines = plainLines(bytes);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) cur.insertBlock(QTextBlockFormat(), QTextCharFormat());
            if (!lines[i].isEmpty()) cur.insertText(lines[i], QTextCharFormat());
        }
    } else {
        Parser parser(bytes);
        parser.parse();
        if (report) {
            report->undecodableCodePage = parser.undecodableCodePage;
            report->notKept = parser.notKept;
        }
        std::vector<Para>& paras = parser.paras;
        if (paras.size() > 1 && !paras.back().ended && !paras.back().hasText()) paras.pop_back();
        Builder b(parser);
        ListMaker lists(doc);
        // The paragraph still open at the end takes the state the file left it in.
        QTextBlockFormat bf;
        for (size_t i = 0; i < paras.size(); ++i) {
            const Para& p = paras[i];
            // Paragraphs in a row mostly share one format: it is made once for them.
            if (i == 0 || !(p.p == paras[i - 1].p && p.breakBefore == paras[i - 1].breakBefore))
                bf = Builder::blockFormat(p);
            const auto list = b.listOf(p.p);
            QTextBlockFormat format = list ? lists.itemFormat(bf, p.p, list->second) : bf;
            if (!p.hiddenAtEnd.isEmpty()) format.setProperty(RtfHiddenAtEnd, p.hiddenAtEnd);
            const CharState& last = p.ended || p.runs.empty() ? p.endFormat : p.runs.back().c;
            const QTextCharFormat endFmt = b.charFormat(last);
            if (i == 0) {
                cur.setBlockFormat(format);
                cur.setBlockCharFormat(endFmt);
            } else {
                cur.insertBlock(format, endFmt);
            }
            b.insertRuns(cur, p, list.has_value());
            lists.place(cur, p.p, list);
        }
    }
    cur.endEditBlock();
    doc.setUndoRedoEnabled(undo);
    doc.setModified(false);
}

QString wholeRtfDamage(const QByteArray& bytes) {
    if (!bytes.startsWith("{\\rtf")) return QStringLiteral("it is not a rich-text (RTF) document");
    rtf::Parser parser(bytes);
    parser.parse();
    if (parser.closedAt < 0) return QStringLiteral("the rich-text document in it is cut short");
    for (qsizetype i = parser.closedAt; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c != ' ' && c != '\r' && c != '\n' && c != '\t' && c != '\0')
            return QStringLiteral("more follows the end of the rich-text document in it");
    }
    if (parser.controlBytes > 0)
        return QStringLiteral("its text holds bytes that are not text (NUL or other control bytes)");
    return {};
}

void insertRtf(const QByteArray& bytes, QTextCursor& cursor) {
    cursor.beginEditBlock();
    if (cursor.hasSelection()) cursor.removeSelectedText();
    const QTextBlockFormat original = cursor.blockFormat();
    if (!looksLikeRtf(bytes)) {
        const std::vector<QString> lines = plainLines(bytes);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) cursor.insertBlock(original);
            if (!lines[i].isEmpty()) cursor.insertText(lines[i]);
        }
    } else {
        Parser parser(bytes);
        parser.parse();
        Builder b(parser);
        ListMaker lists(*cursor.document());
        for (const Para& p : parser.paras) {
            // Text after the last paragraph mark joins the paragraph at the cursor as text.
            const auto list = p.ended ? b.listOf(p.p) : std::nullopt;
            b.insertRuns(cursor, p, list.has_value());
            if (p.ended) {
                QTextBlockFormat format = Builder::blockFormat(p);
                if (list) format = lists.itemFormat(format, p.p, list->second);
                if (!p.hiddenAtEnd.isEmpty()) format.setProperty(RtfHiddenAtEnd, p.hiddenAtEnd);
                cursor.setBlockFormat(format);
                lists.place(cursor, p.p, list);
                cursor.insertBlock(original, b.charFormat(p.endFormat));
            }
        }
    }
    cursor.endEditBlock();
}

}  // namespace platform
