// The RTF parser's control words: the keyword table and what each word does.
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
#include <QUrl>

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::rtf {

// Maps RTF control words to a kind (Kw) through a static table, and acts on each word according to
// the destination of the current group. Parser::controlWord first handles \bin, then decides
// whether a word after "\*" reopens a skipped destination. Next it handles words that switch
// destination, then routes the word to the branch for the current destination: font, colour or
// style tables, pictures, list tables, list overrides, bookmarks, old-style numbering or field
// instructions. Anything left falls to the body-text branch, which changes group state, paragraphs
// and table rows. Stylesheet entries keep words whose names view keys of the static table, and
// applyStyle later replays them through controlWord; hyperlinkTarget reads a field's instruction
// when its result begins.
const std::unordered_map<std::string_view, KwInfo>& keywords() {
    // The lambda runs once, on the first call, and C++ makes that initialization of a static local
    // thread-safe. The keys are views of string literals, so they stay valid for the life of the
    // program.
    static const std::unordered_map<std::string_view, KwInfo> table = [] {
        std::unordered_map<std::string_view, KwInfo> t;
        // Destinations whose contents are never shown.
        for (const char* d : {"info",          "themedata",   "colorschememapping",
                              "latentstyles",  "datastore",   "xmlnstbl",
                              "generator",     "rsidtbl",     "atnid",
                              "atnauthor",     "atndate",     "atnref",
                              "atnparent",     "atrfstart",   "atrfend",
                              "txe",           "xe",          "tc",
                              "tcn",           "filetbl",     "revtbl",
                              "pgdsctbl",      "bkmkend",     "objdata",
                              "nonshppict",    "shprslt",     "private",
                              "template",      "userprops",   "docvar",
                              "background",    "ftnsep",      "ftnsepc",
                              "aftnsep",       "aftnsepc",    "fchars",
                              "lchars",        "pntxta",      "pntxtb",
                              "falt",          "panose",      "mmathPr",
                              "keywords",      "title",       "subject",
                              "author",        "operator",    "comment",
                              "doccomm",       "company",     "category",
                              "manager",       "hlinkbase",   "printim",
                              "revtim",        "creatim",     "buptim",
                              "wgrffmtfilter", "pnseclvl",    "listpicture",
                              "passwordhash",  "protusertbl", "nonesttables",
                              "fldtype",       "formfield",   "datafield",
                              "blipuid",       "picprop"})
            t[d] = {Kw::SkipDest};
        // Content the document cannot hold: skipped, and reported.
        for (const char* d : {"object"}) t[d] = {Kw::Object};
        // These words, like the object, footnote, header/footer and annotation words below, reach
        // the shared branch in controlWord: it reports the word through noteNotKept and then skips
        // the whole group.
        for (const char* d : {"shp", "shpgrp", "do", "shpinst", "shptxt"}) t[d] = {Kw::Shape};
        for (const char* d : {"footnote"}) t[d] = {Kw::Note};
        for (const char* d : {"header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr", "footerf"})
            t[d] = {Kw::HeaderFooter};
        for (const char* d : {"annotation"}) t[d] = {Kw::Comment};
        // Every underline style listed here becomes a single underline, because controlWord sets
        // underline to 1 for Kw::Ul; only "uldb" has its own kind and gives the double value 2.
        for (const char* d : {"ul", "uld", "ulw", "ulth", "uldash", "uldashd", "uldashdd", "ulhwave", "ulwave",
                              "ululdbwave", "ulthd", "ulthdash", "ulldash", "ulthldash", "ulthdashd", "ulthdashdd"})
            t[d] = {Kw::Ul};
        // Here an entry carries only its kind, and several spellings share one kind: "striked"
        // reads as \strike, "qd" as \qj, "pntext" as \listtext, and six picture formats all read
        // as OtherBlip.
        const std::pair<const char*, Kw> words[] = {{"bin", Kw::Bin},
                                                    {"fonttbl", Kw::FontTbl},
                                                    {"colortbl", Kw::ColorTbl},
                                                    {"stylesheet", Kw::StyleSheet},
                                                    {"field", Kw::Field},
                                                    {"fldinst", Kw::FldInst},
                                                    {"fldrslt", Kw::FldRslt},
                                                    {"pict", Kw::Pict},
                                                    {"shppict", Kw::ShpPict},
                                                    {"f", Kw::F},
                                                    {"fcharset", Kw::FCharset},
                                                    {"cpg", Kw::Cpg},
                                                    {"u", Kw::U},
                                                    {"uc", Kw::Uc},
                                                    {"red", Kw::Red},
                                                    {"green", Kw::Green},
                                                    {"blue", Kw::Blue},
                                                    {"par", Kw::Par},
                                                    {"line", Kw::Line},
                                                    {"tab", Kw::Tab},
                                                    {"cell", Kw::Cell},
                                                    {"nestcell", Kw::NestCell},
                                                    {"row", Kw::Row},
                                                    {"nestrow", Kw::NestRow},
                                                    {"nesttableprops", Kw::NestTableProps},
                                                    {"upr", Kw::Upr},
                                                    {"ud", Kw::Ud},
                                                    {"page", Kw::Page},
                                                    {"sect", Kw::Sect},
                                                    {"sbknone", Kw::SbkNone},
                                                    {"pagebb", Kw::PageBB},
                                                    {"b", Kw::B},
                                                    {"i", Kw::I},
                                                    {"strike", Kw::Strike},
                                                    {"striked", Kw::Strike},
                                                    {"ulnone", Kw::UlNone},
                                                    {"v", Kw::V},
                                                    {"fs", Kw::Fs},
                                                    {"cf", Kw::Cf},
                                                    {"plain", Kw::Plain},
                                                    {"pard", Kw::Pard},
                                                    {"intbl", Kw::InTbl},
                                                    {"ql", Kw::Ql},
                                                    {"qr", Kw::Qr},
                                                    {"qc", Kw::Qc},
                                                    {"qj", Kw::Qj},
                                                    {"qd", Kw::Qj},
                                                    {"li", Kw::Li},
                                                    {"ri", Kw::Ri},
                                                    {"fi", Kw::Fi},
                                                    {"sb", Kw::Sb},
                                                    {"sa", Kw::Sa},
                                                    {"tqr", Kw::Tqr},
                                                    {"tqc", Kw::Tqc},
                                                    {"trowd", Kw::Trowd},
                                                    {"trgaph", Kw::Trgaph},
                                                    {"cellx", Kw::Cellx},
                                                    {"tx", Kw::Tx},
                                                    {"deff", Kw::Deff},
                                                    {"ansicpg", Kw::AnsiCpg},
                                                    {"ansi", Kw::Ansi},
                                                    {"mac", Kw::Mac},
                                                    {"pc", Kw::Pc},
                                                    {"pca", Kw::Pca},
                                                    {"super", Kw::Super},
                                                    {"sub", Kw::Sub},
                                                    {"nosupersub", Kw::NoSuperSub},
                                                    {"up", Kw::Up},
                                                    {"dn", Kw::Dn},
                                                    {"highlight", Kw::Highlight},
                                                    {"cb", Kw::Cb},
                                                    {"chcbpat", Kw::Chcbpat},
                                                    {"caps", Kw::Caps},
                                                    {"scaps", Kw::Scaps},
                                                    {"rtlpar", Kw::RtlPar},
                                                    {"ltrpar", Kw::LtrPar},
                                                    {"s", Kw::S},
                                                    {"cs", Kw::Cs},
                                                    {"ds", Kw::Ds},
                                                    {"ts", Kw::Ts},
                                                    {"sbasedon", Kw::SBasedOn},
                                                    {"pngblip", Kw::PngBlip},
                                                    {"jpegblip", Kw::JpegBlip},
                                                    {"emfblip", Kw::OtherBlip},
                                                    {"wmetafile", Kw::OtherBlip},
                                                    {"dibitmap", Kw::OtherBlip},
                                                    {"wbitmap", Kw::OtherBlip},
                                                    {"macpict", Kw::OtherBlip},
                                                    {"pmmetafile", Kw::OtherBlip},
                                                    {"picw", Kw::PicW},
                                                    {"pich", Kw::PicH},
                                                    {"picwgoal", Kw::PicWGoal},
                                                    {"pichgoal", Kw::PicHGoal},
                                                    {"picscalex", Kw::PicScaleX},
                                                    {"picscaley", Kw::PicScaleY},
                                                    {"uldb", Kw::UlDb},
                                                    {"sl", Kw::Sl},
                                                    {"slmult", Kw::SlMult},
                                                    {"bkmkstart", Kw::BkmkStart},
                                                    {"listtable", Kw::ListTable},
                                                    {"list", Kw::List},
                                                    {"listlevel", Kw::ListLevel},
                                                    {"levelnfc", Kw::LevelNfc},
                                                    {"leveltext", Kw::LevelText},
                                                    {"listid", Kw::ListId},
                                                    {"listoverridetable", Kw::ListOverrideTable},
                                                    {"listoverride", Kw::ListOverride},
                                                    {"ls", Kw::Ls},
                                                    {"ilvl", Kw::Ilvl},
                                                    {"listtext", Kw::ListText},
                                                    {"pntext", Kw::ListText},
                                                    {"pn", Kw::Pn},
                                                    {"pnlvl", Kw::PnLvl},
                                                    {"pnlvlblt", Kw::PnLvlBlt},
                                                    {"pnlvlbody", Kw::PnLvlBody},
                                                    {"pndec", Kw::PnDec},
                                                    {"pnucltr", Kw::PnUcLtr},
                                                    {"pnlcltr", Kw::PnLcLtr},
                                                    {"pnucrm", Kw::PnUcRm},
                                                    {"pnlcrm", Kw::PnLcRm}};
        for (const auto& [w, k] : words) t[w] = {k};
        // Each symbol word carries the UTF-16 code unit it stands for, and controlWord inserts it
        // into body text as one character; for example \emdash gives U+2014.
        const std::pair<const char*, char16_t> symbols[] = {
            {"emdash", 0x2014},    {"endash", 0x2013},    {"bullet", 0x2022},  {"lquote", 0x2018},  {"rquote", 0x2019},
            {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005},
            {"zwj", 0x200D},       {"zwnj", 0x200C},      {"ltrmark", 0x200E}, {"rtlmark", 0x200F}};
        for (const auto& [w, u] : symbols) t[w] = {Kw::Symbol, u};
        return t;
    }();
    return table;
}

// Returns a default KwInfo for a word that is not in the table rather than failing, so any
// spelling from the input may be passed in.
KwInfo keyword(std::string_view w) {
    const auto& t = keywords();
    const auto it = t.find(w);
    return it == t.end() ? KwInfo{} : it->second;
}

// The formatting a style in the stylesheet gives: these words are kept with the style and
// applied where a paragraph or text names it.
bool isStyleFormatting(Kw k) {
    // Words not listed here, such as \s, \cs, \plain, \pard and the table and list-table words,
    // are never stored with a style, so applyStyle replays only formatting. \ls and \ilvl are
    // stored, so a style can carry list membership.
    switch (k) {
    case Kw::B:
    case Kw::I:
    case Kw::Strike:
    case Kw::UlNone:
    case Kw::Ul:
    case Kw::UlDb:
    case Kw::V:
    case Kw::Fs:
    case Kw::Sl:
    case Kw::SlMult:
    case Kw::F:
    case Kw::Cf:
    case Kw::Ql:
    case Kw::Qr:
    case Kw::Qc:
    case Kw::Qj:
    case Kw::Li:
    case Kw::Ri:
    case Kw::Fi:
    case Kw::Sb:
    case Kw::Sa:
    case Kw::Super:
    case Kw::Sub:
    case Kw::NoSuperSub:
    case Kw::Up:
    case Kw::Dn:
    case Kw::Highlight:
    case Kw::Cb:
    case Kw::Chcbpat:
    case Kw::Caps:
    case Kw::Scaps:
    case Kw::RtlPar:
    case Kw::LtrPar:
    case Kw::PageBB:
    case Kw::Ls:
    case Kw::Ilvl: return true;
    default: return false;
    }
}

// The target of a HYPERLINK field instruction: its first argument, or "#name" for a place in
// the document (\l); empty when the field is no hyperlink.
QString hyperlinkTarget(const QString& instruction) {
    // Whitespace is trimmed before the check, so an instruction with leading spaces still matches,
    // and the keyword match ignores case.
    const QString in = instruction.trimmed();
    if (!in.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive)) return {};
    QString url, bookmark;
    // Scanning starts just past the nine letters of "HYPERLINK".
    qsizetype i = 9;
    bool nextIsBookmark = false, nextIsArgument = false;
    // Example: HYPERLINK "a.html" \o "tip" gives "a.html", because \o makes the next token an
    // argument, which is dropped. HYPERLINK \l "s1" gives "#s1", since the url stays empty and the
    // bookmark is appended.
    while (i < in.size()) {
        while (i < in.size() && in.at(i).isSpace()) ++i;
        if (i >= in.size()) break;
        QString token;
        // A quoted token runs to the next quote. If the quote is never closed, the token takes the
        // rest of the text and the loop ends.
        if (in.at(i) == QLatin1Char('"')) {
            const qsizetype end = in.indexOf(QLatin1Char('"'), i + 1);
            token = in.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? in.size() : end + 1;
        } else {
            qsizetype end = i;
            while (end < in.size() && !in.at(end).isSpace()) ++end;
            token = in.mid(i, end - i);
            i = end;
            // Only unquoted tokens can be switches. A switch sets flags for the next token and is
            // not itself stored.
            if (token.startsWith(QLatin1Char('\\'))) {
                // \l names a place in the document; \o, \t take an argument; others none.
                nextIsBookmark = token == QLatin1String("\\l");
                nextIsArgument = token == QLatin1String("\\o") || token == QLatin1String("\\t");
                continue;
            }
        }
        // Only the first plain argument becomes the url; later plain arguments are ignored.
        if (nextIsBookmark) bookmark = token;
        else if (!nextIsArgument && url.isEmpty())
            url = token;
        // Each flag covers exactly one token, so a switch affects only the token right after it.
        nextIsBookmark = nextIsArgument = false;
    }
    // With both parts present, for example "a.html" and \l "s1", the result is "a.html#s1".
    if (!bookmark.isEmpty()) url += QLatin1Char('#') + bookmark;
    return url;
}

