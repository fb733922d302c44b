/*
 * Reads section "QALO" into a QaloSettings and applies the fallbacks that RetornaCaminho relies
 * on. "ano" comes through QaloInstallation with an empty default, so a missing key gives "".
 * ServidorTABDEF falls back only when empty. The two server folders fall back when blank after
 * trimming, so a ServidorTABDEF of " " is kept as is.
 */
#include "db/QaloSettings.h"

#include "core/Text.h"
#include "db/IniFile.h"
#include "db/PathRules.h"
#include "db/QaloInstallation.h"

namespace vediv::db {

QChar QaloSettings::serverSeparator() const
{
    // The comparison is exact, so "linux" or "Linux" still gives '\'.
    return soServidor == QStringLiteral("LINUX") ? QLatin1Char('/') : QLatin1Char('\\');
}

QaloSettings QaloSettings::read(const IniFile &file)
{
    const QString section = QStringLiteral("QALO");
    const auto value = [&](const char16_t *key, const QString &def = QString()) {
        return file.readString(section, QStringView(key), def);
    };

    QaloSettings s;
    s.ano = QaloInstallation(file, QString()).ano();
    s.servidor = value(u"Servidor");
    s.servidorFotos = value(u"ServidorFOTOS");
    s.servidorTabdef = value(u"ServidorTABDEF");
    s.soServidor = value(u"SO_Servidor", QStringLiteral("WINDOWS"));
    s.caminhoBaseDados = value(u"Caminho_Base_Dados");
    s.caminhoBaseFotos = value(u"Caminho_Base_Fotos");
    s.diretorioServidor = value(u"Diretorio_Servidor");
    s.caminhoBaseDadosTabdef = value(u"Caminho_Base_Dados_TABDEF");
    s.diretorioServidorTabdef = value(u"Diretorio_Servidor_TABDEF");
    s.diretorioServidorFotos = value(u"Diretorio_Servidor_FOTOS");

    if (s.servidorTabdef.isEmpty())
        s.servidorTabdef = s.servidor;
    // For example, Caminho_Base_Dados "D:\x\QALO_8\ARQ" gives "D:\x\QALO_8".
    if (s.caminhoBaseDadosTabdef.isEmpty())
        s.caminhoBaseDadosTabdef = pathrules::installationRoot(s.caminhoBaseDados);
    if (text::trim(s.diretorioServidorTabdef).isEmpty())
        s.diretorioServidorTabdef = s.diretorioServidor;
    if (text::trim(s.diretorioServidorFotos).isEmpty())
        s.diretorioServidorFotos = s.diretorioServidor;
    return s;
}

QaloSettings QaloSettings::read(const QString &path)
{
    return read(IniFile(path));
}

} // namespace vediv::db
