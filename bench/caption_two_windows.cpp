// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The bare program with one caption measured before its windows show, as any
// window laid out around text is: what the toolkit's fonts alone (fontconfig,
// the font database, one face) add to the start-up of the bare program.
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget panel(nullptr, Qt::FramelessWindowHint);
    panel.setGeometry(0, 0, 646, 246);
    QWidget console;
    console.resize(353, 173);
    QFont face(QStringLiteral("IPAPGothic"));
    face.setPixelSize(12);
    console.setFont(face);
    auto* caption = new QLabel(QStringLiteral("系統設定"), &console);
    caption->adjustSize();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    console.move(screen.right() - 353 + 1, screen.bottom() - 173 + 1);
    console.show();
    panel.show();
    return app.exec();
}
