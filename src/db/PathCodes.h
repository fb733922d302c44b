#pragma once

#include <QChar>
#include <QString>

namespace vediv::db {

struct QaloSettings;

// The path codes of the installation: a short code ("B", "TB", "BA2", ...) turned into a folder or a
// database path, from section "QALO" of the settings file.
//
// Server mode ("Servidor" not empty) gives folders as this computer reaches them (separator
// localSeparator) and paths as the database server sees them (the server's separator, often with
// the host and ":" in front, as the Firebird client names a remote database). Local mode gives
// paths of this computer built from "Caminho_Base_Dados".
class PathCodes
{
public:
    // Some codes create their folder first. Throws vediv::Exception "Não é possível criar o
    // diretório: " + folder when that fails, and vediv::EConvertError when year arithmetic meets an
    // "ano" or a code suffix that is not a whole number.
    static QString resolve(const QString &codigo, const QaloSettings &settings, QChar localSeparator);
};

} // namespace vediv::db
