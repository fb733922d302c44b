#include "core/MissingFolder.h"

#include "core/TypedPath.h"

#include <QDir>

namespace vediv {

QString missingFolderOf(const QString &typedPath)
{
    const QString typedFolder = typedpath::folderPart(typedPath);
    if (typedFolder.isEmpty() || QDir(typedpath::withForwardSlashes(typedFolder)).exists())
        return {};
    return typedFolder;
}

bool makeFolder(const QString &folder)
{
    return QDir(folder).exists() || QDir().mkpath(folder);
}

QString folderNotMadeText(const QString &typedFolder)
{
    return QStringLiteral("Não foi possível criar a pasta \"") + typedFolder
           + QStringLiteral("\". Verifique o caminho informado e as permissões da pasta.");
}

FolderOfPath makeFolderOf(const QString &typedPath, QString &typedFolder)
{
    typedFolder = missingFolderOf(typedPath);
    if (typedFolder.isEmpty())
        return FolderOfPath::Present;
    return makeFolder(typedpath::withForwardSlashes(typedFolder)) ? FolderOfPath::Made : FolderOfPath::NotMade;
}

bool offerToCreateFolder(const QString &typedPath, IDialogs &boxes, bool canAsk)
{
    const QString typedFolder = missingFolderOf(typedPath);
    if (typedFolder.isEmpty())
        return true;

    const QString atencao = QStringLiteral("Atenção");
    const QString question =
        QStringLiteral("A Pasta \"") + typedFolder + QStringLiteral("\" não foi encontrada ! Deseja Criá-la ?");
    if (!canAsk
        || boxes.showMessage(question, atencao, MessageIcon::Question, MessageButtons::YesNo) == MessageAnswer::Yes) {
        makeFolder(typedpath::withForwardSlashes(typedFolder));
        return true;
    }

    boxes.showMessage(QStringLiteral("Você optou por não criar a Pasta \"") + typedFolder
                          + QStringLiteral("\". Selecione uma pasta existente."),
                      atencao, MessageIcon::Information);
    return false;
}

} // namespace vediv
