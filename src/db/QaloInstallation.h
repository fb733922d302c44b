#pragma once

#include "core/Exercicio.h"
#include "db/ConnectionParameterList.h"
#include "db/DatabaseCredentials.h"

#include <QString>

namespace vediv::db {

class IniFile;

// The installation as the window, the data module and the batch tool see it: the year of section
// "QALO" of a settings file ("ano"), read once, and the name of that year's database. Each reader
// names its own file and its own default for a missing "ano" (the window and the batch tool none,
// the connections "2007"):
//
//     const QaloInstallation installation(paths.programFolderSettingsFile(), QStringLiteral("2007"));
//     TestaConexao(installation.nomeBanco(), QStringLiteral("D"), paths, credentials);
class QaloInstallation
{
public:
    QaloInstallation(const IniFile &settings, const QString &anoPadrao);
    QaloInstallation(const QString &settingsFile, const QString &anoPadrao);

    const Exercicio &exercicio() const { return m_exercicio; }
    // "ano" as typed, or the reader's default when the file has no such key.
    const QString &ano() const { return m_exercicio.texto(); }
    // "QALO" + ano + ".FDB".
    QString nomeBanco() const { return nomeBanco(ano()); }
    static QString nomeBanco(const QString &ano);

    // Param.ini, where each entity keeps its settings: in the server folder ("Diretorio_Servidor",
    // kept with its own final separator, so none is added).
    static QString paramIni(const QString &diretorioServidor);
    // The entity's section of Param.ini: "VEDIV-" + its CGC as stored.
    static QString secaoDaEntidade(const QString &cgc);

    // What the two connection tables (the window's and the data module's) do not share.
    struct ConnectionDifferences
    {
        QString driverName;
        QString serverCharSet;
        QString trimChar;
    };
    // The connection table before its first connect, in its order, with the given differences.
    static ConnectionParameterList connectionParams(const DatabaseCredentials &credentials,
                                                    const ConnectionDifferences &differences);

private:
    Exercicio m_exercicio;
};

} // namespace vediv::db
