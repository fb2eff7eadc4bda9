// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/DialogFocus.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace DialogFocus {
namespace {

bool isModalWindow(const QWidget* w)
{
    return w->isWindow() && w->windowModality() != Qt::NonModal;
}

class Keeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::FocusIn:
            last_ = widget;
            break;
        case QEvent::Show:
            // Shown before anything in it takes the focus: the last focus
            // is the opener's (its window may be disabled already).
            if (isModalWindow(widget))
                opened_.push_back({ widget, last_ });
            break;
        case QEvent::Hide:
            if (isModalWindow(widget))
                closed(widget);
            break;
        default:
            break;
        }
        return false;
    }

private:
    struct Opened {
        QPointer<QWidget> dialog;
        QPointer<QWidget> focus;
    };

    void closed(QWidget* dialog)
    {
        for (auto it = opened_.rbegin(); it != opened_.rend(); ++it) {
            if (it->dialog != dialog)
                continue;
            const QPointer<QWidget> focus = it->focus;
            opened_.erase(std::next(it).base());
            // Once the code that opened the dialog has gone on (it enables
            // the windows it disabled).
            QTimer::singleShot(0, this, [focus] { giveBack(focus); });
            return;
        }
    }

    static void giveBack(const QPointer<QWidget>& focus)
    {
        if (!focus || !focus->isVisible() || !focus->isEnabled())
            return;
        // Another dialog took over meanwhile: its own closing gives it back.
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != focus->window())
            return;
        if (QApplication::focusWidget() == focus && focus->isActiveWindow())
            return;
        focus->activateWindow();
        focus->setFocus(Qt::OtherFocusReason);
    }

    QPointer<QWidget> last_;
    std::vector<Opened> opened_;
};

} // namespace

void install()
{
    static Keeper* keeper = nullptr;
    if (keeper)
        return;
    keeper = new Keeper(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(keeper);
}

} // namespace DialogFocus
