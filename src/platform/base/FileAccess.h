// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Reading and writing the user's files so that nothing blocks, nothing grows
// without bound and nothing is lost. Every reader and writer of outside files
// goes through here.
namespace FileAccess {

enum class ReadError {
    None,
    NotFound,      // no such file (or a dangling link)
    FolderMissing, // the folder itself is missing
    IsFolder,
    NotRegular,    // a FIFO, socket or device: refused without blocking
    TooLarge,      // larger than the reader's limit
    Permission,
    Io,            // the system failed the read
};

struct ReadResult {
    QByteArray bytes;
    ReadError error = ReadError::None;
    QString detail; // the system's own words, for messages
    qint64 limit = 0; // the reader's limit, for TooLarge
    bool ok() const { return error == ReadError::None; }
};

// The classic error number of the file layer for a failed read: 53 not found,
// 76 folder missing, 75 folder or permission, 68 not an ordinary file
// (device unavailable), 7 too large (refused rather than run out of memory),
// 57 input/output error.
int classicCode(ReadError error);
// A Japanese sentence that names the cause, for message boxes.
QString describe(const ReadResult& result);

// The file path names when case is ignored, as on Windows, where the data
// files were made: path itself when it is there (the exact name first); else,
// folder by folder, the entry whose name differs from the one given only in
// case, the first in character-code order when several do (so "TP.csv"
// before "Tp.csv" before "tp.csv"); path unchanged when none does. Every
// reader below looks its file up this way.
QString findIgnoringCase(const QString& path);

// The whole of an ordinary file of at most maxBytes bytes. Opens without
// blocking (a FIFO never waits for a writer) and checks the opened file
// itself, so a file swapped in between check and open is refused too.
ReadResult readRegularFile(const QString& path, qint64 maxBytes);

struct OpenResult {
    int fd = -1; // the caller's to close
    ReadError error = ReadError::None;
    QString detail;
    qint64 size = 0;
    bool ok() const { return error == ReadError::None; }
};

// An ordinary file opened for reading, with the checks of readRegularFile,
// for readers that stream (no size limit here).
OpenResult openRegularFile(const QString& path);

// Whether path names an ordinary file (following links); never blocks.
bool isRegularFile(const QString& path);

enum class WriteError {
    None,
    FolderMissing,
    Permission,
    IsFolder,
    NoSpace,    // the disk is full
    NotRegular, // a FIFO, socket or device stands there: never replaced
    BrokenLink, // a link that leads to nothing, or in a loop
    Io,
};

struct WriteResult {
    WriteError error = WriteError::None;
    QString detail;
    bool ok() const { return error == WriteError::None; }
};

// 61 disk full, 75 permission, a folder or a broken link in the way,
// 76 folder missing, 68 not an ordinary file (device unavailable),
// 57 input/output error.
int classicCode(WriteError error);
QString describe(const WriteResult& result);

// Writes bytes to a temporary file in path's folder, checks every write,
// flushes and syncs it, and only then renames it over path and syncs the
// folder. On any failure the temporary file is removed and the old file stays
// as it was, byte for byte. A link is written through to the file it names.
// Only an ordinary file is replaced: a folder, FIFO, socket or device at path
// (or where its links lead), a dangling link and a link loop are refused,
// checked again just before the rename. Only a failure to sync the folder
// comes after the rename: the new file is then in place and the error is
// still reported. Temporary files an earlier write left in that folder
// (killed mid-write) are removed once they are a minute old and unlocked.
WriteResult writeFileAtomically(const QString& path, const QByteArray& bytes);

// A copy of the ordinary file at source (links followed) as copy, replacing
// an older copy, for a file about to be replaced that the program could not
// read (too large, damaged). A hard link where the file system allows one,
// so that even a huge file costs nothing; else the bytes, up to 64 MiB.
// The copy's place is checked as writeFileAtomically checks its target.
WriteResult keepCopy(const QString& source, const QString& copy);

// Several files replaced together: each is written whole to its temporary
// file first, and only when all are written and every target is still absent
// or an ordinary file are they renamed into place. On a failure before the
// renames nothing changes. Temporary files of a set that is not committed
// are removed with it.
//
// A crash among the renames must not leave some files old and some new: before
// the first rename a journal of them all (".fd40-set-" and six characters) is
// written and synced, file and folder, into every folder of the set, and it is
// removed when the renames are on the disk. The next run that writes into one
// of those folders, or calls completeInterruptedSets on it, finds the journal
// and makes the renames still to be made, so the folder holds the whole new set.
class FileSet {
public:
    FileSet() = default;
    ~FileSet();
    FileSet(const FileSet&) = delete;
    FileSet& operator=(const FileSet&) = delete;

    // Writes path's temporary file. After a failure the set is spoiled:
    // later adds write nothing and commit renames nothing.
    bool add(const QString& path, const QByteArray& bytes);
    // Renames every file into place.
    WriteResult commit();
    // The first failure, the path it concerns, and every path added that is
    // not (or not yet) in place.
    const WriteResult& error() const { return error_; }
    const QString& failedPath() const { return failedPath_; }
    QStringList notWritten() const;

private:
    // A file written and synced under its temporary name, kept open so
    // that its lock keeps other writers' clean-up away.
    struct Staged {
        QString path;
        QByteArray target; // where links lead
        QByteArray tmp;
        QByteArray folder;
        int fd = -1;
    };
    void fail(const QString& path, const WriteResult& why);
    void discard();
    QList<QByteArray> folders() const; // of the targets, each once
    WriteResult writeJournals();
    void removeJournals();
    struct Journal {
        QByteArray path;
        int fd = -1; // locked while the set is committed
    };
    std::vector<Journal> journals_;
    std::vector<Staged> staged_;
    // Folders already cleared of stale temporaries: once a set, not once a
    // file, or an import of many routes into one folder slows with their square.
    QList<QByteArray> swept_;
    WriteResult error_;
    QString failedPath_;
    QStringList notWrittenPaths_; // of a spoiled set, in the order added
    qsizetype renamed_ = 0;
};

// Completes the sets of files (FileSet) whose writer died among its renames
// and left its journal in folder: the renames not yet made are made, into
// every folder of the set. A set still being written by a live process is
// left to it. Quick when there is none: one look through the folder's names.
// Failures are silent; the journal stays for the next try.
void completeInterruptedSets(const QString& folder);

// A lock that every taker of the same file sees, held while the object
// lives: the system's advisory lock on the file (flock, which the toolkit's
// own lock files take too), so a process that ends in any way, a crash
// included, holds nothing. Taking it neither waits nor syncs the disk. The
// file gets the holder's process id, name and host, one a line, and goes
// when the lock is given up.
class FileLock {
public:
    enum class Outcome {
        Held, // this process holds it now
        HeldElsewhere, // another holds it
        Failed, // no lock file can be made there
    };
    // Takes the lock on path; null unless Held.
    static std::unique_ptr<FileLock> take(const QString& path, Outcome& outcome);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    FileLock(QByteArray path, int fd);
    QByteArray path_;
    int fd_ = -1;
};

// Test seam: called before each step of writeFileAtomically and FileSet
// ("open", "write", "sync", "close", for a set of several files "journal" and
// "journaldir" for each folder, then "rename" for each file, "syncdir" for
// each folder and "unjournal"); returning an errno value makes that step fail
// with it. Empty by default.
using WriteFault = std::function<int(const char* step)>;
void setWriteFaultForTesting(WriteFault fault);

} // namespace FileAccess
