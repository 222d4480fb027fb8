// The main of every benchmark: the benchmarks run and shown as the library shows them, and an
// exit status that fails when any of them stopped with an error, so that a benchmark whose work
// did not happen is not read as a figure. The benchmarks that need the GUI application get it
// on the offscreen platform unless another is asked for, and every window is destroyed before
// the application.
#pragma once

#include "platform/widgets/Form.h"
#include "platform/widgets/Spelling.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace benchmain {

// The CPU time of this thread in ms: the work of the program's one thread, whatever else the
// machine is busy with.
inline double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The application of the benchmarks with windows. While `timing` is on it measures each event
// it hands out at the outermost level (a timer, a posted event, a paint): each is one step for
// which the window answers nothing else.
class TimingApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        if (!timing || depth_ > 0) {
            ++depth_;
            const bool handled = QApplication::notify(receiver, event);
            --depth_;
            return handled;
        }
        ++depth_;
        const double start = threadMs();
        const bool handled = QApplication::notify(receiver, event);
        const double ms = threadMs() - start;
        --depth_;
        if (ms > longestMs) {
            longestWhat = QByteArray(receiver->metaObject()->className()) + " event " +
                          QByteArray::number(int(event->type()));
            longestMs = ms;
        }
        totalMs += ms;
        ++steps;
        return handled;
    }
    void startTiming() {
        longestMs = totalMs = 0;
        steps = 0;
        timing = true;
    }
    bool timing = false;
    double longestMs = 0, totalMs = 0;
    int steps = 0;
    QByteArray longestWhat;  // the receiver's class and the event's type of the longest step

private:
    int depth_ = 0;
};

inline TimingApplication& application() { return *static_cast<TimingApplication*>(QCoreApplication::instance()); }

// Whether a run stopped with an error (the library names that field differently from one
// version to the next).
template <class Run>
bool stoppedWithError(const Run& run) {
    if constexpr (requires { run.error_occurred; }) {
        return run.error_occurred;
    } else {
        using Skipped = decltype(Run::skipped);
        return run.skipped == Skipped::SkippedWithError;
    }
}

// The console's report, counting the runs that stopped with an error.
class CountingReporter : public benchmark::ConsoleReporter {
public:
    CountingReporter()
        : ConsoleReporter(::isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color
                                                  : benchmark::ConsoleReporter::OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (stoppedWithError(run)) ++errors;
        ConsoleReporter::ReportRuns(runs);
    }
    int errors = 0;
};

// Whether anything dark was drawn on the image (text on paper): the check that a page was
// drawn, not only laid out.
inline bool hasInk(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100) return true;
    return false;
}

// Whether the command line chooses some benchmarks or a minimum time of its own (read before
// the library takes its flags out of argv).
inline bool quickOrFiltered(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith("--benchmark_filter") || arg.startsWith("--benchmark_min_time")) return true;
    }
    return false;
}

// Runs the benchmarks the command line asks for; 1 when any stopped with an error or the
// command line was not understood, 0 otherwise.
inline int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CountingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.errors > 0) std::fprintf(stderr, "%d benchmark(s) stopped with an error\n", reporter.errors);
    return reporter.errors > 0 ? 1 : 0;
}

// platform: the Qt platform to run on unless QT_QPA_PLATFORM names another.
inline int runWithWindows(int argc, char** argv, const QByteArray& platform = "offscreen") {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", platform);
    TimingApplication app(argc, argv);
    const int status = runBenchmarks(argc, argv);
    platform::runtime().destroyAllForms();
    return status;
}

// For the benchmarks that need no window.
inline int runWithoutWindows(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}

// Answers every misspelt word with one action (Ignore, Ignore All), so that every check of a
// text asks the same questions; counts the questions asked.
class AnsweringSpellDialogs : public platform::SpellDialogs {
public:
    explicit AnsweringSpellDialogs(platform::SpellAction action) : action_(action) {}
    class Session : public platform::SpellSession {
    public:
        Session(platform::SpellAction action, int& asked) : action_(action), asked_(asked) {}
        platform::SpellDecision ask(const platform::SpellQuestion&) override {
            ++asked_;
            return {action_, {}};
        }

    private:
        platform::SpellAction action_;
        int& asked_;
    };
    std::unique_ptr<platform::SpellSession> openSpelling(std::function<void()>) override {
        return std::make_unique<Session>(action_, asked);
    }
    std::optional<QString> thesaurus(const QString&, const platform::ThesaurusLookUp&) override { return std::nullopt; }
    int asked = 0;

private:
    platform::SpellAction action_;
};

}  // namespace benchmain
