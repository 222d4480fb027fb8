// A document as a reader sees it: paragraphs, each with its look and its runs of text in one
// character look. Made from the editor's QTextDocument or from a word processor's flat
// OpenDocument text (LibreOffice's --convert-to fodt), so that the two can be compared run by
// run. Lengths are in points, rounded to the half point, so that the twips of a rich-text file
// and the inches of an OpenDocument compare equal.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QTextDocument;

namespace testsupport {

struct CharLook {
    bool bold = false, italic = false, strike = false, hidden = false;
    int underline = 0;  // 0 none, 1 single, 2 double
    int vertical = 0;   // 0 on the line, 1 raised, 2 lowered
    int caps = 0;       // 0 as written, 1 capitals, 2 small capitals
    QString face;
    double size = 0;
    QString color;      // #rrggbb; empty: automatic
    QString highlight;  // #rrggbb; empty: none
    QString link;
    double pictureWidth = 0, pictureHeight = 0;  // a picture's run
    bool operator==(const CharLook&) const = default;
};

struct TextRun {
    QString text;
    CharLook look;
};

struct ParaLook {
    QString align = QStringLiteral("left");
    double left = 0, right = 0, indent = 0, before = 0, after = 0;
    QString lineHeight;  // empty: single; "150%", "exactly 20pt", "at least 15pt"
    QStringList tabs;    // "left 72pt", from the left margin
    int listLevel = 0;   // 0: no list; 1 the outermost level
    QString listKind;    // "bullet", "1", "a", "A", "i", "I"
    int listNumber = 0;  // the item's number in a numbered list
    bool operator==(const ParaLook&) const = default;
};

struct Paragraph {
    ParaLook look;
    QList<TextRun> runs;
    // A table's row, as the editor shows one: its cells' text after tabs. Only its text is
    // compared; a table's look is not the editor's.
    bool tableRow = false;
};

using DocumentRuns = QList<Paragraph>;

// The editor's document; text without a face or size of its own has the box's.
DocumentRuns runsOfDocument(const QTextDocument& doc, const QString& defaultFace, double defaultSize);

// LibreOffice's flat OpenDocument text; an empty list and a message when it is not one.
DocumentRuns runsOfFlatOdf(const QByteArray& xml, QString* error = nullptr);

// One paragraph as a line: its look, then each run as «text» and its look.
QString describe(const Paragraph& p);

// Where the two differ, paragraph by paragraph: empty when they are the same. Runs of the same
// look next to each other count as one.
QString differences(const DocumentRuns& expected, const DocumentRuns& actual);

// Converts the files with LibreOffice without a window, all in one run, into outDir, each as
// <name>.<format>. Its profile is a folder of its own, so that tests running at once do not
// share one. False and LibreOffice's output when it did not finish.
bool convertWithLibreOffice(const QStringList& files, const QString& format, const QString& outDir,
                            const QString& profileDir, QString* log);

}  // namespace testsupport
