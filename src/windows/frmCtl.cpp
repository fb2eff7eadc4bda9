// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/frmCtl.h"

#include "fare/ConsoleModel.h"
#include "fare/DataIo.h"
#include "fare/FareOperation.h"
#include "platform/base/AppInfo.h"
#include "platform/dialogs/Dlg110.h"
#include "platform/dialogs/MsgBox.h"
#include "platform/gui/ColorRef.h"
#include "platform/tickets/TicketPlugin.h"
#include "settings/mdlIniIo.h"
#include "sound/mdlM_Tape.h"
#include "sound/mdlSndAPI.h"
#include "windows/AppWindows.h"
#include "windows/Backlight.h"
#include "windows/ConsoleBroadcastIo.h"
#include "windows/ConsoleControls.h"
#include "windows/ConsoleFareIo.h"
#include "windows/ConsoleFocus.h"
#include "windows/ConsoleKeys.h"
#include "windows/ConsoleLayout.h"
#include "windows/ConsoleStyle.h"
#include "windows/DesignedStyle.h"
#include "windows/DigitLists.h"
#include "windows/Form1.h"
#include "windows/Keypad.h"
#include "windows/PreviewPane.h"
#include "windows/ScrollSliders.h"
#include "windows/WrapButton.h"
#include "windows/options/frmOption.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSessionManager>
#include <QSignalBlocker>
#include <QVersionNumber>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

using ConsoleStyle::paint;

namespace {
// Builds the console window and stands between its widgets, the model and the panel. Most clicks
// become commands submitted to the model, and the model's changed signal leads back to showModel,
// which copies the state into the widgets. Work that must not cut into a running operation, such
// as the options dialog, the version box and closing, waits through whenFree. Position, sliders
// and toggles are exchanged with the settings as one record. Quitting saves those settings before
// a replaceable function ends the process.
constexpr int kTwipsPerPixel = 15;

// The parent given here owns the button, so the pointers kept in the controls need no delete.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& rect)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(rect);
    return b;
}

QGroupBox* group(
    QWidget* parent, const char* name, const QString& title, const QRect& rect, QRgb back, QRgb text)
{
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(QLatin1String(name));
    g->setGeometry(rect);
    ConsoleStyle::fill(g, back);
    ConsoleStyle::paintText(g, text);
    return g;
}

QFrame* plainFrame(QWidget* parent, const QString& name, const QRect& rect)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setGeometry(rect);
    f->setFrameShape(QFrame::Box);
    f->setFrameShadow(QFrame::Sunken);
    ConsoleStyle::fill(f, rgbFromBgr(0x000000));
    return f;
}

// _Exit runs no destructors and no atexit handlers, and need not flush stdio, hence the flush
// before it. Whatever has to be saved must be saved before this call.
void endAtOnce()
{
    std::fflush(nullptr);
    std::_Exit(0);
}
} // namespace

