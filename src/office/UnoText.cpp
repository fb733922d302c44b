#include "office/UnoText.h"

#include <QFileInfo>
#include <QUrl>

namespace vediv::office {

rtl::OUString fileUrl(const QString &path)
{
    return toOUString(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded));
}

} // namespace vediv::office
