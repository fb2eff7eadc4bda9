// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "controls/DegitFrame.h"

class PropertyStore;

// One right-aligned number in seven-segment digits: a fare cell of the panel,
// a clock cell, or the colour sample of the options dialog.
//
// Every digit position is first drawn as an unlit "8" in BaseForeColor, then
// the shown characters are drawn over it in DegitForeColor. The control
// formats Value itself (zero display, zero filling, shift), keeps the result
// in a persistent image that paint events only copy, and resizes itself to
// Keta digits of the DegitSize row of the size table.
//
// Colours are 0x00BBGGRR (platform/ColorRef.h converts). Every setter emits
// PropertyChanged(name) so that the host can persist the property.
class M_Degit : public QWidget {
    Q_OBJECT

public:
    static constexpr quint32 kDefaultBaseForeColor = 0x00969696;
    static constexpr quint32 kDefaultDegitForeColor = 0x0072D2F8;
    static constexpr qint16 kDefaultKeta = 4;
    static constexpr bool kDefaultUserSet = true;
    static constexpr quint32 kDefaultBackColor = 0x00808080;
    // Design size: 4 digits of size 0, px.
    static constexpr int kDesignWidth = 52;
    static constexpr int kDesignHeight = 20;

    explicit M_Degit(QWidget* parent = nullptr);
    ~M_Degit() override;

    // The per-cell settings dialog for ZeroMode, Shift and FillZero. The
    // values come back as the dialog left them, without limits and without
    // PropertyChanged; then the cell redraws. 1 = the user confirmed.
    qint32 ShowSetDlg();

    quint32 BaseForeColor() const { return baseForeColor_; }
    void setBaseForeColor(quint32 color); // redraws
    quint32 DegitForeColor() const { return degitForeColor_; }
    void setDegitForeColor(quint32 color); // redraws
    qint16 FillZero() const { return fillZero_; }
    void setFillZero(qint16 digits); // at most Keta; no redraw
    qint16 ZeroMode() const { return zeroMode_; }
    void setZeroMode(qint16 mode); // below 4 (negatives too) else 0; no redraw
    qint16 Shift() const { return shift_; }
    void setShift(qint16 positions); // 0..Keta-1; no redraw
    qint16 Keta() const { return keta_; }
    void setKeta(qint16 digits); // 1..15 else 4; resizes and redraws
    qint16 DegitSize() const { return degitSize_; }
    void setDegitSize(qint16 size); // 1..3 else 0; resizes and redraws
    qint16 DegitStyle() const { return degitStyle_; }
    void setDegitStyle(qint16 style); // unchecked; redraws
    // Empty, qint16, qint32, double or QString, kept exactly as given.
    QVariant Value() const { return value_; }
    void setValue(const QVariant& value); // redraws
    // true: every segment lit (Value becomes Keta eights); false: blank
    // (Value becomes ""). Shift, ZeroMode and FillZero are kept.
    void ResetDegit(bool flag);
    bool UserSet() const { return userSet_; }
    void setUserSet(bool allowed); // stores only
    // The control's own window, for the companion dialogs.
    QWidget* hwnd() { return this; }
    quint32 BackColor() const { return backColor_; }
    void setBackColor(quint32 color); // redraws the whole surface

    // Rendering adjustment fixed at creation from the system's version; the
    // setters are for tools and tests and take effect at the next redraw.
    bool DegitBold() const { return degitBold_; }
    void setDegitBold(bool bold) { degitBold_ = bold; }
    qint32 DegitCharExtra() const { return degitCharExtra_; }
    void setDegitCharExtra(qint32 px) { degitCharExtra_ = px; }

    // Position in the host's control array, carried by DblClick.
    int Index() const { return index_; }
    void setIndex(int index) { index_ = index; }

    // The persisted properties, by name with their defaults, in the order of
    // writing and reading. Reading sets the values directly: no limits, no
    // resize, no redraw; the stored BackColor clears the surface.
    void ReadProperties(const PropertyStore& store);
    void WriteProperties(PropertyStore& store) const;

    // What the last redraw drew, and the persistent image it drew into.
    const DegitFrame& drawnFrame() const { return frame_; }
    QString shownText() const { return frame_.text; }
    // Read after the number by assistive technology ("円" on the panel).
    QString accessibleUnit() const { return accessibleUnit_; }
    void setAccessibleUnit(const QString& unit) { accessibleUnit_ = unit; }
    const QImage& surface() const { return surface_; }

    QSize sizeHint() const override { return size(); }

signals:
    void DblClick(int index);
    void PropertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void DrawDegit();
    void resizeToDigits();
    void clearSurface();
    void ensureSurface();

    quint32 baseForeColor_ = kDefaultBaseForeColor;
    quint32 degitForeColor_ = kDefaultDegitForeColor;
    qint16 fillZero_ = 0;
    qint16 zeroMode_ = 0;
    qint16 shift_ = 0;
    qint16 keta_ = 0; // 0 until creation has drawn once
    qint16 degitSize_ = 0;
    qint16 degitStyle_ = 0;
    QVariant value_;
    bool userSet_ = kDefaultUserSet;
    quint32 backColor_ = kDefaultBackColor;
    bool degitBold_ = true; // the faces drawn bold and without spacing, as on every current system
    qint32 degitCharExtra_ = 0;
    int index_ = 0;
    QString accessibleUnit_;

    DegitFrame frame_;
    QImage surface_;
    bool drawn_ = false; // surface_ shows frame_
};