// raw is used only for the \bin byte count and for list ids; every other word reads param.
// applyStyle passes the stored param as both.
void Parser::controlWord(std::string_view w, bool hasParam, long long param, long long raw) {
    openRun_ = nullptr;
    Group& s = g();
    const KwInfo info = keyword(w);
    const Kw k = info.kw;
    // \bin is handled before any destination check, because its bytes have to be consumed even
    // inside a skipped group. In a picture they are kept through takeBinary; elsewhere they are
    // skipped. A \bin with no parameter does nothing.
    if (k == Kw::Bin) {  // raw bytes follow, in any destination
        if (hasParam) {
            if (s.dest == Dest::Picture) takeBinary(raw);
            else
                skipBinary(raw);
        }
        return;
    }
    // Inside a skipped group only the word right after "\*" can reopen it. std::exchange clears
    // star_, so any later word in the group stays skipped.
    if (s.dest == Dest::Skip) {
        if (!std::exchange(star_, false)) return;
        // A destination marked "\*" is read when the reader knows it: the visible result of a
        // field (as some word processors mark every one), a picture in its modern form, a
        // character style. What cannot be kept is still reported.
        noteNotKept(k);
        // Some words are read only when starDest_ (the destination restored on reading) fits them.
        // For example, \*\fldinst is read in body text and \*\cs only in a stylesheet; anywhere
        // else the group stays skipped.
        const bool read = k == Kw::FldRslt || k == Kw::ShpPict || (k == Kw::Cs && starDest_ == Dest::StyleSheet) ||
                          (k == Kw::FldInst && starDest_ == Dest::Text) || k == Kw::NestTableProps || k == Kw::Ud ||
                          ((k == Kw::ListTable || k == Kw::ListOverrideTable) && starDest_ == Dest::Text) ||
                          (k == Kw::BkmkStart && starDest_ == Dest::Text) || (k == Kw::Pn && starDest_ == Dest::Text);
        if (!read) return;
        s.dest = starDest_;
    }
    // The star is cleared for words reached outside a skipped group too, so a stale "\*" cannot
    // affect a later word.
    star_ = false;

    // Destination-opening words are handled before the per-destination branches, so they take
    // effect from any destination that reaches this point.
    switch (k) {
    case Kw::FontTbl: s.dest = Dest::FontTable; return;
    case Kw::ColorTbl:
        s.dest = Dest::ColorTable;
        // Colour components start at 0 for the table. colorSet_ stays false until a \red, \green
        // or \blue word appears, which tells an entry with no components apart from black.
        red_ = green_ = blue_ = 0;
        colorSet_ = false;
        return;
    case Kw::StyleSheet:
        s.dest = Dest::StyleSheet;
        style_ = nullptr;
        return;
    case Kw::SkipDest: s.dest = Dest::Skip; return;
    case Kw::ListTable: s.dest = Dest::ListTable; return;
    case Kw::ListOverrideTable: s.dest = Dest::ListOverrides; return;
    case Kw::BkmkStart:
        // A bookmark is opened only from body text; elsewhere \bkmkstart is ignored.
        if (s.dest != Dest::Text) return;
        s.dest = Dest::Bookmark;
        bookmarkName_.clear();
        return;
    case Kw::Object:
    case Kw::Shape:
    case Kw::Note:
    case Kw::HeaderFooter:
    case Kw::Comment:
        noteNotKept(k);
        s.dest = Dest::Skip;
        return;
    default: break;
    }

    if (s.dest == Dest::FontTable) {
        if (k == Kw::F) {
            // \f begins a new font entry, committing the open one first, so each font's name and
            // code page are kept separately. A negative font number becomes 0.
            if (fontOpen_) commitFont();
            fontNum_ = int(std::max<long long>(param, 0));
            fontCodePage_ = 0;
            fontName_.clear();
            fontOpen_ = true;
        } else if (k == Kw::FCharset) {
            // Whichever of \fcharset and \cpg comes last sets the entry's code page; a \cpg of 0
            // or less gives 0.
            fontCodePage_ = charsetToCodePage(int(param));
        } else if (k == Kw::Cpg) {
            fontCodePage_ = param > 0 ? int(param) : 0;
        } else if (k == Kw::U && hasParam) {
            long long u = std::clamp<long long>(param, -32768, 65535);
            if (u < 0) u += 65536;
            if (u >= 0x20) fontName_.append(QChar(char16_t(u)));
            skip_ = s.uc;
        } else if (k == Kw::Uc) {
            s.uc = int(std::clamp<long long>(param, 0, 10));
        }
        return;
    }
    if (s.dest == Dest::ColorTable) {
        // Components are clamped to 0..255, so \red300 reads as 255. Other words in the colour
        // table are ignored.
        const int v = int(std::clamp<long long>(param, 0, 255));
        if (k == Kw::Red) {
            red_ = v;
            colorSet_ = true;
        } else if (k == Kw::Green) {
            green_ = v;
            colorSet_ = true;
        } else if (k == Kw::Blue) {
            blue_ = v;
            colorSet_ = true;
        }
        return;
    }
    if (s.dest == Dest::StyleSheet) {
        // \s3 selects paraStyles_[3] and \cs3 selects charStyles_[3]; map operator[] creates the
        // entry if it is missing. \ds and \ts clear the selection, so their formatting is dropped.
        const int n = int(std::clamp<long long>(param, 0, kMaxStyle));
        if (k == Kw::S) style_ = &paraStyles_[n];
        else if (k == Kw::Cs)
            style_ = &charStyles_[n];
        else if (k == Kw::Ds || k == Kw::Ts)
            style_ = nullptr;
        else if (style_ && k == Kw::SBasedOn)
            style_->basedOn = n;
        else if (style_ && isStyleFormatting(k) && style_->words.size() < kMaxStyleWords)
            style_->words.push_back(StyleWord{keywords().find(w)->first, hasParam, param});
        return;
    }
    if (s.dest == Dest::Picture) {
        // Picture parameters are clamped to 0..kParamLimit, and the scales are clamped further to
        // 1..1000, so \picscalex0 becomes 1.
        const int v = int(std::clamp<long long>(param, 0, kParamLimit));
        switch (k) {
        case Kw::PngBlip: picture_.kind = PictureKind::Png; break;
        case Kw::JpegBlip: picture_.kind = PictureKind::Jpeg; break;
        case Kw::OtherBlip: picture_.kind = PictureKind::Other; break;
        case Kw::PicW: picture_.w = v; break;
        case Kw::PicH: picture_.h = v; break;
        case Kw::PicWGoal: picture_.goalW = v; break;
        case Kw::PicHGoal: picture_.goalH = v; break;
        case Kw::PicScaleX: picture_.scaleX = std::clamp(v, 1, 1000); break;
        case Kw::PicScaleY: picture_.scaleY = std::clamp(v, 1, 1000); break;
        default: break;
        }
        return;
    }
    if (s.dest == Dest::ListTable || s.dest == Dest::LevelText) {
        switch (k) {
        case Kw::List:
            // \list starts a new list definition, clearing its levels and its id.
            listLevels_.clear();
            listId_ = 0;
            break;
        case Kw::ListLevel:
            // A list keeps at most nine levels; further \listlevel words add nothing, so their
            // words apply to the ninth level.
            if (listLevels_.size() < 9) listLevels_.emplace_back();
            break;
        case Kw::LevelNfc:
            // \levelnfc and \leveltext act on the most recent level; with no level open they are
            // ignored.
            if (!listLevels_.empty()) listLevels_.back().nfc = int(std::clamp<long long>(param, 0, 255));
            break;
        case Kw::LevelText:
            s.dest = Dest::LevelText;
            if (!listLevels_.empty()) listLevels_.back().text.clear();
            break;
        // List ids are large random numbers: they are compared whole, not clamped.
        case Kw::ListId: listId_ = int(std::clamp<long long>(raw, INT_MIN, INT_MAX)); break;
        case Kw::U:
            // Unlike font names, level text keeps code units below 0x20.
            if (s.dest == Dest::LevelText && hasParam && !listLevels_.empty()) {
                long long u = std::clamp<long long>(param, -32768, 65535);
                if (u < 0) u += 65536;
                listLevels_.back().text.append(QChar(char16_t(u)));
                skip_ = s.uc;
            }
            break;
        default:
            // A list's name, a level's numbers and the like are not read.
            if (k == Kw::SkipDest) s.dest = Dest::Skip;
            break;
        }
        return;
    }
    if (s.dest == Dest::ListOverrides) {
        // \listoverride resets the list id to 0, meaning none has been seen yet, so an \ls before
        // its \listid is ignored. Each \ls n maps override n to the latest list id, up to 10000
        // entries.
        if (k == Kw::ListOverride) overrideList_ = 0;
        else if (k == Kw::ListId)
            overrideList_ = int(std::clamp<long long>(raw, INT_MIN, INT_MAX));
        else if (k == Kw::Ls && overrideList_ && listOverrides.size() < 10000)
            listOverrides[int(param)] = overrideList_;
        return;
    }
    // Inside a bookmark, control words change nothing.
    if (s.dest == Dest::Bookmark) return;
    if (s.dest == Dest::OldNumbering) {
        switch (k) {
        // \pnlvl clamps the level to 1..9. Each numbering-style word sets its own pnKind code, and
        // the last one read wins.
        case Kw::PnLvl: s.p.pn = int(std::clamp<long long>(param, 1, 9)); break;
        case Kw::PnLvlBlt:
            s.p.pn = 1;
            s.p.pnKind = 23;
            break;
        case Kw::PnLvlBody: s.p.pn = 1; break;
        case Kw::PnDec: s.p.pnKind = 0; break;
        case Kw::PnUcRm: s.p.pnKind = 1; break;
        case Kw::PnLcRm: s.p.pnKind = 2; break;
        case Kw::PnUcLtr: s.p.pnKind = 3; break;
        case Kw::PnLcLtr: s.p.pnKind = 4; break;
        default: break;
        }
        return;
    }
    if (s.dest == Dest::FieldInst) {
        if (k == Kw::U && hasParam) {
            long long u = std::clamp<long long>(param, -32768, 65535);
            if (u < 0) u += 65536;
            deliver(QChar(char16_t(u)));
            skip_ = s.uc;
        }
        return;
    }

    // ---- body text ----
    const bool on = !hasParam || param != 0;
    // Indents, spacing and tab positions share this value, clamped to ±kIndentLimit twips.
    const int twips = int(std::clamp<long long>(param, -kIndentLimit, kIndentLimit));
    switch (k) {
    // A new field clears any leftover instruction, so the instruction of an earlier field is never
    // reused.
    case Kw::Field: fieldInst_.clear(); return;
    case Kw::FldInst:
        fieldInst_.clear();
        s.dest = Dest::FieldInst;
        return;
    case Kw::FldRslt: {
        // The instruction collected so far is parsed here. A hyperlink is appended to links, and
        // its index goes into the group's character state, so the result text carries the link.
        // Once kMaxLinks links are stored, further ones are dropped.
        const QString target = hyperlinkTarget(fieldInst_);
        fieldInst_.clear();
        if (!target.isEmpty() && links.size() < kMaxLinks) {
            links.push_back(target);
            s.c.link = int(links.size()) - 1;
        }
        return;
    }
    case Kw::Pict:
        s.dest = Dest::Picture;
        picture_ = Picture{};
        // The stack depth where the picture began is recorded along with a fresh Picture.
        pictureDepth_ = stack_.size();
        return;
    case Kw::ShpPict: return;  // the picture inside is read
    case Kw::Par: endParagraph(); return;
    // \line inserts U+2028, a line separator, so the text breaks without ending the paragraph.
    case Kw::Line: text(QChar(0x2028)); return;
    case Kw::Tab: text(QChar('\t')); return;
    case Kw::Cell: {
        // A pending tab left by a nested cell is dropped when an outer cell ends.
        if (pendingTab_ && pendingTabIsNested_) pendingTab_ = pendingTabIsNested_ = false;
        // joins is computed before endCell changes paras. It holds when the last paragraph is
        // still empty and the one before it ended inside a table without ending a row. In that
        // case the cell's alignment is taken from paras.back() after endCell rather than from the
        // group.
        const bool joins = paras.size() > 1 && paras.back().runs.empty() && paras[paras.size() - 2].ended &&
                           !paras[paras.size() - 2].endedRow && paras[paras.size() - 2].p.inTable;
        endCell();
        const int align = joins ? paras.back().p.align : s.p.align;
        // Whether the first cell has text is recorded only for the row's first cell. The
        // alignments are capped at kMaxTabStops.
        if (rowCellAligns_.empty()) firstCellHasText_ = paras.back().hasText();
        if (rowCellAligns_.size() < kMaxTabStops) rowCellAligns_.push_back(align);
        return;
    }
    case Kw::NestCell:
        // A nested table's cells stand in order on the outer row's line, each after a tab;
        // they are not cells of the outer row.
        pendingTabIsNested_ = false;
        // The flag is cleared while endCell runs and is set afterwards, so endCell ends this cell
        // as it would a plain one.
        endCell();
        pendingTabIsNested_ = true;
        return;
    case Kw::NestRow: return;  // the nested table's row ends; the outer row goes on
    case Kw::NestTableProps:
        // Its row definition is the nested table's; some writers put the nested cells'
        // text in it too, which is shown.
        s.nestedRowProps = true;
        return;
    case Kw::Upr:
        s.upr = true;
        s.uprOuter = s.dest;
        s.dest = Dest::Skip;
        return;
    case Kw::Ud: s.upr = false; return;
    case Kw::Row: {
        // Pending tabs are cleared even when the row ends outside body text.
        pendingTab_ = pendingTabIsNested_ = false;
        if (s.dest != Dest::Text) return;
        endParagraph();
        // After endParagraph, the row's text is the second-to-last paragraph, since a new
        // paragraph now follows it.
        Para& row = paras[paras.size() - 2];
        row.endedRow = true;
        if (row.p.inTable) {
            // One line for the row: a cell's text stands where the cell begins, or centred in
            // it, or against its right edge, as the cell's text is aligned.
            if (rowCellAligns_.size() == 1) row.p.align = rowCellAligns_[0];
            else if (!rowCellAligns_.empty())
                row.p.align = 0;
            // Tab stops are built only when the row's paragraph has none of its own.
            if (row.p.tabs.empty()) {
                // The first cell's text, centred or against its right edge, stands after a tab
                // of its own: the paragraph's alignment is the whole line's.
                const int first = rowCellAligns_.size() > 1 ? rowCellAligns_[0] : 0;
                if ((first == 1 || first == 2) && firstCellHasText_ && !rowCellEnds_.empty()) {
                    const int end = rowCellEnds_[0];
                    // Example: the first cell ends at 2000 twips and the gap is 108. Right
                    // alignment (1) gives a right tab at 1892; centring (2) gives a centre tab at
                    // 1000. The tab character is appended to text_, and a one-character run
                    // pointing at it is placed first among the row's runs, so it renders before
                    // the cell's text.
                    TabStop t = first == 2 ? TabStop{end / 2, 2} : TabStop{std::max(0, end - rowGap_), 1};
                    t.pos = std::clamp(t.pos, 0, kIndentLimit);
                    row.p.tabs.push_back(t);
                    const CharState c = row.runs.empty() ? row.endFormat : row.runs.front().c;
                    row.runs.insert(row.runs.begin(), Run{c, text_.size(), 1, -1});
                    text_.append(QChar('\t'));
                }
                // Each boundary but the last gets a stop for the next cell. Example: cells ending
                // at 2000 and 5000 with a gap of 108 give a left stop at 2108, a centre stop at
                // 3500, or a right stop at 4892, depending on the next cell's alignment.
                for (std::size_t c = 0; c + 1 < rowCellEnds_.size(); ++c) {
                    const int begin = rowCellEnds_[c];
                    const int end = c + 1 < rowCellEnds_.size() ? rowCellEnds_[c + 1] : begin;
                    const int align = c + 1 < rowCellAligns_.size() ? rowCellAligns_[c + 1] : 0;
                    TabStop t{begin + rowGap_, 0};
                    if (align == 2) t = TabStop{(begin + end) / 2, 2};
                    else if (align == 1)
                        t = TabStop{std::max(begin, end - rowGap_), 1};
                    t.pos = std::clamp(t.pos, 0, kIndentLimit);
                    row.p.tabs.push_back(t);
                }
            }
        }
        // The cell ends (rowCellEnds_) are kept until the next \trowd, so a row that gives no
        // definition of its own reuses the previous row's cells.
        rowCellAligns_.clear();
        firstCellHasText_ = false;
        return;
    }
    case Kw::Page:
        // The current paragraph is ended only when it has text, so the break marks the next
        // paragraph without leaving an empty one.
        if (paras.back().hasText()) endParagraph();
        if (s.dest == Dest::Text) paras.back().breakBefore = true;
        return;
    case Kw::Sect:
        // A section break starts a new page unless the next section says it runs on.
        if (paras.back().hasText()) endParagraph();
        if (s.dest == Dest::Text) {
            paras.back().breakBefore = true;
            sectionStart_ = std::ptrdiff_t(paras.size()) - 1;
        }
        return;
    case Kw::SbkNone:
        // The break set by \sect is undone only if no paragraph with text has begun since; either
        // way the section mark is cleared.
        if (sectionStart_ == std::ptrdiff_t(paras.size()) - 1 && !paras.back().hasText())
            paras.back().breakBefore = false;
        sectionStart_ = -1;
        return;
    case Kw::U:
        if (hasParam) {
            long long u = std::clamp<long long>(param, -32768, 65535);
            if (u < 0) u += 65536;
            text(QChar(char16_t(u)));
        }
        skip_ = s.uc;
        return;
    case Kw::Uc: s.uc = int(std::clamp<long long>(param, 0, 10)); return;
    case Kw::B: s.c.bold = on; return;
    case Kw::I: s.c.italic = on; return;
    case Kw::Strike: s.c.strike = on; return;
    case Kw::UlNone: s.c.underline = 0; return;
    case Kw::Ul: s.c.underline = on ? 1 : 0; return;
    case Kw::UlDb: s.c.underline = on ? 2 : 0; return;
    case Kw::Sl: s.p.sl = int(std::clamp<long long>(param, -kIndentLimit, kIndentLimit)); return;
    case Kw::SlMult: s.p.slmult = on; return;
    // A negative list override number becomes 0.
    case Kw::Ls: s.p.ls = int(std::max<long long>(param, 0)); return;
    case Kw::Ilvl: s.p.ilvl = int(std::clamp<long long>(param, 0, 8)); return;
    case Kw::ListText: s.c.listText = true; return;
    case Kw::Pn:
        s.dest = Dest::OldNumbering;
        s.p.pn = 1;
        s.p.pnKind = 0;
        return;
    case Kw::V: s.c.hidden = on; return;
    // A missing or non-positive size gives 24 half-points (12 pt); any other size is clamped to
    // 2..3276.
    case Kw::Fs: s.c.halfPoints = (hasParam && param > 0) ? int(std::clamp<long long>(param, 2, 3276)) : 24; return;
    case Kw::F: s.c.font = int(std::max<long long>(param, 0)); return;
    case Kw::Cf: s.c.color = int(std::max<long long>(param, 0)); return;
    case Kw::Super: s.c.vertical = on ? 1 : 0; return;
    case Kw::Sub: s.c.vertical = on ? 2 : 0; return;
    case Kw::NoSuperSub: s.c.vertical = 0; return;
    case Kw::Up: s.c.vertical = (!hasParam || param > 0) ? 1 : 0; return;
    case Kw::Dn: s.c.vertical = (!hasParam || param > 0) ? 2 : 0; return;
    case Kw::Highlight:
    case Kw::Cb:
    // All three background words write the same field, an index clamped to 0..kParamLimit.
    case Kw::Chcbpat: s.c.background = int(std::clamp<long long>(param, 0, kParamLimit)); return;
    case Kw::Caps:
        // Turning caps off clears the field only when caps is the current value, so \caps0 does
        // not cancel small caps; \scaps0 works the same way.
        if (on) s.c.caps = 1;
        else if (s.c.caps == 1)
            s.c.caps = 0;
        return;
    case Kw::Scaps:
        if (on) s.c.caps = 2;
        else if (s.c.caps == 2)
            s.c.caps = 0;
        return;
    case Kw::Plain: {
        // A field's result stays a link, and a list item's number its number, whatever their
        // text looks like.
        const int link = s.c.link;
        const bool listText = s.c.listText;
        s.c = CharState{};
        s.c.link = link;
        s.c.listText = listText;
        return;
    }
    // \pard resets every paragraph property, including inTable and the tab stops.
    case Kw::Pard: s.p = ParaState{}; return;
    case Kw::InTbl: s.p.inTable = true; return;
    case Kw::Ql: s.p.align = 0; return;
    case Kw::Qr: s.p.align = 1; return;
    case Kw::Qc: s.p.align = 2; return;
    case Kw::Qj: s.p.align = 3; return;
    case Kw::RtlPar: s.p.rtl = true; return;
    case Kw::LtrPar: s.p.rtl = false; return;
    case Kw::PageBB: s.p.breakBefore = on; return;
    case Kw::Li: s.p.li = twips; return;
    case Kw::Ri: s.p.ri = twips; return;
    case Kw::Fi: s.p.fi = twips; return;
    case Kw::Sb: s.p.sb = std::max(0, twips); return;
    case Kw::Sa: s.p.sa = std::max(0, twips); return;
    // \tqr and \tqc set the kind for the next \tx only, which then resets it to 0.
    case Kw::Tqr: s.p.nextTabKind = 1; return;
    case Kw::Tqc: s.p.nextTabKind = 2; return;
    case Kw::Trowd:
        // Row definitions inside a nested table's properties are ignored, so they cannot overwrite
        // the outer row's cells or gap.
        if (s.nestedRowProps) return;
        // Some word processors give a row's definition again after its cells, before \row:
        // the alignments of the cells already read stay.
        rowCellEnds_.clear();
        rowGap_ = 0;
        return;
    case Kw::Trgaph:
        // The cell gap is clamped to 0..1440 twips.
        if (!s.nestedRowProps) rowGap_ = std::clamp(twips, 0, 1440);
        return;
    case Kw::Cellx:
        // Each cell end is clamped to 0 or more, and at most kMaxTabStops ends are kept.
        if (!s.nestedRowProps && rowCellEnds_.size() < kMaxTabStops) rowCellEnds_.push_back(std::max(0, twips));
        return;
    case Kw::Tx:
        if (s.p.tabs.size() < kMaxTabStops) s.p.tabs.push_back(TabStop{std::max(0, twips), s.p.nextTabKind});
        s.p.nextTabKind = 0;
        return;
    // The style's stored words are replayed through controlWord, in the current group and
    // destination.
    case Kw::S: applyStyle(paraStyles_, int(std::clamp<long long>(param, 0, kMaxStyle)), 0); return;
    case Kw::Cs: applyStyle(charStyles_, int(std::clamp<long long>(param, 0, kMaxStyle)), 0); return;
    case Kw::Deff: deff = int(std::max<long long>(param, 0)); return;
    // \ansicpg with a missing or non-positive code page falls back to 1252; the other
    // character-set words each set a fixed code page.
    case Kw::AnsiCpg: docCodePage_ = param > 0 ? int(param) : 1252; return;
    case Kw::Ansi: docCodePage_ = 1252; return;
    case Kw::Mac: docCodePage_ = 10000; return;
    case Kw::Pc: docCodePage_ = 437; return;
    case Kw::Pca: docCodePage_ = 850; return;
    case Kw::Symbol: text(QChar(info.symbol)); return;
    default:
        // Anything else (unknown words, list and table layout, page set-up) changes nothing
        // shown.
        return;
    }
}

// The formatting of a style, after that of the style it is based on (a few levels deep, so a
// style based on itself ends).
void Parser::applyStyle(const std::map<int, Style>& styles, int n, int depth) {
    // Words of the base style are applied first, so the style's own words override them. A direct
    // self-reference is skipped, and the depth limit of 8 stops longer cycles, such as A based on
    // B based on A.
    const auto it = styles.find(n);
    if (it == styles.end() || depth > 8) return;
    const Style& st = it->second;
    if (st.basedOn >= 0 && st.basedOn != n) applyStyle(styles, st.basedOn, depth + 1);
    // Each stored param is passed as both param and raw, since only the clamped value was kept.
    for (const StyleWord& sw : st.words) controlWord(sw.name, sw.hasParam, sw.param, sw.param);
}

}  // namespace platform::rtf
