// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Form1.h"

#include "controls/ChimeiCtl_A.h"
#include "controls/M_Degit.h"
#include "platform/gui/ColorRef.h"
#include "windows/AppWindows.h"
#include "windows/DesignedStyle.h"
#include "windows/PanelGeometry.h"
#include "windows/SeirikenNumbering.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QImageReader>
#include <QPixmap>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <future>
#include <limits>

namespace {
// One of our own PNG pictures, read by Qt's own decoder. A reader left to
// detect the format asks every image plugin first, loading each one, which
// costs the start milliseconds.
QImage builtInPng(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
} // namespace

// Outside any namespace, as the resource initialiser requires.
static void initPanelResources()
{
    Q_INIT_RESOURCE(panel);
}

using namespace PanelGeometry;

namespace {
constexpr int kTwipsPerPixel = 15;
constexpr quint32 kDesignedLabelColour = 0x008000;

QFont labelFont(const QString& family)
{
    QFont font(family);
    font.setPointSizeF(12.75);
    font.setBold(true);
    return font;
}
} // namespace

const QString Form1::kNumeralFace = QStringLiteral("ノクタ数字平体");
const QString Form1::kGothicFace = QStringLiteral("ＭＳ Ｐゴシック");

Form1::Form1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    initPanelResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form2"));
    // The button-face grey beside the picture, whatever the desktop's theme.
    setPalette(DesignedStyle::designedPalette());
    // The picture decodes aside while the cells are made. It is kept with a
    // palette of its 229 colours, which decodes in a fifth of the time of the
    // same pixels as RGB, and is drawn as RGB.
    auto picture = std::async(std::launch::async,
        [] { return builtInPng(QStringLiteral(":/panel/panel.png")).convertToFormat(QImage::Format_RGB32); });
    setWindowIcon(QIcon(QPixmap::fromImage(builtInPng(QStringLiteral(":/panel/icon.png")))));
    setFixedSize(kWindowSize);

    for (int n = 0; n <= kCellCount; ++n) {
        auto* cell = new M_Degit(this);
        cell->setObjectName(QStringLiteral("Degit(%1)").arg(n));
        cell->setIndex(n);
        cell->setGeometry(n == 0 ? QRect(kTemplateCell, kCellSize) : cellRect(n));
        cell->setKeta(4);
        cell->setUserSet(true);
        cell->setVisible(n != 0);
        connect(cell, &M_Degit::DblClick, this, &Form1::Degit_DblClick);
        connect(cell, &M_Degit::PropertyChanged, this, &Form1::cellChanged);
        Degit[n] = cell;

        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("lblSeiriNum(%1)").arg(n));
        label->setGeometry(n == 0 ? QRect(kTemplateLabel, kLabelSize) : labelRect(n));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(labelFont(kNumeralFace));
        if (n > 0)
            label->setText(SeirikenNumbering::numberText(n, false));
        label->setVisible(n != 0);
        lblSeiriNum[n] = label;
        setLabelForeColor(n, kDesignedLabelColour);
    }

    for (int i = 0; i < 2; ++i) {
        auto* cell = new M_Degit(this);
        cell->setObjectName(QStringLiteral("TimeDegit(%1)").arg(i));
        cell->setIndex(i);
        cell->setKeta(2);
        cell->setGeometry(QRect(i == 0 ? kClockHour : kClockMinute, kClockCellSize));
        cell->hide();
        TimeDegit[i] = cell;
    }

    ChimeiCtl = new ChimeiCtl_A(this);
    ChimeiCtl->setObjectName(QStringLiteral("ChimeiCtl"));
    ChimeiCtl->setGeometry(kChimei);
    ChimeiCtl->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);

    imgRes[0] = picture.get();
    m_picture = imgRes[0];
}

Form1::~Form1() = default;

void Form1::setCellValue(int k, const QVariant& value)
{
    if (k >= 0 && k <= kCells)
        Degit[size_t(k)]->setValue(value);
}

