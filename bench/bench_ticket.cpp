// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Ticket plugins: reading a plugin, asking the cache for it again, and drawing
// the preview at every step.
#include "platform/tickets/TicketPlugin.h"
#include "platform/tickets/TicketPluginFormat.h"
#include "platform/tickets/TicketRenderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {
QString samplePath(const char* name)
{
    return QFileInfo(QStringLiteral(__FILE__))
        .dir()
        .filePath(QStringLiteral("../examples/plugins/") + QLatin1String(name));
}

QByteArray sample(const char* name)
{
    QFile f(samplePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const char* sampleName(const benchmark::State& state)
{
    return state.range(0) == 0 ? "plain.4SP" : "barcode.4SP";
}

void BM_ParsePlugin(benchmark::State& state)
{
    const QByteArray bytes = sample(sampleName(state));
    for (auto _ : state) {
        auto plugin = parseTicketPlugin(bytes);
        if (!plugin) {
            state.SkipWithError("sample plugin not valid");
            break;
        }
        benchmark::DoNotOptimize(plugin);
    }
}
BENCHMARK(BM_ParsePlugin)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What the options page and the preview pay per call once the file is known:
// one stat and a table look-up.
void BM_CachedPlgInfo(benchmark::State& state)
{
    const QString path = samplePath(sampleName(state));
    PlgInfo info;
    for (auto _ : state)
        benchmark::DoNotOptimize(KV4_GetPlgInfo(path, info));
}
BENCHMARK(BM_CachedPlgInfo)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One step's preview: draw the ticket into the preview's image.
void BM_DrawTicket(benchmark::State& state)
{
    const QString path = samplePath(sampleName(state));
    PlgInfo info;
    if (KV4_GetPlgInfo(path, info) == 0) {
        state.SkipWithError("sample plugin not valid");
        return;
    }
    QImage image(info.TicketWidth, info.TicketHeight, QImage::Format_RGB32);
    qint16 ticket = 1;
    for (auto _ : state) {
        image.fill(Qt::white);
        KV4_DrawSeiriken(path, &image, QStringLiteral("県立総合医療センター前"), QStringLiteral("05-07-2024"),
            QStringLiteral("08:05:30"), 123, ticket, ticket, 0);
        ticket = static_cast<qint16>(ticket % 40 + 1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawTicket)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
} // namespace
