#include "windows/Form1.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

Form1::Form1(QWidget* parent)
    : QWidget(parent)
{
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
}

Form1::~Form1() = default;

void Form1::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void Form1::GetFormInfo(qint32& PanelLeft, qint32& PanelTop) const
{
    PanelLeft = x() * 15;
    PanelTop = y() * 15;
}

void Form1::SetFormInfo(qint32 PanelLeft, qint32 PanelTop) { move(PanelLeft / 15, PanelTop / 15); }

void Form1::SeirikenNumSet(qint16, qint16) { }

void Form1::Timer1_Timer() { showClock(QTime::currentTime()); }

void Form1::showClock(const QTime&) { }

void Form1::Degit_DblClick(int) { }

void Form1::applyRoundRegion() { }

void Form1::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, m_picture);
}

void Form1::mousePressEvent(QMouseEvent* event) { QWidget::mousePressEvent(event); }
