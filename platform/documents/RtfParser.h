// The RTF reader's parser: what it keeps of a file (runs of text with their character state,
// paragraphs, tables, pictures, fonts, colours, styles), the control words it knows, and the
// code pages it decodes text in. Only the reader's own files (Rtf*.cpp) include it.
#pragma once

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

// ---- code pages (RtfCodePages.cpp) --------------------------------------------------------

using HighTable = std::array<char16_t, 128>;
// The upper half of Windows-1252.
const HighTable& cp1252();
// Whether the code page's characters take a lead and a trail byte.
bool isMultiByte(int codePage);
// Qt's decoder of a code page; an invalid one when Qt has none.
QStringDecoder makeDecoder(int codePage);
// The upper half of a single-byte code page; nullptr when Qt cannot decode it.
const HighTable* singleByteTable(int codePage);
// The code page of a font's \fcharset; 0 for text in the document's code page.
int charsetToCodePage(int charset);

// ---- the parser (RtfParser.cpp, RtfControlWords.cpp) ----------------------------------------

// The target of a HYPERLINK field instruction; empty when the field is no hyperlink.
QString hyperlinkTarget(const QString& instruction);

// Mail programs write documents converted from HTML with thousands of groups open at once.
// Deeper than this, groups share the state of the deepest one kept.
constexpr int kMaxDepth = 10000;
constexpr long long kParamLimit = 1000000;
constexpr int kIndentLimit = 31680;  // 22 inches in twips

struct CharState {
    int font = -1;  // -1: the default font (\deff)
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    int underline = 0;  // 0 none, 1 single, 2 double
    bool strike = false;
    bool hidden = false;
    bool listText = false;  // a list item's number or bullet as text (\listtext, \pntext)
    int color = 0;          // 0: automatic
    int vertical = 0;       // 0 on the line, 1 superscript, 2 subscript
    int caps = 0;           // 0 as written, 1 all capitals, 2 small capitals
    int background = 0;     // colour of highlight or shading; 0: none
    int link = -1;          // the hyperlink the text belongs to (index in links)
    bool operator==(const CharState&) const = default;
};

struct TabStop {
    int pos = 0;   // twips from the left margin
    int kind = 0;  // 0 left, 1 right, 2 centre
    bool operator==(const TabStop&) const = default;
};

// A paragraph keeps at most this many tab stops; further ones are not read.
constexpr std::size_t kMaxTabStops = 64;

struct ParaState {
    int align = 0;                               // 0 left, 1 right, 2 centre, 3 justified
    int li = 0, ri = 0, fi = 0, sb = 0, sa = 0;  // twips
    bool inTable = false;
    bool rtl = false;          // a right-to-left paragraph
    bool breakBefore = false;  // \pagebb: the paragraph starts a page
    int sl = 0;                // line spacing (\sl): lines * 240 with \slmult1, else twips
    bool slmult = false;
    int ls = 0;                 // the list the paragraph is an item of (\ls); 0 none
    int ilvl = 0;               // its level in the list
    int pn = 0;                 // an old-style numbered paragraph (\pn): its level + 1; 0 none
    int pnKind = 0;             // and how it is numbered (a \levelnfc value)
    std::vector<TabStop> tabs;  // in the order written
    int nextTabKind = 0;        // \tqr or \tqc before the next \tx
    bool operator==(const ParaState&) const = default;
};

enum class Dest {
    Text,
    Skip,
    FontTable,
    ColorTable,
    StyleSheet,
    FieldInst,
    Picture,
    ListTable,
    LevelText,
    ListOverrides,
    Bookmark,
    OldNumbering
};

struct Group {
    CharState c;
    ParaState p;
    Dest dest = Dest::Text;
    int uc = 1;
    // Inside a nested table's row properties: they are not the outer row's.
    bool nestedRowProps = false;
    // An \upr group: its text is the ANSI form of what its \*\ud gives in Unicode, which is
    // read into the destination outside it.
    bool upr = false;
    Dest uprOuter = Dest::Text;
};

// A run of text in one character state: where its characters stand in the parser's text.
struct Run {
    CharState c;
    qsizetype start = 0, length = 0;
    int picture = -1;  // a picture (index in pictures): its one object character
    int before = -1;   // hidden text and bookmarks just before the run (index in befores)
};

// What stands just before a run and is not shown: hidden text, bookmarks.
struct Before {
    QString hidden;
    QStringList bookmarks;
};

