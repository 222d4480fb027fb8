// Loading and saving rich text: a generated 2 MB document and the whole Security Rule text,
// and the whole-word marking loop the hidden buffers run over the rule text.
#include "bench/BenchMain.h"
#include "bench/GeneratedDocument.h"
#include "platform/documents/RtfReader.h"
#include "platform/documents/RtfWriter.h"
#include "platform/widgets/RichTextBox.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QFile>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdlib>

namespace {

// About 2 MB of RTF.
const QByteArray& generatedRtf() {
    static const QByteArray rtf = benchdata::generatedDocument(2 * 1024 * 1024);
    return rtf;
}

QString ruleTextPath() {
    // The copy of the rule text that the tests read too.
    return QStringLiteral(QUORVANE_SOURCE_DIR "/tests/data/security-rule-2003.txt");
}

// The rule text as a document: each line a paragraph, the section headings bold.
const QByteArray& ruleRtf() {
    static const QByteArray rtf = [] {
        QFile f(ruleTextPath());
        if (!f.open(QIODevice::ReadOnly)) return QByteArray();
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        QTextDocument doc;
        QTextCursor c(&doc);
        QTextCharFormat plain, bold;
        bold.setFontWeight(QFont::Bold);
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0) c.insertBlock();
            const QString line = lines[i].trimmed();
            c.insertText(line, line.startsWith(QLatin1String("\u00a7")) ? bold : plain);
        }
        return platform::writeRtf(doc, platform::RtfDefaults{QStringLiteral("Times New Roman"), 12});
    }();
    return rtf;
}

void load(benchmark::State& state, const QByteArray& rtf) {
    if (rtf.isEmpty()) {
        state.SkipWithError("rule text not found");
        return;
    }
    for (auto _ : state) {
        QTextDocument doc;
        platform::readRtfDocument(rtf, doc);
        if (doc.characterCount() < rtf.size() / 20) {
            state.SkipWithError("the document was not read whole");
            break;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * rtf.size());
}

void save(benchmark::State& state, const QByteArray& rtf) {
    if (rtf.isEmpty()) {
        state.SkipWithError("rule text not found");
        return;
    }
    QTextDocument doc;
    platform::readRtfDocument(rtf, doc);
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray out = platform::writeRtf(doc);
        bytes += out.size();
        if (out.size() < rtf.size() / 4) {
            state.SkipWithError("the document was not written whole");
            break;
        }
    }
    state.SetBytesProcessed(bytes);
}

void BM_Load2MB(benchmark::State& s) { load(s, generatedRtf()); }
void BM_Save2MB(benchmark::State& s) { save(s, generatedRtf()); }
void BM_LoadRuleText(benchmark::State& s) { load(s, ruleRtf()); }
void BM_SaveRuleText(benchmark::State& s) { save(s, ruleRtf()); }

class BenchForm : public platform::Form {
public:
    BenchForm() : Form(QStringLiteral("BenchForm")), Box(*this, *this, QStringLiteral("RText1"), 0) {}
    platform::RichTextBox Box;
};

// The marking loop over the whole rule text: find every whole-word occurrence from the last
// mark on, mark it bold and underlined, and advance one character after the last one until
// the end of the text, as the text builders do.
void BM_MarkWordInRuleText(benchmark::State& state) {
    if (ruleRtf().isEmpty()) {
        state.SkipWithError("rule text not found");
        return;
    }
    BenchForm form;
    const QString word = QStringLiteral("Security");
    for (auto _ : state) {
        form.Box.setRtfBytes(ruleRtf());
        int searchFrom = 1, loop = 1, marks = 0;
        while (loop < form.Box.textLength()) {
            const int found = form.Box.find(word, searchFrom, -1, platform::RichTextBox::WholeWord);
            if (found > 0) {
                searchFrom = found + int(word.size());
                loop = searchFrom;
                form.Box.setSelStart(found);
                form.Box.setSelLength(int(word.size()));
                form.Box.setSelBold(true);
                form.Box.setSelUnderline(true);
                ++marks;
            } else {
                ++loop;
            }
        }
        state.counters["marks"] = marks;
        if (marks == 0) {
            state.SkipWithError("no word was marked");
            break;
        }
    }
}

BENCHMARK(BM_Load2MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save2MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRuleText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveRuleText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkWordInRuleText)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchmain::runWithWindows(argc, argv); }
