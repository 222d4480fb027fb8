// The memory the program holds once the Action Area has shown every one of its pages (each
// drawn), against a bare Qt window of the same size on the same platform: each is measured in
// a process of its own (this executable run again), as its resident set. Goal: within 1.5
// times the bare window.
#include "bench/BenchMain.h"
#include "bench/HubBench.h"
#include "catalogue/Catalogue.h"
#include "workbook/WorkArea1.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QWidget>

#include <cstdio>
#include <cstring>

namespace {

// The resident set of this process in KB, from the kernel's account of it.
long residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The screen and window of both measurements: a maximised window on 1280 x 1024.
constexpr int ScreenWidth = 1280, ScreenHeight = 1024;

// What the child processes print: their resident set after their work, or -1.
long bareWindow() {
    QWidget window;
    window.resize(ScreenWidth, ScreenHeight - 19);
    window.show();
    QCoreApplication::processEvents();
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    window.render(&image);
    QCoreApplication::processEvents();
    return residentKb();
}

long everyPage() {
    hubbench::startProgramOn(ScreenWidth, ScreenHeight, false);
    WorkArea1& hub = platform::defaultInstance<WorkArea1>();
    hub.show();
    QCoreApplication::processEvents();
    QWidget& window = *hub.widget()->window();
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    for (int page = 0; page < catalogue::PageCount; ++page) {
        hub.SSCommand11[page].click();
        QCoreApplication::processEvents();
        window.render(&image);
        if (hub.AreaMode != page) return -1;
    }
    hub.SSCommand11[catalogue::PageOverview].click();
    QCoreApplication::processEvents();
    image = QImage();
    return residentKb();
}

long measureIn(const QString& mode) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child=") + mode});
    if (!child.waitForFinished(-1) || child.exitCode() != 0) return -1;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
        if (line.startsWith("resident_kb ")) return line.mid(12).toLong();
    return -1;
}

void BM_MemoryAfterEveryPage(benchmark::State& state) {
    long bare = -1, program = -1;
    for (auto _ : state) {
        bare = measureIn(QStringLiteral("bare"));
        program = measureIn(QStringLiteral("program"));
        if (bare <= 0 || program <= 0) {
            state.SkipWithError("a measuring process failed");
            break;
        }
    }
    state.counters["bare_mb"] = double(bare) / 1024;
    state.counters["program_mb"] = double(program) / 1024;
    state.counters["ratio"] = double(program) / double(bare);
}
// Each iteration starts two processes: one is enough.
BENCHMARK(BM_MemoryAfterEveryPage)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const bool bare = std::strcmp(argv[i], "--child=bare") == 0;
        if (!bare && std::strcmp(argv[i], "--child=program") != 0) continue;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        const long kb = bare ? bareWindow() : everyPage();
        std::printf("resident_kb %ld\n", kb);
        std::fflush(stdout);
        platform::runtime().destroyAllForms();
        return kb > 0 ? 0 : 1;
    }
    return benchmain::runWithWindows(argc, argv);
}
