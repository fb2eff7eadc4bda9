// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "fare/FareIo.h"
#include "fare/FareOperation.h"

#include <QObject>
#include <QString>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>

// What the keypad has typed so far and where the next digit goes.
struct KeypadEntry {
    static constexpr int kRouteDigits = 5;
    static constexpr int kSectionDigits = 3;
    static constexpr int kKeyRoute = 10; // "系統"
    static constexpr int kKeySection = 11; // "区間"

    QString route;
    QString section;
    qint16 field = 0; // -1 route, 0 section

    bool operator==(const KeypadEntry&) const = default;
};

// Key 0..9 appends its digit to the field in use unless that field is full;
// "系統" and "区間" choose a field and clear it. Other keys change nothing.
void pressKeypadKey(KeypadEntry& entry, int key);

// The operator console without a widget: what it holds (the keyed route and
// section, the lists' digits, which input frame is in front, the display
// erase, the late-night fare, the backlight, which controls are usable, the
// lamp test) and what its controls do, the fare operation among them. Keys,
// clicks, the session bus and the player drive it; the console and the panel
// show it.
//
// Work that waits (the lamp test of a route set, a sound played to its end)
// keeps the console busy until it is over; a command that comes meanwhile
// waits its turn, in order, and is carried out after it, never inside it. A
// command is checked when its turn comes: on a control that is unusable then
// it does nothing, as a click on a disabled control does nothing.
class ConsoleModel : public QObject {
    Q_OBJECT
public:
    using Done = FareOperation::Done;

    // The broadcast's part of the console, which the broadcast module holds.
    class Broadcast {
    public:
        virtual ~Broadcast() = default;
        virtual void next(Done done) = 0; // "送り"
        virtual void back(Done done) = 0; // "戻し"
        virtual void stop() = 0; // "■"
        virtual void adjust() = 0; // "調整"
        virtual int index() const = 0; // the entry last spoken, 0 before the first
        virtual int count() const = 0; // the entries of the script loaded
        virtual bool speechAvailable() const = 0;
    };

    // The console's controls whose use can be refused.
    enum class Control {
        Input, // the input frames Frame1(0), Frame1(1): keypad, lists, "リセット"
        StepBack, // Command2(0) "データ戻し"
        StepForward, // Command2(1) "データ送り"
        Erase, // Check1 "表示消去"
        Sliders, // Frame6: the sliders and Check2 "深夜料金"
        Broadcast, // the frame grpM_Tape
        TapeNext, // cmdTapeNext "送り"
        TapeBack, // cmdTapeBack "戻し"
        TapeStop, // cmdTapeStop "■"
        TapeSet, // cmdTapeSet "調整"
    };

    enum class Phase {
        Idle,
        LampTest, // the route set's three seconds of lit cells
    };

    // What a control does.
    struct Command {
        enum class Kind {
            Key, // CommandButton1(index): 0..9, 10 "系統", 11 "区間"; only with the keypad in front
            RouteDigit, // List2(index) := value (0..9, -1 none)
            SectionDigit, // List3(index) := value
            FrameMode, // the input frame sent behind: index 0 the lists, 1 the keypad, kFrameInFront
            RouteSet, // Command1(index) "リセット": 1 the keypad's, 0 the lists'
            Step, // Command2(index): 0 back, 1 forward
            Erase, // Check1 := value (0 or 1)
            LateNight, // Check2 := value
            Backlight, // Option4(index)
            TapeNext,
            TapeBack,
            TapeStop,
            TapeSet,
        };
        // FrameMode: whichever frame is in front at the command's turn.
        static constexpr int kFrameInFront = -1;
        Kind kind = Kind::Key;
        int index = 0;
        int value = 0;
        // A route set that shows no message box: its outcome goes to the
        // reply only.
        bool quiet = false;
    };

    enum class Refusal { NoRoute, Erased, NoSpeech, NoScript };

