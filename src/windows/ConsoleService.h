// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "windows/ConsoleRemote.h"

#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QTimer>
#include <QVariantMap>

#include <QDBusServiceWatcher>

#include <deque>
#include <functional>

class frmCtl;

// The console on the user's session bus: the object behind the adaptor that
// is generated from the interface's XML. Calls that press controls are
// answered when the console has carried them out, one after the other; one
// that comes while the console is busy waits its turn, as a key press would.
// At most kMostWaiting calls wait; more are refused at once as busy, and the
// calls of a caller that has left the bus are dropped. The state and the
// properties are answered at once.
class ConsoleService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_PROPERTY(QString Route READ route)
    Q_PROPERTY(int Section READ section)
    Q_PROPERTY(int Stop READ stop)
    Q_PROPERTY(int StopCount READ stopCount)
    Q_PROPERTY(QString StopName READ stopName)
    Q_PROPERTY(QStringList Cells READ cells)
    Q_PROPERTY(bool LateNight READ lateNight)
    Q_PROPERTY(bool Erased READ erased)
    Q_PROPERTY(QString Backlight READ backlight)
    Q_PROPERTY(bool SpeechAvailable READ speechAvailable)
    Q_PROPERTY(int AnnouncementIndex READ announcementIndex)
    Q_PROPERTY(int AnnouncementCount READ announcementCount)

public:
    // Puts the console on the session bus (never the system bus); on a
    // machine without one, or with the name taken by another FD40, says so
    // on standard error and gives null: the program runs on without it.
    static ConsoleService* start(frmCtl& console);

    explicit ConsoleService(frmCtl& console);

    QString route() const { return remote_.state().route; }
    int section() const { return remote_.state().section; }
    int stop() const { return remote_.state().stop; }
    int stopCount() const { return remote_.state().stopCount; }
    QString stopName() const { return remote_.state().stopName; }
    QStringList cells() const { return remote_.state().cells; }
    bool lateNight() const { return remote_.state().lateNight; }
    bool erased() const { return remote_.state().erased; }
    QString backlight() const { return ConsoleBus::backlightName(remote_.state().backlight); }
    bool speechAvailable() const { return remote_.state().speechAvailable; }
    int announcementIndex() const { return remote_.state().announcementIndex; }
    int announcementCount() const { return remote_.state().announcementCount; }

public slots:
    QString SetRoute(const QString& route, const QString& section, QString& message);
    void Next();
    void Back();
    void SetErase(bool on);
    void SetLateNight(bool on);
    void SetBacklight(const QString& state);
    void AnnounceNext();
    void AnnounceBack();
    void AnnounceStop();
    QVariantMap GetState();

signals:
    void StateChanged(const QVariantMap& state);

public:
    static constexpr int kMostWaiting = 16;

private:
    using Reply = ConsoleRemote::Reply;
    using Work = std::function<void(Reply)>;
    // Sends the call its reply once the work is done.
    using Answer = std::function<void(
        const QDBusMessage& call, const ConsoleRemote::Result&, const FareOperation::RouteSetOutcome&)>;
    // Answers the current call once the console has carried work out: now
    // when nothing waits, else in its turn.
    void carryOut(Work work, Answer answer = {});
    void runNext();
    void callerLeft(const QString& name);
    void answer(const QDBusMessage& call, const ConsoleRemote::Result& result);
    void watchConsole();
    void stateMayHaveChanged();
    void publishState();

    frmCtl& console_;
    ConsoleRemote remote_;
    struct Pending {
        QDBusMessage call;
        Work work;
        Answer answer;
    };
    std::deque<Pending> queue_;
    bool working_ = false;
    QDBusServiceWatcher callers_;
    bool checkQueued_ = false;
    ConsoleState published_;
};
