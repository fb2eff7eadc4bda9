// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QWidget>

// Colours come as 0x00BBGGRR.
QColor colorFromBgr(qint32 color);

// The dot column: a persistent image in the background colour on which lit
// dots are single pixels in the drawing colour. Paint events only copy it.
class ChimeiColumn : public QWidget {
    Q_OBJECT
public:
    explicit ChimeiColumn(QWidget* parent = nullptr);

    qint32 backColor() const { return backColor_; }
    // Clears the image to the new background.
    void setBackColor(qint32 color);
    qint32 foreColor() const { return foreColor_; }
    void setForeColor(qint32 color);

    // Fills the image with the background colour.
    void clear();
    // Resizes the column to height px (same width), cleared.
    void resetHeight(int height);
    // Sets one pixel to the drawing colour; pixels outside the image are lost.
    void setDot(int x, int y);
    // Whether pixel (x, y) of the image has the drawing colour.
    bool isLit(int x, int y) const;
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage image_;
    qint32 backColor_ = 0x00808080;
    qint32 foreColor_ = 0x0000BEFF;
    QRgb foreRgb_;
};

// The frame around the column: its border and background. The column is a
// child of viewport(), whose origin is the inside corner of the border.
class ChimeiFrame : public QWidget {
    Q_OBJECT
public:
    explicit ChimeiFrame(QWidget* parent = nullptr);

    // 1 = sunken 3-D edge of 2 px, 0 = flat 1 px line.
    qint16 appearance() const { return appearance_; }
    void setAppearance(qint16 appearance);
    int borderWidth() const { return appearance_ == 0 ? 1 : 2; }
    qint32 backColor() const { return backColor_; }
    void setBackColor(qint32 color);
    QWidget* viewport() const { return viewport_; }
    // Resizes the frame and its inside at once, shown or not (a hidden widget
    // gets its resize event only when shown).
    void setFrameSize(int width, int height);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeViewport();

    QWidget* viewport_;
    qint16 appearance_ = 1;
    qint32 backColor_ = 0x00808080;
};
