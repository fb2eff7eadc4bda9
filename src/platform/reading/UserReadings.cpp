// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/reading/UserReadings.h"

#include "platform/base/Cp932.h"
#include "platform/base/FileAccess.h"
#include "platform/reading/Pronunciation.h"

#include <QDir>
#include <QStringList>

#include <mutex>

namespace {
// Guards only the pointer g_current. The set behind it is const, so holders read it without the
// lock.
std::mutex g_mutex;
std::shared_ptr<const UserReadings> g_current = std::make_shared<const UserReadings>();
} // namespace

// A bad line is counted and skipped while the others still load. link() has to run after the last
// add(), since the matching follows the links it sets.
UserReadings UserReadings::parse(const QByteArray& bytes, int* badLines)
{
    const QString text = fromCp932File(bytes);
    UserReadings result;
    int bad = 0;
    for (QStringView line : QStringView(text).split(u'\n')) {
        const qsizetype hash = line.indexOf(u'#');
        if (hash >= 0)
            line = line.left(hash);
        line = line.trimmed(); // also the CR of CR LF
        if (line.isEmpty())
            continue;
        const auto fields = line.split(u',');
        // The written form is brought to NFKC because KanaReader::reading normalises its text the
        // same way before looking for entries.
        const QString written
            = fields.value(0).trimmed().toString().normalized(QString::NormalizationForm_KC);
        const auto reading = KanaReading::katakanaReading(fields.value(1).trimmed().toString());
        // An empty reading passes katakanaReading as an empty string, so it needs its own test. A
        // second comma makes three fields and rejects the line.
        if (fields.size() != 2 || written.isEmpty() || !reading || reading->isEmpty()) {
            ++bad;
            continue;
        }
        result.add(written, *reading);
    }
    result.link();
    if (badLines)
        *badLines = bad;
    return result;
}

int UserReadings::child(int node, char16_t c) const
{
    // The key holds the node above the low 16 bits and the UTF-16 unit in them: node 3 with ア
    // U+30A2 gives 0x330A2.
    return m_edges.value(quint64(node) << 16 | c, -1);
}

// Stores the written form last character first, so 東京 is the path 京, 東 from the root. longestFrom
// scans text backwards and so reaches an entry's final node at the position where the entry
// starts.
void UserReadings::add(const QString& written, const QString& reading)
{
    int node = 0;
    for (qsizetype i = written.size() - 1; i >= 0; --i) {
        const char16_t c = written[i].unicode();
        int next = child(node, c);
        if (next < 0) {
            next = int(m_nodes.size());
            Node n;
            n.depth = m_nodes[size_t(node)].depth + 1;
            n.c = c;
            // The new node goes to the front of its parent's child list, which link() walks;
            // m_edges can only be asked about a known character.
            n.nextSibling = m_nodes[size_t(node)].firstChild;
            m_nodes.push_back(n);
            m_nodes[size_t(node)].firstChild = next;
            m_edges.insert(quint64(node) << 16 | c, next);
        }
        node = next;
    }
    // A repeated written form replaces its reading without being counted again.
    if (!m_readings.contains(node))
        ++m_entries;
    m_readings.insert(node, reading); // a later line wins
}

// Failure links breadth first, each node's deepest entry on its chain with them.
void UserReadings::link()
{
    // Breadth first, because a failure link points to a shallower node, whose own fail and longest
    // must be final before they are used here.
    std::vector<int> queue { 0 };
    m_nodes[0].longest = -1;
    for (size_t head = 0; head < queue.size(); ++head) {
        const int v = queue[head];
        for (int u = m_nodes[size_t(v)].firstChild; u >= 0; u = m_nodes[size_t(u)].nextSibling) {
            Node& n = m_nodes[size_t(u)];
            int f = m_nodes[size_t(v)].fail;
            int to = -1;
            // Children of the root keep the root as their link. Looking them up from the root
            // would find the child itself and link it to itself, and the scan would never leave
            // it.
            if (v != 0) {
                while (true) {
                    to = child(f, n.c);
                    if (to >= 0 || f == 0)
                        break;
                    f = m_nodes[size_t(f)].fail;
                }
            }
            n.fail = to >= 0 ? to : 0;
            // A node that is itself an entry is longer than whatever its failure chain holds, so
            // it wins; otherwise the answer is inherited from the link.
            n.longest = m_readings.contains(u) ? u : m_nodes[size_t(n.fail)].longest;
            queue.push_back(u);
        }
    }
}

