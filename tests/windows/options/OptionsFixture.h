// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three windows as the program has them, for the options dialog's tests.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

#include "platform/dialogs/CompanionDialogs.h"
#include "settings/mdlIniIo.h"
#include "sound/mdlM_Tape.h"
#include "windows/AppWindows.h"
#include "windows/Form1.h"
#include "windows/frmCtl.h"
#include "windows/options/frmOption.h"

// Sets up the panel, options dialog and console for tests of the options dialog, with the
// companion library's dialogs answered by a fake. A test fills in the fake's answers, works the
// dialog, and may wrap an action in boxesDuring to collect the message boxes it raises. The
// windows find each other through the shared appWindows record, which the fixture fills while
// building and empties before destroying them. QString gets a printer here so that failed
// comparisons show readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

// The companion library's dialogs, answered by the test.
struct FakeCompanion : CompanionDialogHooks {
    QString file;
    Dlg111Date date {};
    // Zero stands for a cancelled date dialog, and the caller's date is then left as it was.
    qint32 dateResult = 0;
    int fileCalls = 0;
    QString fileDlg(QWidget*, const QString&, const QString&, const QString&) override
    {
        ++fileCalls;
        return file;
    }
    QString folderDlg(QWidget*, const QString&) override { return {}; }
    qint32 chooseColor(QWidget*, quint32&, std::span<quint32, 17>) override { return 0; }
    qint32 dateDlg(QWidget*, Dlg111Date& d) override
    {
        if (dateResult)
            d = date;
        return dateResult;
    }
};

// A message box that came up, closed at once.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

class OptionsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        mdlIniIo::resetRecordForTesting();
        mdlM_Tape::resetForTesting();
        mdlM_Tape::setSpeechFactory([] { return std::shared_ptr<SpeechComponent>(); });
        // The hook keeps a plain pointer to a member of this fixture, so TearDown takes it back
        // before the member is destroyed. It is set before the windows are built.
        setCompanionDialogHooks(&companion);
        panel = std::make_unique<Form1>();
        options = std::make_unique<frmOption>();
        // The console is entered two lines below, once it exists.
        appWindows() = { panel.get(), nullptr, options.get() };
        console = std::make_unique<frmCtl>();
        appWindows().console = console.get();
    }

    void TearDown() override
    {
        setCompanionDialogHooks(nullptr);
        // Cleared first, so no window being destroyed can find another through the shared record.
        appWindows() = {};
        console.reset();
        options.reset();
        panel.reset();
        mdlM_Tape::resetForTesting();
        mdlM_Tape::setSpeechFactory({});
    }

    // Runs action; a message box it shows is recorded and closed.
    std::vector<ShownBox> boxesDuring(const std::function<void()>& action)
    {
        std::vector<ShownBox> boxes;
        QTimer closer;
        // A zero interval fires on each pass of the event loop, including the nested loop that a
        // modal box runs inside action. That is how the box gets closed while action is still
        // waiting for it.
        closer.setInterval(0);
        QObject::connect(&closer, &QTimer::timeout, [&boxes] {
            // With no modal widget, or one that isn't a message box, this tick does nothing and
            // the next one looks again. Boxes shown one after another are recorded in order.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes.push_back({ box->windowTitle(), box->text(), box->icon() });
                box->done(QMessageBox::Ok);
            }
        });
        closer.start();
        action();
        // The timer dies as the function returns, so its reference to the list isn't used
        // afterwards.
        return boxes;
    }

    FakeCompanion companion;
    std::unique_ptr<Form1> panel;
    std::unique_ptr<frmOption> options;
    std::unique_ptr<frmCtl> console;
};
