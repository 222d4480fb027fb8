// The RTF parser: groups, bytes, text and paragraphs as the file gives them.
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
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::rtf {

void Parser::parse() {
    stack_.reserve(64);
    stack_.push_back(Group{});
    paras.reserve(std::size_t(in_.size() / 128) + 4);  // room enough for most files, grown for others
    paras.emplace_back();
    const qsizetype n = in_.size();
    // The outermost "{" opens the document group; everything is read inside it.
    bool started = false;
    while (pos_ < n && !done_) {
        const char ch = in_[pos_];
        switch (ch) {
        case '{':
            ++pos_;
            skip_ = 0;
            star_ = false;
            if (!pending_.isEmpty()) flushBytes();
            if (!started) started = true;
            else
                openGroup();
            break;
        case '}':
            ++pos_;
            skip_ = 0;
            star_ = false;
            if (!pending_.isEmpty()) flushBytes();
            closeGroup();
            break;
        case '\\': {
            ++pos_;
            if (pos_ >= n) break;
            const char c = in_[pos_];
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
                const qsizetype wordStart = pos_;
                while (pos_ < n && ((in_[pos_] >= 'a' && in_[pos_] <= 'z') || (in_[pos_] >= 'A' && in_[pos_] <= 'Z')))
                    ++pos_;
                // Longer words than any keyword are no keyword; they are cut to stay so.
                const std::string_view word(in_.constData() + wordStart,
                                            std::size_t(std::min<qsizetype>(pos_ - wordStart, 32)));
                bool hasParam = false;
                bool negative = false;
                long long raw = 0;
                if (pos_ + 1 < n && in_[pos_] == '-' && in_[pos_ + 1] >= '0' && in_[pos_ + 1] <= '9') {
                    negative = true;
                    ++pos_;
                }
                while (pos_ < n && in_[pos_] >= '0' && in_[pos_] <= '9') {
                    hasParam = true;
                    if (raw < 1000000000000LL) raw = raw * 10 + (in_[pos_] - '0');
                    ++pos_;
                }
                if (negative) raw = -raw;
                if (pos_ < n && in_[pos_] == ' ') ++pos_;
                const long long param = std::clamp(raw, -kParamLimit, kParamLimit);
                if (skippingFallback()) {
                    if (word == "bin" && hasParam) skipBinary(raw);
                    break;
                }
                if (!pending_.isEmpty()) flushBytes();
                controlWord(word, hasParam, param, raw);
            } else {
                ++pos_;
                if (c == '\'') {
                    star_ = false;
                    int value = 0, digits = 0;
                    while (digits < 2 && pos_ < n) {
                        const char h = in_[pos_];
                        int d = (h >= '0' && h <= '9')   ? h - '0'
                                : (h >= 'a' && h <= 'f') ? h - 'a' + 10
                                : (h >= 'A' && h <= 'F') ? h - 'A' + 10
                                                         : -1;
                        if (d < 0) break;
                        value = value * 16 + d;
                        ++digits;
                        ++pos_;
                    }
                    if (skippingFallback()) break;
                    if (digits > 0) hexByte((unsigned char)value);
                } else {
                    if (skippingFallback()) break;
                    if (!pending_.isEmpty() && c != '\\' && c != '{' && c != '}') flushBytes();
                    controlSymbol(c);
                }
            }
            break;
        }
        case '\r':
        case '\n': ++pos_; break;
        default: {
            star_ = false;
            const auto plain = [](unsigned char b) {
                return b >= 0x20 && b < 0x7F && b != '\\' && b != '{' && b != '}';
            };
            if (skip_ == 0 && pending_.isEmpty() && plain((unsigned char)ch) && g().dest == Dest::Text &&
                !g().c.hidden) {
                // A stretch of plain ASCII text, the same in every code page, goes in at once.
                qsizetype end = pos_ + 1;
                while (end < n && plain((unsigned char)in_[end])) ++end;
                appendAscii(in_.constData() + pos_, end - pos_);
                pos_ = end;
                break;
            }
            ++pos_;
            if ((unsigned char)ch < 0x20 && ch != '\t') ++controlBytes;
            if (skippingFallback()) break;
            textByte((unsigned char)ch);
            break;
        }
        }
    }
    if (!pending_.isEmpty()) flushBytes();
    // A file cut short keeps its open font entry.
    if (fontOpen_) commitFont();
    // The last paragraph, when no \par ends it (as TextEdit and others write), has the
    // paragraph properties in force where the file ends: its alignment, tabs, list.
    if (!paras.back().ended && g().dest == Dest::Text) paras.back().p = g().p;
}

bool Parser::skippingFallback() {
    if (skip_ <= 0) return false;
    --skip_;
    return true;
}

