/*
 * Text and file helpers shared by the settings lookup and the path codes. They cover the
 * installation root, trailing separators, the .FDB test, absolute-folder detection, folder
 * creation, strict integer parsing and case-insensitive file lookup. Failures are thrown as the
 * suite's Exception or EConvertError.
 */
#include "db/PathRules.h"

#include "core/Exceptions.h"
#include "core/Text.h"

#include <QDir>
#include <QFileInfo>

#include <limits>

namespace vediv::db::pathrules {

namespace {
bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}
} // namespace

QString installationRoot(QStringView folder)
{
    static const QString marker = QStringLiteral("QALO_8");
    // Only the match is upper-cased; the prefix keeps its case. For example, "c:\dados\qalo_8\arq"
    // gives "c:\dados\QALO_8".
    const qsizetype at = text::upperAscii(folder).indexOf(marker);
    if (at < 0)
        return folder.toString();
    return folder.left(at).toString() + marker;
}

QString withTrailing(QStringView text, QChar c)
{
    if (text.endsWith(c))
        return text.toString();
    return text.toString() + c;
}

bool isFdb(QStringView path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    // For example, "base.fdb " is true, a path with no dot is false, and "dir.old\file" is false
    // because its extension is ".old\file".
    return text::upperAscii(text::trim(path.mid(dot))) == QStringLiteral(".FDB");
}

bool isAbsoluteFolder(QStringView value, QChar separator)
{
    if (value.size() >= 2 && isAsciiLetter(value[0]) && value[1] == QLatin1Char(':'))
        return true;
    // For example, "\\srv\share" is true. "\\srv\" is false because the share name is missing.
    // "\\\x" is false because the server name is empty.
    if (value.startsWith(QStringLiteral("\\\\"))) {
        // "\\" + server + "\" + share, both names present.
        const QStringView rest = value.mid(2);
        const qsizetype slash = rest.indexOf(QLatin1Char('\\'));
        if (slash > 0 && slash + 1 < rest.size() && rest[slash + 1] != QLatin1Char('\\'))
            return true;
    }
    // A leading '/' counts only where '/' is the separator, so on Windows "/x" stays relative to
    // the program folder.
    return separator == QLatin1Char('/') && value.startsWith(QLatin1Char('/'));
}

void ensureFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return;
    // The folder is checked again after mkpath, so a path that exists but is not a directory still
    // throws.
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        throw Exception(QStringLiteral("Não é possível criar o diretório: ") + folder);
}

int strToInt(const QString &text)
{
    const auto invalid = [&text]() {
        return EConvertError(QLatin1Char('\'') + text + QStringLiteral("' is not a valid integer value"));
    };
    qsizetype i = 0;
    // Only spaces are skipped; a tab, or a blank after the digits, makes the text invalid.
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // An empty text, blanks alone, or a sign with no digits is rejected.
    if (i == text.size())
        throw invalid();
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw invalid();
        value = value * 10 + (c.unicode() - u'0');
        // The limit is INT_MAX + 1 so that "-2147483648" can pass. Checking on every digit also
        // keeps very long texts from overflowing the qint64.
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            throw invalid();
    }
    if (negative)
        value = -value;
    // After the sign is applied, "2147483648" is still INT_MAX + 1 and is rejected here.
    if (value > std::numeric_limits<int>::max())
        throw invalid();
    return int(value);
}

QString fileIgnoringCase(const QString &folder, const QString &name)
{
    const QString exact = folder + name;
    if (QFileInfo::exists(exact))
        return exact;
    // An empty folder is scanned as ".", but the match is returned as the bare entry name,
    // relative to the current directory.
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (!dir.exists())
        return exact;
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    // Entries are sorted by name, so the first case-insensitive match in that order wins. With no
    // match, the exact spelling is returned even though it does not exist.
    for (const QString &entry : entries)
        if (text::sameTextAscii(entry, name))
            return folder + entry;
    return exact;
}

} // namespace vediv::db::pathrules
