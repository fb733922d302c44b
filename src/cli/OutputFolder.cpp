#include "cli/OutputFolder.h"

#include "cli/Console.h"
#include "core/MissingFolder.h"

namespace vediv::cli {

bool OutputFolder::ensure(const QString &typedPath, Console &console)
{
    QString typedFolder;
    switch (makeFolderOf(typedPath, typedFolder)) {
    case FolderOfPath::Present:
        return true;
    case FolderOfPath::Made:
        console.err(QStringLiteral("A pasta \"%1\" não existia e foi criada.\n").arg(typedFolder));
        return true;
    case FolderOfPath::NotMade:
        break;
    }
    console.err(folderNotMadeText(typedFolder) + QLatin1Char('\n'));
    return false;
}

} // namespace vediv::cli
