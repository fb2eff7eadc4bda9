// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "settings/OptionFields.h"

#include <QLabel>
#include <QPoint>
#include <QRadioButton>
#include <QString>

#include <utility>
#include <vector>

class ColourButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// An option button whose caption wraps onto several lines within its width.
class WrapRadioButton : public QRadioButton {
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A label that keeps its caption whole but shows its pieces at given places,
// so that a list can sit in a gap of the caption.
class PiecedLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    // Each piece at its top-left corner, px inside the label.
    void setPieces(std::vector<std::pair<QPoint, QString>> pieces);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::pair<QPoint, QString>> pieces_;
};

// Controls placed at fixed pixel positions inside their container, each named
// for tests and readers ("Text2(0)" for arrays). A width or height of 0 lets
// the control take its natural size, and a label given a width wraps and grows
// to its caption's height; both wait for fitCaptions, since measuring a
// caption loads its face and a hidden page need not wait for that.
namespace OptionWidgets {
using OptionFields::indexed;
QLabel* label(QWidget* parent, const QString& name, int x, int y, const QString& text, int w = 0, int h = 0);
QCheckBox* check(
    QWidget* parent, const QString& name, int x, int y, const QString& text, int w = 0, int h = 0);
QRadioButton* option(
    QWidget* parent, const QString& name, int x, int y, const QString& text, int w = 0, int h = 0);
// The most bytes a text of the settings file holds (a 16-bit count).
constexpr qsizetype kMaxSettingsTextBytes = 0xFFFF;
// Whether text, in code page 932, fits a text of the settings file.
bool fitsSettingsText(const QString& text);
// A text box that refuses, with a message, an entry longer than the settings
// file can hold.
QLineEdit* edit(QWidget* parent, const QString& name, int x, int y, int w, int h);
QPushButton* button(QWidget* parent, const QString& name, int x, int y, int w, int h, const QString& text);
ColourButton* colourButton(QWidget* parent, const QString& name, int x, int y, int w, int h, quint32 colour);
QComboBox* list(QWidget* parent, const QString& name, int x, int y, int w);
QGroupBox* frame(QWidget* parent, const QString& name, int x, int y, int w, int h, const QString& title);
// Sizes every control made inside root that waits for its caption (once).
void fitCaptions(QWidget* root);
// Left edge of a check box's caption text, px inside the box.
int captionLeft(const QCheckBox* box);
// Narrows the control's face (to no less than 80 % of its width) until its
// natural width fits in maxWidth px, then sizes it to fit.
void fitCaption(QWidget* control, int maxWidth);
// The font stretch (percent) that brings a caption of natural px down to
// available px, no less than minimum; 100 when it fits as it is.
int fittingStretch(int natural, int available, int minimum = 80);
// Places a list in the gap-th gap of a check box's caption.
void placeInGap(QCheckBox* box, int gap, QComboBox* list);
} // namespace OptionWidgets
