// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QtGlobal>

#include <array>

// The settings file's record: eleven blocks written one after the other with
// no header and no padding, integers little-endian, each text as a 16-bit byte
// count followed by that many code-page-932 bytes.
//
// Field kinds (2 bytes unless noted): check 0 / 1; flag -1 selected / 0 not;
// index a list index, -1 for no selection; colour 4 bytes 0x00BBGGRR; int32 4
// bytes. A value-initialised record is all zero and empty: that is what a
// reader leaves in fields it never reached. defaults() gives the values the
// program holds when there is no file.

struct DataFoldersBlock {
    QString FareDir; // Text2(0)
    QString TapeDir; // Text2(1)

    bool operator==(const DataFoldersBlock&) const = default;
};

struct PanelSettingsBlock {
    qint16 UseSeiriNum = 0; // check
    quint32 SeiriColorOff = 0;
    quint32 SeiriColorOn1 = 0;
    quint32 SeiriColorOn2 = 0;
    qint16 NumberingStyle = 0; // index
    qint16 SeiriZeroFill = 0; // check
    qint16 PanelAuto = 0; // flags from here
    qint16 PanelIndividual = 0;
    qint16 OffBuiltIn = 0;
    qint16 OffUser = 0;
    qint16 On1BuiltIn = 0;
    qint16 On1User = 0;
    qint16 On2BuiltIn = 0;
    qint16 On2User = 0;
    QString OffPanelFile;
    QString On1PanelFile;
    QString On2PanelFile;

    bool operator==(const PanelSettingsBlock&) const = default;
};

struct DegitSettingsBlock {
    quint32 DegitBackColor = 0;
    quint32 DegitUnlitColor = 0;
    quint32 DegitLitColor = 0;
    qint16 InfoStopOn = 0;
    qint16 InfoStopCell = 0;
    qint16 InfoStopFromZero = 0;
    qint16 InfoSeiriOn = 0;
    qint16 InfoSeiriCell = 0;
    qint16 InfoRouteOn = 0;
    qint16 InfoRouteCell = 0;
    qint16 InfoDataOn = 0;
    qint16 InfoDataColumn = 0;
    qint16 InfoDataCell = 0;

    bool operator==(const DegitSettingsBlock&) const = default;
};

struct ChimeiSettingsBlock {
    quint32 ChimeiBackColor = 0;
    quint32 ChimeiForeColor = 0;
    qint16 ChimeiFontMode = 0; // index
    qint16 ChimeiBold = 0; // check

    bool operator==(const ChimeiSettingsBlock&) const = default;
};

struct SoundSettingsBlock {
    QString RouteSetSound; // txtSelectSound(0)
    QString ResetSound; // txtSelectSound(1)
    qint16 StepAlways = 0;
    qint16 StepByColumn = 0;
    qint16 StepSync = 0;
    qint16 StepAsync = 0;
    QString StepSound; // txtSelectSound(7)
    qint16 StepColumn = 0; // index
    QString StepSound1; // txtSelectSound(8..10)
    QString StepSound2;
    QString StepSound3;
    qint16 TapeAlways = 0;
    qint16 TapeByFlag = 0;
    qint16 TapeSync = 0;
    qint16 TapeAsync = 0;
    QString TapeSound; // txtSelectSound(3)
    QString TapeSound1; // txtSelectSound(4..6)
    QString TapeSound2;
    QString TapeSound3;

    bool operator==(const SoundSettingsBlock&) const = default;
};

struct PreviewSettingsBlock {
    qint16 UseSeiriPrev = 0; // check
    QString SeiriPlgPath;
    qint16 DateAtPrint = 0; // flags
    qint16 DateAtRouteSet = 0;
    qint16 DateFixed = 0;
    QString FixedDate; // yyyy/mm/dd

    bool operator==(const PreviewSettingsBlock&) const = default;
};

struct ConsoleStateBlock {
    qint16 FrameMode = 0;
    qint32 ScrollSpeed = 0;
    qint32 ScrollWait = 0;
    qint16 LateNight = 0; // check
    qint16 PreviewOpen = 0; // check
    qint32 CtlLeft = 0; // twips
    qint32 CtlTop = 0; // twips

    bool operator==(const ConsoleStateBlock&) const = default;
};

struct PanelPositionBlock {
    qint32 PanelLeft = 0; // twips
    qint32 PanelTop = 0; // twips

    bool operator==(const PanelPositionBlock&) const = default;
};

// One fare cell's digit settings; on disk in this order.
struct DegitProp {
    qint16 Shift = 0;
    qint16 ZeroMode = 0;
    qint16 FillZero = 0;

    bool operator==(const DegitProp&) const = default;
};

struct SettingsRecord {
    static constexpr int kCustomColorCount = 17;
    static constexpr int kDegitCount = 40;
    // Every text empty: the fixed part of the file, in bytes.
    static constexpr int kEmptyFileSize = 478;
    // The largest file the format can describe: 17 texts of 65535 bytes each.
    static constexpr int kTextCount = 17;
    static constexpr qsizetype kMaxFileSize = kEmptyFileSize + qsizetype(kTextCount) * 0xFFFF;

    DataFoldersBlock DataFolders;
    PanelSettingsBlock PanelSettings;
    DegitSettingsBlock DegitSettings;
    ChimeiSettingsBlock ChimeiSettings;
    SoundSettingsBlock SoundSettings;
    PreviewSettingsBlock PreviewSettings;
    ConsoleStateBlock ConsoleState;
    PanelPositionBlock PanelPosition;
    std::array<quint32, kCustomColorCount> CustomColors {};
    // As read from the file; always written as 40, since the panel has 40 cells.
    qint16 DegitCount = 0;
    // Element n - 1 belongs to Degit(n).
    std::array<DegitProp, kDegitCount> DegitProps {};

    // What the program holds without a settings file; FixedDate is the given day.
    static SettingsRecord defaults(const QDate& today = QDate::currentDate());

    bool operator==(const SettingsRecord&) const = default;
};

// What a read got through.
struct SettingsReadResult {
    qsizetype consumed = 0; // bytes up to the end of the last whole field
    bool complete = false; // every field was read
};

// The file's bytes. A text longer than 65535 bytes in code page 932 is cut at
// the last whole character that fits; characters without a code become '?'.
QByteArray serializeSettings(const SettingsRecord& record);

// Reads the fields in file order from a zeroed record. Reading stops at the
// first field that the data does not hold whole (a number cut short, a text
// whose count runs past the end); that field and every later one stay zero or
// empty. Bytes after the last field are ignored.
SettingsRecord parseSettings(QByteArrayView bytes, SettingsReadResult* result = nullptr);
