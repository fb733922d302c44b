#include "core/MissingFolder.h"

#include "core/TypedPath.h"

#include <QDir>

namespace vediv {

bool offerToCreateFolder(const QString &typedPath, IDialogs &boxes, bool canAsk)
{
    const QString typedFolder = typedpath::folderPart(typedPath);
    if (typedFolder.isEmpty())
        return true;
    const QString folder = typedpath::withForwardSlashes(typedFolder);
    if (QDir(folder).exists())
        return true;

    const QString atencao = QStringLiteral("Atenção");
    const QString question =
        QStringLiteral("A Pasta \"") + typedFolder + QStringLiteral("\" não foi encontrada ! Deseja Criá-la ?");
    if (!canAsk
        || boxes.showMessage(question, atencao, MessageIcon::Question, MessageButtons::YesNo) == MessageAnswer::Yes) {
        QDir().mkpath(folder);
        return true;
    }

    boxes.showMessage(QStringLiteral("Você optou por não criar a Pasta \"") + typedFolder
                          + QStringLiteral("\". Selecione uma pasta existente."),
                      atencao, MessageIcon::Information);
    return false;
}

} // namespace vediv
