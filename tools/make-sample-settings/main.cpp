// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// make-sample-settings: writes the settings file of a first run on the sample
// data, so that a new user can set a route, hear the chimes and see the ticket
// preview without configuring anything.
#include "platform/base/FileAccess.h"
#include "settings/SampleSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {
// Printed to stdout by --help with exit code 0. Argument errors append the same text to their
// message, which goes to stderr with exit code 1.
const char* kUsage = R"(usage: make-sample-settings [--plugin FILE.4SP] [--check DIR] [--force] OUT.in4

Writes the settings of a first run on the sample folder (examples/): fare
folder "fare", broadcast folder "broadcast", the sounds in "sounds/", the
ticket plugin (default plugins/barcode.4SP) with the preview on. FD40 reads
relative names against the folder of its settings file, so every name is
written relative to OUT's folder; name OUT after the executable (FD40.in4
beside FD40).

  --plugin FILE  the ticket plugin, relative to the sample folder
  --check DIR    the sample folder is DIR (default: OUT's folder); first make
                 sure every file and folder named exists in it
  --force        replace OUT if it exists; without it an existing file (a
                 user's own settings) is left as it is
)";

QTextStream& err()
{
    // Built on first use and then shared by fail() and main(). Qt::endl flushes after each
    // message, so nothing waits in the buffer when the program ends.
    static QTextStream s(stderr);
    return s;
}

// Returns the exit code 1, so that main() can report and leave in one statement.
int fail(const QString& message)
{
    err() << "make-sample-settings: " << message << Qt::endl;
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString plugin = SampleSettings::kDefaultPlugin;
    QString sampleDir;
    QString out;
    bool force = false;
    // Each pass takes one argument off the front, so options may stand before or after OUT, and a
    // repeated option keeps its last value.
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            QTextStream(stdout) << kUsage;
            return 0;
        }
        if (a == QLatin1String("--force")) {
            force = true;
        } else if (a == QLatin1String("--plugin") || a == QLatin1String("--check")) {
            // The option itself is already off the list, so an empty list means it came last
            // without a value.
            if (args.isEmpty())
                return fail(a + QStringLiteral(" needs a value\n") + QString::fromUtf8(kUsage));
            (a == QLatin1String("--plugin") ? plugin : sampleDir) = args.takeFirst();
        } else if (a.startsWith(u'-') || !out.isEmpty()) {
            // A second file name lands here too: with "a.in4 b.in4" the first becomes OUT and
            // "b.in4" is refused.
            return fail(QStringLiteral("unexpected argument \"%1\"\n").arg(a) + QString::fromUtf8(kUsage));
        } else {
            out = a;
        }
    }
    if (out.isEmpty())
        return fail(QStringLiteral("no output file given\n") + QString::fromUtf8(kUsage));

    // Absolute even for a bare name: "FD40.in4" gives the current directory.
    const QString outFolder = QFileInfo(out).absolutePath();
    if (!sampleDir.isEmpty()) {
        const QDir base(sampleDir);
        // Collects every missing name before failing, so one run lists them all. This comes before
        // the test for an existing OUT, so a bad sample folder is an error even when OUT would be
        // left alone.
        QStringList missing;
        for (const QString& path : SampleSettings::namedPaths(SampleSettings::record(plugin)))
            if (!QFileInfo::exists(base.filePath(path)))
                missing << base.filePath(path);
        if (!missing.isEmpty())
            return fail(QStringLiteral("not in the sample folder, nothing written:\n  ")
                + missing.join(QStringLiteral("\n  ")));
    }
    // Without --check both folders are OUT's own. With "--check examples FD40.in4" the names start
    // in examples but are written relative to the current directory, so "fare" becomes
    // "examples/fare".
    const SettingsRecord record = SampleSettings::placed(
        SampleSettings::record(plugin), sampleDir.isEmpty() ? outFolder : sampleDir, outFolder,
        SampleSettings::PathStyle::Relative);

    // Keeping an existing file counts as success, so a script that runs this again doesn't stop
    // here.
    if (QFileInfo::exists(out) && !force) {
        err() << "make-sample-settings: " << out << " exists and is left as it is" << Qt::endl;
        return 0;
    }
    const QByteArray bytes = serializeSettings(record);
    const FileAccess::WriteResult written = FileAccess::writeFileAtomically(out, bytes);
    if (!written.ok())
        return fail(QStringLiteral("cannot write %1: %2").arg(out, written.detail));
    return 0;
}
