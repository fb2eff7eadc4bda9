// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/Mci.h"

#include "platform/audio/OfflineMixer.h"

#include <QStringList>

namespace {
// Turns a multimedia command string into calls on a sound device. mciSendString clears the answer,
// parses the text into an MciCommand and stops at a parse error; otherwise the command goes to the
// test function if one is set, else to the offline mixer, else to the audio engine. Both settings
// live in function-local statics returned by reference, so the setters assign through them and a
// change counts from the next command. carryOut turns the verb into a device call and its result
// into an error code.
MciFake& fake()
{
    static MciFake f;
    return f;
}

OfflineMixer*& mixer()
{
    static OfflineMixer* m = nullptr;
    return m;
}

bool isSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Runs of spaces and tabs separate words and give no empty ones, so callers can check a form by
// its word count. Quotes mean nothing here: a path with a space would be split, so parseOpen cuts
// the path out first.
QStringList words(QStringView text)
{
    QStringList out;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSpace(text[i]))
            ++i;
        const qsizetype start = i;
        while (i < text.size() && !isSpace(text[i]))
            ++i;
        if (i > start)
            out << text.mid(start, i - start).toString();
    }
    return out;
}

bool is(const QString& word, const char* keyword)
{
    return word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

int parseOpen(QStringView rest, MciCommand* command)
{
    // rest starts after "open": the quoted path, then the words.
    qsizetype i = 0;
    while (i < rest.size() && isSpace(rest[i]))
        ++i;
    if (i >= rest.size())
        return MciError::MissingParameter;
    if (rest[i] != QLatin1Char('"'))
        return MciError::UnrecognizedKeyword;
    const qsizetype close = rest.indexOf(QLatin1Char('"'), i + 1);
    if (close < 0)
        return MciError::ExtraCharacters;
    command->path = rest.mid(i + 1, close - i - 1).toString();
    const QStringView tail = rest.mid(close + 1);
    // The path ends at the second quote, so one that itself holds a quote, as in "a" b.wav",
    // leaves another in the tail and is refused.
    if (tail.contains(QLatin1Char('"')))
        return MciError::ExtraCharacters;
    // A blank must follow the closing quote: "a.wav"type is refused, not read as two words.
    if (!tail.isEmpty() && !isSpace(tail[0]))
        return MciError::ExtraCharacters;
    if (command->path.isEmpty())
        return MciError::FileNotFound;
    const QStringList w = words(tail);
    // type, its value, alias and its name make four words, so indexes 0 to 3 are valid from here
    // on.
    if (w.size() < 4)
        return MciError::MissingParameter;
    if (!is(w[0], "type") || !is(w[2], "alias"))
        return MciError::UnrecognizedKeyword;
    if (is(w[1], "waveaudio"))
        command->type = AudioEngine::Kind::Wave;
    else if (is(w[1], "mpegvideo"))
        command->type = AudioEngine::Kind::Mpeg;
    else if (is(w[1], "sequencer"))
        command->type = AudioEngine::Kind::Midi;
    else
        return MciError::InvalidDeviceName;
    command->alias = w[3];
    if (w.size() == 5 && is(w[4], "wait"))
        command->wait = true;
    else if (w.size() > 4)
        return MciError::ExtraCharacters;
    return 0;
}

int toMciError(AudioEngine::Result result)
{
    switch (result) {
    case AudioEngine::Result::Ok:
        return 0;
    case AudioEngine::Result::NoSuchSound:
        return MciError::InvalidDeviceName;
    case AudioEngine::Result::NameInUse:
        return MciError::DuplicateAlias;
    case AudioEngine::Result::FileNotFound:
        return MciError::FileNotFound;
    case AudioEngine::Result::BadFile:
        return MciError::InvalidFile;
    }
    return MciError::UnrecognizedCommand;
}
// The command on the audio engine or an offline mixer, which answer alike.
template <typename Devices> int carryOut(Devices& devices, const MciCommand& command, QString* returned)
{
    switch (command.verb) {
    case MciCommand::Verb::Open:
        return toMciError(devices.open(command.alias, command.path, command.type));
    case MciCommand::Verb::Play:
        return toMciError(devices.play(command.alias));
    case MciCommand::Verb::Status:
        // hasEnded gives only yes or no, so an alias that is not open has to be caught first, even
        // when no answer is wanted.
        if (!devices.isOpen(command.alias))
            return MciError::InvalidDeviceName;
        if (returned)
            *returned = devices.hasEnded(command.alias) ? QStringLiteral("stopped") : QStringLiteral("playing");
        return 0;
    case MciCommand::Verb::Stop:
        return toMciError(devices.stop(command.alias));
    case MciCommand::Verb::Close:
        return toMciError(devices.close(command.alias));
    }
    return MciError::UnrecognizedCommand;
}
} // namespace