void Parser::openGroup() {
    openRun_ = nullptr;
    if ((int)stack_.size() >= kMaxDepth) {
        ++overflow_;
        return;
    }
    stack_.push_back(stack_.back());
}

void Parser::closeGroup() {
    openRun_ = nullptr;
    if (overflow_ > 0) {
        --overflow_;
        return;
    }
    if (stack_.size() <= 1) {
        done_ = true;  // the document group is closed; what follows is not read
        closedAt = pos_;
        return;
    }
    const Dest closing = g().dest;
    const bool pictureEnds = closing == Dest::Picture && stack_.size() == pictureDepth_;
    const ParaState closingPara = g().p;
    const bool closesList = closing == Dest::ListTable && stack_[stack_.size() - 2].dest != Dest::ListTable;
    stack_.pop_back();
    if (closing == Dest::Bookmark && g().dest != Dest::Bookmark) {
        if (before_.bookmarks.size() < 1000) before_.bookmarks << bookmarkName_.trimmed();
        bookmarkName_.clear();
    }
    // An old-style numbering group numbers the paragraph it stands in.
    if (closing == Dest::OldNumbering && g().dest != Dest::OldNumbering) {
        g().p.pn = closingPara.pn;
        g().p.pnKind = closingPara.pnKind;
    }
    // A field's instruction that names no hyperlink: the field (a page number, a date, a form
    // field) is shown as its last result and not kept.
    if (closing == Dest::FieldInst && g().dest != Dest::FieldInst && !fieldInst_.trimmed().isEmpty() &&
        hyperlinkTarget(fieldInst_).isEmpty())
        notKept |= NotKeptFields;
    // A list of the list table ends with its id.
    if (closing == Dest::ListTable && !closesList && g().dest == Dest::ListTable && !listLevels_.empty()) {
        if (listId_ && listDefs.size() < 10000) listDefs[listId_] = listLevels_;
    }
    // A font entry written as its own group may omit the closing ";".
    if (closing == Dest::FontTable && fontOpen_) commitFont();
    if (pictureEnds) finishPicture();
}

void Parser::commitFont() {
    if (fontNum_ >= 0 && !fonts.count(fontNum_)) fonts[fontNum_] = FontEntry{fontName_.trimmed(), fontCodePage_};
    fontOpen_ = false;
    fontName_.clear();
}

void Parser::skipBinary(long long n) {
    const qsizetype left = in_.size() - pos_;
    pos_ += qsizetype(std::clamp<long long>(n, 0, left));
}

int Parser::codePageForText() {
    if (g().dest == Dest::FontTable && fontCodePage_) return fontCodePage_;
    int f = g().c.font < 0 ? deff : g().c.font;
    auto it = fonts.find(f);
    if (it != fonts.end() && it->second.codePage) return it->second.codePage;
    return docCodePage_;
}

void Parser::textByte(unsigned char b) {
    switch (g().dest) {
    case Dest::Skip: return;
    case Dest::FontTable:
        if (b == ';') {
            if (!pending_.isEmpty()) flushBytes();
            commitFont();
        } else if (b >= 0x20) {
            codeByte(b);
        }
        return;
    case Dest::ColorTable:
        if (b == ';') {
            colors.push_back(colorSet_ ? std::optional<QColor>(QColor(red_, green_, blue_)) : std::nullopt);
            red_ = green_ = blue_ = 0;
            colorSet_ = false;
        }
        return;
    case Dest::StyleSheet:
        if (b == ';') style_ = nullptr;
        return;
    case Dest::FieldInst:
    case Dest::Bookmark:
    case Dest::LevelText:
        if (b >= 0x20 && b != ';') codeByte(b);
        return;
    case Dest::ListTable:
    case Dest::ListOverrides:
    case Dest::OldNumbering: return;
    case Dest::Picture: {
        const int d = (b >= '0' && b <= '9')   ? b - '0'
                      : (b >= 'a' && b <= 'f') ? b - 'a' + 10
                      : (b >= 'A' && b <= 'F') ? b - 'A' + 10
                                               : -1;
        if (d < 0) return;
        if (picture_.nibble < 0) {
            picture_.nibble = d;
        } else {
            picture_.bytes.append(char(picture_.nibble * 16 + d));
            picture_.nibble = -1;
        }
        return;
    }
    case Dest::Text:
        if (b == '\t') {
            if (!pending_.isEmpty()) flushBytes();
            text(QChar('\t'));
        } else if (b >= 0x20) {
            codeByte(b);
        }
        return;
    }
}

