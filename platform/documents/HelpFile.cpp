/*
 * Turns help-file text into topics and answers lookups by context id. parse drops a UTF-8
 * byte-order mark and checks the first line, then walks the remaining lines. topicLine decides
 * where a topic begins, and the flush step turns the gathered lines into a paragraph of the
 * current topic. load reads the file whole and hands its bytes to parse; contents and
 * topicOrContents each fall back when topic finds no match.
 */
#include "platform/documents/HelpFile.h"

#include "platform/base/Files.h"

#include <QRegularExpression>
#include <QStringList>

namespace platform {

namespace {

bool isFormatLine(const QString& line) {
    // Blanks around the line are trimmed first, so "  X HELP 1 " matches while "X HELP 2" does
    // not.
    static const QRegularExpression re(QStringLiteral("^\\S+ HELP 1$"));
    return re.match(line.trimmed()).hasMatch();
}

// "== <id> <title>": true when the line is a topic line at all; *ok tells whether its id
// could be read.
bool topicLine(const QString& line, int* id, QString* title, bool* ok) {
    if (!line.startsWith(QLatin1String("=="))) return false;
    const QString rest = line.mid(2).trimmed();
    const qsizetype blank = rest.indexOf(QLatin1Char(' '));
    const QString number = blank < 0 ? rest : rest.left(blank);
    *id = number.toInt(ok);
    // A negative id counts as unreadable, so "== -3 Title" starts no topic and its body is
    // skipped.
    if (*ok && *id < 0) *ok = false;
    *title = blank < 0 ? QString() : rest.mid(blank + 1).trimmed();
    return true;
}

}  // namespace

std::optional<HelpFile> HelpFile::parse(const QByteArray& utf8) {
    QByteArray bytes = utf8;
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    if (lines.isEmpty() || !isFormatLine(lines.first())) return std::nullopt;

    HelpFile file;
    HelpTopic* current = nullptr;  // null while outside a topic or in a skipped one
    QStringList pending;           // lines of the paragraph being read

    // With no current topic the gathered lines are dropped, not carried into the next topic.
    auto flush = [&]() {
        if (current && !pending.isEmpty()) current->paragraphs.push_back({pending.join(QLatin1Char(' ')), false});
        pending.clear();
    };

    for (qsizetype i = 1; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        int id = 0;
        QString title;
        bool ok = false;
        if (topicLine(line, &id, &title, &ok)) {
            flush();
            current = nullptr;
            // A repeated id leaves current null, so its body is discarded and the first topic
            // keeps its paragraphs.
            if (ok && !file.topic(id)) {
                file.topics_.push_back({id, title.isEmpty() ? QStringLiteral("Topic %1").arg(id) : title, {}});
                // current is reset to null before any later push_back, so this pointer is never
                // used after topics_ grows.
                current = &file.topics_.back();
            }
            continue;
        }
        const QString text = line.trimmed();
        if (text.isEmpty()) {
            flush();
        } else if (text.startsWith(QLatin1String("- "))) {
            flush();
            if (current) current->paragraphs.push_back({text.mid(2).trimmed(), true});
        } else {
            pending << text;
        }
    }
    flush();
    if (file.topics_.empty()) return std::nullopt;
    return file;
}

std::optional<HelpFile> HelpFile::load(const QString& name) {
    const ReadResult r = readWholeFile(name);
    if (!r.ok()) return std::nullopt;
    return parse(r.bytes);
}

const HelpTopic* HelpFile::topic(int id) const {
    for (const HelpTopic& t : topics_)
        if (t.id == id) return &t;
    return nullptr;
}

const HelpTopic& HelpFile::contents() const {
    const HelpTopic* t = topic(0);
    // parse returns nullopt when it finds no topic, so a parsed file has a front topic.
    return t ? *t : topics_.front();
}

const HelpTopic& HelpFile::topicOrContents(int id) const {
    const HelpTopic* t = topic(id);
    return t ? *t : contents();
}

}  // namespace platform
