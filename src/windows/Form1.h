// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "settings/SettingsRecord.h"
#include "windows/PanelGeometry.h"

#include <QImage>
#include <QString>
#include <QTime>
#include <QWidget>

#include <array>
#include <functional>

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

    static constexpr int kCells = PanelGeometry::kCellCount;

    // --- The fare cells (Degit(1..40); Degit(0) is a hidden template) ------
    // Degit(k).Value := value, k 0..40.
    void setCellValue(int k, const QVariant& value);
    // Degit(k).ResetDegit(lit), k 1..40: every segment lit, or blank.
    void resetCell(int k, bool lit);
    // What cell k shows, its characters right-aligned in its places
    // ("    " when blank); "" for a cell that does not exist.
    QString shownCell(int k) const;
    // Cell k's own settings (shift, zero mode, zero fill), and back: the cell
    // brings values outside its range back into it (zero mode, shift, zero
    // fill set in that order).
    DegitProp cellSettings(int k) const;
    void setCellSettings(int k, const DegitProp& settings);
    // The colours of cell k (0x00BBGGRR): background, unlit, lit segments.
    void setCellColours(int k, quint32 back, quint32 unlit, quint32 lit);
    // The per-cell settings dialog of the companion library for all 40 cells
    // from cell k, as its double-click opens it.
    void Degit_DblClick(int index);

    // --- The clock (TimeDegit(0..1), hidden in this layout) and Timer1 ------
    void setClockValue(int i, const QVariant& value);
    void setClockColours(quint32 back, quint32 unlit, quint32 lit);
    bool clockVisible() const; // TimeDegit(0).Visible
    void setClockRunning(bool running); // Timer1.Enabled

    // --- The stop-name display ChimeiCtl (hidden in this layout, still driven)
    void setStopName(const QString& text); // SetChimei
    void setStopNameColours(qint32 back, qint32 fore);
    void setStopNameFont(qint16 mode, bool bold);
    void setStopNameScroll(qint16 speed, qint32 startWait);

    // --- The ticket-number labels lblSeiriNum(1..40) ------------------------
    void setLabelsVisible(bool visible);

    // --- The built-in panel pictures for backlight OFF, ON1 and ON2 ----------
    const QImage& builtInPicture(int state) const;
    void setBuiltInPicture(int state, const QImage& picture);
    // The OFF picture in all three holders, as every start leaves them.
    void useOneBuiltInPicture();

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

    // Where the keys typed into the panel go first (the console's); a key it
    // takes (true) goes no further.
    using KeyHandler = std::function<bool(QKeyEvent& event)>;
    void forwardKeysTo(KeyHandler handler) { keyHandler_ = std::move(handler); }

    // The rounded window shape: 16 x 16 px corner ellipse over the client
    // rectangle, handed to the system as the window mask.
    void applyRoundRegion();

signals:
    // What a fare cell shows may have changed.
    void cellChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The named controls, addressed by the controls' indexes.
    std::array<M_Degit*, 41> Degit {};
    std::array<QLabel*, 41> lblSeiriNum {}; // label 0 is a hidden template
    std::array<M_Degit*, 2> TimeDegit {}; // hour (0) and minute (1)
    ChimeiCtl_A* ChimeiCtl = nullptr;
    std::array<QImage, 3> imgRes; // the built-in pictures
    QTimer* Timer1 = nullptr; // the panel clock, 1000 ms, disabled as designed
    KeyHandler keyHandler_;

    QImage m_picture;
    // Dragging by hand where the window manager cannot move the window.
    bool m_dragging = false;
    QPoint m_dragOffset;
};
