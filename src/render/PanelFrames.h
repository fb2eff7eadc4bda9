// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <vector>

// The video's pictures: the panel, or the panel with the console under it,
// as the windows show them now, pixel for pixel as a screenshot of them on
// a screen of this scale. The windows are shown on the offscreen platform;
// what they show is what their backing stores hold once the updates asked
// for have been painted, and a frame in which nothing was painted is the
// picture before, unchanged.
class PanelFrames : public QObject {
public:
    // The windows lie one under the other, each centred across the frame,
    // on black; beyond a window's shape (the panel's rounded corners) is black.
    explicit PanelFrames(std::vector<QWidget*> windows);
    ~PanelFrames() override;

    // In device pixels.
    QSize size() const { return frame_.size(); }
    // The windows as they show now.
    const QImage& capture();
    // Frames drawn anew and frames taken as they were, so far.
    int drawn() const { return drawn_; }
    int reused() const { return reused_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Window {
        QPointer<QWidget> widget;
        QPoint at; // device px in the frame
    };
    QImage picture(QWidget& window) const;
    void draw();

    std::vector<Window> windows_;
    QImage frame_;
    bool dirty_ = true;
    bool drawing_ = false; // our own grab paints too
    int drawn_ = 0;
    int reused_ = 0;
};