void Form1::resetCell(int k, bool lit)
{
    if (k >= 1 && k <= kCells)
        Degit[size_t(k)]->ResetDegit(lit);
}

QString Form1::shownCell(int k) const
{
    if (k < 1 || k > kCells)
        return {};
    const M_Degit* cell = Degit[size_t(k)];
    return cell->shownText().rightJustified(cell->Keta(), u' ');
}

DegitProp Form1::cellSettings(int k) const
{
    if (k < 1 || k > kCells)
        return {};
    const M_Degit* cell = Degit[size_t(k)];
    return { cell->Shift(), cell->ZeroMode(), cell->FillZero() };
}

void Form1::setCellSettings(int k, const DegitProp& settings)
{
    if (k < 1 || k > kCells)
        return;
    M_Degit* cell = Degit[size_t(k)];
    cell->setZeroMode(settings.ZeroMode);
    cell->setShift(settings.Shift);
    cell->setFillZero(settings.FillZero);
}

namespace {
void colour(M_Degit* cell, quint32 back, quint32 unlit, quint32 lit)
{
    cell->setBackColor(back);
    cell->setBaseForeColor(unlit);
    cell->setDegitForeColor(lit);
}
} // namespace

void Form1::setCellColours(int k, quint32 back, quint32 unlit, quint32 lit)
{
    if (k >= 1 && k <= kCells)
        colour(Degit[size_t(k)], back, unlit, lit);
}

void Form1::setClockValue(int i, const QVariant& value)
{
    if (i >= 0 && i < int(TimeDegit.size()))
        TimeDegit[size_t(i)]->setValue(value);
}

void Form1::setClockColours(quint32 back, quint32 unlit, quint32 lit)
{
    for (M_Degit* clock : TimeDegit)
        colour(clock, back, unlit, lit);
}

bool Form1::clockVisible() const
{
    // The cell's own visibility, whether or not the panel is on the screen.
    return !TimeDegit[0]->isHidden();
}

void Form1::setClockRunning(bool running)
{
    if (running)
        Timer1->start();
    else
        Timer1->stop();
}

void Form1::setStopName(const QString& text)
{
    ChimeiCtl->SetChimei(text);
}

void Form1::setStopNameColours(qint32 back, qint32 fore)
{
    ChimeiCtl->setBackColor(back);
    ChimeiCtl->setForeColor(fore);
}

void Form1::setStopNameFont(qint16 mode, bool bold)
{
    ChimeiCtl->setFontMode(mode);
    ChimeiCtl->setFontBold(bold);
}

void Form1::setStopNameScroll(qint16 speed, qint32 startWait)
{
    ChimeiCtl->setSpeed(speed);
    ChimeiCtl->setScrollStartWait(startWait);
}

void Form1::setLabelsVisible(bool visible)
{
    for (int n = 1; n <= kCells; ++n)
        lblSeiriNum[size_t(n)]->setVisible(visible);
}

const QImage& Form1::builtInPicture(int state) const
{
    return imgRes[size_t(std::clamp(state, 0, 2))];
}

void Form1::setBuiltInPicture(int state, const QImage& picture)
{
    if (state >= 0 && state <= 2)
        imgRes[size_t(state)] = picture;
}

void Form1::useOneBuiltInPicture()
{
    setPicture(imgRes[0]);
    imgRes[1] = imgRes[0];
    imgRes[2] = imgRes[0];
}

void Form1::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void Form1::setLabelForeColor(int n, quint32 bgr)
{
    // Settings and the backlight both set it at start-up: the same again is nothing.
    if (lblSeiriNum[n]->testAttribute(Qt::WA_SetPalette) && labelForeColor(n) == bgr)
        return;
    QPalette pal = lblSeiriNum[n]->palette();
    pal.setColor(QPalette::WindowText, colorFromBgr(bgr));
    lblSeiriNum[n]->setPalette(pal);
}

