// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QWidget>
#include <QtGlobal>

#include <functional>

class ChimeiFrame;
class ChimeiColumn;
class ChimeiGlyphCell;
class ChimeiScroll;
class PropertyStore;

// The vertical dot-matrix stop-name display: one column of 16 x 16-dot
// characters, one lit pixel per dot on a 2 px pitch. Names of up to six
// character cells stand still; longer names scroll upwards in an endless loop,
// driven by a timer so that the rest of the program keeps running.
//
// Colours are 0x00BBGGRR. Every setter emits PropertyChanged with the name the
// property is stored under.
class ChimeiCtl_A : public QWidget {
    Q_OBJECT
public:
    explicit ChimeiCtl_A(QWidget* parent = nullptr);
    ~ChimeiCtl_A() override;

    // The frame, 37 x 196 px at (0, 0): border and background.
    ChimeiFrame* Picture2;
    // The dot column inside the frame, 37 x 192 px (cells x 32 px for seven
    // cells and more); moved up and down inside the frame to scroll.
    ChimeiColumn* Picture1;
    // The 16 x 16 px glyph cell each character is drawn into and read back
    // from; never shown.
    ChimeiGlyphCell* Picture3;

    qint32 BackColor() const;
    // Clears the column: the name disappears until the next SetChimei.
    void setBackColor(qint32 color);
    qint32 ForeColor() const;
    // Affects only dots drawn afterwards.
    void setForeColor(qint32 color);

    // Repaints the column from its image.
    void Refresh();

    // Scroll step in 1/200 px per step (one step per millisecond); a running
    // scroll reads it at every step.
    qint16 Speed() const;
    void setSpeed(qint16 speed);
    // Rest before a scroll starts and after every wrap, in ms; read at every
    // rest.
    qint32 ScrollStartWait() const;
    void setScrollStartWait(qint32 ms);

    // Renders one character cell (a one- or two-byte Shift_JIS piece) with its
    // top-left dot at pixel (x, y) of the column.
    void DrawDot16(qint32 x, qint32 y, const QString& text);
    // Shows a name, replacing what was shown; returns at once. An empty text
    // clears the column but leaves a running scroll moving it.
    void SetChimei(const QString& text);
    // The name last shown; empty once the column was cleared.
    QString shownName() const { return shownName_; }

    // Layout of two-cell names: 2 = close pair, anything else = spread pair.
    qint16 Mode() const;
    void setMode(qint16 mode);
    // Frame border: 1 = sunken 3-D edge (2 px), 0 = flat line (1 px). The
    // setter clears the column and resizes the frame.
    qint16 Appearance() const;
    void setAppearance(qint16 appearance);
    // Which face draws which character, 0..4 (other values draw as 0).
    qint16 FontMode() const;
    void setFontMode(qint16 mode);
    bool FontBold() const;
    void setFontBold(bool bold);

    // The persisted properties, by name with their defaults.
    void ReadProperties(const PropertyStore& store);
    void WriteProperties(PropertyStore& store) const;

    // The scroll, for tests.
    ChimeiScroll* scroll() const { return scroll_; }
    // Replaces the scroll's clock (ms, monotonic); tests drive it by hand.
    void setClock(std::function<qint64()> nowMs);

signals:
    void PropertyChanged(const QString& name);

private:
    ChimeiScroll* scroll_ = nullptr;
    qint16 speed_ = 5;
    qint32 scrollStartWait_ = 1500;
    qint16 mode_ = 0;
    qint16 fontMode_ = 0;
    bool fontBold_ = false;
    QString shownName_;
    void setShownName(const QString& name);
};
