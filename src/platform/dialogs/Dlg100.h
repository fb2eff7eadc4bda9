// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>
#include <QImage>
#include <QVariant>

#include <array>
#include <functional>

class QDialogButtonBox;
class QLabel;
class QRadioButton;
class QSpinBox;

// The per-cell digit settings dialog of the companion library: zero mode,
// shift and zero filling of a digit cell of keta positions, as a modal dialog
// owned by owner's window. On OK it writes the three values back and returns
// 1; on Cancel (or closing) it returns 0 and leaves them as they were.
qint32 Call_dlg100(QWidget* owner, qint16 keta, qint16& zeroMode, qint16& shift, qint16& fillZero);

// What the dialog asks of a preview picture: how value would look in the
// owner's cell with these settings.
struct Dlg100Preview {
    QWidget* owner = nullptr;
    qint16 keta = 4;
    qint16 zeroMode = 0;
    qint16 shift = 0;
    qint16 fillZero = 0;
    QVariant value;
};
// The digit control registers how it draws previews; without one the dialog
// shows its choices without pictures.
using Dlg100PreviewRenderer = std::function<QImage(const Dlg100Preview&)>;
void setDlg100PreviewRenderer(Dlg100PreviewRenderer renderer);

// The dialog itself; Call_dlg100 is the way to use it.
class Dlg100 : public QDialog {
    Q_OBJECT

public:
    // The values the previews show in each row: 0, -1 and an empty value.
    static constexpr int kPreviewCount = 3;

    Dlg100(QWidget* owner, qint16 keta, qint16 zeroMode, qint16 shift, qint16 fillZero);

    qint16 zeroMode() const;
    qint16 shift() const;
    qint16 fillZero() const;

    std::array<QRadioButton*, 4> optZeroMode {};
    std::array<std::array<QLabel*, kPreviewCount>, 4> lblPreview {};
    QSpinBox* spnShift = nullptr;
    QSpinBox* spnFillZero = nullptr;
    QDialogButtonBox* buttons = nullptr;

private:
    void updatePreviews();

    QWidget* owner_;
    qint16 keta_;
    qint16 initialZeroMode_;
};