// A level of a list of the list table: how its items are numbered.
struct ListLevel {
    int nfc = 0;   // \levelnfc: 0 decimal, 1 I, 2 i, 3 A, 4 a, 23 bullet, 255 none
    QString text;  // \leveltext: its length, then the text with the levels' numbers as codes
};

struct Para {
    ParaState p;
    CharState endFormat;
    std::vector<Run> runs;
    bool ended = false;
    bool endedRow = false;     // ended by \row: the next cell starts a line of its own
    bool breakBefore = false;  // a \page stands before it
    QString hiddenAtEnd;       // hidden text before the paragraph mark
    bool hasText() const {
        for (const Run& r : runs)
            if (r.length > 0) return true;
        return false;
    }
};

struct FontEntry {
    QString name;
    int codePage = 0;
};

enum class PictureKind { None, Png, Jpeg, Other };

// A picture the document can draw: its bytes as the file has them, and its size in document
// pixels (0: the picture's own).
struct PictureData {
    PictureKind kind = PictureKind::None;
    QByteArray bytes;
    double width = 0, height = 0;
};

// The picture being read: \pict's words and its data.
struct Picture {
    PictureKind kind = PictureKind::None;
    QByteArray bytes;
    int nibble = -1;  // the first hex digit of a byte still to come
    int w = 0, h = 0, goalW = 0, goalH = 0, scaleX = 100, scaleY = 100;
};

struct StyleWord {
    std::string_view name;  // the keyword table's own copy of the word
    bool hasParam = false;
    long long param = 0;
};

// A style of the stylesheet: the formatting words it gives, in order.
struct Style {
    std::vector<StyleWord> words;
    int basedOn = -1;
};

constexpr int kMaxStyle = 4095;
constexpr std::size_t kMaxStyleWords = 64;
constexpr std::size_t kMaxLinks = 100000;
constexpr int kMaxFieldInstruction = 4096;

// What a control word means to the reader. Looked up once per word in a hash table: a document
// of a few megabytes holds hundreds of thousands of them.
enum class Kw : unsigned char {
    None,
    Bin,
    FontTbl,
    ColorTbl,
    StyleSheet,
    SkipDest,
    Field,
    FldInst,
    FldRslt,
    Pict,
    ShpPict,
    Object,
    Shape,
    Note,
    HeaderFooter,
    Comment,
    F,
    FCharset,
    Cpg,
    U,
    Uc,
    Red,
    Green,
    Blue,
    Par,
    Line,
    Tab,
    Cell,
    Row,
    NestCell,
    NestRow,
    NestTableProps,
    Upr,
    Ud,
    Page,
    Sect,
    SbkNone,
    PageBB,
    B,
    I,
    Strike,
    UlNone,
    Ul,
    V,
    Fs,
    Cf,
    Plain,
    Pard,
    InTbl,
    Ql,
    Qr,
    Qc,
    Qj,
    Li,
    Ri,
    Fi,
    Sb,
    Sa,
    Tqr,
    Tqc,
    Trowd,
    Trgaph,
    Cellx,
    Tx,
    Deff,
    AnsiCpg,
    Ansi,
    Mac,
    Pc,
    Pca,
    Super,
    Sub,
    NoSuperSub,
    Up,
    Dn,
    Highlight,
    Cb,
    Chcbpat,
    Caps,
    Scaps,
    RtlPar,
    LtrPar,
    S,
    Cs,
    Ds,
    Ts,
    SBasedOn,
    PngBlip,
    JpegBlip,
    OtherBlip,
    PicW,
    PicH,
    PicWGoal,
    PicHGoal,
    PicScaleX,
    PicScaleY,
    UlDb,
    Sl,
    SlMult,
    BkmkStart,
    ListTable,
    List,
    ListLevel,
    LevelNfc,
    LevelText,
    ListId,
    ListOverrideTable,
    ListOverride,
    Ls,
    Ilvl,
    ListText,
    Pn,
    PnLvl,
    PnLvlBlt,
    PnLvlBody,
    PnDec,
    PnUcLtr,
    PnLcLtr,
    PnUcRm,
    PnLcRm,
    Symbol,
};

class Parser {
public:
    // Each character of the text comes from at least one byte of the file (a row's cells add
    // a tab or two more), so the text rarely grows beyond what is reserved.
    explicit Parser(const QByteArray& in) : in_(in) { text_.reserve(in.size() + 16); }

    void parse();

