#include "core/Cp1252.h"

#include <array>

namespace vediv::cp1252 {

namespace {

// Bytes 0x80..0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> HighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte of one UTF-16 unit, or -1 when the code page has none.
int byteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (std::size_t i = 0; i < HighTable.size(); ++i)
        if (HighTable[i] == c)
            return int(0x80 + i);
    return -1;
}

int bestFit(char32_t codePoint)
{
    if (codePoint > 0xFFFF)
        return -1;
    const QString decomposed = QChar(char16_t(codePoint)).decomposition();
    if (decomposed.isEmpty())
        return -1;
    return byteOf(decomposed.at(0).unicode());
}

} // namespace

void appendEncoded(QByteArray &out, QStringView text)
{
    // One byte per UTF-16 unit at most (a surrogate pair gives one).
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char *bytes = out.data() + start;
    qsizetype written = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        int byte = byteOf(unit);
        if (byte < 0) {
            char32_t codePoint = unit;
            if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                codePoint = QChar::surrogateToUcs4(unit, text[i + 1].unicode());
                ++i;
            }
            byte = bestFit(codePoint);
        }
        bytes[written++] = byte < 0 ? Replacement : char(byte);
    }
    out.resize(start + written);
}

QByteArray encode(QStringView text)
{
    QByteArray out;
    appendEncoded(out, text);
    return out;
}

QString decode(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = QChar(b >= 0x80 && b < 0xA0 ? HighTable[b - 0x80] : char16_t(b));
    }
    return out;
}

bool canEncode(QStringView text)
{
    for (QChar c : text)
        if (byteOf(c.unicode()) < 0)
            return false;
    return true;
}

QString asWritten(QStringView text)
{
    if (canEncode(text))
        return text.toString();
    return decode(encode(text));
}

} // namespace vediv::cp1252
