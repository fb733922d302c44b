#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace vediv::cp1252 {

// The byte a character that Windows-1252 cannot hold becomes, after the best-fit attempt.
inline constexpr char Replacement = '?';

// Encodes to Windows-1252. A character outside the code page is written as its base letter when
// it is an accented form of a representable letter (best fit, e.g. "ő" as "o"), otherwise as '?'.
QByteArray encode(QStringView text);
// The same, appended to out.
void appendEncoded(QByteArray &out, QStringView text);

// Decodes Windows-1252; the five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the
// control characters of the same value, as Windows does.
QString decode(QByteArrayView bytes);

// True when every character of the text has its own byte in Windows-1252.
bool canEncode(QStringView text);

// The text as a Windows-1252 file will hold it, read back: what encode makes of each character
// (a fullwidth comma is a comma there). Field rules that blank separators must look at this form.
QString asWritten(QStringView text);

} // namespace vediv::cp1252
