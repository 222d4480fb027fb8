// QuotedLine files: one value a line, in double quotes, in Windows-1252.
#include "platform/base/Files.h"

#include "platform/base/FileFaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <ftw.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace platform {
// ---- QuotedLine files ------------------------------------------------------------------------

QByteArray encodeQuotedLine(const QString& text) { return '"' + toCp1252(text) + "\"\r\n"; }

namespace {

QByteArray stripLineEnd(QByteArray line) {
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    return line;
}

qsizetype skipBlanks(const QByteArray& line) {
    qsizetype i = 0;
    while (i < line.size() && (line.at(i) == ' ' || line.at(i) == '\t')) ++i;
    return i;
}

}  // namespace

QString decodeQuotedLine(const QByteArray& line) {
    const QByteArray text = stripLineEnd(line);
    const qsizetype start = skipBlanks(text);
    if (start >= text.size()) return {};
    if (text.at(start) != '"') {
        // Not written by this program: the line as it stands, trailing blanks removed.
        QByteArray rest = text.mid(start);
        while (rest.endsWith(' ') || rest.endsWith('\t')) rest.chop(1);
        return fromCp1252(rest);
    }
    // Between the opening quote and the last quote of the line: a quote inside the text is
    // part of it and never ends the value early.
    const qsizetype close = text.lastIndexOf('"');
    if (close <= start) return fromCp1252(text.mid(start + 1));
    return fromCp1252(text.mid(start + 1, close - start - 1));
}

QuotedLinesResult readQuotedLines(const QString& name, qint64 maxBytes) {
    QuotedLinesResult result;
    const ReadResult read = readWholeFile(name, maxBytes);
    result.status = read.status;
    result.tooLarge = read.tooLarge;
    if (!read.ok()) return result;
    QList<QByteArray> lines = read.bytes.split('\n');
    if (!lines.isEmpty() && stripLineEnd(lines.last()).isEmpty())
        lines.removeLast();  // the line end of the last value, not a value of its own
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = stripLineEnd(lines.at(i));
        const qsizetype start = skipBlanks(line);
        // A value that held a line break was written over several lines: the opening quote
        // has no partner on its own line. Join the lines up to the one that has a quote, so the
        // values after it keep their places.
        if (start < line.size() && line.at(start) == '"' && line.indexOf('"', start + 1) < 0) {
            qsizetype j = i + 1;
            while (j < lines.size() && !lines.at(j).contains('"')) ++j;
            if (j < lines.size()) {
                for (qsizetype k = i + 1; k <= j; ++k) line += "\r\n" + stripLineEnd(lines.at(k));
                i = j;
            }
        }
        result.values.append(decodeQuotedLine(line));
    }
    return result;
}

bool writeQuotedLines(const QString& name, const QStringList& values, QString* error, WriteOutcome* outcome) {
    QByteArray bytes;
    for (const QString& value : values) bytes += encodeQuotedLine(value);
    return writeWholeFile(name, bytes, error, outcome);
}

}  // namespace platform
