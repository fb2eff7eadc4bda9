#include "controls/ChimeiCtl_A.h"

ChimeiCtl_A::ChimeiCtl_A(QWidget* parent)
    : QWidget(parent)
    , Picture2(nullptr)
    , Picture1(nullptr)
    , Picture3(nullptr)
{
    resize(38, 197);
}

ChimeiCtl_A::~ChimeiCtl_A() = default;

qint32 ChimeiCtl_A::BackColor() const { return 0x00808080; }
void ChimeiCtl_A::setBackColor(qint32) { emit PropertyChanged(QStringLiteral("BackColor")); }
qint32 ChimeiCtl_A::ForeColor() const { return 0x0000BEFF; }
void ChimeiCtl_A::setForeColor(qint32) { emit PropertyChanged(QStringLiteral("ForeColor")); }
void ChimeiCtl_A::Refresh() { update(); }
qint16 ChimeiCtl_A::Speed() const { return speed_; }
void ChimeiCtl_A::setSpeed(qint16 speed)
{
    speed_ = speed;
    emit PropertyChanged(QStringLiteral("Speed"));
}
qint32 ChimeiCtl_A::ScrollStartWait() const { return scrollStartWait_; }
void ChimeiCtl_A::setScrollStartWait(qint32 ms)
{
    scrollStartWait_ = ms;
    emit PropertyChanged(QStringLiteral("ScrollStartWait"));
}
void ChimeiCtl_A::DrawDot16(qint32, qint32, const QString&) { }
void ChimeiCtl_A::SetChimei(const QString&) { }
qint16 ChimeiCtl_A::Mode() const { return mode_; }
void ChimeiCtl_A::setMode(qint16 mode)
{
    mode_ = mode;
    emit PropertyChanged(QStringLiteral("Mode"));
}
qint16 ChimeiCtl_A::Appearance() const { return 1; }
void ChimeiCtl_A::setAppearance(qint16) { emit PropertyChanged(QStringLiteral("Appearance")); }
qint16 ChimeiCtl_A::FontMode() const { return fontMode_; }
void ChimeiCtl_A::setFontMode(qint16 mode)
{
    fontMode_ = mode;
    emit PropertyChanged(QStringLiteral("FontMode"));
}
bool ChimeiCtl_A::FontBold() const { return fontBold_; }
void ChimeiCtl_A::setFontBold(bool bold)
{
    fontBold_ = bold;
    emit PropertyChanged(QStringLiteral("FontBold"));
}
void ChimeiCtl_A::ReadProperties(const PropertyStore&) { }
void ChimeiCtl_A::WriteProperties(PropertyStore&) const { }
void ChimeiCtl_A::setClock(std::function<qint64()>) { }
void ChimeiCtl_A::clearColumn() { }
void ChimeiCtl_A::resetColumn(int) { }
