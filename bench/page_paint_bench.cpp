// How long each of the Action Area's ten pages takes from the press of its page button until
// the whole window has been drawn anew: the press, the events it leaves, and a full render of
// the window into an image (every control drawn, as the next frame on the screen needs). On
// screens of 800 x 600, 1024 x 768 and 1280 x 1024 pixels, in the smaller-screen display and
// in the full-screen (maximised) display. One frame at 60 Hz is 16.7 ms; each page should be
// drawn within it.
//
// Each run starts on another page (the overview, or the administrative page for the overview
// itself), drawn, so that every switch has a page to take down, as it has for the user.
#include "bench/BenchMain.h"
#include "bench/HubBench.h"
#include "catalogue/Catalogue.h"
#include "workbook/WorkArea1.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

using benchmain::threadMs;

// The window drawn whole into the image, as a frame on the screen shows it.
void render(QWidget& window, QImage& image) {
    if (image.size() != window.size()) image = QImage(window.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    window.render(&image);
}

// Whether the image was drawn on: no pixel of its middle row is left transparent.
bool drawn(const QImage& image) {
    if (image.isNull()) return false;
    const int y = image.height() / 2;
    for (int x = 0; x < image.width(); ++x)
        if (qAlpha(image.pixel(x, y)) == 0) return false;
    return true;
}

struct Screen {
    int width, height;
};
const Screen Screens[] = {{800, 600}, {1024, 768}, {1280, 1024}};

// Arguments: the screen (0-2), the display (0 full screen, 1 smaller) and the page (0-9).
void BM_PageSwitchAndRender(benchmark::State& state) {
    const Screen screen = Screens[state.range(0)];
    const bool smaller = state.range(1) != 0;
    const int page = int(state.range(2));
    hubbench::startProgramOn(screen.width, screen.height, smaller);
    WorkArea1& hub = platform::defaultInstance<WorkArea1>();
    hub.show();
    QCoreApplication::processEvents();
    QWidget& window = *hub.widget()->window();
    const int before = page == catalogue::PageOverview ? catalogue::PageAdministrative : catalogue::PageOverview;
    QImage image;
    double switching = 0, events = 0, rendering = 0;
    for (auto _ : state) {
        state.PauseTiming();
        hub.SSCommand11[before].click();
        QCoreApplication::processEvents();
        render(window, image);
        image.fill(Qt::transparent);
        state.ResumeTiming();
        const double a = threadMs();
        hub.SSCommand11[page].click();
        const double b = threadMs();
        QCoreApplication::processEvents();
        const double c = threadMs();
        window.render(&image);
        const double d = threadMs();
        switching += b - a;
        events += c - b;
        rendering += d - c;
        state.PauseTiming();
        if (hub.AreaMode != page || !drawn(image)) {
            state.SkipWithError(hub.AreaMode != page ? "the page did not change" : "the window was not drawn");
            break;
        }
        state.ResumeTiming();
    }
    // Where the time goes, in CPU ms per switch: the press, the events it left, the render.
    state.counters["press_ms"] = benchmark::Counter(switching, benchmark::Counter::kAvgIterations);
    state.counters["events_ms"] = benchmark::Counter(events, benchmark::Counter::kAvgIterations);
    state.counters["render_ms"] = benchmark::Counter(rendering, benchmark::Counter::kAvgIterations);
    state.counters["width"] = window.width();
    state.counters["height"] = window.height();
    state.counters["maximised"] = window.isMaximized() || hub.windowState() == platform::WindowState::Maximized ? 1 : 0;
    platform::runtime().destroyAllForms();
}
BENCHMARK(BM_PageSwitchAndRender)
    ->ArgNames({"screen", "smaller", "page"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}, benchmark::CreateDenseRange(0, 9, 1)})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchmain::runWithWindows(argc, argv); }
