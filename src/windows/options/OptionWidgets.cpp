// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/options/OptionWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <QTimer>

#include <algorithm>
#include <limits>
#include <memory>

#include "platform/base/AppInfo.h"
#include "platform/base/Cp932.h"
#include "platform/dialogs/MsgBox.h"

#include "windows/options/OptionButtons.h"
#include "windows/options/OptionLayout.h"

namespace {
constexpr int kListHeight = 20; // px, a closed drop-down list

// The designed size of a control whose caption decides a side (0 for that
// side), kept until fitCaptions measures it.
constexpr char kFitSize[] = "fd40FitSize";

// A side of 0 means the caption decides it. The control gets 0 px there for now, and the asked
// size is kept as a property that fitCaptions reads later.
void place(QWidget* w, int x, int y, int width, int height)
{
    w->setGeometry(x, y, std::max(width, 0), std::max(height, 0));
    if (width <= 0 || height <= 0)
        w->setProperty(kFitSize, QSize(width, height));
}
} // namespace

// The stock radio button draws its caption on one line, so the circle and the text are drawn apart
// here, with the text wrapped inside the contents rectangle.
void WrapRadioButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    option.rect = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    p.drawPrimitive(QStyle::PE_IndicatorRadioButton, option);
    // Fills the option again, since the text was cleared and the rectangle narrowed to the circle;
    // the contents area is worked out from the whole button.
    initStyleOption(&option);
    const QRect text = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(text, int(Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap), caption);
}

void PiecedLabel::setPieces(std::vector<std::pair<QPoint, QString>> pieces)
{
    pieces_ = std::move(pieces);
    update();
}

// Without pieces it paints as a plain label, so the caption shows until setPieces is called.
void PiecedLabel::paintEvent(QPaintEvent* event)
{
    if (pieces_.empty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QFontMetrics metrics(font());
    // Each point is the top left of a piece, while drawText wants the baseline; adding the ascent
    // converts one to the other.
    for (const auto& [at, piece] : pieces_)
        p.drawText(at + QPoint(0, metrics.ascent()), piece);
}

namespace OptionWidgets {

QLabel* label(QWidget* parent, const QString& name, int x, int y, const QString& text, int w, int h)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    place(l, x, y, w, h);
    if (w > 0) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // place keeps the size only when a side is 0; a wrapped label records it in any case,
        // because it may have to grow past its given height.
        l->setProperty(kFitSize, QSize(w, h));
    }
    return l;
}

void fitCaptions(QWidget* root)
{
    for (QWidget* w : root->findChildren<QWidget*>()) {
        const QVariant fit = w->property(kFitSize);
        if (!fit.isValid())
            continue;
        QSize size = fit.toSize();
        if (auto* l = qobject_cast<QLabel*>(w); l && l->wordWrap()) {
            // The face may need more lines or taller lines than the caption
            // was laid out for: the label grows rather than cut its text.
            size.setHeight(std::max(size.height(), l->heightForWidth(size.width())));
        } else {
            // A given side is kept and a side of 0 takes the natural size.
            const QSize natural = w->sizeHint();
            size = QSize(size.width() > 0 ? size.width() : natural.width(),
                size.height() > 0 ? size.height() : natural.height());
        }
        w->resize(size);
        // An invalid QVariant removes the property, so a second call leaves this control alone.
        w->setProperty(kFitSize, QVariant());
    }
}

QCheckBox* check(QWidget* parent, const QString& name, int x, int y, const QString& text, int w, int h)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    place(c, x, y, w, h);
    return c;
}

QRadioButton* option(QWidget* parent, const QString& name, int x, int y, const QString& text, int w, int h)
{
    // Wrapping needs a known rectangle, so without both sides a plain QRadioButton is made and
    // sized to its one-line caption later.
    QRadioButton* r = (w > 0 && h > 0) ? new WrapRadioButton(text, parent) : new QRadioButton(text, parent);
    r->setObjectName(name);
    place(r, x, y, w, h);
    return r;
}

bool fitsSettingsText(const QString& text)
{
    // Two bytes a character at most, so short texts need no conversion.
    return text.size() <= kMaxSettingsTextBytes / 2 || toCp932(text).size() <= kMaxSettingsTextBytes;
}

