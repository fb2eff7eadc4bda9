// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ChimeiCtl_A.h"

#include "controls/ChimeiLayout.h"
#include "controls/ChimeiScroll.h"
#include "controls/ChimeiSurfaces.h"
#include "controls/ControlAccessibility.h"
#include "controls/DotGlyph.h"
#include "controls/PropertyStore.h"
#include "platform/base/Cp932.h"

#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {
// ReadProperties and WriteProperties hand these to the store as the defaults. The member
// initialisers in the header repeat the values for speed, wait, mode and font mode, so a change
// has to be made in both places.
constexpr qint32 kDefaultBackColor = 0x00808080;
// Red is in the low byte: 0x0000BEFF is red 255, green 190, blue 0.
constexpr qint32 kDefaultForeColor = 0x0000BEFF;
constexpr qint16 kDefaultSpeed = 5;
constexpr qint32 kDefaultScrollStartWait = 1500; // ms
constexpr qint16 kDefaultMode = 0;
constexpr qint16 kDefaultAppearance = 1;
constexpr qint16 kDefaultFontMode = 0;

// Longer names are cut here: 32 px a cell keeps the column within what a
// widget and its image can hold (32768 px, 4.6 MB).
constexpr int kMaxCells = 1024;

// Stored kinds: 16-bit, 32-bit and boolean values.
QVariant i16(qint16 v)
{
    return QVariant::fromValue(v);
}
QVariant i32(qint32 v)
{
    return QVariant::fromValue(v);
}
qint32 toI32(const QVariant& v)
{
    return static_cast<qint32>(v.toLongLong());
}
// A stored value of another kind is converted first, then cut to its low 16 bits: 65541 comes back
// as 5. One that cannot be read as a number gives 0.
qint16 toI16(const QVariant& v)
{
    return static_cast<qint16>(v.toLongLong());
}
} // namespace

ChimeiCtl_A::ChimeiCtl_A(QWidget* parent)
    : QWidget(parent)
    , Picture2(new ChimeiFrame(this))
    , Picture1(new ChimeiColumn(Picture2->viewport()))
    , Picture3(new ChimeiGlyphCell)
{
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture2->move(0, 0);
    Picture1->move(0, 0);
    Picture2->setBackColor(Picture1->backColor());
    resize(38, 197);

    // The scroll knows the control only through these callbacks. They look the values up at each
    // call, so nothing has to be handed over again when a property or the column height changes. A
    // speed set by the scroll itself goes through setSpeed, so it is announced by PropertyChanged
    // and comes back to the scroll as speedChanged.
    ChimeiScroll::Host host;
    host.speed = [this] { return int(speed_); };
    host.setSpeed = [this](int s) { setSpeed(static_cast<qint16>(s)); };
    host.restMs = [this] { return int(scrollStartWait_); };
    host.columnHeight = [this] { return Picture1->height(); };
    host.frameHeight = [this] { return Picture2->height(); };
    host.moveColumn = [this](int top) { Picture1->move(0, top); };
    scroll_ = new ChimeiScroll(std::move(host), this);
    scroll_->setObjectName(QStringLiteral("scroll"));
}

ChimeiCtl_A::~ChimeiCtl_A()
{
    // Created without a parent, so Qt does not delete it along with the other children.
    delete Picture3;
}

qint32 ChimeiCtl_A::BackColor() const
{
    return Picture1->backColor();
}

void ChimeiCtl_A::setBackColor(qint32 color)
{
    Picture1->setBackColor(color);
    Picture2->setBackColor(color);
    // The dots are gone now, so the reported name has to go as well.
    setShownName({});
    emit PropertyChanged(QStringLiteral("BackColor"));
}

qint32 ChimeiCtl_A::ForeColor() const
{
    return Picture1->foreColor();
}

void ChimeiCtl_A::setForeColor(qint32 color)
{
    Picture1->setForeColor(color);
    emit PropertyChanged(QStringLiteral("ForeColor"));
}

