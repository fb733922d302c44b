#pragma once

#include "core/IDialogs.h"

#include <QString>

namespace vediv {

// The folder part of a typed output path, as typed (either separator), when that folder does not
// exist; empty when the path names no folder or the folder exists.
QString missingFolderOf(const QString &typedPath);

// Makes the folder, with every missing parent, unless it exists; true when it exists afterwards.
bool makeFolder(const QString &folder);

// "Não foi possível criar a pasta "…". Verifique o caminho informado e as permissões da pasta."
QString folderNotMadeText(const QString &typedFolder);

// The exports' rule where no one is asked (the batch tool, the SisADI export): the missing folder of
// a typed output path is made at once.
enum class FolderOfPath {
    Present, // no folder part, or the folder exists
    Made,    // it was missing and is made
    NotMade, // it was missing and could not be made
};
FolderOfPath makeFolderOf(const QString &typedPath, QString &typedFolder);

// The exports' rule for the folder of a typed output path: when it does not exist the clerk is asked
// "A Pasta "…" não foi encontrada ! Deseja Criá-la ?" and it is made on Yes (made without a question where no
// one can answer, as a clerk who agrees would). True when the file may be written: no folder part, the
// folder exists, or it was made or asked for. On No the clerk is told "Você optou por não criar a Pasta "…".
// Selecione uma pasta existente." and it is false. A folder that cannot be made is not told here: writing the
// file tells it.
bool offerToCreateFolder(const QString &typedPath, IDialogs &boxes, bool canAsk = true);

} // namespace vediv
