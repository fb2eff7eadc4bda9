// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The peer of the start-up figures: a bare Qt program that shows two empty
// windows of the panel's and the console's sizes where those two go.
#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget panel(nullptr, Qt::FramelessWindowHint);
    panel.setGeometry(0, 0, 646, 246);
    QWidget console;
    console.resize(353, 173);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    console.move(screen.right() - 353 + 1, screen.bottom() - 173 + 1);
    console.show();
    panel.show();
    return app.exec();
}
