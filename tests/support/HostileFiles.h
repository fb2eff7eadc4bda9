// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QString>

#include <functional>
#include <string>
#include <vector>

// Things a user's folder can hold in place of a file, for tests of readers.
namespace HostileFiles {

enum class Kind { Fifo, Socket, DevZeroLink, Folder, Sparse10G };

struct Case {
    Kind kind;
    const char* name;
};
// Every kind, named for parameterised tests.
const std::vector<Case>& all();

// Puts a thing of this kind at path (which must not exist). Returns false when
// the system refused (reason in *why).
bool make(Kind kind, const QString& path, std::string* why);

// A character device node of the test's own at path (the numbers of
// /dev/null, so that a fault writing into it harms nothing). Needs root.
bool makeDeviceNode(const QString& path, std::string* why);

// Runs fn in a child process under the "nobody" account, with the child's
// exit status as the result: 0 when fn returned true. Returns -1 when the
// process is not root or cannot drop its rights.
int runAsNobody(const std::function<bool()>& fn);

// A tmpfs of 64 KiB mounted on a fresh folder, unmounted again at the end.
class SmallTmpfs {
public:
    SmallTmpfs();
    ~SmallTmpfs();
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;
    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; } // when not mounted
    QString path(const QString& leaf) const;
    // Fills the rest of the file system with one file, to the last block.
    bool fill();

private:
    std::string dir_;
    std::string why_;
    bool mounted_ = false;
};

} // namespace HostileFiles
