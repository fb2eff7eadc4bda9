// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The stop-name display: drawing a name, and what scrolling costs.
#include "controls/ChimeiCtl_A.h"
#include "controls/ChimeiScroll.h"
#include "controls/ChimeiSurfaces.h"
#include "platform/gui/FontMap.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <ctime>

namespace {

void useDeviceFaces()
{
    static const bool once = (installFontSubstitutes(), true);
    (void)once;
}

double processCpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Counts the moves of the column, i.e. the scroll's repaints.
class MoveCounter : public QObject {
public:
    int moves = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        moves += e->type() == QEvent::Move;
        return false;
    }
};

void BM_SetChimeiSixCells(benchmark::State& state)
{
    useDeviceFaces();
    ChimeiCtl_A ctl;
    const QString names[] = { QStringLiteral("市民病院東口"), QStringLiteral("中央五丁目前") };
    int k = 0;
    for (auto _ : state)
        ctl.SetChimei(names[k++ & 1]);
}
BENCHMARK(BM_SetChimeiSixCells)->Unit(benchmark::kMicrosecond);

// CPU share of one core while a 10-cell name scrolls for 5 s, the control
// shown (painted on every frame) or hidden as in the panel.
void BM_ScrollTenCellsFor5s(benchmark::State& state)
{
    useDeviceFaces();
    const bool shown = state.range(0) != 0;
    for (auto _ : state) {
        ChimeiCtl_A ctl;
        MoveCounter counter;
        ctl.Picture1->installEventFilter(&counter);
        if (shown)
            ctl.show();
        ctl.setSpeed(50); // 0.25 px/ms: every frame moves the column
        ctl.setScrollStartWait(500);
        QApplication::processEvents();
        const double cpu0 = processCpuSeconds();
        ctl.SetChimei(QStringLiteral("大学病院前バスのりば"));
        QEventLoop loop;
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        const double cpu = processCpuSeconds() - cpu0;
        state.counters["cpu_percent"] = 100.0 * cpu / 5.0;
        state.counters["moves_per_s"] = counter.moves / 5.0;
    }
}
BENCHMARK(BM_ScrollTenCellsFor5s)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
