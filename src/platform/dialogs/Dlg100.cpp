// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialogs/Dlg100.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Builds and runs the digit settings dialog, which sets four zero modes against three sample
// values in a grid of previews. Call_dlg100() passes the caller's values to the constructor, runs
// the dialog and reads the getters back after OK. Each change of a spin box redraws the whole grid
// through updatePreviews(), which asks the one renderer kept here for the pictures. The renderer
// is looked up at each redraw, so one registered late shows at the next change.
Dlg100PreviewRenderer& previewRenderer()
{
    static Dlg100PreviewRenderer renderer;
    return renderer;
}

// The index is the zero mode itself, and also the button id and the preview row, so a caption
// cannot move without changing its meaning.
constexpr const char16_t* kModeCaptions[4] = {
    u"0 と空欄は消灯",
    u"0 と空欄は 0 を点灯",
    u"−1 は 0 を点灯、0 は消灯",
    u"−1、0、空欄は 0 を点灯",
};

// Same column order as previewValue(); change the two together.
constexpr const char16_t* kPreviewHeads[Dlg100::kPreviewCount] = { u"0", u"−1", u"空欄" };

// The blank sample is an invalid QVariant, which keeps it distinct from a qint16 of 0.
QVariant previewValue(int column)
{
    switch (column) {
    case 0:
        return QVariant::fromValue<qint16>(0);
    case 1:
        return QVariant::fromValue<qint16>(-1);
    default:
        return QVariant();
    }
}

} // namespace

void setDlg100PreviewRenderer(Dlg100PreviewRenderer renderer)
{
    previewRenderer() = std::move(renderer);
}

Dlg100::Dlg100(QWidget* owner, qint16 keta, qint16 zeroMode, qint16 shift, qint16 fillZero)
    : QDialog(owner)
    , owner_(owner)
    , keta_(keta)
    , initialZeroMode_(zeroMode)
{
    setObjectName(QStringLiteral("Dlg100"));
    setWindowTitle(QStringLiteral("桁表示の設定"));

    auto* modeBox = new QGroupBox(QStringLiteral("ゼロ表示"), this);
    auto* grid = new QGridLayout(modeBox);
    // Row 0 holds these heads and column 0 the radio buttons, hence the +1 in the grid positions.
    for (int j = 0; j < kPreviewCount; ++j) {
        auto* head = new QLabel(QString::fromUtf16(kPreviewHeads[j]), modeBox);
        head->setAlignment(Qt::AlignCenter);
        grid->addWidget(head, 0, j + 1);
    }
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(QString::fromUtf16(kModeCaptions[i]), modeBox);
        option->setObjectName(QStringLiteral("optZeroMode(%1)").arg(i));
        group->addButton(option, i);
        grid->addWidget(option, i + 1, 0);
        optZeroMode[i] = option;
        for (int j = 0; j < kPreviewCount; ++j) {
            auto* preview = new QLabel(modeBox);
            preview->setObjectName(QStringLiteral("lblPreview(%1,%2)").arg(i).arg(j));
            preview->setAlignment(Qt::AlignCenter);
            grid->addWidget(preview, i + 1, j + 1);
            lblPreview[i][j] = preview;
        }
    }
    // A mode outside the four leaves every choice open and is kept unless
    // the user picks one.
    if (zeroMode >= 0 && zeroMode < 4)
        optZeroMode[zeroMode]->setChecked(true);

    auto* form = new QFormLayout;
    spnShift = new QSpinBox(this);
    spnShift->setObjectName(QStringLiteral("spnShift"));
    // A keta of 4 allows 0 to 3, and a keta of 0 gives 0 to 0 instead of a negative maximum. The
    // range comes before setValue(), which clamps to it: a shift of 9 with keta 4 becomes 3, and
    // OK then returns 3.
    spnShift->setRange(0, std::max(0, keta - 1));
    spnShift->setSuffix(QStringLiteral(" 桁"));
    spnShift->setValue(shift);
    form->addRow(QStringLiteral("左へずらす(&S)"), spnShift);
    spnFillZero = new QSpinBox(this);
    spnFillZero->setObjectName(QStringLiteral("spnFillZero"));
    // Goes one further than the shift, up to keta itself. std::max needs its type spelled out
    // because keta is a qint16 and 0 an int.
    spnFillZero->setRange(0, std::max<int>(0, keta));
    spnFillZero->setSuffix(QStringLiteral(" 桁"));
    // Shown in place of the number at the minimum, which is 0 here.
    spnFillZero->setSpecialValueText(QStringLiteral("なし"));
    spnFillZero->setValue(fillZero);
    form->addRow(QStringLiteral("ゼロで埋める(&Z)"), spnFillZero);

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(modeBox);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Ties the window to its size hint, so the user cannot resize it and it follows the size of
    // the preview pictures.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected after the starting values are set, so those do not cause redraws; the call below
    // draws the first previews once. The radio buttons need no connection, since every row already
    // shows its own mode.
    connect(spnShift, &QSpinBox::valueChanged, this, &Dlg100::updatePreviews);
    connect(spnFillZero, &QSpinBox::valueChanged, this, &Dlg100::updatePreviews);
    updatePreviews();
}

qint16 Dlg100::zeroMode() const
{
    // With no button checked, a mode such as 7 comes back as 7.
    for (int i = 0; i < 4; ++i)
        if (optZeroMode[i]->isChecked())
            return qint16(i);
    return initialZeroMode_;
}

qint16 Dlg100::shift() const
{
    return qint16(spnShift->value());
}
qint16 Dlg100::fillZero() const
{
    return qint16(spnFillZero->value());
}

void Dlg100::updatePreviews()
{
    const Dlg100PreviewRenderer& render = previewRenderer();
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < kPreviewCount; ++j) {
            QLabel* label = lblPreview[i][j];
            // An empty std::function must not be called, as that throws; the labels are left blank
            // instead.
            if (!render) {
                label->clear();
                continue;
            }
            Dlg100Preview request;
            request.owner = owner_;
            request.keta = keta_;
            // The mode is the row's, not the selected one, while shift and fill are the current
            // spin box values. That lets the user compare all four modes under the same settings.
            request.zeroMode = qint16(i);
            request.shift = shift();
            request.fillZero = fillZero();
            request.value = previewValue(j);
            label->setPixmap(QPixmap::fromImage(render(request)));
        }
    }
}

qint32 Call_dlg100(QWidget* owner, qint16 keta, qint16& zeroMode, qint16& shift, qint16& fillZero)
{
    Dlg100 dialog(owner, keta, zeroMode, shift, fillZero);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    // The references are written only here, after OK. The shift and fill may differ from what was
    // passed in even if the user changed nothing, because the spin boxes clamp.
    zeroMode = dialog.zeroMode();
    shift = dialog.shift();
    fillZero = dialog.fillZero();
    return 1;
}