// For each position, gives the length of the longest entry starting there and its node, or 0 and
// -1 when none does. One pass is enough, since each character deepens the state by at most one and
// each failure step makes it shallower.
void UserReadings::longestFrom(QStringView text, std::vector<qsizetype>& length, std::vector<int>& node) const
{
    const qsizetype n = text.size();
    length.assign(size_t(n), 0);
    node.assign(size_t(n), -1);
    int state = 0;
    // Backwards over the text: the entry ending here in the reversed text
    // starts here in the text.
    for (qsizetype i = n - 1; i >= 0; --i) {
        const char16_t c = text[i].unicode();
        while (true) {
            const int to = child(state, c);
            if (to >= 0) {
                state = to;
                break;
            }
            if (state == 0)
                break;
            state = m_nodes[size_t(state)].fail;
        }
        // With the entry 東京 and the text 東京都, 都 leaves the state at the root, 京 and 東 descend two
        // nodes, and position 0 gets length 2.
        const int best = m_nodes[size_t(state)].longest;
        if (best >= 0) {
            length[size_t(i)] = m_nodes[size_t(best)].depth;
            node[size_t(i)] = best;
        }
    }
}

std::optional<UserReadings::Match> UserReadings::longestMatch(QStringView text, qsizetype pos) const
{
    if (pos < 0 || pos >= text.size() || isEmpty())
        return std::nullopt;
    // Walk the written forms from pos on: only the entries starting there count.
    std::vector<qsizetype> length;
    std::vector<int> node;
    // The slice makes pos index 0 of the results, while the match returned carries pos as its
    // place in the full text.
    longestFrom(text.mid(pos), length, node);
    if (length[0] == 0)
        return std::nullopt;
    return Match { length[0], m_readings.value(node[0]), pos };
}

std::vector<UserReadings::Match> UserReadings::matches(QStringView text) const
{
    std::vector<Match> found;
    if (isEmpty())
        return found;
    std::vector<qsizetype> length;
    std::vector<int> node;
    longestFrom(text, length, node);
    // Leftmost first, then longest, with no overlaps: given 東京 and 京都市, the text 東京都市 yields only
    // 東京, as the scan resumes after it.
    for (qsizetype i = 0; i < text.size();) {
        if (length[size_t(i)] == 0) {
            ++i;
            continue;
        }
        found.push_back({ length[size_t(i)], m_readings.value(node[size_t(i)]), i });
        i += length[size_t(i)];
    }
    return found;
}

UserReadings::LoadReport UserReadings::loadFolder(const QString& folder)
{
    LoadReport report;
    report.path = QDir(folder).filePath(QStringLiteral("yomi.csv"));
    auto readings = std::make_shared<UserReadings>();
    FileAccess::ReadResult file = FileAccess::readRegularFile(report.path, kMaxFileBytes);
    if (!file.ok()) {
        report.failure = std::move(file);
    } else if (!decodeText(file.bytes).ok()) { // binary, or text in no encoding
        report.notText = true;
    } else {
        *readings = parse(file.bytes, &report.badLines);
        report.found = true;
        report.entries = int(readings->size());
    }
    // The report needs only the reason for the failure, not any file contents.
    report.failure.bytes.clear();
    // Runs on every outcome, so a file that could not be used replaces the earlier readings with
    // an empty set.
    setCurrent(std::move(readings));
    return report;
}

QString UserReadings::LoadReport::problem() const
{
    // Tested first because the file itself was read without error in this case, and loadFolder has
    // put nothing in failure.
    if (notText)
        return QStringLiteral("テキストファイルではありません。");
    return unusable() ? FileAccess::describe(failure) : QString();
}

std::shared_ptr<const UserReadings> UserReadings::current()
{
    std::lock_guard lock(g_mutex);
    // The caller gets its own share of the set, which stays alive and unchanged even if setCurrent
    // replaces it meanwhile.
    return g_current;
}

void UserReadings::setCurrent(std::shared_ptr<const UserReadings> readings)
{
    std::lock_guard lock(g_mutex);
    // Null becomes an empty set, so users of current() can dereference the result without a check.
    g_current = readings ? std::move(readings) : std::make_shared<const UserReadings>();
}
