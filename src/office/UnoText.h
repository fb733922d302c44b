#pragma once

#include <QString>

#include <rtl/ustring.hxx>

namespace vediv::office {

// Both sides hold UTF-16, so texts cross without conversion.
inline rtl::OUString toOUString(const QString &text)
{
    return rtl::OUString(reinterpret_cast<const sal_Unicode *>(text.utf16()), sal_Int32(text.size()));
}

inline QString toQString(const rtl::OUString &text)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(text.getStr()), text.getLength());
}

// A local path as the file URL the office loads and stores by.
rtl::OUString fileUrl(const QString &path);

} // namespace vediv::office