    std::vector<Para> paras;
    QString text_;  // the text of every run, in order
    std::map<int, FontEntry> fonts;
    std::vector<std::optional<QColor>> colors;
    std::vector<QString> links;  // hyperlink targets
    std::vector<PictureData> pictures;
    int deff = 0;
    int undecodableCodePage = 0;  // the first code page text was in that Qt cannot decode
    unsigned notKept = 0;         // RtfNotKept flags
    qsizetype closedAt = -1;      // the position after the "}" that closed the document group
    qsizetype controlBytes = 0;   // control characters met in the text (NUL and the like)
    std::vector<Before> befores;
    std::map<int, std::vector<ListLevel>> listDefs;  // by \listid
    std::map<int, int> listOverrides;                // \ls to \listid

private:
    Group& g() { return stack_.back(); }
    void openGroup();
    void closeGroup();
    void controlWord(std::string_view word, bool hasParam, long long param, long long raw);
    void applyStyle(const std::map<int, Style>& styles, int n, int depth);
    void noteNotKept(Kw k);
    void finishPicture();
    void takeBinary(long long n);
    void controlSymbol(char c);
    void textByte(unsigned char b);
    void hexByte(unsigned char b);
    void codeByte(unsigned char b);
    void flushBytes();
    void deliver(QChar ch);
    void text(QChar ch);
    void append(QChar ch);
    void appendAscii(const char* bytes, qsizetype length);
    Run& openRun();
    void takeBefore(Run& r);
    void endParagraph();
    void endCell();
    void flushPendingTab();
    int codePageForText();
    void commitFont();
    void skipBinary(long long n);
    bool skippingFallback();

    const QByteArray& in_;
    qsizetype pos_ = 0;
    std::vector<Group> stack_;
    int overflow_ = 0;  // groups opened beyond the depth cap
    int docCodePage_ = 1252;
    // Bytes of a multi-byte code page not yet decoded: a character's lead and trail bytes
    // come as two \'hh (or a \'hh and a letter) and are decoded together.
    QByteArray pending_;
    int pendingCodePage_ = 0;
    QStringDecoder decoder_;
    int decoderCodePage_ = -1;
    int skip_ = 0;  // fallback characters still to skip after \uN
    bool pendingTab_ = false;
    bool done_ = false;
    // The run text goes to while nothing changes the character state: every control word,
    // group and paragraph ends it, so that a character costs no comparison of states.
    Run* openRun_ = nullptr;
    // "\*" was just read: the group is skipped unless the control word that follows names a
    // destination the reader reads; starDest_ is where the group's text went before.
    bool star_ = false;
    Dest starDest_ = Dest::Text;
    // The cells of the table row being read: where each ends (\cellx) and the room before a
    // cell's text (\trgaph). A row shown as one line of tab-separated cells gets a tab stop
    // where each of its cells after the first begins, so its columns line up as in the table.
    std::vector<int> rowCellEnds_;
    std::vector<int> rowCellAligns_;  // the alignment of each cell's text, as each cell ends
    int rowGap_ = 0;
    bool firstCellHasText_ = false;  // the row's first cell ended with text on the row's line
    // The pending tab ends a cell of a table nested in a cell: when the outer cell ends right
    // after it, that one tab stands between the two outer cells, not two.
    bool pendingTabIsNested_ = false;
    // The paragraph a section break (\sect) starts on a new page; -1: none. A section that
    // says it runs on (\sbknone) takes the page break back.
    std::ptrdiff_t sectionStart_ = -1;

    QString fieldInst_;  // the instruction of the field being read
    // Hidden text and bookmarks met since the last text shown: they go with the next run.
    Before before_;
    QString bookmarkName_;
    int listId_ = 0;  // the \listid of the list being read in the list table
    std::vector<ListLevel> listLevels_;
    int overrideList_ = 0;          // of the override being read: its \listid
    int pnLevel_ = 0, pnKind_ = 0;  // of the \pn group being read
    Picture picture_;
    std::size_t pictureDepth_ = 0;  // the depth of the \pict group being read; 0: none
    std::map<int, Style> paraStyles_, charStyles_;
    Style* style_ = nullptr;  // the stylesheet entry being read

    // font table entry being read
    int fontNum_ = -1;
    int fontCodePage_ = 0;
    QString fontName_;
    bool fontOpen_ = false;
    // colour table entry being read
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSet_ = false;
};

struct KwInfo {
    Kw kw = Kw::None;
    char16_t symbol = 0;  // the character of a Symbol
};

// What a control word means (RtfControlWords.cpp).
KwInfo keyword(std::string_view w);

}  // namespace platform::rtf
