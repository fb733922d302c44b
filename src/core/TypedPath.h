#pragma once

#include <QString>
#include <QStringView>

namespace vediv::typedpath {

// The path rules of the commands' file fields. The clerk may type either separator; on this
// platform '\' is an ordinary file-name character, so the folder check, the folder creation and
// the write all use the '/' form, or they would name different places.

// Everything up to and including the last '/' or '\'; empty for a bare file name.
QString folderPart(QStringView path);

// The path with every '\' turned into '/'.
QString withForwardSlashes(QStringView path);

} // namespace vediv::typedpath
