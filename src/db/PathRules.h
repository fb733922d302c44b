#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

// Text rules shared by the settings lookup and the path codes.
namespace vediv::db::pathrules {

// The installation root of a folder text: the part before the first "QALO_8" (any letter case)
// followed by "QALO_8" in upper case; the text itself when it holds no "QALO_8".
QString installationRoot(QStringView folder);

// The text with c at its end, added only when it is not there already.
QString withTrailing(QStringView text, QChar c);

// True when the extension (from the last "." on), trimmed and in upper case, is ".FDB".
bool isFdb(QStringView path);

// True when a profile value names a folder by itself rather than under the program folder:
// a drive ("C:"), a network share ("\\server\share"), or, where '/' is the separator, a path
// from the root.
bool isAbsoluteFolder(QStringView value, QChar separator);

// Creates the folder with every missing parent unless it exists.
// Throws vediv::Exception "Não é possível criar o diretório: " + folder when that fails.
void ensureFolder(const QString &folder);

// A whole number by the suite's rules: leading blanks, an optional sign, decimal digits and
// nothing else, within 32 bits. Throws vediv::EConvertError "'<text>' is not a valid integer value".
int strToInt(const QString &text);

// folder + name, with name replaced by the spelling of an existing entry of that folder whose name
// differs only in the case of a-z: the suite names its files without regard to case, and on
// file systems that do not, "QALO.INI" must still find "Qalo.ini".
QString fileIgnoringCase(const QString &folder, const QString &name);

} // namespace vediv::db::pathrules
