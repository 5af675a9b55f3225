// SPDX-License-Identifier: GPL-3.0-or-later
// The month view: filling one month's grid, and the tray's show-calendar command up to the
// window painted, on Qt's offscreen platform.
#include "DayCell.h"
#include "DayDetailsDialog.h"
#include "EventsDB.h"
#include "Faces.h"
#include "MainWindow.h"
#include "MonthView.h"
#include "ProgramPaths.h"
#include "ProgramWindows.h"
#include "Settings.h"
#include "Toast.h"

#include <QApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The benchmark binary's one application object, made on first use.
void ensureApplication() {
    static std::unique_ptr<QApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "daylune_bench";
        static char* argv[] = {name, nullptr};
        auto made = std::make_unique<QApplication>(argc, argv);
        made->setLayoutDirection(Qt::RightToLeft);
        made->setQuitOnLastWindowClosed(false);
        usePersianFaces();
        return made;
    }();
}

// The program's windows as the tray program makes them.
struct Windows {
    Windows() {
        theMainWindow = &main;
        theMonthView = &view;
        theDayDetails = &details;
    }
    ~Windows() {
        theDayDetails = nullptr;
        theMonthView = nullptr;
        theMainWindow = nullptr;
    }
    MainWindow main;
    MonthView view;
    DayDetailsDialog details{main.settings};
};

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Every month of a year in turn; the view hidden, as when it is filled on showing.
void BM_fillMonth(benchmark::State& state) {
    ensureApplication();
    MonthView view;
    std::uint16_t month = 0;
    for (auto _ : state) {
        view.fillMonth({1403, static_cast<std::uint16_t>(month % 12 + 1), 15}, true);
        ++month;
    }
    benchmark::DoNotOptimize(view.cell(3, 3)->JalDay());
}
BENCHMARK(BM_fillMonth)->Unit(benchmark::kMicrosecond);

// As the tray program fills it after a first run: Iran's three packages active, events and
// colours included.
void BM_fillMonth_threePackages(benchmark::State& state) {
    ensureApplication();
    MonthView view;
    const std::vector<std::filesystem::path> folders = {platform::programDataDir() / "DB" /
                                                        "events"};
    const std::string active(kDefaultActivePackages);
    view.eventsOfDays = [&](const std::vector<CalendarDay>& days) {
        return events::daysEvents(days, active, folders);
    };
    std::uint16_t month = 0;
    for (auto _ : state) {
        view.fillMonth({1405, static_cast<std::uint16_t>(month % 12 + 1), 15}, true);
        ++month;
    }
    benchmark::DoNotOptimize(view.cell(3, 3)->JalDay());
    if (!view.cell(1, 1)->toolTip().contains(QChar('\r')))
        state.SkipWithError("the month was not filled");
}
BENCHMARK(BM_fillMonth_threePackages)->Unit(benchmark::kMicrosecond);

// On screen, as when the month is paged: the fill itself; the repaint follows on the loop.
void BM_fillMonthOnScreen(benchmark::State& state) {
    ensureApplication();
    MonthView view;
    view.show();
    QApplication::processEvents();
    std::uint16_t month = 0;
    for (auto _ : state) {
        view.fillMonth({1403, static_cast<std::uint16_t>(month % 12 + 1), 15}, true);
        ++month;
    }
    benchmark::DoNotOptimize(view.cell(3, 3)->JalDay());
    view.hide();
}
BENCHMARK(BM_fillMonthOnScreen)->Unit(benchmark::kMicrosecond);

// showTodaysMonth to the window painted: filled, placed, shown and drawn with its 42 cells.
void BM_showMonthViewFromTray(benchmark::State& state) {
    ensureApplication();
    Windows windows;
    PaintCounter counter;
    windows.view.cell(3, 3)->installEventFilter(&counter);
    for (auto _ : state) {
        windows.main.showTodaysMonth();
        QApplication::processEvents();
        state.PauseTiming();
        if (counter.paints == 0) state.SkipWithError("the month view was not painted");
        counter.paints = 0;
        windows.view.hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_showMonthViewFromTray)->Unit(benchmark::kMillisecond);

// The first showing of the month view after the program started, with the program's windows:
// argument 1, the view made before the command, as the tray's first click or its menu opening
// makes it; argument 0, nothing made before, as from a tray host that never says its menu
// opens, so that the command makes the view itself.
void BM_firstShowFromTray(benchmark::State& state) {
    ensureApplication();
    const bool prepared = state.range(0) != 0;
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    for (auto _ : state) {
        state.PauseTiming();
        auto windows = std::make_unique<ProgramWindows>();
        if (prepared) windows->monthView();
        counter.paints = 0;
        state.ResumeTiming();
        windows->main.window.showTodaysMonth();
        QApplication::processEvents();
        state.PauseTiming();
        if (counter.paints == 0 || !theMonthView->isVisible())
            state.SkipWithError("the month view was not painted");
        windows.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    qApp->removeEventFilter(&counter);
}
BENCHMARK(BM_firstShowFromTray)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(20);

// What making each of the windows behind the tray costs, for the one who would make it on its
// first use: the month view (a double click), the day details (the menu) and the toast (an
// alarm).
void BM_makeMonthView(benchmark::State& state) {
    ensureApplication();
    for (auto _ : state) {
        MonthView view;
        benchmark::DoNotOptimize(view.cell(3, 3));
    }
}
BENCHMARK(BM_makeMonthView)->Unit(benchmark::kMillisecond);

void BM_makeDayDetails(benchmark::State& state) {
    ensureApplication();
    MainWindow main;
    for (auto _ : state) {
        DayDetailsDialog details{main.settings};
        benchmark::DoNotOptimize(details.detailsDate);
    }
}
BENCHMARK(BM_makeDayDetails)->Unit(benchmark::kMillisecond);

void BM_makeToast(benchmark::State& state) {
    ensureApplication();
    for (auto _ : state) {
        Toast toast;
        benchmark::DoNotOptimize(toast.messageText);
    }
}
BENCHMARK(BM_makeToast)->Unit(benchmark::kMillisecond);

} // namespace
