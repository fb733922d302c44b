/*
 * Takes the folder part of a typed path and turns its separators into '/'.
 */
#include "core/TypedPath.h"

#include <algorithm>

namespace vediv::typedpath {

QString folderPart(QStringView path)
{
    // Either index is -1 when that separator is absent, so the larger of the two is the last
    // separator of either kind.
    const qsizetype last = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return last < 0 ? QString() : path.left(last + 1).toString();
}

QString withForwardSlashes(QStringView path)
{
    QString result = path.toString();
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return result;
}

} // namespace vediv::typedpath
