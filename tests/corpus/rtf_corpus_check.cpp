// Not a test: measures the reader and the writer on collections of rich-text files that other
// programs wrote (kept outside the project). For each file, LibreOffice's reading of it is
// compared with
//  - what the editor shows of it (the reader), and
//  - LibreOffice's reading of the program's saved copy of it (the writer),
// paragraph by paragraph, by text and by runs. Files that the reader announced something of
// (content it leaves out, a code page it cannot decode) are counted apart.
//
//   rtf_corpus_check <work folder> <collection folder>...
//
// Prints the figures, and each file's first difference into <work folder>/differences.txt.
#include "platform/documents/RtfReader.h"
#include "platform/documents/RtfWriter.h"
#include "tests/support/platform/DocumentRuns.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTextDocument>
#include <QTextStream>

#include <cstdio>

using namespace testsupport;

namespace {

// A file a word processor saved, rather than a parser's hand-made test case: it names the
// program that wrote it or holds what word processors write around the text.
bool fromWordProcessor(const QByteArray& rtf) {
    for (const char* mark : {"{\\*\\generator", "{\\info", "\\viewkind", "\\cocoartf", "{\\stylesheet", "\\paperw"})
        if (rtf.contains(mark)) return true;
    return false;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(64 * 1024 * 1024) : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString textOf(const DocumentRuns& doc) {
    QStringList paras;
    for (const Paragraph& p : doc) {
        QString t;
        for (const TextRun& r : p.runs)
            if (!r.look.hidden) t += r.text;
        paras << t;
    }
    // Trailing empty paragraphs are no difference a reader sees.
    while (!paras.isEmpty() && paras.back().trimmed().isEmpty()) paras.removeLast();
    return paras.join(QLatin1Char('\n'));
}

// The words of a reading that stand raised or lowered.
int shiftedWords(const DocumentRuns& doc) {
    int words = 0;
    for (const Paragraph& p : doc)
        for (const TextRun& r : p.runs)
            if (r.look.vertical && !r.look.hidden)
                words += int(r.text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
    return words;
}

// LibreOffice's readings of the files, in batches so that one file it cannot finish costs
// one batch only.
void convertAll(const QStringList& files, const QString& outDir, const QString& profile) {
    for (qsizetype i = 0; i < files.size(); i += 20) {
        QString log;
        if (!convertWithLibreOffice(files.mid(i, 20), QStringLiteral("fodt"), outDir, profile, &log))
            std::fprintf(stderr, "batch %lld: %s\n", (long long)i, qPrintable(log.left(300)));
    }
}

struct Tally {
    int files = 0, sameText = 0, sameRuns = 0;
    void add(bool text, bool runs) {
        ++files;
        sameText += text;
        sameRuns += runs;
    }
    QString line(const char* what) const {
        return QStringLiteral("%1: %2 files, same text %3, same text and runs %4")
            .arg(QLatin1String(what))
            .arg(files)
            .arg(sameText)
            .arg(sameRuns);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: rtf_corpus_check <work folder> <collection folder>...\n");
        return 2;
    }
    const QDir work(QString::fromLocal8Bit(argv[1]));
    for (const char* sub : {"orig", "ours"}) {
        QDir(work.filePath(QLatin1String(sub))).removeRecursively();
        work.mkpath(QLatin1String(sub));
    }
    struct Entry {
        QString source;
        bool wordProcessor = false;
        platform::RtfReadReport report;
        DocumentRuns shown;
    };
    std::vector<Entry> entries;
    QStringList originals, copies;
    for (int a = 2; a < argc; ++a) {
        QDirIterator it(QString::fromLocal8Bit(argv[a]), {QStringLiteral("*.rtf"), QStringLiteral("*.RTF")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QByteArray rtf = readAll(path);
            if (!platform::looksLikeRtf(rtf)) continue;
            Entry e;
            e.source = path;
            e.wordProcessor = fromWordProcessor(rtf);
            QTextDocument doc;
            platform::readRtfDocument(rtf, doc, &e.report);
            e.shown = runsOfDocument(doc, QStringLiteral("Liberation Serif"), 12);
            const QString name = QString::number(entries.size()) + QStringLiteral(".rtf");
            writeAll(work.filePath(QStringLiteral("orig/") + name), rtf);
            writeAll(work.filePath(QStringLiteral("ours/") + name),
                     platform::writeRtf(doc, platform::RtfDefaults{QStringLiteral("Liberation Serif"), 12}));
            originals << work.filePath(QStringLiteral("orig/") + name);
            copies << work.filePath(QStringLiteral("ours/") + name);
            entries.push_back(std::move(e));
        }
    }
    const QString profile = work.filePath(QStringLiteral("profile"));
    convertAll(originals, work.filePath(QStringLiteral("orig")), profile);
    convertAll(copies, work.filePath(QStringLiteral("ours")), profile);

    QFile diffFile(work.filePath(QStringLiteral("differences.txt")));
    if (!diffFile.open(QIODevice::WriteOnly | QIODevice::Text)) return 1;
    QTextStream diffs(&diffFile);
    Tally readAll_, readWp, readWpPlain, savedAll, savedWp, savedWpPlain;
    int unconverted = 0;
    int shiftedFiles = 0, shiftedExtra = 0;  // saved copies with more raised or lowered words
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const QString fodt = QString::number(i) + QStringLiteral(".fodt");
        const DocumentRuns theirs = runsOfFlatOdf(readAll(work.filePath(QStringLiteral("orig/") + fodt)));
        const DocumentRuns saved = runsOfFlatOdf(readAll(work.filePath(QStringLiteral("ours/") + fodt)));
        if (theirs.isEmpty() || saved.isEmpty()) {
            ++unconverted;
            diffs << "== " << e.source << ": LibreOffice gave no reading\n";
            continue;
        }
        const bool announced = e.report.notKept || e.report.undecodableCodePage;
        if (const int extra = shiftedWords(saved) - shiftedWords(theirs); extra > 0) {
            ++shiftedFiles;
            shiftedExtra += extra;
        }
        const QString readDiff = differences(theirs, e.shown);
        const QString saveDiff = differences(theirs, saved);
        const bool readText = textOf(theirs) == textOf(e.shown), readRuns = readDiff.isEmpty();
        const bool saveText = textOf(theirs) == textOf(saved), saveRuns = saveDiff.isEmpty();
        readAll_.add(readText, readRuns);
        savedAll.add(saveText, saveRuns);
        if (e.wordProcessor) {
            readWp.add(readText, readRuns);
            savedWp.add(saveText, saveRuns);
            if (!announced) {
                readWpPlain.add(readText, readRuns);
                savedWpPlain.add(saveText, saveRuns);
            }
        }
        if (!readRuns || !saveRuns) {
            diffs << "== " << e.source << (e.wordProcessor ? " (word processor)" : "")
                  << (announced
                          ? QStringLiteral(" announced %1/%2").arg(e.report.notKept).arg(e.report.undecodableCodePage)
                          : QString())
                  << "\n";
            if (!readRuns) diffs << "-- read\n" << readDiff.left(1500) << "\n";
            if (!saveRuns) diffs << "-- saved\n" << saveDiff.left(1500) << "\n";
        }
    }
    QStringList out;
    out << QStringLiteral("files: %1 (LibreOffice gave no reading of %2)").arg(entries.size()).arg(unconverted)
        << readAll_.line("read, all files") << readWp.line("read, word-processor files")
        << readWpPlain.line("read, word-processor files with nothing announced")
        << savedAll.line("saved copy, all files") << savedWp.line("saved copy, word-processor files")
        << savedWpPlain.line("saved copy, word-processor files with nothing announced")
        << QStringLiteral("saved copies with more raised or lowered words than the original: %1 files, %2 words")
               .arg(shiftedFiles)
               .arg(shiftedExtra);
    std::printf("%s\n", qPrintable(out.join(QLatin1Char('\n'))));
    return 0;
}
