// Code pages: the bytes of an RTF file's text decoded in the code page its fonts and header
// name, and Windows-1252 encoded.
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

namespace platform {

using namespace rtf;

// ---- code pages ----------------------------------------------------------------------------

namespace rtf {

// Windows-1252 0x80-0x9F; the five unassigned bytes map to the C1 control of the same value,
// as Windows itself does, so that every byte survives a round trip.
constexpr char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

using HighTable = std::array<char16_t, 128>;

HighTable cp1252Table() {
    HighTable t{};
    for (int i = 0; i < 128; ++i) t[size_t(i)] = i < 32 ? kCp1252High[i] : char16_t(0x80 + i);
    return t;
}

const HighTable& cp1252() {
    static const HighTable t = cp1252Table();
    return t;
}

// The code pages whose characters take a lead and a trail byte.
bool isMultiByte(int codePage) {
    switch (codePage) {
    case 932:
    case 936:
    case 949:
    case 950:
    case 1361:
    case 10001:
    case 10002:
    case 10003:
    case 10008: return true;
    default: return false;
    }
}

// The name Qt's decoders know a code page by; empty when there is none to try.
QByteArray decoderName(int codePage) {
    switch (codePage) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 852: return "IBM852";
    case 866: return "IBM866";
    case 874: return "windows-874";
    case 932: return "Shift_JIS";
    // Mac Japanese as TextEdit writes it: its bytes are Shift_JIS.
    case 10001: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "windows-950";
    case 10000: return "macintosh";
    case 10006: return "x-mac-greek";
    case 10007: return "x-mac-cyrillic";
    case 10029: return "x-mac-centraleurroman";
    case 10081: return "x-mac-turkish";
    default:
        if (codePage >= 1250 && codePage <= 1258) return "windows-" + QByteArray::number(codePage);
        return {};
    }
}

QStringDecoder makeDecoder(int codePage) {
    const QByteArray name = decoderName(codePage);
    if (name.isEmpty()) return QStringDecoder();
    return QStringDecoder(name.constData(), QStringDecoder::Flag::Stateless);
}

// The upper half of a single-byte code page, built once from Qt's decoder; nullptr when Qt
// cannot decode it. A byte the code page leaves undefined reads as in Windows-1252.
const HighTable* singleByteTable(int codePage) {
    if (codePage == 1252 || codePage == 0) return &cp1252();
    if (isMultiByte(codePage)) return nullptr;
    static std::mutex mutex;
    static std::map<int, std::optional<HighTable>> tables;
    const std::lock_guard<std::mutex> lock(mutex);
    auto it = tables.find(codePage);
    if (it == tables.end()) {
        std::optional<HighTable> table;
        QStringDecoder dec = makeDecoder(codePage);
        if (dec.isValid()) {
            table = cp1252();
            for (int i = 0; i < 128; ++i) {
                const char byte = char(0x80 + i);
                const QString s = dec.decode(QByteArrayView(&byte, 1));
                if (s.size() == 1 && s.at(0) != QChar::ReplacementCharacter) (*table)[size_t(i)] = s.at(0).unicode();
            }
        }
        it = tables.emplace(codePage, table).first;
    }
    return it->second ? &*it->second : nullptr;
}

// The code page of a font's \fcharset; 0 for ANSI, the default and symbol fonts, whose text
// is in the document's code page.
int charsetToCodePage(int charset) {
    switch (charset) {
    case 0: return 1252;    // ANSI, whatever the document's code page
    case 77: return 10000;  // Mac Roman
    case 78: return 10001;  // Mac Japanese
    case 79: return 10003;  // Mac Korean
    case 80: return 10008;  // Mac Simplified Chinese
    case 81: return 10002;  // Mac Traditional Chinese
    case 83: return 10005;  // Mac Hebrew
    case 84: return 10004;  // Mac Arabic
    case 85: return 10006;  // Mac Greek
    case 86: return 10081;  // Mac Turkish
    case 87: return 10021;  // Mac Thai
    case 88: return 10029;  // Mac Central European
    case 89: return 10007;  // Mac Cyrillic
    case 128: return 932;   // Japanese (Shift-JIS)
    case 129: return 949;   // Korean (Hangul)
    case 130: return 1361;  // Korean (Johab)
    case 134: return 936;   // Simplified Chinese (GBK)
    case 136: return 950;   // Traditional Chinese (Big5)
    case 161: return 1253;  // Greek
    case 162: return 1254;  // Turkish
    case 163: return 1258;  // Vietnamese
    case 177: return 1255;  // Hebrew
    case 178: return 1256;  // Arabic
    case 186: return 1257;  // Baltic
    case 204: return 1251;  // Cyrillic
    case 222: return 874;   // Thai
    case 238: return 1250;  // Eastern European
    case 254: return 437;   // PC 437
    case 255: return 850;   // OEM
    default: return 0;
    }
}

}  // namespace rtf

QChar decodeCodePageByte(int codePage, unsigned char byte) {
    if (byte < 0x80) return QChar(char16_t(byte));
    const HighTable* t = singleByteTable(codePage);
    return QChar((t ? *t : cp1252())[byte - 0x80]);
}

bool canDecodeCodePage(int codePage) {
    if (isMultiByte(codePage)) return makeDecoder(codePage).isValid();
    return singleByteTable(codePage) != nullptr;
}

int encodeCp1252(QChar c) {
    char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    static const QHash<char16_t, int> reverse = [] {
        QHash<char16_t, int> h;
        for (int i = 0; i < 32; ++i) h.insert(kCp1252High[i], 0x80 + i);
        return h;
    }();
    return reverse.value(u, -1);
}

}  // namespace platform
