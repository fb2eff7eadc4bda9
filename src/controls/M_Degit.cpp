#include "controls/M_Degit.h"

#include "controls/PropertyStore.h"

#include <QPainter>

M_Degit::M_Degit(QWidget* parent)
    : QWidget(parent)
{
    resize(kDesignWidth, kDesignHeight);
}

M_Degit::~M_Degit() = default;

qint32 M_Degit::ShowSetDlg() { return 0; }
void M_Degit::setBaseForeColor(quint32 color) { baseForeColor_ = color; }
void M_Degit::setDegitForeColor(quint32 color) { degitForeColor_ = color; }
void M_Degit::setFillZero(qint16 digits) { fillZero_ = digits; }
void M_Degit::setZeroMode(qint16 mode) { zeroMode_ = mode; }
void M_Degit::setShift(qint16 positions) { shift_ = positions; }
void M_Degit::setKeta(qint16 digits) { keta_ = digits; }
void M_Degit::setDegitSize(qint16 size) { degitSize_ = size; }
void M_Degit::setDegitStyle(qint16 style) { degitStyle_ = style; }
void M_Degit::setValue(const QVariant& value) { value_ = value; }
void M_Degit::ResetDegit(bool) { }
void M_Degit::setUserSet(bool allowed) { userSet_ = allowed; }
void M_Degit::setBackColor(quint32 color) { backColor_ = color; }
void M_Degit::ReadProperties(const PropertyStore&) { }
void M_Degit::WriteProperties(PropertyStore&) const { }
void M_Degit::paintEvent(QPaintEvent*) { }
void M_Degit::mouseDoubleClickEvent(QMouseEvent*) { emit DblClick(index_); }
void M_Degit::resizeEvent(QResizeEvent*) { }
void M_Degit::changeEvent(QEvent* event) { QWidget::changeEvent(event); }
void M_Degit::DrawDegit() { }
void M_Degit::resizeToDigits() { }
void M_Degit::clearSurface() { }
void M_Degit::ensureSurface() { }