// The command is reset first, so nothing of an earlier parse stays. After an error it may be
// partly filled and must not be carried out.
int parseMciCommand(const QString& text, MciCommand* command)
{
    *command = MciCommand();
    const QStringList w = words(text);
    if (w.isEmpty())
        return MciError::UnrecognizedCommand;
    if (is(w[0], "open")) {
        command->verb = MciCommand::Verb::Open;
        // Searching for the word as typed copes with leading blanks and any case: with two blanks
        // before OPEN, at is 2 + 4 = 6.
        const qsizetype at = text.indexOf(w[0]) + w[0].size();
        return parseOpen(QStringView(text).mid(at), command);
    }
    // This comes before the verb is checked, so an unknown verb with a quote gives
    // ExtraCharacters, not UnrecognizedCommand.
    if (text.contains(QLatin1Char('"')))
        return MciError::ExtraCharacters;
    if (is(w[0], "play"))
        command->verb = MciCommand::Verb::Play;
    else if (is(w[0], "stop"))
        command->verb = MciCommand::Verb::Stop;
    else if (is(w[0], "close"))
        command->verb = MciCommand::Verb::Close;
    else if (is(w[0], "status"))
        command->verb = MciCommand::Verb::Status;
    else
        return MciError::UnrecognizedCommand;
    if (w.size() < 2)
        return MciError::MissingParameter;
    command->alias = w[1];
    if (command->verb == MciCommand::Verb::Status) {
        // Only the mode.
        if (w.size() < 3)
            return MciError::MissingParameter;
        if (!is(w[2], "mode"))
            return MciError::UnrecognizedKeyword;
        return w.size() == 3 ? 0 : MciError::ExtraCharacters;
    }
    // Stop and close take the alias alone. For play, "play a" and "play a from 5" give
    // MissingParameter, while "play a to 0" gives UnrecognizedKeyword.
    if (command->verb != MciCommand::Verb::Play)
        return w.size() == 2 ? 0 : MciError::ExtraCharacters;
    // Only "from 0".
    if (w.size() < 4 || !is(w[2], "from") || w[3] != QLatin1String("0"))
        return w.size() >= 3 && !is(w[2], "from") ? MciError::UnrecognizedKeyword
                                                  : MciError::MissingParameter;
    if (w.size() > 4)
        return is(w[4], "wait") ? MciError::UnrecognizedKeyword : MciError::ExtraCharacters;
    return 0;
}

int mciSendString(const QString& text, QString* returned)
{
    if (returned)
        returned->clear();
    MciCommand command;
    if (const int error = parseMciCommand(text, &command))
        return error;
    if (fake())
        return fake()(text, command, returned);
    if (OfflineMixer* offline = mixer())
        return carryOut(*offline, command, returned);
    return carryOut(AudioEngine::instance(), command, returned);
}

// Keeps just the pointer and does not delete the mixer, so ownership stays with the caller.
void setMciMixer(OfflineMixer* offline)
{
    mixer() = offline;
}

void setMciFakeForTesting(MciFake f)
{
    fake() = std::move(f);
}