// The order matters. The widgets come first, then the two io objects that the model takes by
// reference, then the model, which is handed back to broadcastIo_. Handlers are connected after
// the widgets have their first values, so building the window submits no commands.
frmCtl::frmCtl(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , endProcess_(endAtOnce)
    , ui_(std::make_unique<ConsoleControls>())
{
    // Set before any building, because the pane builders use it as the parent of their widgets.
    ui_->console = this;
    setObjectName(QStringLiteral("frmCtl"));
    setWindowTitle(QStringLiteral("集中操作盤"));
    setFont(ConsoleStyle::pointFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    ConsoleStyle::fill(this, rgbFromBgr(0x000000));
    setFixedSize(kDesignedWidth, kHeight);

    buildLayout();
    DesignedStyle::apply(this);

    fareIo_ = std::make_unique<ConsoleFareIo>(*ui_);
    broadcastIo_ = std::make_unique<ConsoleBroadcastIo>(*this);
    model_ = new ConsoleModel(*fareIo_, *broadcastIo_, this);
    broadcastIo_->setModel(model_);
    // The backlight is switched from here, when the model calls back; the Option4 buttons
    // themselves just submit a command.
    model_->setBacklightApplier([this](int state) { Option4_Click(state); });
    mdlM_Tape::setBroadcastIo(broadcastIo_.get());
    connect(model_, &ConsoleModel::changed, this, &frmCtl::showModel);

    connectHandlers();
    keys_ = new ConsoleKeys::Dispatcher(*this, *ui_);
    // The keys typed into the panel drive the console too.
    if (Form1* panel = appWindows().panel)
        panel->forwardKeysTo([console = QPointer<frmCtl>(this)](QKeyEvent& event) {
            // The QPointer turns null when the console is destroyed, so a panel that outlives it
            // gets false instead of reaching a dead object.
            return console && console->keys().forwardedKey(event);
        });
    ConsoleKeys::setToolTips(*ui_);
    ConsoleFocus::setTabOrder(*ui_);
    ConsoleFocus::describe(*ui_);
}

// Withdraws the registration made in the constructor, but leaves it alone if another object has
// been registered since. The body runs before the members are destroyed, so broadcastIo_ can still
// be compared.
frmCtl::~frmCtl()
{
    if (mdlM_Tape::broadcastIo() == broadcastIo_.get())
        mdlM_Tape::setBroadcastIo(nullptr);
}

// Widgets created later lie in front of earlier siblings, so the order of creation is also the
// stacking order. The controls that depend on a route or a broadcast start disabled, and showModel
// enables them when the model allows it.
void frmCtl::buildLayout()
{
    // Frame1(0) first, so the keypad frame Frame1(1) lies in front as designed.
    for (int i = 0; i < 2; ++i) {
        ui_->Frame1[static_cast<size_t>(i)]
            = plainFrame(this, QStringLiteral("Frame1(%1)").arg(i), ConsoleLayout::kFrame1);
        // Lets eventFilter see double-clicks on the frame, which switch the input mode.
        ui_->Frame1[static_cast<size_t>(i)]->installEventFilter(this);
    }
    buildListFrame(*ui_);
    buildKeypadFrame(*ui_);
    ui_->Frame1[0]->hide(); // behind the keypad until FrameMode brings it forward

    ui_->Check1 = button(this, "Check1", QStringLiteral("表示消去"), ConsoleLayout::kCheck1);
    ui_->Check1->setCheckable(true);
    ui_->Check1->setEnabled(false);

    static constexpr const char* kStepNames[2] { "Command2(0)", "Command2(1)" };
    static constexpr const char* kStepCaptions[2] { "データ戻し", "データ送り" };
    for (int i = 0; i < 2; ++i) {
        QPushButton* step = new WrapButton(QString::fromUtf8(kStepCaptions[i]), this);
        step->setObjectName(QLatin1String(kStepNames[i]));
        step->setGeometry(ConsoleLayout::kCommand2[i]);
        paint(step, QPalette::Button, rgbFromBgr(0x00FFFF));
        ConsoleStyle::paintText(step, rgbFromBgr(0x000000));
        step->setEnabled(false);
        ui_->Command2[static_cast<size_t>(i)] = step;
    }

    ui_->grpM_Tape = group(this, "grpM_Tape", QStringLiteral("音合使用不可"), ConsoleLayout::kGrpM_Tape,
        rgbFromBgr(0x969696), rgbFromBgr(0x00FFFF));
    ui_->grpM_Tape->setEnabled(false);
    ui_->cmdTapeBack
        = button(ui_->grpM_Tape, "cmdTapeBack", QStringLiteral("戻し"), ConsoleLayout::kCmdTapeBack);
    ui_->cmdTapeNext
        = button(ui_->grpM_Tape, "cmdTapeNext", QStringLiteral("送り"), ConsoleLayout::kCmdTapeNext);
    ui_->cmdTapeStop
        = button(ui_->grpM_Tape, "cmdTapeStop", QStringLiteral("■"), ConsoleLayout::kCmdTapeStop);
    ui_->cmdTapeSet
        = button(ui_->grpM_Tape, "cmdTapeSet", QStringLiteral("調整"), ConsoleLayout::kCmdTapeSet);
    for (QPushButton* b : { ui_->cmdTapeBack, ui_->cmdTapeNext, ui_->cmdTapeStop, ui_->cmdTapeSet }) {
        ConsoleStyle::paintText(b, rgbFromBgr(0x000000));
        // Disabled one by one as well as through the group: a button disabled by itself stays so
        // when its group is enabled, until showModel enables it too.
        b->setEnabled(false);
    }
    for (QPushButton* b : { ui_->cmdTapeBack, ui_->cmdTapeNext })
        paint(b, QPalette::Button, rgbFromBgr(0x00C000));

    ui_->Frame2 = group(this, "Frame2", QStringLiteral("バックライト"), ConsoleLayout::kFrame2,
        rgbFromBgr(0x000000), rgbFromBgr(0xFFFFFF));
    static constexpr const char* kLightCaptions[3] { "OFF", "ON1", "ON2" };
    static constexpr quint32 kLightColours[3] { 0x000000, 0x0000FF, 0xFF0000 };
    for (int i = 0; i < 3; ++i) {
        auto* light = new QPushButton(QLatin1String(kLightCaptions[i]), ui_->Frame2);
        light->setObjectName(QStringLiteral("Option4(%1)").arg(i));
        light->setGeometry(ConsoleLayout::kOption4[i]);
        light->setCheckable(true);
        // Exclusive among the buttons with the same parent, so the three must stay together in
        // Frame2. Checking one unchecks the others.
        light->setAutoExclusive(true);
        ConsoleStyle::paintText(light, rgbFromBgr(kLightColours[i]));
        ui_->Option4[static_cast<size_t>(i)] = light;
    }
    ui_->Option4[0]->setChecked(true);

    // Has to exist before buildSliderFrame, which reads it as the parent for the sliders.
    ui_->Frame6 = plainFrame(this, QStringLiteral("Frame6"), ConsoleLayout::kFrame6);
    buildSliderFrame(*ui_);

    ui_->Command4 = button(this, "Command4", QStringLiteral("設定..."), ConsoleLayout::kCommand4);
    ui_->Command8 = button(this, "Command8", QStringLiteral("ﾊﾞｰｼﾞｮﾝ"), ConsoleLayout::kCommand8);

    ui_->Check4 = button(this, "Check4", QStringLiteral(">>"), ConsoleLayout::kCheck4);
    ui_->Check4->setCheckable(true);
    ui_->Check4->setToolTip(QStringLiteral("整理券プレビューを開きます"));

    buildPreviewPane(*ui_);
}

// The choice of signal matters. The buttons use clicked, which setChecked does not emit, so
// showModel can set them without sending a command back. The lists use itemSelectionChanged, which
// a change from code emits too, so showModel has to block it.
void frmCtl::connectHandlers()
{
    for (int i = 0; i < 12; ++i)
        connect(ui_->CommandButton1[static_cast<size_t>(i)], &QPushButton::clicked, this,
            [this, i] { CommandButton1_Click(i); });
    for (int k = 0; k < 5; ++k)
        connect(ui_->List2[static_cast<size_t>(k)], &QListWidget::itemSelectionChanged, this,
            [this, k] { List2_Click(k); });
    for (int k = 0; k < 3; ++k)
        connect(ui_->List3[static_cast<size_t>(k)], &QListWidget::itemSelectionChanged, this,
            [this, k] { List3_Click(k); });
    for (int i = 0; i < 2; ++i) {
        const auto n = static_cast<size_t>(i);
        connect(ui_->Command1[n], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        connect(ui_->Command2[n], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
        connect(ui_->HScroll1[n], &QScrollBar::valueChanged, this, [this, i] { HScroll1_Change(i); });
    }
    using Kind = ConsoleModel::Command::Kind;
    for (int i = 0; i < 3; ++i)
        connect(ui_->Option4[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] {
            model_->submit({ Kind::Backlight, i });
        });
    // The toggles show the model: a click asks it, and what it holds shows.
    connect(ui_->Check1, &QPushButton::clicked, this, &frmCtl::Check1_Click);
    connect(ui_->Check2, &QCheckBox::clicked, this, [this](bool on) {
        model_->submit({ Kind::LateNight, 0, on ? 1 : 0 });
    });
    // Uses toggled, unlike the other buttons, so that SetCtrlDataInfo also resizes the window when
    // it sets the check state from code.
    connect(ui_->Check4, &QPushButton::toggled, this, &frmCtl::Check4_Click);
    connect(ui_->Command4, &QPushButton::clicked, this, &frmCtl::Command4_Click);
    connect(ui_->Command8, &QPushButton::clicked, this, &frmCtl::Command8_Click);
    connect(ui_->MnuHideCopy, &QAction::triggered, this, &frmCtl::MnuHideCopy_Click);
    connect(
        ui_->picSeirikenPrev, &SeirikenPreview::mouseDown, this, [this](Qt::MouseButton b, const QPoint& at) {
            // The preview reports presses of other buttons as well; the menu key arrives here as a
            // right button.
            if (b == Qt::RightButton)
                ui_->MnuHide->popup(at);
        });

    connect(ui_->cmdTapeNext, &QPushButton::clicked, this, [this] { model_->submit({ Kind::TapeNext }); });
    connect(ui_->cmdTapeBack, &QPushButton::clicked, this, [this] { model_->submit({ Kind::TapeBack }); });
    connect(ui_->cmdTapeStop, &QPushButton::clicked, this, [this] { model_->submit({ Kind::TapeStop }); });
    connect(ui_->cmdTapeSet, &QPushButton::clicked, this, [this] { model_->submit({ Kind::TapeSet }); });

    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, &frmCtl::commitDataRequest);
}

// Copies the model into the widgets, in that direction only, and can be called at any time after
// construction. Besides following the changed signal, it is called straight after a list or erase
// click, to put the widget back to what the model holds when the request has not been taken yet.
void frmCtl::showModel()
{
    using C = ConsoleModel::Control;
    const ConsoleModel& m = *model_;
    const KeypadEntry& entry = m.keypad();
    if (ui_->Label2[0]->text() != entry.route)
        ui_->Label2[0]->setText(entry.route);
    if (ui_->Label2[2]->text() != entry.section)
        ui_->Label2[2]->setText(entry.section);
    const auto showDigits = [](auto& lists, auto digitOf) {
        for (size_t k = 0; k < lists.size(); ++k) {
            // The cast is unchecked: the list builder must put DigitList objects into these slots.
            auto* list = static_cast<DigitList*>(lists[k]);
            // Without the block, showing a digit would raise itemSelectionChanged, whose handler
            // submits a command and calls showModel again.
            const QSignalBlocker quiet(list);
            list->showDigit(digitOf(int(k)));
        }
    };
    showDigits(ui_->List2, [&m](int k) { return m.routeDigit(k); });
    showDigits(ui_->List3, [&m](int k) { return m.sectionDigit(k); });
    // Switching frames changes stacking, visibility and focus, so it is done when the mode differs
    // from the one last shown, not on each refresh.
    if (m.frameMode() != shownFrameMode_)
        showFrameMode(m.frameMode());

    for (QFrame* frame : ui_->Frame1)
        frame->setEnabled(m.enabled(C::Input));
    ui_->Command2[0]->setEnabled(m.enabled(C::StepBack));
    ui_->Command2[1]->setEnabled(m.enabled(C::StepForward));
    ui_->Check1->setEnabled(m.enabled(C::Erase));
    if (ui_->Check1->isChecked() != m.erased()) {
        const QSignalBlocker quiet(ui_->Check1);
        ui_->Check1->setChecked(m.erased());
    }
    ui_->Frame6->setEnabled(m.enabled(C::Sliders));
    if (ui_->Check2->isChecked() != m.lateNight())
        ui_->Check2->setChecked(m.lateNight());
    // The model's backlight state is used as an index and must lie in 0..2. The previously checked
    // button goes out by exclusivity.
    if (!ui_->Option4[static_cast<size_t>(m.backlight())]->isChecked())
        ui_->Option4[static_cast<size_t>(m.backlight())]->setChecked(true);
    ui_->grpM_Tape->setEnabled(m.enabled(C::Broadcast));
    if (ui_->grpM_Tape->title() != m.broadcastCaption())
        ui_->grpM_Tape->setTitle(m.broadcastCaption());
    ui_->cmdTapeNext->setEnabled(m.enabled(C::TapeNext));
    ui_->cmdTapeBack->setEnabled(m.enabled(C::TapeBack));
    ui_->cmdTapeStop->setEnabled(m.enabled(C::TapeStop));
    ui_->cmdTapeSet->setEnabled(m.enabled(C::TapeSet));
}

// --- Load step ------------------------------------------------------------

void frmCtl::Form_Load()
{
    // Start-up calls this before the window shows and showEvent calls it again at each showing;
    // the flag lets the work run once.
    if (loaded_)
        return;
    // Set before the work, so that a nested call also returns at once.
    loaded_ = true;
    if (Form1* panel = appWindows().panel)
        panel->setWindowTitle(QStringLiteral("ミルカ - 型番:") + AppInfo::modelNumber());
    // A mask limits both what is drawn and where a click counts, so the corners outside the key
    // shape do not press the key.
    const QRegion keyShape = ConsoleLayout::keyRegion();
    for (QPushButton* key : ui_->CommandButton1)
        key->setMask(keyShape);
    mdlM_Tape::StartSpeech();
}

// Covers a console that is shown without start-up having called Form_Load first.
void frmCtl::showEvent(QShowEvent* event)
{
    Form_Load();
    QWidget::showEvent(event);
}

// --- Keypad and lists -----------------------------------------------------

void frmCtl::CommandButton1_Click(int index)
{
    model_->submit({ ConsoleModel::Command::Kind::Key, index });
}

namespace {
// Gives -1 when nothing is selected, which cannot be confused with a digit: "7" gives 7, an empty
// string gives -1.
int selectedDigit(QListWidget* list)
{
    const QString digit = static_cast<DigitList*>(list)->selectedDigit();
    return digit.isEmpty() ? -1 : digit.toInt();
}
} // namespace

// The index is the list's column: choosing 5 in the third list submits RouteDigit with 2 and 5.
// The click has already moved the selection by the time this runs, which is why the model's state
// is written back afterwards.
void frmCtl::List2_Click(int index)
{
    model_->submit(
        { ConsoleModel::Command::Kind::RouteDigit, index, selectedDigit(ui_->List2[size_t(index)]) });
    // Until the model takes it (after the work under way), it shows what it holds.
    showModel();
}
// The counterpart of List2_Click for the section digits, with the same write-back.
void frmCtl::List3_Click(int index)
{
    model_->submit(
        { ConsoleModel::Command::Kind::SectionDigit, index, selectedDigit(ui_->List3[size_t(index)]) });
    showModel();
}

// The index names the frame that was double-clicked, and the same number becomes the mode: the
// frame with that index goes behind and the other comes forward. Other indexes are ignored.
void frmCtl::Frame1_DblClick(int index)
{
    if (index < 0 || index > 1)
        return;
    model_->submit({ ConsoleModel::Command::Kind::FrameMode, index });
}

// Passes a marker instead of an index, so the caller need not know which frame is in front.
void frmCtl::switchInputFrame()
{
    model_->submit({ ConsoleModel::Command::Kind::FrameMode, ConsoleModel::Command::kFrameInFront });
}

void frmCtl::openCellDigits()
{
    // The panel is looked up when the work runs, not when it is asked for, as it may have changed
    // during the wait.
    model_->whenFree([] {
        if (Form1* panel = appWindows().panel)
            panel->Degit_DblClick(1);
    });
}

// The index is the frame that goes behind. Mode 0 lowers Frame1(0) and shows Frame1(1), the
// keypad; mode 1 does the reverse. The index is also used as 1 - index, so it must be 0 or 1. The
// new frame is shown before the old one is hidden, which leaves no moment with neither.
void frmCtl::showFrameMode(int index)
{
    shownFrameMode_ = index;
    QFrame* behind = ui_->Frame1[static_cast<size_t>(index)];
    behind->lower();
    ui_->Frame1[static_cast<size_t>(1 - index)]->show();
    ConsoleFocus::updateFocusable(*ui_, index);
    // The frame in front covers it whole: hidden, it is neither laid out nor
    // drawn (the lists' face loads when the lists first come to the front).
    behind->hide();
}

bool frmCtl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < 2; ++i) {
            QFrame* frame = ui_->Frame1[static_cast<size_t>(i)];
            if (watched != frame)
                continue;
            // Only the frame's own background; a double-click on a label that
            // passes it on does not count.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The position is relative to the watched frame, which is the frame tested here, so it
            // needs no mapping.
            if (!frame->childAt(mouse->position().toPoint())) {
                Frame1_DblClick(i);
                // Consumes the double-click, so the frame does not handle it a second time.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- The fare operation ---------------------------------------------------

void frmCtl::Command1_Click(int index)
{
    model_->submit({ ConsoleModel::Command::Kind::RouteSet, index });
}
void frmCtl::Command2_Click(int index)
{
    model_->submit({ ConsoleModel::Command::Kind::Step, index });
}
void frmCtl::Check1_Click()
{
    // The button has already flipped when clicked arrives, so its check state is the state being
    // asked for. The refresh below flips it back if the model has not agreed.
    model_->submit({ ConsoleModel::Command::Kind::Erase, 0, ui_->Check1->isChecked() ? 1 : 0 });
    showModel();
}
// Calls the fare operation directly instead of submitting a command, so the caller is responsible
// for the moment.
void frmCtl::DispData(int stop)
{
    model_->fareOperation().DispData(stop);
}

// An empty path, or a plugin that reports 0, leaves the present picture and company list
// untouched. On success the picture is blank afterwards, because resizing replaces the image, so a
// caller who wants the ticket back must redraw it.
void frmCtl::takeTicketPlugin(const QString& path)
{
    PlgInfo info {};
    if (path.isEmpty() || KV4_GetPlgInfo(path, info) == 0)
        return;
    ui_->picSeirikenPrev->setPictureSize(info.TicketWidth, info.TicketHeight);
    // Emptied even when the new plugin has no companies, so that entries of the previous one do
    // not remain.
    ui_->Combo1->clear();
    if (info.CorpCount >= 1)
        KV4_SetCorpAddList(path, ui_->Combo1);
}

void frmCtl::refreshTicketPreview()
{
    // The erase toggle is enabled by the first route set that succeeds (the
    // console itself is disabled while the options dialog is open).
    if (!model_->routeInEffect() || model_->erased())
        return;
    // CurrentIndex counts from 0 and stops count from 1: index 0 is stop 1, while -1 gives 0 and
    // is refused by the range check below.
    const int stop = model_->fareOperation().state().CurrentIndex + 1;
    if (stop >= 1 && stop <= FareTable::kRows)
        model_->fareOperation().showTicket(stop);
}

ConsoleModel& frmCtl::model()
{
    return *model_;
}

// Reads the text from the widgets themselves, so it follows captions that change while the program
// runs, such as the broadcast group's title.
QString frmCtl::caption(ConsoleModel::Control control) const
{
    using C = ConsoleModel::Control;
    switch (control) {
    case C::Input:
        // In mode 0 Frame1(1) is in front, so the caption comes from the second button; in mode 1
        // from the first.
        return ui_->Command1[model_->frameMode() == 0 ? 1 : 0]->text();
    case C::StepBack:
        return ui_->Command2[0]->text();
    case C::StepForward:
        return ui_->Command2[1]->text();
    case C::Erase:
        return ui_->Check1->text();
    case C::Sliders:
        return ui_->Check2->text();
    case C::Broadcast:
        return ui_->grpM_Tape->title();
    case C::TapeNext:
        return ui_->cmdTapeNext->text();
    case C::TapeBack:
        return ui_->cmdTapeBack->text();
    case C::TapeStop:
        return ui_->cmdTapeStop->text();
    case C::TapeSet:
        return ui_->cmdTapeSet->text();
    }
    // Reached when the value matches none of the cases. Leaving out a default label lets a
    // compiler warn about an enumerator that was added but not handled.
    return {};
}
FareOperation& frmCtl::fareOperation()
{
    return model_->fareOperation();
}
ConsoleFareIo& frmCtl::fareIo()
{
    return *fareIo_;
}
QList<QWidget*> frmCtl::tabOrder() const
{
    return ConsoleFocus::tabOrder(*ui_);
}

ConsoleKeys::Dispatcher& frmCtl::keys()
{
    return *keys_;
}

// --- Backlight, sliders, preview ------------------------------------------

void frmCtl::Option4_Click(int index)
{
    // Runs as the model's backlight applier. Calling it directly would switch the light without
    // the model knowing.
    Backlight::Option4_Click(static_cast<qint16>(index));
}

int frmCtl::backlightState() const
{
    return model_->backlight();
}

// The index picks the readout to refresh, but the panel gets both values each time, since it takes
// speed and wait together. Without a panel just the readout changes.
void frmCtl::HScroll1_Change(int index)
{
    ui_->Label1[static_cast<size_t>(index)]->setText(
        QString::number(ui_->HScroll1[static_cast<size_t>(index)]->value()));
    if (Form1* panel = appWindows().panel)
        panel->setStopNameScroll(static_cast<qint16>(ui_->HScroll1[0]->value()), ui_->HScroll1[1]->value());
}

void frmCtl::Check4_Click()
{
    const bool open = ui_->Check4->isChecked();
    // Both sizes are taken before the resize, because the new outer width is worked out from the
    // difference.
    const QRect before = frameGeometry();
    const int clientBefore = width();
    setFixedSize(ConsoleLayout::windowWidth(open), kHeight);
    // The pane opens towards the inside of the screen, so that a console in
    // the screen's bottom-right corner shows it; a restored position stays.
    // Inside the window that holds the panel too, that window arranges it.
    if (isWindow() && isVisible() && !restoringCtrlData_ && screen()) {
        const QRect s = screen()->geometry();
        // The old outer width plus the growth of the client area, so the frame is not asked again
        // after the resize: 406 outside and 400 inside, grown to 600 inside, gives 606.
        const int outer = before.width() + width() - clientBefore;
        // Moves sideways only. The screen's right edge is passed as the first column beyond it.
        move(
            ConsoleLayout::keptLeft(before.x(), before.width(), outer, s.x(), s.x() + s.width()), before.y());
    }
    ConsoleFocus::updateFocusable(*ui_, model_->frameMode());
    ui_->Check4->setText(open ? QStringLiteral("<<") : QStringLiteral(">>"));
    ui_->Check4->setToolTip(
        open ? QStringLiteral("整理券プレビューを隠します") : QStringLiteral("整理券プレビューを開きます"));
}

void frmCtl::MnuHideCopy_Click()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // The clipboard keeps its own value of the image; a ticket drawn later does not alter what was
    // copied.
    clipboard->setImage(ui_->picSeirikenPrev->image());
}

// --- Settings and version -------------------------------------------------

void frmCtl::Command4_Click()
{
    model_->whenFree([this] { openOptions(); });
}

void frmCtl::openOptions()
{
    Form1* panel = appWindows().panel;
    // A copy, not a reference, because the settings may change while the dialog is open.
    const QString pluginBefore = mdlIniIo::Record().PreviewSettings.SeiriPlgPath;
    if (panel)
        panel->setEnabled(false);
    // Panel and console take no input until editSettings returns, after which both are enabled
    // again. A new early return in between would leave them disabled.
    setEnabled(false);
    frmOption& options = optionsWindow();
    options.editSettings();
    if (panel)
        panel->setEnabled(true);
    setEnabled(true);

    // A plugin chosen or another one in force: the preview and the company
    // list take it, and the current ticket is drawn with it.
    if (const QString plugin = mdlIniIo::Record().PreviewSettings.SeiriPlgPath;
        options.pluginChosen() || plugin != pluginBefore) {
        // Also done when a plugin was chosen but its path is the same as before, so choosing the
        // same one again reloads it.
        takeTicketPlugin(plugin);
        // Needed after the reload, which has blanked the picture.
        refreshTicketPreview();
    }

    if (panel) {
        // An erased display stays blank until the erase is cleared.
        const RouteState& state = model_->fareOperation().state();
        // Turned into a table row counted from 1. The range is checked before the table is read,
        // so an index outside it gives an empty name.
        const int row = state.CurrentIndex + 1;
        const bool inTable = row >= 1 && row <= FareTable::kRows;
        const QString name
            = inTable && !model_->erased() ? model_->fareOperation().table().row(row).StopName : QString();
        // Emptied first, so that setting the name is a change for the panel even when it is the
        // one already shown.
        panel->setStopName(QString());
        panel->setStopName(name);
    }
}

// The version always shows three parts, as a missing one reads as 0: "1.2" is shown as 1.2.0.
QString frmCtl::versionText()
{
    const QVersionNumber version = QVersionNumber::fromString(AppInfo::version());
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("型番：") + AppInfo::modelNumber() + crlf
        + QStringLiteral("バージョン：%1.%2.%3")
              .arg(version.majorVersion())
              .arg(version.minorVersion())
              .arg(version.microVersion())
        + crlf + crlf + QStringLiteral("頒布：ミルカ 路線バス運賃表示器シミュレーター") + crlf
        + QStringLiteral("開発：ミルカ開発チーム") + crlf;
}

void frmCtl::Command8_Click()
{
    // Waits for running work as the options dialog does, and keeps the panel from taking input
    // while the box is open.
    model_->whenFree([this] {
        Form1* panel = appWindows().panel;
        if (panel)
            panel->setEnabled(false);
        Call_dlg110(this, 1, versionText());
        if (panel)
            panel->setEnabled(true);
    });
}

// --- Settings record --------------------------------------------------------

frmCtl::CtrlData frmCtl::GetCtrlDataInfo() const
{
    CtrlData data;
    // A position read from a damaged file can lie at the edge of 32 bits; its
    // rounded pixels times 15 may pass it.
    const auto twips = [](int px) {
        // Multiplies in 64 bits and then clamps: 100 px gives 1500, while a stored -2147483648 is
        // restored as -143165577 px, whose product -2147483655 would not fit and is held at the
        // minimum.
        return static_cast<qint32>(std::clamp<qint64>(qint64(px) * kTwipsPerPixel,
            std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
    };
    data.CtlLeft = twips(pos().x());
    data.CtlTop = twips(pos().y());
    data.ScrollSpeed = ui_->HScroll1[0]->value();
    data.ScrollWait = ui_->HScroll1[1]->value();
    data.FrameMode = static_cast<qint16>(model_->frameMode());
    // Read from the button, because the open pane is a matter of this window and is not asked of
    // the model.
    data.PreviewOpen = ui_->Check4->isChecked() ? 1 : 0;
    data.LateNight = model_->lateNight() ? 1 : 0;
    return data;
}

void frmCtl::SetCtrlDataInfo(const CtrlData& data)
{
    // Rounds to the nearest pixel: 1507 gives 100 and 1508 gives 101.
    const auto pixels
        = [](qint32 twips) { return static_cast<int>(std::lround(double(twips) / kTwipsPerPixel)); };
    move(pixels(data.CtlLeft), pos().y());
    move(pos().x(), pixels(data.CtlTop));
    // Setting a different value raises valueChanged, so the readouts and the panel follow without
    // further calls. The slider limits the value to its own range.
    ui_->HScroll1[0]->setValue(static_cast<qint16>(data.ScrollSpeed));
    ui_->HScroll1[1]->setValue(static_cast<qint16>(data.ScrollWait));
    // setChecked runs Check4_Click before it returns, and that would shift an open, visible
    // console sideways. The flag holds the position restored above, so it must enclose the call.
    restoringCtrlData_ = true;
    ui_->Check4->setChecked(data.PreviewOpen != 0);
    restoringCtrlData_ = false;
    // A stored mode other than 1 counts as 0, which keeps the frame index valid.
    model_->restore(data.FrameMode == 1 ? 1 : 0, data.LateNight != 0);
    // The frame in front takes the mode as a double-click would, also the one
    // already there.
    showFrameMode(model_->frameMode());
}

// --- Quit -------------------------------------------------------------------

void frmCtl::setEndProcess(std::function<void()> endProcess)
{
    // An empty function falls back to the normal end, because calling an empty std::function
    // throws. A replacement may return, and the quit code then carries on after it.
    endProcess_ = endProcess ? std::move(endProcess) : std::function<void()>(endAtOnce);
}

// Anything but Yes, closing the box included, leaves the program as it was and returns false.
// After Yes the normal end does not come back, so true is returned just when a replacement end
// function returns.
bool frmCtl::QueryUnload()
{
    if (MsgBox(this, QMessageBox::Question, QStringLiteral("ミルカの終了確認"),
            QStringLiteral("ミルカを終了しますか？"), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
            QStringLiteral("quitQuestion"))
        != QMessageBox::Yes)
        return false;
    quitSequence();
    return true;
}

// Asks nothing, so it also serves a session end that allows no questions. Sound and speech are let
// go first, then the settings are written and their file released; the process end must stay last,
// since nothing after it runs.
void frmCtl::quitSequence()
{
    if (Form1* panel = appWindows().panel)
        panel->setStopName(QString());
    CloseAllSoundSlots();
    mdlM_Tape::ReleaseSpeech();
    mdlIniIo::SaveIni();
    mdlIniIo::ReleaseIniFile(); // the end below runs no destructors
    endProcess_();
}

void frmCtl::closeEvent(QCloseEvent* event)
{
    // The question comes once the work under way is over.
    if (model_->busy()) {
        event->ignore();
        // Closes again once the model is free, which brings a new close event; the question is
        // then asked there.
        model_->whenFree([this] { close(); });
        return;
    }
    if (QueryUnload())
        event->accept();
    else
        event->ignore();
}

void frmCtl::commitDataRequest(QSessionManager& manager)
{
    // The session is ending: ask as the close box would, if we may; else
    // keep the settings and go.
    if (!manager.allowsInteraction()) {
        // No question may be shown, so the settings are saved and the program ends without one.
        quitSequence();
        return;
    }
    const bool quit = QueryUnload();
    // Hands the permission to interact back to the session manager. This is reached after a No, or
    // when the end function returned.
    manager.release();
    // Refusing to quit also asks for the whole session end to be called off.
    if (!quit)
        manager.cancel();
}
