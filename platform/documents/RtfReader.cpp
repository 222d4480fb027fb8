// The RTF reader: a parsed file built into a QTextDocument, or inserted at a cursor.
#include "platform/documents/RtfReader.h"

#include "platform/documents/RtfParser.h"

#include <QBrush>
#include <QCryptographicHash>
#include <QTextImageFormat>
#include <QUrl>
#include <QColor>
#include <QHash>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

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
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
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
        if (it != p_.fonts.end() && !it->second.name.isEmpty())
            f.setFontFamilies(QStringList{it->second.name});
        f.setFontPointSize(c.halfPoints / 2.0);
        f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(c.italic);
        f.setFontUnderline(c.underline);
        f.setFontStrikeOut(c.strike);
        if (c.color > 0 && size_t(c.color) < p_.colors.size() && p_.colors[size_t(c.color)].has_value())
            f.setForeground(QBrush(*p_.colors[size_t(c.color)]));
        if (c.vertical)
            f.setVerticalAlignment(c.vertical == 1 ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignSubScript);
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
        static constexpr Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter,
                                                   Qt::AlignJustify};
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
        if (!p.tabs.empty()) {
            // A file measures tab stops from the left margin; the layout measures them from
            // where the paragraph's first line starts.
            const int lineStart = std::max(0, p.li + p.fi);
            QList<QTextOption::Tab> tabs;
            for (const TabStop& t : p.tabs)
                tabs.append(QTextOption::Tab(std::max(0, t.pos - lineStart) / 15.0,
                                             t.kind == 1   ? QTextOption::RightTab
                                                           : t.kind == 2 ? QTextOption::CenterTab
                                                                         : QTextOption::LeftTab));
            f.setTabPositions(tabs);
        }
        return f;
    }

    void insertRuns(QTextCursor& cur, const Para& para) const {
        for (const Run& r : para.runs) {
            if (r.picture >= 0) insertPicture(cur, r);
            else if (r.length > 0)
                cur.insertText(fixSurrogates(QString::fromRawData(p_.text_.constData() + r.start, r.length)),
                               charFormat(r.c));
        }
    }

    // The picture's bytes become a resource of the document, named by their digest so that a
    // picture pasted twice is one resource and two pictures never share a name.
    void insertPicture(QTextCursor& cur, const Run& r) const {
        const PictureData& pict = p_.pictures[size_t(r.picture)];
        const QString name = QStringLiteral("rtfpict:")
                             + QString::fromLatin1(QCryptographicHash::hash(pict.bytes, QCryptographicHash::Sha1).toHex());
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
                else out[i] = QChar::ReplacementCharacter;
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
        // The paragraph still open at the end takes the state the file left it in.
        QTextBlockFormat bf;
        for (size_t i = 0; i < paras.size(); ++i) {
            const Para& p = paras[i];
            // Paragraphs in a row mostly share one format: it is made once for them.
            if (i == 0 || !(p.p == paras[i - 1].p && p.breakBefore == paras[i - 1].breakBefore))
                bf = Builder::blockFormat(p);
            const CharState& last = p.ended || p.runs.empty() ? p.endFormat : p.runs.back().c;
            const QTextCharFormat endFmt = b.charFormat(last);
            if (i == 0) {
                cur.setBlockFormat(bf);
                cur.setBlockCharFormat(endFmt);
            } else {
                cur.insertBlock(bf, endFmt);
            }
            b.insertRuns(cur, p);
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
    if (parser.controlBytes > 0) return QStringLiteral("its text holds bytes that are not text (NUL or other control bytes)");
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
        for (const Para& p : parser.paras) {
            b.insertRuns(cursor, p);
            if (p.ended) {
                cursor.setBlockFormat(Builder::blockFormat(p));
                cursor.insertBlock(original, b.charFormat(p.endFormat));
            }
        }
    }
    cursor.endEditBlock();
}

}  // namespace platform