void Parser::hexByte(unsigned char b) {
    if (g().dest == Dest::LevelText) {
        // The level text's first byte is its length, and a number's place is a byte below 10.
        if (listLevels_.size() && listLevels_.back().text.size() < 64) listLevels_.back().text += QChar(char16_t(b));
        return;
    }
    if (g().dest != Dest::Text && g().dest != Dest::FontTable && g().dest != Dest::FieldInst &&
        g().dest != Dest::Bookmark)
        return;
    if (b == '\t' && g().dest == Dest::Text) {
        if (!pending_.isEmpty()) flushBytes();
        text(QChar('\t'));
    } else if (b >= 0x20 || !pending_.isEmpty()) {
        // A trail byte may lie below 0x20 in no code page, but a lone control byte after a
        // lead byte still belongs to the pair the decoder judges.
        codeByte(b);
    }
}

// A byte of text in the code page of the current font (or of the document).
void Parser::codeByte(unsigned char b) {
    const int cp = codePageForText();
    if (!pending_.isEmpty() && cp != pendingCodePage_) flushBytes();
    if (pending_.isEmpty()) {
        if (b < 0x80) {
            deliver(QChar(char16_t(b)));
            return;
        }
        if (isMultiByte(cp)) {
            pendingCodePage_ = cp;
            pending_.append(char(b));
            return;
        }
        const HighTable* t = singleByteTable(cp);
        if (!t && !undecodableCodePage) undecodableCodePage = cp;
        deliver(QChar((t ? *t : cp1252())[b - 0x80]));
        return;
    }
    pending_.append(char(b));
}

void Parser::flushBytes() {
    const QByteArray bytes = std::exchange(pending_, QByteArray());
    if (decoderCodePage_ != pendingCodePage_) {
        decoder_ = makeDecoder(pendingCodePage_);
        decoderCodePage_ = pendingCodePage_;
    }
    QStringDecoder& dec = decoder_;
    if (!dec.isValid()) {
        if (!undecodableCodePage) undecodableCodePage = pendingCodePage_;
        for (char b : bytes) deliver(decodeCodePageByte(1252, (unsigned char)b));
        return;
    }
    const QString s = dec.decode(bytes);
    for (QChar ch : s)
        if (ch.unicode() >= 0x20 || ch == QLatin1Char('\t')) deliver(ch);
}

void Parser::deliver(QChar ch) {
    if (g().dest == Dest::FontTable) fontName_.append(ch);
    else if (g().dest == Dest::Bookmark) {
        if (bookmarkName_.size() < 256) bookmarkName_.append(ch);
    } else if (g().dest == Dest::LevelText) {
        if (!listLevels_.empty() && listLevels_.back().text.size() < 64) listLevels_.back().text.append(ch);
    } else if (g().dest == Dest::FieldInst) {
        if (fieldInst_.size() < kMaxFieldInstruction) fieldInst_.append(ch);
    } else {
        text(ch);
    }
}

void Parser::noteNotKept(Kw k) {
    switch (k) {
    case Kw::Object: notKept |= NotKeptObjects; break;
    case Kw::Shape: notKept |= NotKeptShapes; break;
    case Kw::Note: notKept |= NotKeptNotes; break;
    case Kw::HeaderFooter: notKept |= NotKeptHeadersFooters; break;
    case Kw::Comment: notKept |= NotKeptComments; break;
    default: break;
    }
}

void Parser::takeBinary(long long n) {
    const qsizetype left = in_.size() - pos_;
    const qsizetype take = qsizetype(std::clamp<long long>(n, 0, left));
    picture_.bytes.append(in_.constData() + pos_, take);
    pos_ += take;
}

// The picture group has closed: a PNG or JPEG picture stands in the text where it was; one of
// another kind is left out and reported.
void Parser::finishPicture() {
    pictureDepth_ = 0;
    Picture pict = std::exchange(picture_, Picture{});
    if (pict.kind != PictureKind::Png && pict.kind != PictureKind::Jpeg) {
        notKept |= NotKeptPictures;
        return;
    }
    if (pict.bytes.isEmpty() || g().dest != Dest::Text || g().c.hidden) return;
    // The size the file asks for, in document pixels (15 twips each); a bitmap's own size
    // (\picw, \pich in pixels) when it asks for none.
    PictureData data{pict.kind, std::move(pict.bytes), 0, 0};
    if (pict.goalW > 0) data.width = pict.goalW * pict.scaleX / 100.0 / 15.0;
    else if (pict.w > 0)
        data.width = pict.w * pict.scaleX / 100.0;
    if (pict.goalH > 0) data.height = pict.goalH * pict.scaleY / 100.0 / 15.0;
    else if (pict.h > 0)
        data.height = pict.h * pict.scaleY / 100.0;
    // No larger than the largest size a file can ask for (\picwgoal at its limit), so that the
    // size a save writes reads back as the same size.
    constexpr double LargestPixels = kParamLimit / 15.0;
    data.width = std::min(data.width, LargestPixels);
    data.height = std::min(data.height, LargestPixels);
    pictures.push_back(std::move(data));
    flushPendingTab();
    openRun_ = nullptr;
    paras.back().runs.push_back(Run{g().c, text_.size(), 1, int(pictures.size()) - 1});
    takeBefore(paras.back().runs.back());
    text_.append(QChar(QChar::ObjectReplacementCharacter));
}