void ChimeiCtl_A::Refresh()
{
    Picture1->update();
}

qint16 ChimeiCtl_A::Speed() const
{
    return speed_;
}

void ChimeiCtl_A::setSpeed(qint16 speed)
{
    speed_ = speed;
    emit PropertyChanged(QStringLiteral("Speed"));
    // Called after speed_ is stored, because the scroll reads the speed back through its host.
    scroll_->speedChanged();
}

qint32 ChimeiCtl_A::ScrollStartWait() const
{
    return scrollStartWait_;
}

void ChimeiCtl_A::setScrollStartWait(qint32 ms)
{
    scrollStartWait_ = ms;
    emit PropertyChanged(QStringLiteral("ScrollStartWait"));
}

void ChimeiCtl_A::DrawDot16(qint32 x, qint32 y, const QString& text)
{
    // An empty result draws nothing. Otherwise only lit dots are set and unlit ones erase nothing,
    // so a cell drawn over another would mix with it; SetChimei clears the column first for that
    // reason.
    const DotGlyph::Dots dots = DotGlyph::render(*Picture3, text, fontMode_, fontBold_);
    if (dots.isEmpty())
        return;
    constexpr int pitch = ChimeiLayout::kDotPitch;
    for (int j = 0; j < ChimeiGlyphCell::kSize; ++j)
        for (int i = 0; i < ChimeiGlyphCell::kSize; ++i)
            if (dots.lit(i, j))
                Picture1->setDot(x + pitch * i, y + pitch * j);
    Picture1->update();
}

void ChimeiCtl_A::SetChimei(const QString& text)
{
    Picture1->clear();
    Picture2->setBackColor(Picture1->backColor());
    setShownName(text);
    if (text.isEmpty())
        return; // a running scroll keeps moving the empty column

    Picture1->move(0, 0);
    // Cells are counted in code page 932 bytes, two to a cell: a name of six full-width characters
    // is 12 bytes and 6 cells. The cut leaves at most 2048 bytes.
    const QByteArray bytes = toCp932(text).left(2 * kMaxCells);
    const int n = static_cast<int>(bytes.size());
    const ChimeiLayout::Placement place = ChimeiLayout::place(n / 2, mode_);
    // The height has to fit this name before its dots are drawn, and the scroll asks for it later
    // through columnHeight.
    Picture1->resetHeight(place.columnHeight);
    for (int i = 0; i < n; ++i) {
        // Byte positions count from 1. The loop runs once per byte, not per cell: with 6 bytes the
        // pieces start at 1, 3 and 5, and from position 7 on they are empty.
        const QString piece = MidB_ASCII(bytes, 2 * i + 1, 2);
        if (piece.isEmpty())
            continue; // past the last cell
        DrawDot16(ChimeiLayout::kColumnX, ChimeiLayout::cellTop(place, i), piece);
    }

    // A scroll left from the previous name ends here, so a short name stands still and a long one
    // starts afresh from the top.
    scroll_->stop();
    if (place.scrolls) {
        // One step of the timer per screen refresh, rounded down to whole milliseconds: 60 Hz
        // gives 16, 144 Hz gives 6. A rate below 1 Hz, such as an unknown rate of 0, keeps the
        // interval already set and avoids a division by zero.
        if (const QScreen* screen = this->screen(); screen && screen->refreshRate() >= 1.0)
            scroll_->setFrameInterval(static_cast<int>(std::floor(1000.0 / screen->refreshRate())));
        Picture2->update();
        scroll_->start();
    }
}

void ChimeiCtl_A::setShownName(const QString& name)
{
    // The old text is kept because the accessibility notice needs both the old and the new one.
    const QString before = shownName_;
    shownName_ = name;
    ControlAccessibility::textChanged(this, before, shownName_);
}

qint16 ChimeiCtl_A::Mode() const
{
    return mode_;
}

