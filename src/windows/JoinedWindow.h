// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QPoint>
#include <QWidget>

#include <optional>

class Form1;
class frmCtl;
class QGraphicsScene;
class QGraphicsView;

// The panel and the console in one window, for a windowing system that places
// every window itself (Wayland) and would put the panel over the console's
// keypad. Both stay the windows they are, shown as this one's children side by
// side, as their positions (stored, or a first start's) arrange them
// (WindowPlacement::joined); a position the program gives either arranges them
// anew, and so does a new size. Where the two do not fit the screen even so,
// they are shown scaled down to fit, through a graphics view. Closing this
// window is closing the console.
class JoinedWindow : public QWidget {
    Q_OBJECT
public:
    // The gap between the two, px.
    static constexpr int kGap = 8;

    JoinedWindow(Form1& panel, frmCtl& console);

    // Arranges the two before it shows.
    void setVisible(bool visible) override;

    // How much the two are scaled down to fit the screen (1: not at all).
    double scale() const { return scale_; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Part {
        QWidget* widget;
        QPoint at; // where the program put it
        std::optional<QPoint> placed; // where it went in this window
        // A position other than the one given here is the program's.
        void takeNewPosition();
    };
    void arrange();
    // Shows the two scaled, from now on.
    void embed();

    Part panelPart_;
    Part consolePart_;
    bool arranging_ = false;
    QGraphicsScene* scene_ = nullptr;
    QGraphicsView* view_ = nullptr;
    double scale_ = 1;
};
