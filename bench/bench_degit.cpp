// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Digit cells against Qt's QLCDNumber showing the same values at the same size:
// one 4-digit cell, and the panel's 40 fare cells given new values and
// repainted. The side-by-side runs report both and their ratio
// (qlcd_per_ours > 1: ours is faster).
#include "controls/M_Degit.h"

#include <QApplication>
#include <QLCDNumber>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>

namespace {

constexpr int kCells = 40;

// Fares as a route steps along: every call gives each cell a new value.
qint16 fare(int step, int cell)
{
    return qint16(160 + ((step * 37 + cell * 13) % 90) * 10);
}

// A panel-like window with 40 cells of 52 x 20 px in four rows.
template <typename Cell> struct Panel {
    QWidget host;
    std::array<Cell*, kCells> cells {};

    explicit Panel(std::function<Cell*(QWidget*)> make)
    {
        host.resize(10 * 60, 4 * 40);
        for (int i = 0; i < kCells; ++i) {
            cells[i] = make(&host);
            cells[i]->setGeometry((i % 10) * 60, (i / 10) * 40, 52, 20);
        }
        host.show();
        QApplication::processEvents();
    }
};

M_Degit* makeDegit(QWidget* parent)
{
    auto* d = new M_Degit(parent);
    d->setKeta(4);
    return d;
}

QLCDNumber* makeLcd(QWidget* parent)
{
    auto* lcd = new QLCDNumber(4, parent);
    lcd->setSegmentStyle(QLCDNumber::Filled);
    lcd->setFrameShape(QFrame::NoFrame);
    return lcd;
}

void show(M_Degit* d, qint16 v)
{
    d->setValue(QVariant::fromValue(v));
}
void show(QLCDNumber* lcd, qint16 v)
{
    lcd->display(int(v));
}

template <typename Cell> void stepAll(Panel<Cell>& panel, int step)
{
    for (int i = 0; i < kCells; ++i)
        show(panel.cells[i], fare(step, i));
    panel.host.repaint();
}

template <typename Cell> void stepOne(Cell* cell, int step)
{
    show(cell, fare(step, 0));
    cell->repaint();
}

void BM_Degit_OneCell(benchmark::State& state)
{
    Panel<M_Degit> panel(makeDegit);
    int step = 0;
    for (auto _ : state)
        stepOne(panel.cells[0], ++step);
}
BENCHMARK(BM_Degit_OneCell);

void BM_QLCDNumber_OneCell(benchmark::State& state)
{
    Panel<QLCDNumber> panel(makeLcd);
    int step = 0;
    for (auto _ : state)
        stepOne(panel.cells[0], ++step);
}
BENCHMARK(BM_QLCDNumber_OneCell);

void BM_Degit_40Cells(benchmark::State& state)
{
    Panel<M_Degit> panel(makeDegit);
    int step = 0;
    for (auto _ : state)
        stepAll(panel, ++step);
}
BENCHMARK(BM_Degit_40Cells)->Unit(benchmark::kMicrosecond);

void BM_QLCDNumber_40Cells(benchmark::State& state)
{
    Panel<QLCDNumber> panel(makeLcd);
    int step = 0;
    for (auto _ : state)
        stepAll(panel, ++step);
}
BENCHMARK(BM_QLCDNumber_40Cells)->Unit(benchmark::kMicrosecond);

// The lamp test: every segment of the 40 cells lit, then blanked.
void BM_Degit_LampTest40(benchmark::State& state)
{
    Panel<M_Degit> panel(makeDegit);
    bool lit = false;
    for (auto _ : state) {
        lit = !lit;
        for (M_Degit* d : panel.cells)
            d->ResetDegit(lit);
        panel.host.repaint();
    }
}
BENCHMARK(BM_Degit_LampTest40)->Unit(benchmark::kMicrosecond);

// Both in the same loop; the iteration time is ours.
template <typename Step> void sideBySide(benchmark::State& state, Step&& ours, Step&& theirs)
{
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0, theirsSeconds = 0;
    int step = 0;
    for (auto _ : state) {
        ++step;
        const auto t0 = Clock::now();
        ours(step);
        const auto t1 = Clock::now();
        theirs(step);
        const auto t2 = Clock::now();
        const double a = std::chrono::duration<double>(t1 - t0).count();
        oursSeconds += a;
        theirsSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(a);
    }
    const double n = double(state.iterations());
    state.counters["ours_us"] = oursSeconds / n * 1e6;
    state.counters["qlcd_us"] = theirsSeconds / n * 1e6;
    state.counters["qlcd_per_ours"] = oursSeconds > 0 ? theirsSeconds / oursSeconds : 0;
}

void BM_SideBySide_OneCell(benchmark::State& state)
{
    Panel<M_Degit> ours(makeDegit);
    Panel<QLCDNumber> theirs(makeLcd);
    std::function<void(int)> a = [&](int s) { stepOne(ours.cells[0], s); };
    std::function<void(int)> b = [&](int s) { stepOne(theirs.cells[0], s); };
    sideBySide(state, a, b);
}
BENCHMARK(BM_SideBySide_OneCell)->UseManualTime();

void BM_SideBySide_40Cells(benchmark::State& state)
{
    Panel<M_Degit> ours(makeDegit);
    Panel<QLCDNumber> theirs(makeLcd);
    std::function<void(int)> a = [&](int s) { stepAll(ours, s); };
    std::function<void(int)> b = [&](int s) { stepAll(theirs, s); };
    sideBySide(state, a, b);
}
BENCHMARK(BM_SideBySide_40Cells)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
