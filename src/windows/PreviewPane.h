// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QWidget>

struct ConsoleControls;

// The ticket preview picSeirikenPrev: a white picture box whose drawing
// persists in an image of its own size (px) and is copied to the screen.
class SeirikenPreview : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kBackground = 0xFFFFFFFF;

    explicit SeirikenPreview(QWidget* parent = nullptr);

    // The persistent image that the ticket drawing paints into.
    QImage& image() { return image_; }
    const QImage& image() const { return image_; }
    // Sizes the box and its image (px), clearing the image; a size below 1 px
    // keeps 1 px.
    void setPictureSize(int width, int height);
    // Fills the image with the background colour; the ticket's text goes too.
    void clear();
    // What the drawn ticket shows as text, one piece a line: what assistive
    // technology reads of the picture.
    QString ticketText() const { return ticketText_; }
    void setTicketText(const QString& text);

signals:
    // A mouse button went down over the box (global position).
    void mouseDown(Qt::MouseButton button, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QImage image_;
    QString ticketText_;
};

class QAccessibleInterface;
// The accessible interface of a SeirikenPreview (a picture with the ticket's
// text), for QAccessible::installFactory; null for any other object.
QAccessibleInterface* previewAccessible(const QString& className, QObject* object);

// Builds the preview pane (heading Label4, picSeirikenPrev, Combo1 and the
// pop-up menu MnuHide with MnuHideCopy), filling the console's controls.
void buildPreviewPane(ConsoleControls& ui);