void ChimeiCtl_A::setMode(qint16 mode)
{
    // Only stored: a name already shown keeps its layout until the next SetChimei.
    mode_ = mode;
    emit PropertyChanged(QStringLiteral("Mode"));
}

qint16 ChimeiCtl_A::Appearance() const
{
    return Picture2->appearance();
}

void ChimeiCtl_A::setAppearance(qint16 appearance)
{
    Picture2->setAppearance(appearance);
    // Setting the same colour again is what clears the column.
    Picture1->setBackColor(Picture1->backColor());
    setShownName({});
    // Only 0 selects the smaller frame; any other value gets the larger one.
    if (appearance == 0)
        Picture2->setFrameSize(35, 185);
    else
        Picture2->setFrameSize(37, 195);
    emit PropertyChanged(QStringLiteral("Appearance"));
}

qint16 ChimeiCtl_A::FontMode() const
{
    return fontMode_;
}

void ChimeiCtl_A::setFontMode(qint16 mode)
{
    fontMode_ = mode;
    emit PropertyChanged(QStringLiteral("FontMode"));
}

bool ChimeiCtl_A::FontBold() const
{
    return fontBold_;
}

void ChimeiCtl_A::setFontBold(bool bold)
{
    // Boldness is held twice, in the glyph cell and in fontBold_, and DrawDot16 uses both, so they
    // must change together.
    Picture3->setBold(bold);
    fontBold_ = bold;
    emit PropertyChanged(QStringLiteral("FontBold"));
}

// Fields are assigned directly instead of through the setters, so loading emits no
// PropertyChanged.
void ChimeiCtl_A::ReadProperties(const PropertyStore& store)
{
    const auto read = [&store](const char* name, const QVariant& def) {
        return store.ReadProperty(QString::fromLatin1(name), def);
    };
    // The background is read twice, once for the column and once for the
    // frame, as it has always been stored.
    Picture1->setBackColor(toI32(read("BackColor", i32(kDefaultBackColor))));
    Picture2->setBackColor(toI32(read("BackColor", i32(kDefaultBackColor))));
    Picture1->setForeColor(toI32(read("ForeColor", i32(kDefaultForeColor))));
    speed_ = toI16(read("Speed", i16(kDefaultSpeed)));
    scrollStartWait_ = toI32(read("ScrollStartWait", i16(kDefaultScrollStartWait)));
    mode_ = toI16(read("Mode", i16(kDefaultMode)));
    // The border look only: the frame keeps its size.
    Picture2->setAppearance(toI16(read("Appearance", i16(kDefaultAppearance))));
    fontMode_ = toI16(read("FontMode", i16(kDefaultFontMode)));
    // Any non-zero number counts as bold, as does the boolean that WriteProperties stores.
    fontBold_ = toI32(read("FontBold", i16(0))) != 0;
    Picture3->setBold(fontBold_);
}

void ChimeiCtl_A::WriteProperties(PropertyStore& store) const
{
    const auto write = [&store](const char* name, const QVariant& value, const QVariant& def) {
        store.WriteProperty(QString::fromLatin1(name), value, def);
    };
    // The column's colour stands for both surfaces, since setBackColor gives the frame the same
    // one.
    write("BackColor", i32(Picture1->backColor()), i32(kDefaultBackColor));
    write("ForeColor", i32(Picture1->foreColor()), i32(kDefaultForeColor));
    write("Speed", i16(speed_), i16(kDefaultSpeed));
    write("ScrollStartWait", i32(scrollStartWait_), i32(kDefaultScrollStartWait));
    write("Mode", i16(mode_), i16(kDefaultMode));
    write("Appearance", i16(Picture2->appearance()), i16(kDefaultAppearance));
    write("FontMode", i16(fontMode_), i16(kDefaultFontMode));
    write("FontBold", QVariant(fontBold_), QVariant(false));
}

void ChimeiCtl_A::setClock(std::function<qint64()> nowMs)
{
    scroll_->setClock(std::move(nowMs));
}
