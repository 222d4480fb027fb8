// How long the Security Rule window takes to put the entire rule (PR0.Hlp) into pages: the
// renderer alone, and the whole "Print" press that opens the preview; and that press on a
// section of past forty pages (goal: under half a second).
#include "bench/BenchMain.h"
#include "frame/HINFO1.h"
#include "library/PrivRule.h"
#include "platform/base/Files.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A program folder holding only the entire rule, so nothing is written beside the sources.
QTemporaryDir& programFolder() {
    static QTemporaryDir dir;
    static bool ready = false;
    if (!ready) {
        QFile::copy(QStringLiteral(QUORVANE_CONTENT_DIR "/PR0.Hlp"), dir.filePath(QStringLiteral("PR0.Hlp")));
        platform::setProgramFolder(dir.path());
        platform::makeProgramFolderCurrent();
        ready = true;
    }
    return dir;
}

PrivRule* windowOnEntireRule() {
    programFolder();
    DisplayMode = 9;
    PrivRule& w = platform::defaultInstance<PrivRule>();
    w.show();
    if (!w.SSOption1[0].value()) w.SSOption1[0].click();
    return w.RText2.textLength() > 0 ? &w : nullptr;
}

void BM_LayOutEntireRuleIntoPages(benchmark::State& state) {
    PrivRule* w = windowOnEntireRule();
    if (!w) {
        state.SkipWithError("PR0.Hlp not found");
        return;
    }
    PrintPanel::SetMargins(350, 350, 300, 100);
    for (auto _ : state) {
        w->BuildPrintPreview();
        if (w->Print.VSP1.pageCount() < 2) {
            state.SkipWithError("the rule was not laid out into pages");
            break;
        }
    }
    state.counters["pages"] = w->Print.VSP1.pageCount();
}
BENCHMARK(BM_LayOutEntireRuleIntoPages)->Unit(benchmark::kMillisecond);

void BM_OpenPreviewOfEntireRule(benchmark::State& state) {
    PrivRule* w = windowOnEntireRule();
    if (!w) {
        state.SkipWithError("PR0.Hlp not found");
        return;
    }
    for (auto _ : state) {
        w->SSCommand4.click();
        if (!w->Print.SSPanel80.visible() || w->Print.VSP1.pageCount() < 2) {
            state.SkipWithError("the preview did not open on the rule");
            break;
        }
        w->Print.SSCommand80[2].click();
    }
    state.counters["pages"] = w->Print.VSP1.pageCount();
}
BENCHMARK(BM_OpenPreviewOfEntireRule)->Unit(benchmark::kMillisecond);

// The first section's document replaced by the rule's body three times over (past forty
// pages), the window opened on it and "Print" pressed.
void BM_OpenPreviewOfFortyPageSection(benchmark::State& state) {
    programFolder();
    QFile rule(QStringLiteral(QUORVANE_CONTENT_DIR "/PR0.Hlp"));
    const QByteArray rtf = rule.open(QIODevice::ReadOnly) ? rule.readAll() : QByteArray();
    const qsizetype body = rtf.indexOf("\\pard"), end = rtf.lastIndexOf('}');
    QFile section(RuleSectionFileName(0));
    if (body <= 0 || end <= body || !section.open(QIODevice::WriteOnly)) {
        state.SkipWithError("PR0.Hlp not found or the section not written");
        return;
    }
    const QByteArray text = rtf.mid(body, end - body);
    section.write(rtf.left(body) + text + "\\par " + text + "\\par " + text + "}");
    section.close();
    DisplayMode = 9;
    PrivRule& w = platform::defaultInstance<PrivRule>();
    w.show();
    w.SSOption1[0].click();
    for (auto _ : state) {
        w.SSCommand4.click();
        if (!w.Print.SSPanel80.visible() || w.Print.VSP1.pageCount() < 40) {
            state.SkipWithError("the preview did not open on forty pages");
            break;
        }
        w.Print.SSCommand80[2].click();
    }
    state.counters["pages"] = w.Print.VSP1.pageCount();
    platform::runtime().destroyAllForms();
}
BENCHMARK(BM_OpenPreviewOfFortyPageSection)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchmain::runWithWindows(argc, argv); }
