// The project timeline with a full list of 500 dated items: reading TODOActv.FIL, entering the
// to-do page (the names and the list read and shown in the grid), saving the list, its spell
// check, and its report built and its first page drawn as the preview shows it (within one
// frame, 16.7 ms).
#include "bench/BenchMain.h"
#include "bench/HubBench.h"
#include "platform/widgets/Spelling.h"
#include "printing/model/ToDoReport.h"
#include "timeline/model/ToDoFiles.h"
#include "workbook/WorkArea1.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QImage>
#include <QPainter>

namespace {

timeline::ToDoList fullList() {
    timeline::ToDoList list;
    for (int r = 1; r <= timeline::ToDoRowCount; ++r)
        list.setRow(r, {QStringLiteral("Review the access logs of system %1").arg(r), QStringLiteral("Thu - Jan 6, 05"),
                        r % 3 ? QString() : QStringLiteral("Fri - Jan 7, 05"), QStringLiteral("Mon - Feb 7, 05")});
    return list;
}

// The program folder with a full to-do list and 200 item names.
void programFolder() {
    static bool made = [] {
        hubbench::programFolder();
        timeline::writeToDoList(fullList());
        QStringList names;
        for (int i = 1; i <= 200; ++i) names << QStringLiteral("Task %1").arg(i);
        timeline::writeToDoNames(timeline::ToDoNameList(names));
        return true;
    }();
    (void)made;
}

WorkArea1& openHub() {
    hubbench::startProgram();
    WorkArea1& hub = platform::defaultInstance<WorkArea1>();
    hub.show();
    return hub;
}

void BM_ReadFullList(benchmark::State& state) {
    programFolder();
    for (auto _ : state) {
        const timeline::ToDoListLoad load = timeline::readToDoList();
        if (load.rowsRead != timeline::ToDoRowCount) {
            state.SkipWithError("the list was not read whole");
            break;
        }
    }
}
BENCHMARK(BM_ReadFullList)->Unit(benchmark::kMillisecond);

// The page button pressed: the names and the list read from their files and shown.
void BM_EnterPageWithFullList(benchmark::State& state) {
    programFolder();
    WorkArea1& hub = openHub();
    for (auto _ : state) {
        hub.SSCommand11_Click(catalogue::PageTimeline);
        if (hub.VSGd2.textMatrix(500, 1).isEmpty()) {
            state.SkipWithError("the list was not shown");
            break;
        }
    }
    platform::runtime().destroyAllForms();
}
BENCHMARK(BM_EnterPageWithFullList)->Unit(benchmark::kMillisecond);

void BM_SaveFullList(benchmark::State& state) {
    programFolder();
    WorkArea1& hub = openHub();
    hub.SSCommand11_Click(catalogue::PageTimeline);
    for (auto _ : state) {
        hub.UnsavedChanges = 1;
        if (!hub.ToDo.SaveToDoGrid()) {
            state.SkipWithError("the list was not saved");
            break;
        }
    }
    platform::runtime().destroyAllForms();
}
BENCHMARK(BM_SaveFullList)->Unit(benchmark::kMillisecond);

// The report built and its first page drawn at the preview's size: the wait between ticking
// the report and seeing it.
void BM_ReportOfFullListToFirstPage(benchmark::State& state) {
    const timeline::ToDoList list = fullList();
    ToDoReportOptions options;
    options.font = platform::Font{QStringLiteral("Times New Roman"), 12};
    options.today = QDate(2005, 1, 6);
    platform::PrintDocument doc;
    QImage page(600, 776, QImage::Format_RGB32);
    for (auto _ : state) {
        buildToDoReport(list, doc, options);
        page.fill(Qt::white);
        QPainter p(&page);
        platform::renderPage(doc, 1, p, 600.0 * 1440.0 / doc.pageWidth(), true);
        p.end();
        state.PauseTiming();
        if (doc.pageCount() < 5 || !benchmain::hasInk(page)) {
            state.SkipWithError("the report was not drawn");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["pages"] = doc.pageCount();
}
BENCHMARK(BM_ReportOfFullListToFirstPage)->Unit(benchmark::kMillisecond);

// Spell check of the whole list, three misspelt items among the 500 rows.
void BM_SpellCheckFullList(benchmark::State& state) {
    programFolder();
    if (!platform::spellingDictionary().available) {
        state.SkipWithError("no en_US dictionary found");
        return;
    }
    auto* dialogs = new benchmain::AnsweringSpellDialogs(platform::SpellAction::Ignore);
    platform::setSpellDialogs(std::unique_ptr<platform::SpellDialogs>(dialogs));
    WorkArea1& hub = openHub();
    hub.SSCommand11_Click(catalogue::PageTimeline);
    for (int r : {3, 250, 499}) hub.VSGd2.setTextMatrix(r, 1, QStringLiteral("Recieve the new keys"));
    for (auto _ : state) {
        dialogs->asked = 0;
        hub.SSCommand20.click();
        if (dialogs->asked != 3) {
            state.SkipWithError("the check did not ask about each misspelt item");
            break;
        }
    }
    platform::runtime().destroyAllForms();
}
BENCHMARK(BM_SpellCheckFullList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchmain::runWithWindows(argc, argv); }