quint32 Form1::labelForeColor(int n) const
{
    return bgrFromColor(lblSeiriNum[n]->palette().color(QPalette::WindowText));
}

void Form1::GetFormInfo(qint32& PanelLeft, qint32& PanelTop) const
{
    // A position read from a damaged file can lie at the edge of 32 bits; its
    // rounded pixels times 15 may pass it.
    const auto twips = [](int px) {
        return qint32(std::clamp<qint64>(qint64(px) * kTwipsPerPixel, std::numeric_limits<qint32>::min(),
            std::numeric_limits<qint32>::max()));
    };
    PanelLeft = twips(x());
    PanelTop = twips(y());
}

void Form1::SetFormInfo(qint32 PanelLeft, qint32 PanelTop)
{
    move(int(std::lround(PanelLeft / double(kTwipsPerPixel))),
        int(std::lround(PanelTop / double(kTwipsPerPixel))));
}

void Form1::SeirikenNumSet(qint16 style, qint16 zeroFill)
{
    QLabel* first = lblSeiriNum[1];
    QFont font = first->font();
    font.setFamily(SeirikenNumbering::firstLabelNumeral(style) ? kNumeralFace : kGothicFace);
    first->setFont(font);
    const auto texts = SeirikenNumbering::labelTexts(style, zeroFill != 0);
    for (int n = 1; n <= kCellCount; ++n)
        if (texts[n])
            lblSeiriNum[n]->setText(*texts[n]);
}

void Form1::Timer1_Timer()
{
    showClock(QTime::currentTime());
}

void Form1::showClock(const QTime& time)
{
    const QString text = time.toString(QStringLiteral("hh:mm:ss"));
    TimeDegit[0]->setValue(double(text.mid(0, 2).toInt()));
    TimeDegit[1]->setValue(double(text.mid(3, 2).toInt()));
}

void Form1::Degit_DblClick(int index)
{
    if (index < 0 || index > kCellCount)
        return;
    M_Degit* clicked = Degit[index];
    if (!clicked->UserSet())
        return;
    QWidget* console = consoleWidget();
    if (console)
        console->setEnabled(false);
    if (clicked->ShowSetDlg() == 1) {
        const qint16 zeroMode = clicked->ZeroMode();
        const qint16 shift = clicked->Shift();
        const qint16 fillZero = clicked->FillZero();
        for (int n = 1; n <= kCellCount; ++n) {
            M_Degit* cell = Degit[n];
            const QVariant value = cell->Value();
            cell->setShift(shift);
            cell->setFillZero(fillZero);
            cell->setZeroMode(zeroMode);
            cell->setValue(value);
        }
    }
    if (console)
        console->setEnabled(true);
}

void Form1::applyRoundRegion()
{
    setMask(roundRegion(width(), height()));
}

void Form1::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    p.drawImage(0, 0, m_picture);
}

void Form1::mousePressEvent(QMouseEvent* event)
{
    // Only the left button alone, and only on the panel's own surface: presses
    // that a cell or label let through do nothing.
    if (event->button() != Qt::LeftButton || event->buttons() != Qt::LeftButton
        || childAt(event->position().toPoint())) {
        event->ignore();
        return;
    }
    event->accept();
    // The window manager moves the window (the one that holds the console too,
    // where the panel is a part of it); where it cannot, follow the mouse.
    QWidget* moved = window();
    if (moved->windowHandle() && moved->windowHandle()->startSystemMove())
        return;
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - moved->pos();
}

void Form1::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        window()->move(event->globalPosition().toPoint() - m_dragOffset);
}

void Form1::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

void Form1::keyPressEvent(QKeyEvent* event)
{
    // Whoever watches the panel drives the console from here.
    if (keyHandler_ && keyHandler_(*event))
        return;
    QWidget::keyPressEvent(event);
}

void Form1::closeEvent(QCloseEvent* event)
{
    // The panel lives until the console ends the program.
    event->ignore();
}
