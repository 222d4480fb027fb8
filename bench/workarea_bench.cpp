// How long the Action Area takes to open from the start window (its Load and Activate), how
// long each of its ten pages takes to show after its page button is pressed, how long a large
// document of the user's takes to open in its editor, and the longest step of the layout that
// follows the opening of a 10 MB document.
#include "bench/BenchMain.h"
#include "bench/GeneratedDocument.h"
#include "bench/HubBench.h"
#include "catalogue/Catalogue.h"
#include "workbook/WorkArea1.h"

#include <benchmark/benchmark.h>
#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextDocument>
#include <QTextEdit>

namespace {

using hubbench::programFolder;
using hubbench::startProgram;

void BM_HubLoadAndActivate(benchmark::State& state) {
    programFolder();
    for (auto _ : state) {
        state.PauseTiming();
        startProgram();
        state.ResumeTiming();
        platform::defaultInstance<WorkArea1>().show();
        if (!platform::defaultInstance<WorkArea1>().isVisible()) {
            state.SkipWithError("the Action Area did not open");
            break;
        }
    }
    platform::runtime().destroyAllForms();
}
BENCHMARK(BM_HubLoadAndActivate)->Unit(benchmark::kMillisecond);

void BM_PageSwitch(benchmark::State& state) {
    programFolder();
    startProgram();
    WorkArea1& hub = platform::defaultInstance<WorkArea1>();
    hub.show();
    const int page = int(state.range(0));
    for (auto _ : state) {
        hub.SSCommand11_Click(page);
        if (hub.AreaMode != page) {
            state.SkipWithError("the page did not change");
            break;
        }
    }
    platform::runtime().destroyAllForms();
}
BENCHMARK(BM_PageSwitch)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

// "Action Taken" of the first administrative entry pressed when its document is of the size
// given in KB: from the press until the window has handled what the load left it to do.
void BM_OpenDocument(benchmark::State& state) {
    QTemporaryDir& dir = programFolder();
    {
        QFile f(QDir(dir.path()).filePath(QStringLiteral("Action0.Fil")));
        if (!f.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the document");
            return;
        }
        f.write(benchdata::generatedDocument(state.range(0) * 1024));
    }
    startProgram();
    WorkArea1& hub = platform::defaultInstance<WorkArea1>();
    hub.show();
    hub.SSCommand11_Click(catalogue::PageAdministrative);
    hub.SSCommand14[0].click();
    for (auto _ : state) {
        state.PauseTiming();
        hub.SSOption4.click();  // another document, so that the press loads it anew
        QCoreApplication::processEvents();
        state.ResumeTiming();
        hub.SSOption3.click();
        QCoreApplication::processEvents();
        if (hub.Rtext3.textLength() < state.range(0) * 512) {
            state.SkipWithError("the document was not shown whole");
            break;
        }
    }
    platform::runtime().destroyAllForms();
    QFile::remove(QDir(dir.path()).filePath(QStringLiteral("Action0.Fil")));
}
BENCHMARK(BM_OpenDocument)->Arg(100)->Arg(2048)->Unit(benchmark::kMillisecond);

// A document of 10 MB opened from its option button; then the layout that the editor does
// in steps, event after event, until the whole document is laid out. Each step holds the
// window: the longest of them should stay under 50 ms (CPU time of the program's thread).
void BM_TenMegabyteDocumentLayoutSteps(benchmark::State& state) {
    QTemporaryDir& dir = programFolder();
    const QString file = QDir(dir.path()).filePath(QStringLiteral("Action0.Fil"));
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(benchdata::generatedDocument(10'000'000)) < 10'000'000) {
            state.SkipWithError("cannot write the document");
            return;
        }
    }
    startProgram();
    WorkArea1& hub = platform::defaultInstance<WorkArea1>();
    hub.show();
    hub.SSCommand11_Click(catalogue::PageAdministrative);
    hub.SSCommand14[0].click();
    benchmain::TimingApplication& app = benchmain::application();
    // Whether the document's layout still has steps to take: its timers are running.
    auto layingOut = [&] {
        const QObject* layout = hub.Rtext3.editor()->document()->documentLayout();
        return !QAbstractEventDispatcher::instance()->registeredTimers(const_cast<QObject*>(layout)).isEmpty();
    };
    // The events until the layout is done (the limit only keeps a broken run from going on).
    auto runLayout = [&] {
        QElapsedTimer limit;
        limit.start();
        do QCoreApplication::processEvents();
        while (layingOut() && limit.elapsed() < 120000);
        QCoreApplication::processEvents();
        return !layingOut();
    };
    double open = 0, longest = 0, total = 0, steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        hub.SSOption4.click();  // another document, so that the press loads it anew
        runLayout();
        state.ResumeTiming();
        const double start = benchmain::threadMs();
        hub.SSOption3.click();
        open += benchmain::threadMs() - start;
        app.startTiming();
        const bool done = runLayout();
        app.timing = false;
        if (app.longestMs > longest) state.SetLabel(app.longestWhat.toStdString());
        longest = std::max(longest, app.longestMs);
        total += app.totalMs;
        steps += app.steps;
        if (!done || hub.Rtext3.textLength() < 5'000'000 ||
            hub.Rtext3.editor()->document()->documentLayout()->documentSize().height() < 10000) {
            state.SkipWithError("the document was not shown and laid out whole");
            break;
        }
    }
    state.counters["open_ms"] = benchmark::Counter(open, benchmark::Counter::kAvgIterations);
    state.counters["longest_step_ms"] = longest;
    state.counters["layout_ms"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    state.counters["steps"] = benchmark::Counter(steps, benchmark::Counter::kAvgIterations);
    platform::runtime().destroyAllForms();
    QFile::remove(file);
}
// One iteration is several seconds of work: more come from --benchmark_repetitions.
BENCHMARK(BM_TenMegabyteDocumentLayoutSteps)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return benchmain::runWithWindows(argc, argv); }
