// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fare/FareOperation.h"

#include "platform/base/AppInfo.h"
#include "platform/base/FileAccess.h"

#include <stdexcept>

namespace {
// Carries out setting a route, stepping along its stops, and erasing or restoring the display.
// routeSet reads the fare file, replaces the table and state held by reference, and continues in
// routeSetAfterLampTest once the lamp test ends; step moves CurrentIndex alone. These paths, and
// restoring an erased display, lead to DispData, which fills the cells and calls showTicket.
// CurrentIndex counts from 0, while table rows and the n given to DispData count from 1.
constexpr int kCells = 40;

// The numeric value of a text of digits; an empty text gives 0.
qint64 digitsValue(const QString& text)
{
    // Reads up to the first character that is no digit, so "12a3" gives 12. Stopping once the
    // value passes a billion keeps a long text from overflowing 64 bits.
    qint64 value = 0;
    for (QChar c : text) {
        if (!c.isDigit())
            break;
        value = value * 10 + c.digitValue();
        if (value > 1'000'000'000)
            break;
    }
    return value;
}

QString systemDate(const QDateTime& now)
{
    return now.date().toString(QStringLiteral("MM-dd-yyyy"));
}

// A route-set failure: the message is shown and the route set ends.
struct RouteSetFailure {
    QString message;
    // 1 for a count of 0, 2 for a section too large, 3 for a missing file, 4 for other causes.
    int code = 4; // M1..M4
};

QString m4Message(const QString& cause, const QString& path)
{
    // Both arguments go in with one call, so a % in the cause or the path is not taken for a place
    // marker.
    return QStringLiteral("運賃データを読み込めませんでした。\r\n%1\r\nファイル：%2").arg(cause, path);
}

QString m4Message(const DataIo::FareFileError& error, const QString& path)
{
    return m4Message(QStringLiteral("（エラー %1）%2").arg(error.code).arg(error.description), path);
}
} // namespace

FareOperation::FareOperation(FareIo& io, FareTable& table, RouteState& state)
    : io_(io)
    , table_(table)
    , state_(state)
{
}

void FareOperation::routeSet(int buttonIndex, Done done)
{
    // Refers to done, so it serves only the failures before the lamp test; after done is moved
    // into that callback, the callback runs it.
    const auto finish = [&done] {
        if (done)
            done();
    };
    const QString fareFolder = completeFolder(io_.fareFolder());
    const QString broadcastFolder = completeFolder(io_.broadcastFolder());

    // Played before anything is checked, so it is heard even when the route set fails.
    io_.playSound(io_.soundFile(0), QStringLiteral("S1"), 0, 0);

    // A route set that fails leaves the route in effect as it was: the
    // route and section, the table, the stop, and (loaded only once the fare
    // file is read) its broadcast script.
    const RouteState before = state_;
    // The state is put back before the observer is told, so an observer that looks at it finds the
    // route still in effect.
    const auto failed = [this, &before](int code, const QString& message) {
        state_ = before;
        routeSetEnded(code, message);
    };

    QString sectionText;
    if (buttonIndex == 1) {
        state_.RouteText = io_.keypadRouteText();
        sectionText = io_.keypadSectionText();
    } else {
        // The digits are joined in list order, and a list without a selection adds nothing.
        state_.RouteText.clear();
        for (int k = 0; k < 5; ++k)
            state_.RouteText += io_.routeListItem(k);
        for (int k = 0; k < 3; ++k)
            sectionText += io_.sectionListItem(k);
    }

    // Limited before it is narrowed to 16 bits: nothing entered or 0 becomes 1, and 999 becomes
    // 300, the last section that 301 stops allow.
    qint64 section = digitsValue(sectionText);
    if (section == 0)
        section = 1;
    if (section >= 301)
        section = 300;
    state_.Section = static_cast<qint16>(section);
    // The number drops leading zeros, so "00012" opens 12.hy3, while RouteText keeps them for the
    // panel. An empty route text gives 0.hy3.
    const QString stem = QString::number(digitsValue(state_.RouteText));

    const QString path = fareFolder + stem + QStringLiteral(".hy3");
    try {
        // Files that a crash left half replaced are completed before any is read.
        FileAccess::completeInterruptedSets(fareFolder);
        FileAccess::completeInterruptedSets(broadcastFolder);

        DataIo::FareFileError error;
        const auto bytes = DataIo::readFareBytes(path, &error);
        if (!bytes) {
            if (error.code == 53)
                throw RouteSetFailure{QStringLiteral("指定した系統のデータがありません..."), 3};
            throw RouteSetFailure{m4Message(error, path)};
        }

        // An empty file holds no route: the same as a count of 0.
        const auto count = bytes->isEmpty() ? std::optional<qint16>(0) : DataIo::fareCount(*bytes);
        if (!count)
            throw RouteSetFailure{m4Message(QStringLiteral("（エラー 62）データの数が途中で終わっています。"), path)};
        // Set before the checks that follow; a failure undoes it together with the rest of the
        // state.
        state_.StopCount = *count;
        if (*count == 0)
            throw RouteSetFailure{QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります..."), 1};
        // Ten stops make nine sections. As Section is at least 1, a negative count is refused here
        // as well.
        if (state_.Section > *count - 1)
            throw RouteSetFailure{QStringLiteral("指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい."), 2};

        // A section starts at the stop of the same number: section 1 gives index 0, which is table
        // row 1.
        state_.CurrentIndex = static_cast<qint16>(state_.Section - 1);

        // A route longer than the table's 301 rows is refused before the
        // table is touched.
        if (*count > FareTable::kRows)
            throw std::out_of_range("fare table row out of range");
        // Decoded into a table of its own, so that table_ changes only after every record was
        // read.
        FareTable read;
        if (!DataIo::decodeFareRecords(*bytes, *count, read, &error))
            throw RouteSetFailure { m4Message(error, path) };
        table_ = std::move(read);

        io_.loadBroadcastScript(broadcastFolder, stem);
        io_.setStopName(QStringLiteral("系統設定"));
        for (int k = 1; k <= kCells; ++k)
            io_.resetCell(k, true);
    } catch (const RouteSetFailure& failure) {
        failed(failure.code, failure.message);
        return finish();
    } catch (const std::out_of_range&) {
        failed(4,
            m4Message(QStringLiteral(
                          "（エラー 9）インデックスが有効範囲にありません。データの数が%1件を超えています。")
                          .arg(FareTable::kRows),
                path));
        return finish();
    } catch (const std::exception& e) {
        failed(4, m4Message(QString::fromLocal8Bit(e.what()), path));
        return finish();
    }
    // The callback may run after this call has returned, so it holds path and done itself and uses
    // nothing local by reference. It needs its own try because the handlers above no longer cover
    // it, and this object must outlive the wait.
    io_.lampTest(3000, [this, done = std::move(done), path] {
        try {
            routeSetAfterLampTest();
        } catch (const std::exception& e) {
            routeSetEnded(4, m4Message(QString::fromLocal8Bit(e.what()), path));
        }
        if (done)
            done();
    });
}

void FareOperation::routeSetAfterLampTest()
{
    // DispData writes fares only from the section's cell upward, so this 0 is what the lower cells
    // keep: with section 5, cells 1 to 4, unless an information digit is placed there.
    for (int k = 1; k <= kCells; ++k)
        io_.setCellValue(k, QVariant::fromValue<qint16>(0));

    io_.setControlEnabled(FareIo::Control::StepBack, true);
    io_.setControlEnabled(FareIo::Control::StepForward, true);
    io_.setControlEnabled(FareIo::Control::EraseToggle, true);

    // Kept from the moment of the route set. showTicket uses it under date option 1, so those
    // tickets carry the same date even when the route runs past midnight.
    if (io_.ticketDateOption() == 2)
        state_.TicketDate = io_.fixedTicketDate();
    else
        state_.TicketDate = systemDate(io_.now());

    DispData(state_.CurrentIndex + 1);
    // Set; a script that could not be loaded is said.
    routeSetEnded(0, io_.broadcastScriptProblem());
}

// The observer hears of success too, and before the message box opens. With code 0 the message may
// tell of a broadcast script that did not load, and no box is shown for it.
void FareOperation::routeSetEnded(int code, const QString& message)
{
    if (routeSetObserver_)
        routeSetObserver_({ code, message });
    if (code != 0)
        io_.showMessage(message);
}

void FareOperation::DispData(int n)
{
    const FareRow& row = table_.row(n);

    const bool lateNight = io_.lateNightFare() != 0;
    for (int k = state_.Section; k <= kCells; ++k) {
        int v = row.Data(k);
        // -1 marks a cell without a fare and must stay -1; doubled, it would become -2 and lose
        // that meaning.
        if (lateNight && v != -1)
            v *= 2;
        // A doubled fare beyond 16 bits still shows; the cell keeps its last digits.
        if (v >= -32768 && v <= 32767)
            io_.setCellValue(k, QVariant::fromValue(static_cast<qint16>(v)));
        else
            io_.setCellValue(k, QVariant::fromValue(static_cast<qint32>(v)));
    }

    // A cell list without a selection (-1) addresses the hidden cell 0.
    auto cell = [this](int list) { return io_.infoDigitListIndex(list) + 1; };
    // These digits are written after the fares, so they replace the fare in a cell they share, and
    // a later one replaces an earlier one. With check 4 set the stop number counts from 0: row 5
    // shows 4.
    if (io_.infoDigitCheck(0))
        io_.setCellValue(cell(0), QVariant::fromValue(static_cast<qint16>(io_.infoDigitCheck(4) ? n - 1 : n)));
    if (io_.infoDigitCheck(1))
        io_.setCellValue(cell(1), QVariant::fromValue(row.TicketNumber));
    if (io_.infoDigitCheck(2))
        io_.setCellValue(cell(2), QVariant(state_.RouteText));
    if (io_.infoDigitCheck(3)) {
        // Without a chosen column there is no data column to show.
        const int column = io_.infoDigitListIndex(4) + 1;
        if (column >= 1 && column <= FareRow::kDataColumns)
            io_.setCellValue(cell(3), QVariant::fromValue(row.Data(column)));
    }

    showTicket(n);
    io_.setStopName(row.StopName);
}

void FareOperation::showTicket(int n)
{
    const FareRow& row = table_.row(n);
    // Read once, so that under option 0 the date and time on a ticket belong to the same moment.
    const QDateTime now = io_.now();
    QString dateText;
    switch (io_.ticketDateOption()) {
    case 0:
        dateText = systemDate(now);
        break;
    case 1:
        dateText = state_.TicketDate;
        break;
    default:
        dateText = io_.fixedTicketDate();
        break;
    }

    // Cleared even with the preview turned off, so that no ticket of an earlier stop stays
    // visible.
    io_.clearTicketPreview();
    if (io_.useTicketPreview()) {
        FareIo::Ticket ticket;
        ticket.pluginPath = io_.ticketPluginPath();
        ticket.stopName = row.StopName;
        ticket.dateText = dateText;
        ticket.timeText = now.time().toString(QStringLiteral("HH:mm:ss"));
        ticket.routeNumber = static_cast<qint32>(digitsValue(state_.RouteText));
        ticket.ticketNumber = row.TicketNumber;
        ticket.stopNumber = static_cast<qint16>(n);
        ticket.companyIndex = static_cast<qint16>(io_.ticketCompanyIndex());
        io_.drawTicket(ticket);
    }
}

void FareOperation::step(int index, Done done)
{
    const auto finish = [&done] {
        if (done)
            done();
    };
    // Index 0 steps back, other values forward. At either end nothing moves and no sound plays,
    // but done still runs.
    if (index == 0) {
        if (state_.CurrentIndex <= 0)
            return finish();
        --state_.CurrentIndex;
    } else {
        // With 10 stops, index 8 may move to 9, and from 9 the step is refused. The second limit
        // keeps the row within the table whatever StopCount says.
        if (state_.CurrentIndex + 1 >= state_.StopCount || state_.CurrentIndex + 1 >= FareTable::kRows)
            return finish();
        ++state_.CurrentIndex;
    }
    const int m = state_.CurrentIndex + 1;

    QString sound;
    if (io_.stepSoundAlways()) {
        sound = io_.soundFile(7);
    } else {
        // Without a chosen column no value can pick a sound.
        const int column = io_.stepSoundColumnIndex() + 1;
        if (column >= 1 && column <= FareRow::kDataColumns) {
            const int v = table_.row(m).Data(column);
            // Values 1 to 3 choose sound files 8 to 10; with other values the step is silent.
            if (v >= 1 && v <= 3)
                sound = io_.soundFile(7 + v);
        }
    }
    // Takes over done, so finish must not be used from here on. It holds m by value and shows the
    // stop of this step even when it runs later.
    const auto show = [this, m, done = std::move(done)] {
        DispData(m);
        if (done)
            done();
    };
    if (sound.isEmpty())
        return show();
    // With waiting on, the display changes only after the sound has ended, though CurrentIndex has
    // already moved.
    io_.playSound(sound, QStringLiteral("S2"), io_.waitForStepSound() ? 1 : 0, 0, show);
}

void FareOperation::displayErase(bool erased)
{
    using C = FareIo::Control;
    if (erased) {
        io_.setStopName(QString());
        for (int k = 1; k <= kCells; ++k)
            io_.resetCell(k, false);
        io_.setClockRunning(false);
        io_.setClockValue(0, QString());
        io_.setClockValue(1, QString());
        // The erase toggle is not among these controls, as it must stay usable to bring the
        // display back.
        for (C c : {C::ListFrame, C::KeypadFrame, C::StepBack, C::StepForward, C::BroadcastFrame, C::SliderFrame})
            io_.setControlEnabled(c, false);
        return;
    }
    // The broadcast frame is left out because it comes back only when speech is available.
    for (C c : {C::ListFrame, C::KeypadFrame, C::StepBack, C::StepForward, C::SliderFrame})
        io_.setControlEnabled(c, true);
    if (io_.clockVisible())
        io_.setClockRunning(true);
    io_.setControlEnabled(C::BroadcastFrame, io_.speechAvailable());
    // Stepping was disabled during the erase, so this brings back the stop shown before, with its
    // ticket. Settings are read anew, so a late-night choice made meanwhile takes effect.
    DispData(state_.CurrentIndex + 1);
}