void Parser::flushPendingTab() {
    if (!pendingTab_) return;
    pendingTab_ = false;
    pendingTabIsNested_ = false;
    append(QChar('\t'));
}

// A cell (of the row or of a table nested in one of its cells) ends: the next cell's text
// follows on the same line after a tab. A cell whose text ends with \par stays on the row's
// line; an empty cell at the start of a row is not such a one, its row keeps a line of its own.
void Parser::endCell() {
    if (paras.size() > 1 && paras.back().runs.empty() && paras[paras.size() - 2].ended &&
        !paras[paras.size() - 2].endedRow && paras[paras.size() - 2].p.inTable) {
        paras.pop_back();
        paras.back().ended = false;
    }
    flushPendingTab();
    pendingTab_ = true;
}

// All text goes into one string, each run a stretch of it, so that a run costs no string of
// its own.
Run& Parser::openRun() {
    if (!openRun_) {
        Para& p = paras.back();
        const bool pendingBefore = !before_.hidden.isEmpty() || !before_.bookmarks.isEmpty();
        const bool continues = !pendingBefore && !p.runs.empty() && p.runs.back().c == g().c &&
                               p.runs.back().picture < 0 && p.runs.back().start + p.runs.back().length == text_.size();
        if (!continues) {
            p.runs.push_back(Run{g().c, text_.size(), 0, -1});
            takeBefore(p.runs.back());
        }
        openRun_ = &p.runs.back();
    }
    return *openRun_;
}

// Hidden text and bookmarks met since the last run go with this one.
void Parser::takeBefore(Run& r) {
    if (before_.hidden.isEmpty() && before_.bookmarks.isEmpty()) return;
    befores.push_back(std::exchange(before_, Before{}));
    r.before = int(befores.size()) - 1;
}

void Parser::append(QChar ch) {
    Run& r = openRun();
    text_.append(ch);
    ++r.length;
}

// Plain ASCII text in the body: what text() lets through of it, at once.
void Parser::appendAscii(const char* bytes, qsizetype length) {
    flushPendingTab();
    Run& r = openRun();
    text_.append(QLatin1StringView(bytes, length));
    r.length += length;
}

void Parser::text(QChar ch) {
    if (g().dest != Dest::Text) return;
    if (g().c.hidden) {
        // Hidden text is not shown; it is kept with the text after it, for the next save.
        const char16_t u = ch.unicode();
        if (u >= 0x20 && u != 0xFFFC && u != 0x2029 && before_.hidden.size() < 100000) {
            if (openRun_) openRun_ = nullptr;
            before_.hidden.append(ch);
        }
        return;
    }
    const char16_t u = ch.unicode();
    // Characters that would change the document's structure rather than show.
    if (u == 0x2029) {
        endParagraph();
        return;
    }
    if ((u < 0x20 && u != '\t') || u == 0xFFFC || u == 0xFDD0 || u == 0xFDD1 || u == 0xFEFF) return;
    flushPendingTab();
    append(ch);
}

void Parser::endParagraph() {
    if (g().dest != Dest::Text) return;
    flushPendingTab();
    openRun_ = nullptr;
    Para& p = paras.back();
    p.p = g().p;
    p.endFormat = g().c;
    p.ended = true;
    p.hiddenAtEnd = std::exchange(before_.hidden, QString());
    paras.emplace_back();
}

void Parser::controlSymbol(char c) {
    switch (c) {
    case '\\':
    case '{':
    case '}': textByte((unsigned char)c); break;
    case '~': text(QChar(0x00A0)); break;
    case '_': text(QChar(0x2011)); break;
    case '-': break;  // optional hyphen: nothing to show
    case '*':
        if (g().dest == Dest::Skip && !g().upr) break;
        starDest_ = g().upr ? g().uprOuter : g().dest;
        star_ = true;
        g().dest = Dest::Skip;
        break;
    case '\r':
    case '\n': endParagraph(); break;
    case '\t': text(QChar('\t')); break;
    default: break;
    }
}

}  // namespace platform::rtf
