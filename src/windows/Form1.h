// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QString>
#include <QTime>
#include <QWidget>

#include <array>

class M_Degit;
class ChimeiCtl_A;
class QLabel;
class QTimer;

// The fare display: a borderless window showing the panel picture with the 40
// fare cells, their ticket-number labels, the (hidden) clock and the (hidden)
// stop-name display. Positions are client pixels.
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // The faces the ticket-number labels ask for: the numeral face of the
    // design, and the Gothic face label 1 takes for a heading.
    static const QString kNumeralFace; // "ノクタ数字平体"
    static const QString kGothicFace; // "ＭＳ Ｐゴシック"

    // Fare cells 1..40; cell 0 is a hidden template that is never shown.
    std::array<M_Degit*, 41> Degit {};
    // Ticket-number labels above the cells; label 0 is a hidden template.
    std::array<QLabel*, 41> lblSeiriNum {};
    // Hour (0) and minute (1) cells, hidden in this panel layout.
    std::array<M_Degit*, 2> TimeDegit {};
    // Stop-name display, hidden in this panel layout but still driven.
    ChimeiCtl_A* ChimeiCtl = nullptr;
    // Built-in panel pictures for backlight OFF, ON1 and ON2.
    std::array<QImage, 3> imgRes;
    // The panel clock, 1000 ms, disabled as designed.
    QTimer* Timer1 = nullptr;

    // The background picture, drawn unscaled from the top-left corner; the
    // window's grey shows beyond it.
    const QImage& Picture() const { return m_picture; }
    void setPicture(const QImage& picture);

    // Text colour of lblSeiriNum(n), 0x00BBGGRR.
    void setLabelForeColor(int n, quint32 bgr);
    quint32 labelForeColor(int n) const;

    // The window's left and top edge in twips (15 twips = 1 px), and back.
    void GetFormInfo(qint32& PanelLeft, qint32& PanelTop) const;
    void SetFormInfo(qint32 PanelLeft, qint32 PanelTop);

    // Writes the 40 ticket-number labels in one of the twelve numbering
    // styles (0..11); zeroFill non-zero gives numbers below 10 a leading 0.
    void SeirikenNumSet(qint16 style, qint16 zeroFill);

    // The tick of Timer1, and the same for a given time of day.
    void Timer1_Timer();
    void showClock(const QTime& time);

    // The double-click of fare cell i: the per-cell settings for all 40 cells.
    void Degit_DblClick(int index);

    // The rounded window shape: 16 x 16 px corner ellipse over the client
    // rectangle, handed to the system as the window mask.
    void applyRoundRegion();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QImage m_picture;
    // Dragging by hand where the window manager cannot move the window.
    bool m_dragging = false;
    QPoint m_dragOffset;
};
