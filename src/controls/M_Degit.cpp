// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/M_Degit.h"

#include "controls/ControlAccessibility.h"
#include "controls/DegitFormat.h"
#include "controls/PropertyStore.h"
#include "controls/SegmentFace.h"
#include "platform/gui/ColorRef.h"
#include "platform/dialogs/Dlg100.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>
#include <limits>

namespace {

QSize deviceSize(const QSize& logical, double dpr)
{
    return { int(std::ceil(logical.width() * dpr)), int(std::ceil(logical.height() * dpr)) };
}

// A picture of one cell's look, for the settings dialog's previews.
QImage previewImage(const Dlg100Preview& request)
{
    DegitFrame frame;
    double dpr = 1.0;
    // Colours, face and size come from the owning cell, while value, zero mode, filling, shift and
    // digit count come from the request. An owner that is null or no M_Degit leaves the DegitFrame
    // defaults and a ratio of 1.
    if (const auto* cell = qobject_cast<const M_Degit*>(request.owner)) {
        frame.degitStyle = cell->DegitStyle();
        frame.degitSize = cell->DegitSize();
        frame.bold = cell->DegitBold();
        frame.charExtra = cell->DegitCharExtra();
        frame.baseForeColor = cell->BaseForeColor();
        frame.degitForeColor = cell->DegitForeColor();
        frame.backColor = cell->BackColor();
        dpr = cell->devicePixelRatioF();
    }
    frame.keta = request.keta;
    frame.text = DegitFormat::shownText(
        request.value, request.zeroMode, request.fillZero, request.shift, request.keta);
    const auto metrics = SegmentFace::digitMetrics(frame.degitSize);
    QImage image(deviceSize(QSize(std::max(0, int(request.keta)) * metrics.width, metrics.height), dpr),
        QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    renderDegitFrame(image, frame);
    return image;
}

void registerPreview()
{
    // A function-local static runs its initializer once, so the first cell constructed installs
    // the renderer and later ones skip it.
    static const bool registered = [] {
        setDlg100PreviewRenderer(previewImage);
        return true;
    }();
    Q_UNUSED(registered);
}

bool isStorableValue(const QVariant& v)
{
    // An invalid QVariant is the empty Value, which is a legal state and not a read error.
    if (!v.isValid())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// A stored value of the wrong kind or out of range reads as the default.
template <typename T> T readInteger(const PropertyStore& store, const char* name, T defaultValue)
{
    // The test is whether the value converts, so a text such as "12" reads as 12. For a qint16,
    // 40000 converts but exceeds 32767 and gives the default.
    const QVariant v = store.ReadProperty(QString::fromLatin1(name), QVariant::fromValue(defaultValue));
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (!ok || n < qlonglong(std::numeric_limits<T>::min()) || n > qlonglong(std::numeric_limits<T>::max()))
        return defaultValue;
    return static_cast<T>(n);
}

// Colours are 32-bit values; a stored negative one keeps its bit pattern.
quint32 readColor(const PropertyStore& store, const char* name, quint32 defaultValue)
{
    const QVariant v = store.ReadProperty(QString::fromLatin1(name), QVariant::fromValue(defaultValue));
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    // The range joins the signed and unsigned 32-bit ranges: -1 passes and becomes 0xFFFFFFFF,
    // while 0x100000000 gives the default.
    if (!ok || n < qlonglong(std::numeric_limits<qint32>::min()) || n > qlonglong(0xFFFFFFFFu))
        return defaultValue;
    return static_cast<quint32>(n);
}

bool readBoolean(const PropertyStore& store, const char* name, bool defaultValue)
{
    const QVariant v = store.ReadProperty(QString::fromLatin1(name), defaultValue);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    // Numbers count as true when non-zero, so -1 is true as well. A text that is not a number
    // gives the default.
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    return ok ? n != 0 : defaultValue;
}

QVariant int16(qint16 n)
{
    // The explicit type keeps the QVariant a 16-bit integer; passing n straight to the constructor
    // would promote it to int, and the store keeps the kind it is given.
    return QVariant::fromValue<qint16>(n);
}
QVariant color(quint32 c)
{
    return QVariant::fromValue<quint32>(c);
}

} // namespace

M_Degit::M_Degit(QWidget* parent)
    : QWidget(parent)
{
    registerPreview();
    // paintEvent covers the area it is asked for with opaque pixels, so Qt need not erase the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resize(kDesignWidth, kDesignHeight);

    // With no positions yet this only clears the surface.
    value_ = QStringLiteral("0");
    DrawDegit();
    // Set directly after the draw, so the surface stays blank and no PropertyChanged goes out; the
    // digits appear with the first later call that reaches DrawDegit.
    value_ = int16(0);
    keta_ = kDefaultKeta;
}

M_Degit::~M_Degit() = default;

qint32 M_Degit::ShowSetDlg()
{
    qint16 zeroMode = zeroMode_;
    qint16 shift = shift_;
    qint16 fillZero = fillZero_;
    // The dialog works on copies, which are written back whatever the result is. They bypass the
    // setters and therefore their limits and signals.
    const qint32 result = Call_dlg100(hwnd(), keta_, zeroMode, shift, fillZero);
    zeroMode_ = zeroMode;
    shift_ = shift;
    fillZero_ = fillZero;
    DrawDegit();
    return result;
}

void M_Degit::setBaseForeColor(quint32 color)
{
    baseForeColor_ = color;
    DrawDegit();
    emit PropertyChanged(QStringLiteral("BaseForeColor"));
}

void M_Degit::setDegitForeColor(quint32 color)
{
    degitForeColor_ = color;
    DrawDegit();
    emit PropertyChanged(QStringLiteral("DegitForeColor"));
}

void M_Degit::setFillZero(qint16 digits)
{
    // The limit uses Keta as it is now: with Keta 4, 6 becomes 4. setKeta does not adjust FillZero
    // or Shift again, so set Keta first when changing them together.
    fillZero_ = std::min(digits, keta_);
    emit PropertyChanged(QStringLiteral("FillZero"));
}

void M_Degit::setZeroMode(qint16 mode)
{
    zeroMode_ = mode < 4 ? mode : 0;
    emit PropertyChanged(QStringLiteral("ZeroMode"));
}

void M_Degit::setShift(qint16 positions)
{
    // With Keta 4, a shift of 5 becomes 3 and -1 becomes 0, so at least one position remains.
    shift_ = std::max<qint16>(std::min<qint16>(positions, qint16(keta_ - 1)), 0);
    emit PropertyChanged(QStringLiteral("Shift"));
}

void M_Degit::setKeta(qint16 digits)
{
    keta_ = digits < 1 || digits > 15 ? kDefaultKeta : digits;
    // Resizing comes before drawing so that the surface already has its final width when the
    // right-aligned text is placed.
    resizeToDigits();
    DrawDegit();
    emit PropertyChanged(QStringLiteral("Keta"));
}

void M_Degit::setDegitSize(qint16 size)
{
    degitSize_ = size >= 1 && size <= 3 ? size : 0;
    resizeToDigits();
    DrawDegit();
    emit PropertyChanged(QStringLiteral("DegitSize"));
}

void M_Degit::setDegitStyle(qint16 style)
{
    degitStyle_ = style;
    DrawDegit();
    emit PropertyChanged(QStringLiteral("DegitStyle"));
}

void M_Degit::setValue(const QVariant& value)
{
    value_ = value;
    DrawDegit();
    emit PropertyChanged(QStringLiteral("Value"));
}

void M_Degit::ResetDegit(bool flag)
{
    const qint16 shift = shift_;
    const qint16 zeroMode = zeroMode_;
    const qint16 fillZero = fillZero_;
    // The three formatting values must be neutral before setValue, because that call is the one
    // that redraws. Their own setters do not, so putting them back afterwards leaves the picture
    // alone. With Keta 4 and flag true the text is "8888". Restoring goes through the setters, so
    // their limits apply and PropertyChanged is emitted again.
    setShift(0);
    setZeroMode(0);
    setFillZero(0);
    setValue(flag ? QString(std::max<qint16>(keta_, 0), u'8') : QStringLiteral(""));
    setShift(shift);
    setZeroMode(zeroMode);
    setFillZero(fillZero);
}

void M_Degit::setUserSet(bool allowed)
{
    userSet_ = allowed;
    emit PropertyChanged(QStringLiteral("UserSet"));
}

void M_Degit::setBackColor(quint32 color)
{
    backColor_ = color;
    // A redraw fills the whole surface with it.
    DrawDegit();
    emit PropertyChanged(QStringLiteral("BackColor"));
}

void M_Degit::ReadProperties(const PropertyStore& store)
{
    // The defaults here must match those in WriteProperties: a value equal to its default is not
    // stored, so a differing default here would change it on reload.
    baseForeColor_ = readColor(store, "BaseForeColor", kDefaultBaseForeColor);
    degitForeColor_ = readColor(store, "DegitForeColor", kDefaultDegitForeColor);
    fillZero_ = readInteger<qint16>(store, "FillZero", 0);
    zeroMode_ = readInteger<qint16>(store, "ZeroMode", 0);
    shift_ = readInteger<qint16>(store, "Shift", 0);
    keta_ = readInteger<qint16>(store, "Keta", kDefaultKeta);
    degitSize_ = readInteger<qint16>(store, "DegitSize", 0);
    degitStyle_ = readInteger<qint16>(store, "DegitStyle", 0);
    const QVariant value = store.ReadProperty(QStringLiteral("Value"), int16(0));
    value_ = isStorableValue(value) ? value : int16(0);
    userSet_ = readBoolean(store, "UserSet", kDefaultUserSet);
    backColor_ = readColor(store, "BackColor", kDefaultBackColor);
    // Has to follow the reading of backColor_, which it fills the surface with. The other values
    // show at the next DrawDegit.
    clearSurface();
}

void M_Degit::WriteProperties(PropertyStore& store) const
{
    store.WriteProperty(QStringLiteral("BaseForeColor"), color(baseForeColor_), color(kDefaultBaseForeColor));
    store.WriteProperty(
        QStringLiteral("DegitForeColor"), color(degitForeColor_), color(kDefaultDegitForeColor));
    store.WriteProperty(QStringLiteral("FillZero"), int16(fillZero_), int16(0));
    store.WriteProperty(QStringLiteral("ZeroMode"), int16(zeroMode_), int16(0));
    store.WriteProperty(QStringLiteral("Shift"), int16(shift_), int16(0));
    store.WriteProperty(QStringLiteral("Keta"), int16(keta_), int16(kDefaultKeta));
    store.WriteProperty(QStringLiteral("DegitSize"), int16(degitSize_), int16(0));
    store.WriteProperty(QStringLiteral("DegitStyle"), int16(degitStyle_), int16(0));
    store.WriteProperty(QStringLiteral("Value"), value_, int16(0));
    store.WriteProperty(QStringLiteral("UserSet"), userSet_, kDefaultUserSet);
    store.WriteProperty(QStringLiteral("BackColor"), color(backColor_), color(kDefaultBackColor));
}

void M_Degit::paintEvent(QPaintEvent* event)
{
    // Moved to a screen of another scale: the same picture, drawn sharp again.
    if (surface_.devicePixelRatio() != devicePixelRatioF()) {
        surface_ = QImage();
        ensureSurface();
        // Draws frame_, not the current properties, so a Shift or ZeroMode set without a redraw
        // does not slip into the picture early.
        renderDegitFrame(surface_, frame_);
        drawn_ = true;
    }
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // The target is in logical px but the source is in image pixels: at a ratio of 1.5, the 20 x
    // 20 area at x = 10 is read from 30 x 30 pixels at x = 15.
    p.drawImage(event->rect(), surface_,
        QRectF(event->rect().topLeft() * surface_.devicePixelRatio(),
            event->rect().size() * surface_.devicePixelRatio()));
}

void M_Degit::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit DblClick(index_);
    // Still touches the control after the signal, so a directly connected slot must not delete it;
    // deleteLater() is the way to do that.
    QWidget::mouseDoubleClickEvent(event);
}

void M_Degit::resizeEvent(QResizeEvent* event)
{
    // Only fits the image to the new size; the digits are not laid out again until DrawDegit runs.
    ensureSurface();
    QWidget::resizeEvent(event);
}

// Builds the wanted frame from the properties and brings the surface to it by the cheapest route:
// a full render when drawn_ is false, a partial one when the frames differ, nothing when they are
// equal.
void M_Degit::DrawDegit()
{
    DegitFrame next;
    next.text = DegitFormat::shownText(value_, zeroMode_, fillZero_, shift_, keta_);
    next.keta = keta_;
    next.degitStyle = degitStyle_;
    next.degitSize = degitSize_;
    next.bold = degitBold_;
    next.charExtra = degitCharExtra_;
    next.baseForeColor = baseForeColor_;
    next.degitForeColor = degitForeColor_;
    next.backColor = backColor_;
    // Only what changes is drawn again and repainted.
    ensureSurface();
    // Tested after ensureSurface, which resets drawn_ when it replaces the image.
    if (!drawn_) {
        renderDegitFrame(surface_, next);
        update();
    } else if (next != frame_) {
        // frame_ must still describe what the surface shows here, which is why it is replaced only
        // afterwards.
        update(renderDegitChange(surface_, frame_, next));
    }
    const QString before = frame_.text;
    frame_ = std::move(next);
    drawn_ = true;
    // Assistive technology hears of changed characters only, not of a new colour or size.
    if (frame_.text != before && QAccessible::isActive())
        ControlAccessibility::textChanged(this, ControlAccessibility::spokenCell(before, accessibleUnit_),
            ControlAccessibility::spokenCell(frame_.text, accessibleUnit_));
}

void M_Degit::resizeToDigits()
{
    const auto metrics = SegmentFace::digitMetrics(degitSize_);
    // Six digits of size 1 give 6 * 17 = 102 by 26 px. A hidden widget gets its resize event
    // later, so DrawDegit cannot rely on that event for the surface.
    resize(keta_ * metrics.width, metrics.height);
    // sizeHint() returns the current size, so a layout has to be told to ask again.
    updateGeometry();
}

void M_Degit::clearSurface()
{
    // Recording the blank frame keeps frame_ and the surface in step, so the next DrawDegit can
    // work out the difference from it.
    frame_ = DegitFrame {};
    frame_.backColor = backColor_;
    frame_.keta = 0;
    ensureSurface();
    renderDegitFrame(surface_, frame_);
    drawn_ = true;
    update();
}

// The persistent image follows the control's size; what was drawn stays and
// new area shows the background.
void M_Degit::ensureSurface()
{
    const double dpr = devicePixelRatioF();
    const QSize wanted = deviceSize(size(), dpr);
    if (surface_.size() == wanted && surface_.devicePixelRatio() == dpr)
        return;
    QImage next(wanted, QImage::Format_RGB32);
    next.setDevicePixelRatio(dpr);
    next.fill(rgbFromBgr(backColor_));
    // Pixels of another ratio are not carried over, since they would have the wrong scale; a full
    // render replaces them.
    if (!surface_.isNull() && surface_.devicePixelRatio() == dpr) {
        // The inner scope ends the painter before next is moved from.
        QPainter p(&next);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, surface_);
    }
    surface_ = std::move(next);
    // Forces a full render next time. Going from 52 to 65 px, the copied text ends 13 px short of
    // the new right edge, so a partial update would start from a wrong picture.
    drawn_ = false;
}