QLineEdit* edit(QWidget* parent, const QString& name, int x, int y, int w, int h)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // The box cuts nothing itself (it would cut a pasted path without a
    // word); a text longer than the settings file can hold (a 16-bit byte
    // count in code page 932) is refused whole where it is entered, and the
    // text before it stays.
    e->setMaxLength(std::numeric_limits<int>::max());
    // The last text that fitted, shared by the two handlers and freed with them.
    auto accepted = std::make_shared<QString>();
    // textChanged also reports text set by the program, so a loaded path becomes the text to fall
    // back on.
    QObject::connect(e, &QLineEdit::textChanged, e, [accepted](const QString& text) {
        if (fitsSettingsText(text))
            *accepted = text;
    });
    // textEdited reports the user's edits and not setText, so putting the old text back does not
    // start this handler again.
    QObject::connect(e, &QLineEdit::textEdited, e, [e, accepted](const QString& text) {
        if (fitsSettingsText(text))
            return;
        const qsizetype bytes = toCp932(text).size();
        e->setText(*accepted);
        // After the edit has finished, not inside it.
        QTimer::singleShot(0, e, [e, bytes] {
            MsgBox(e->window(), QMessageBox::Warning, AppInfo::appTitle(),
                QStringLiteral("入力された文字列が長すぎます（%1 バイト）。\r\n設定ファイルに保存できるのは "
                               "%2 バイトまでです。")
                    .arg(bytes)
                    .arg(kMaxSettingsTextBytes),
                QMessageBox::Ok, QMessageBox::NoButton, QStringLiteral("TooLongTextBox"));
        });
    });
    place(e, x, y, w, h);
    return e;
}

QPushButton* button(QWidget* parent, const QString& name, int x, int y, int w, int h, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // In a dialog a push button is otherwise autoDefault, and Enter could press it.
    b->setAutoDefault(false);
    place(b, x, y, w, h);
    return b;
}

ColourButton* colourButton(QWidget* parent, const QString& name, int x, int y, int w, int h, quint32 colour)
{
    auto* b = new ColourButton(parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setBackColor(colour);
    place(b, x, y, w, h);
    return b;
}

QComboBox* list(QWidget* parent, const QString& name, int x, int y, int w)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMaxVisibleItems(20);
    place(c, x, y, w, kListHeight);
    return c;
}

QGroupBox* frame(QWidget* parent, const QString& name, int x, int y, int w, int h, const QString& title)
{
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(name);
    place(g, x, y, w, h);
    return g;
}

// Asks the style where the caption starts, beyond the indicator, in the box's own coordinates.
int captionLeft(const QCheckBox* box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).left();
}

// A percentage rounded down: 180 px natural in 162 px available gives 90. The test on natural also
// keeps the division from a zero.
int fittingStretch(int natural, int available, int minimum)
{
    if (natural <= available || natural <= 0)
        return 100;
    return std::max(minimum, available * 100 / natural);
}

// fittingStretch is a first guess, since the indicator in the size hint does not narrow with the
// font; the loop then takes 1 off at a time.
void fitCaption(QWidget* control, int maxWidth)
{
    int stretch = fittingStretch(control->sizeHint().width(), maxWidth);
    // Rounding in the face's advances may leave a pixel or two over.
    while (stretch < 100) {
        QFont narrow = control->font();
        narrow.setStretch(stretch);
        control->setFont(narrow);
        // The search ends at 80 even if the caption is still too wide; the resize below then holds
        // the control to maxWidth.
        if (control->sizeHint().width() <= maxWidth || stretch <= 80)
            break;
        --stretch;
    }
    control->resize(std::min(maxWidth, control->sizeHint().width()), control->height());
}

void placeInGap(QCheckBox* box, int gap, QComboBox* list)
{
    const QString caption = box->text();
    const QList<OptionLayout::Gap> gaps = OptionLayout::captionGaps(caption);
    // Without such a gap the list stays where it was built.
    if (gap >= gaps.size())
        return;
    const QFontMetrics metrics(box->font());
    const OptionLayout::Gap g = gaps[gap];
    // Advance widths in the box's own font turn the gap's character index and length into pixels.
    const int start = metrics.horizontalAdvance(caption.left(g.start));
    const int width = metrics.horizontalAdvance(caption.mid(g.start, g.length));
    const int x = OptionLayout::listInGap(captionLeft(box), start, width, list->width());
    const int y = box->y() + (box->height() - list->height()) / 2;
    // x is relative to the box; the list is its sibling, so the box's x is added.
    list->move(box->x() + x, y);
    // Above the box, or the caption would cover the list and take its clicks.
    list->raise();
}

} // namespace OptionWidgets