    // How a command ended.
    struct Outcome {
        std::optional<Refusal> refusal; // its control was unusable: nothing done
        std::optional<FareOperation::RouteSetOutcome> routeSet; // how a route set ended
    };
    using Reply = std::function<void(const Outcome&)>;

    // environment is the program around the console, as the fare operation
    // uses it; the console's own inputs and controls are the model's.
    ConsoleModel(FareEnvironment& environment, Broadcast& broadcast, QObject* parent = nullptr);
    ~ConsoleModel() override;

    // Carries the command out now, or once the work under way and the
    // commands before it are over; reply runs when it is over. False, and no
    // reply, when so much waits already that the command is dropped.
    bool submit(const Command& command, Reply reply = {});
    // Anything else the console does (a dialog, the quit question): now, or
    // after the work under way and the commands before it.
    void whenFree(std::function<void()> work);
    // Commands waiting their turn.
    int waiting() const { return int(waiting_.size()); }
    static constexpr int kMostWaiting = 64;

    // --- State ------------------------------------------------------------
    const KeypadEntry& keypad() const { return keypad_; }
    // The digit of route list k (0..4) or section list k (0..2); -1 without a
    // selection.
    int routeDigit(int k) const;
    int sectionDigit(int k) const;
    int frameMode() const { return frameMode_; } // 0: the keypad in front, 1: the lists
    bool erased() const { return erased_; }
    bool lateNight() const { return lateNight_; }
    int backlight() const { return backlight_; } // 0 OFF, 1 ON1, 2 ON2
    // The control's own state, and whether it can be used (a broadcast button
    // only while its frame is usable too).
    bool enabled(Control control) const;
    bool usable(Control control) const;
    // Why the control is unusable now, or nothing.
    std::optional<Refusal> refusal(Control control) const;
    static std::optional<Control> controlOf(const Command& command);
    // "音合使用可" or "音合使用不可".
    const QString& broadcastCaption() const { return broadcastCaption_; }
    Phase phase() const { return phase_; }
    // Work is under way, so a command now waits its turn.
    bool busy() const { return running_; }
    // A route set has succeeded (the step buttons and the erase were enabled).
    bool routeInEffect() const { return enabled(Control::Erase); }
    FareOperation& fareOperation() { return operation_; }
    const FareOperation& fareOperation() const { return operation_; }
    const Broadcast& broadcast() const { return broadcast_; }

    // What the settings load gives back, as the console held it at the last
    // quit: no sound, nothing checked.
    void restore(int frameMode, bool lateNight);

    // --- Set by the modules the console holds ---------------------------------
    // The broadcast module enables its frame and buttons and sets the caption.
    void setEnabled(Control control, bool enabled);
    void setBroadcastCaption(const QString& caption);
    // The backlight's effect on the panel, which the windows apply.
    void setBacklightApplier(std::function<void(int state)> apply) { applyBacklight_ = std::move(apply); }

signals:
    // Something the console or the panel shows may have changed.
    void changed();
    // The work under way is over and nothing waits.
    void idle();

private:
    class Io;
    using Work = std::function<void(Done)>;
    void run(Work work);
    void carryOut(const Command& command, const Reply& reply, Done done);
    void lampTest(int ms, std::function<void()> then);
    void setDigit(std::span<int> digits, int k, int digit, int sound);
    void changeState(const std::function<void()>& change);

    FareEnvironment& environment_;
    Broadcast& broadcast_;
    std::unique_ptr<Io> io_;
    FareOperation operation_;
    std::function<void(int)> applyBacklight_;

    KeypadEntry keypad_;
    std::array<int, KeypadEntry::kRouteDigits> routeDigits_;
    std::array<int, KeypadEntry::kSectionDigits> sectionDigits_;
    int frameMode_ = 0;
    bool erased_ = false;
    bool lateNight_ = false;
    int backlight_ = 0;
    std::array<bool, 10> enabled_ {};
    QString broadcastCaption_;
    Phase phase_ = Phase::Idle;

    bool running_ = false;
    std::deque<Work> waiting_;
};
