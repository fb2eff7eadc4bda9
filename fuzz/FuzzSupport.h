// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every fuzz program shares: an application object on the offscreen
// platform (fonts, pictures and widgets need one), Qt's own chatter kept off
// the output, and a way to report a broken promise as a crash.
#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        std::abort();
    }
}

// Kind is QCoreApplication, QGuiApplication or QApplication.
template <typename Kind> void startApp(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    qInstallMessageHandler(quietMessages);
    // Never destroyed: the windows a program made live to the end, and Qt's
    // own statics are gone by the time exit handlers would delete it.
    static Kind* app = new Kind(*argc, *argv);
    (void)app;
}

inline QByteArray bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A property of the code under test that the input broke.
[[noreturn]] inline void broken(const char* what)
{
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

inline void check(bool ok, const char* what)
{
    if (!ok)
        broken(what);
}

} // namespace fuzz
