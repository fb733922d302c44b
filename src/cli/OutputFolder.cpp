#include "cli/OutputFolder.h"

#include "cli/Console.h"
#include "core/TypedPath.h"

#include <QDir>

namespace vediv::cli {

bool OutputFolder::ensure(const QString &typedPath, Console &console)
{
    const QString typedFolder = typedpath::folderPart(typedPath);
    if (typedFolder.isEmpty())
        return true;
    const QString folder = typedpath::withForwardSlashes(typedFolder);
    if (QDir(folder).exists())
        return true;
    if (!QDir().mkpath(folder)) {
        console.err(QStringLiteral("Não foi possível criar a pasta \"%1\". Verifique o caminho informado e as "
                                   "permissões da pasta.\n")
                        .arg(typedFolder));
        return false;
    }
    console.err(QStringLiteral("A pasta \"%1\" não existia e foi criada.\n").arg(typedFolder));
    return true;
}

} // namespace vediv::cli
