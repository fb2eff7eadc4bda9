// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/SpeechAdjustDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <array>
#include <tuple>

namespace {
// Builds a fixed-size modal dialog with three sliders and hands their positions out as
// VoiceSettings. The sliders hold the only copy of the values: setValues writes to them, values
// reads them back, and each change refreshes the labels beside them. The dialog neither speaks nor
// saves. It emits a signal with the sample text and the current values, and whoever runs it reads
// values() after it is accepted.
QSlider* makeSlider(QWidget* parent, const char* name, int min, int max, int tick)
{
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(min, max);
    s->setSingleStep(1);
    // Page Up, Page Down and a click beside the handle move by one tick, the arrow keys by 1.
    s->setPageStep(tick);
    s->setTickInterval(tick);
    s->setTickPosition(QSlider::TicksBelow);
    s->setMinimumWidth(240); // px
    return s;
}

QLabel* makeValueLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(48); // px, room for "200%"
    return l;
}
} // namespace

QString SpeechAdjustDialog::defaultSampleText()
{
    return QStringLiteral("次は、市役所前です。お降りの方はお知らせください。");
}

SpeechAdjustDialog::SpeechAdjustDialog(QWidget* owner, const QString& title, const VoiceSettings& settings)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("SpeechAdjustDialog"));
    setWindowTitle(title);
    setModal(true);

    sldSpeed = makeSlider(this, "sldSpeed", VoiceSettings::kMinSpeed, VoiceSettings::kMaxSpeed, 25);
    sldPitch = makeSlider(this, "sldPitch", VoiceSettings::kMinPitch, VoiceSettings::kMaxPitch, 10);
    sldVolume = makeSlider(this, "sldVolume", VoiceSettings::kMinVolume, VoiceSettings::kMaxVolume, 10);
    lblSpeed = makeValueLabel(this, "lblSpeed");
    lblPitch = makeValueLabel(this, "lblPitch");
    lblVolume = makeValueLabel(this, "lblVolume");

    txtSample = new QLineEdit(defaultSampleText(), this);
    txtSample->setObjectName(QStringLiteral("txtSample"));
    cmdSample = new QPushButton(QStringLiteral("試聴"), this);
    cmdSample->setObjectName(QStringLiteral("cmdSample"));
    cmdDefault = new QPushButton(QStringLiteral("標準に戻す"), this);
    cmdDefault->setObjectName(QStringLiteral("cmdDefault"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Enter in the sample field therefore accepts the dialog; it does not play the sample.
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* grid = new QGridLayout;
    // Holds copies of the pointers, so it can be filled only after the sliders and labels exist.
    const std::array<std::tuple<const char*, QSlider*, QLabel*>, 3> rows { {
        { "速さ", sldSpeed, lblSpeed },
        { "高さ", sldPitch, lblPitch },
        { "音量", sldVolume, lblVolume },
    } };
    int r = 0;
    for (const auto& [caption, slider, label] : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), this), r, 0);
        grid->addWidget(slider, r, 1);
        grid->addWidget(label, r, 2);
        ++r;
    }
    // r is 3 after the loop, so the sample text gets the row below the sliders, and its field
    // spans the slider and label columns.
    grid->addWidget(new QLabel(QStringLiteral("試聴する文"), this), r, 0);
    grid->addWidget(txtSample, r, 1, 1, 2);

    auto* sampleRow = new QHBoxLayout;
    sampleRow->addWidget(cmdSample);
    sampleRow->addWidget(cmdDefault);
    sampleRow->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    // Installed on the dialog itself; the inner layouts get their owner when they are added to it.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(sampleRow);
    layout->addSpacing(8); // px
    layout->addLayout(buttons);

    // Connected before setValues runs below, so the labels follow the sliders from the first value
    // on.
    for (QSlider* s : { sldSpeed, sldPitch, sldVolume })
        connect(s, &QSlider::valueChanged, this, &SpeechAdjustDialog::showValues);
    connect(cmdSample, &QPushButton::clicked, this,
        [this] { Q_EMIT sampleRequested(txtSample->text(), values()); });
    // Moves only the sliders; the sample text stays, and Cancel still discards the change.
    connect(cmdDefault, &QPushButton::clicked, this, [this] { setValues(VoiceSettings {}); });
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    setValues(settings);
    // Comes last, when the layout is complete and the labels have their text, because the size
    // hint depends on both.
    setFixedSize(sizeHint());
}

VoiceSettings SpeechAdjustDialog::values() const
{
    // The sliders keep to their ranges, so these three values lie within the VoiceSettings limits.
    VoiceSettings v;
    v.speed = sldSpeed->value();
    v.pitch = sldPitch->value();
    v.volume = sldVolume->value();
    return v;
}

void SpeechAdjustDialog::setValues(const VoiceSettings& settings)
{
    const VoiceSettings v = settings.clamped();
    sldSpeed->setValue(v.speed);
    sldPitch->setValue(v.pitch);
    sldVolume->setValue(v.volume);
    // Needed although the sliders are connected: a slider set to the value it already has emits
    // nothing. One that starts at its minimum and is given the minimum would leave its label
    // empty.
    showValues();
}

void SpeechAdjustDialog::showValues()
{
    lblSpeed->setText(QStringLiteral("%1%").arg(sldSpeed->value()));
    // Pitch is shown as a bare number, while speed and volume are percentages.
    lblPitch->setText(QString::number(sldPitch->value()));
    lblVolume->setText(QStringLiteral("%1%").arg(sldVolume->value()));
}
