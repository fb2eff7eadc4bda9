#include "platform/Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {
constexpr auto kCodecName = "windows-31j";

// Opening a converter costs far more than converting a stop name, so each
// thread keeps one of each.
QStringEncoder& encoder()
{
    thread_local QStringEncoder e(kCodecName, QStringConverter::Flag::Stateless);
    return e;
}

QStringDecoder& decoder()
{
    thread_local QStringDecoder d(kCodecName, QStringConverter::Flag::Stateless);
    return d;
}
} // namespace

QByteArray toCp932(const QString& text)
{
    return encoder().encode(text);
}

QString fromCp932(const QByteArray& bytes)
{
    QByteArray data = bytes;
    // A lead byte alone at the end is half a character: drop it.
    int i = 0;
    while (i < data.size()) {
        const auto b = static_cast<unsigned char>(data[i]);
        if (isCp932LeadByte(b)) {
            if (i + 1 >= data.size()) {
                data.chop(1);
                break;
            }
            i += 2;
        } else {
            ++i;
        }
    }
    return decoder().decode(data);
}

bool isCp932Representable(const QString& text)
{
    // The encoder substitutes silently, so check the round trip.
    return fromCp932(toCp932(text)) == text;
}

int LenB_ASCII(const QString& text)
{
    return static_cast<int>(toCp932(text).size());
}

QString MidB_ASCII(const QByteArray& cp932, int start, int count)
{
    if (start < 1 || count <= 0 || start > cp932.size())
        return {};
    QByteArray piece = cp932.mid(start - 1, count);
    // A range starting on the trail byte of a character begun before it drops
    // that byte: it is half of a character the previous range showed.
    if (start >= 2) {
        int pos = 0;
        bool startsOnTrail = false;
        while (pos < start - 1) {
            const auto b = static_cast<unsigned char>(cp932[pos]);
            if (isCp932LeadByte(b) && pos + 1 < cp932.size()) {
                if (pos + 1 == start - 1) {
                    startsOnTrail = true;
                    break;
                }
                pos += 2;
            } else {
                ++pos;
            }
        }
        if (startsOnTrail && !piece.isEmpty())
            piece.remove(0, 1);
    }
    return fromCp932(piece);
}

QString MidB_ASCII(const QString& text, int start, int count)
{
    return MidB_ASCII(toCp932(text), start, count);
}
