/*
 * Turns a path code into a folder or database path. resolve upper-cases the code, then dispatches
 * on whether "Servidor" is set. In server mode, local folders use the caller's separator bs, and
 * database paths use the server's separator, usually with "servidor:" in front. In local mode,
 * everything hangs under Caminho_Base_Dados. Exact codes are tested before two-letter families, so
 * the order of the tests decides ties. Several codes create their folder as a side effect, and
 * that can throw. An unknown code gives an empty string in server mode but the TABDEF folder in
 * local mode.
 */
#include "db/PathCodes.h"

#include "core/Text.h"
#include "db/PathRules.h"
#include "db/QaloSettings.h"

#include <optional>

namespace vediv::db {

namespace {

using namespace pathrules;

const QString ARQ = QStringLiteral("ARQ");

// Creates the folder (throwing when it cannot) and returns the same text, so a branch can create
// and return its folder in one expression.
QString ensured(const QString &folder)
{
    ensureFolder(folder);
    return folder;
}

// The year A + delta, written back in decimal. A is converted before the code's suffix is.
QString shiftedYear(const QString &ano, const std::optional<QString> &suffix, int sign, int withoutSuffix)
{
    // The year is parsed before the suffix, so a bad "ano" is reported even when the suffix is bad
    // too. With ano "2024": suffix "3" and sign -1 give "2021"; no suffix with withoutSuffix 1
    // gives "2023".
    const qint64 year = strToInt(ano);
    const qint64 step = suffix ? qint64(strToInt(*suffix)) : withoutSuffix;
    return QString::number(year + sign * step);
}

// The code after its two letters, absent for a bare two-letter code.
std::optional<QString> suffixOf(const QString &code)
{
    // "BA" gives nullopt, so the default step of one year applies; "BA2" gives "2".
    if (code.size() <= 2)
        return std::nullopt;
    return code.mid(2);
}

// 2 to 5 for "B2A" to "B5A" (up to maxYears), else 0.
int yearsBackFamily(const QString &code, int maxYears)
{
    // Only the first three characters are compared, so "B3A" and "B3AX" both give 3. Server mode
    // allows up to 5 and local mode up to 4, so in local mode "B5A" falls through to the TABDEF
    // default.
    for (int k = 2; k <= maxYears; ++k)
        if (code.left(3) == QStringLiteral("B%1A").arg(k))
            return k;
    return 0;
}

QString serverMode(const QString &code, const QaloSettings &s, QChar bs)
{
    const QChar sep = s.serverSeparator();
    const QString &A = s.ano;
    const QString &DIR = s.diretorioServidor;
    const QString &CBD = s.caminhoBaseDados;
    const QString &CBF = s.caminhoBaseFotos;
    // The host and ":" prefix the server-side database paths. The BK codes leave it out and give
    // the path as the server sees it, without the host.
    const QString host = s.servidor + QLatin1Char(':');
    const QString family = code.left(2);
    const auto photos = [&]() {
        // An .FDB in Caminho_Base_Fotos is used as given; otherwise the photo database goes under
        // its folder. For example, "E:\F\" becomes "E:\F\FOTOS\QALOFOTOS.FDB".
        return isFdb(CBF) ? CBF : CBF + QStringLiteral("FOTOS") + sep + QStringLiteral("QALOFOTOS.FDB");
    };
    // For example, DIR "C:\QALO_8\" with A "2024" gives "C:\QALO_8\ARQ2024\".
    const auto localYearFolder = [&]() { return DIR + ARQ + A + bs; };

    if (code == u"D")
        return localYearFolder();
    if (code == u"DF")
        return s.diretorioServidorFotos + QStringLiteral("FOTOS") + bs;
    if (code == u"B")
        return host + CBD + ARQ + A + sep;
    if (code == u"BF")
        return s.servidorFotos + QLatin1Char(':') + photos();
    // "DA2" with A "2024" gives the folder ARQ2022. The suffix is a signed number, so "DA-1" moves
    // forward to ARQ2025.
    if (family == u"DA")
        return DIR + ARQ + shiftedYear(A, suffixOf(code), -1, 1) + bs;
    // "DS" and "BS" followed by a number select A + n, as "BP" does; nothing in the suite uses them.
    if (family == u"DS")
        return DIR + ARQ + shiftedYear(A, suffixOf(code), +1, 1) + bs;
    if (family == u"BA")
        return host + CBD + ARQ + shiftedYear(A, suffixOf(code), -1, 1) + sep;
    if (family == u"BP" || family == u"BS")
        return host + CBD + ARQ + shiftedYear(A, suffixOf(code), +1, 1) + sep;
    if (const int k = yearsBackFamily(code, 5))
        return host + CBD + ARQ + shiftedYear(A, std::nullopt, -1, k) + sep;
    // The TABDEF folder sits beside the installation root of Diretorio_Servidor_TABDEF and is
    // created if it is missing.
    if (code == u"TD")
        return ensured(withTrailing(installationRoot(s.diretorioServidorTabdef), bs) + QStringLiteral("TABDEF") + bs);
    // TABDEF as the TABDEF server sees it; nothing is created because the path is remote.
    if (code == u"TB")
        return withTrailing(s.servidorTabdef + QLatin1Char(':') + s.caminhoBaseDadosTabdef, sep)
               + QStringLiteral("TABDEF") + sep;
    if (code == u"BK")
        return CBD + ARQ + A + sep;
    if (code == u"BKF")
        return photos();
    if (code == u"BKA")
        return CBD + ARQ + shiftedYear(A, std::nullopt, -1, 1) + sep;
    if (code == u"BKT")
        return CBD + ARQ + A + sep + QStringLiteral("TEMP") + sep;
    if (code == u"BKAD")
        return ensured(localYearFolder() + QStringLiteral("BCK") + bs);
    // The backup folder is created through its local path, while the value returned is built from
    // Caminho_Base_Dados.
    if (code == u"BKAB") {
        ensureFolder(localYearFolder() + QStringLiteral("BCK") + bs);
        return CBD + ARQ + A + bs + QStringLiteral("BCK") + bs;
    }
    if (code == u"AP")
        return DIR;
    if (code == u"TPD")
        return ensured(localYearFolder() + QStringLiteral("TEMP") + bs);
    if (code == u"TPB") {
        ensureFolder(localYearFolder() + QStringLiteral("TEMP") + bs);
        return CBD + ARQ + A + bs + QStringLiteral("TEMP") + bs;
    }
    if (code == u"DE")
        return ensured(localYearFolder() + QStringLiteral("EXPORTA") + bs);
    if (code == u"DI")
        return ensured(localYearFolder() + QStringLiteral("IMPORTA") + bs);
    if (code == u"RTM")
        return ensured(DIR + QStringLiteral("RTM") + bs);
    if (code == u"EXE")
        return withTrailing(installationRoot(DIR), bs);
    // Any code not matched above resolves to an empty string in server mode.
    return QString();
}

QString localMode(const QString &code, const QaloSettings &s)
{
    const QChar sep = s.serverSeparator();
    const QString &A = s.ano;
    const QString &CBD = s.caminhoBaseDados;
    const QString family = code.left(2);
    // For example, CBD "C:\QALO_8\" with A "2024" on a Windows server gives "C:\QALO_8\ARQ2024\".
    const QString yearFolder = CBD + ARQ + A + sep;

    // In local mode the database, data and backup codes all share the year folder.
    if (code == u"B" || code == u"D" || code == u"BK")
        return yearFolder;
    if (family == u"BA" || family == u"DA")
        return CBD + ARQ + shiftedYear(A, suffixOf(code), -1, 1) + sep;
    if (const int k = yearsBackFamily(code, 4))
        return CBD + ARQ + shiftedYear(A, std::nullopt, -1, k) + sep;
    if (code == u"AP")
        return CBD;
    if (code == u"BKAD" || code == u"BKAB")
        return ensured(yearFolder + QStringLiteral("BCK") + sep);
    if (code == u"TPB" || code == u"TPD")
        return ensured(yearFolder + QStringLiteral("TEMP") + sep);
    if (code == u"DE")
        return ensured(yearFolder + QStringLiteral("EXPORTA") + sep);
    if (code == u"DI")
        return ensured(yearFolder + QStringLiteral("IMPORTA") + sep);
    if (code == u"RTM")
        return ensured(CBD + QStringLiteral("RTM") + sep);
    if (code == u"EXE")
        return withTrailing(installationRoot(CBD), sep);
    // Every other code, including "TD", "TB" and any unknown code, gets the TABDEF folder under
    // the installation root.
    return withTrailing(installationRoot(CBD), sep) + QStringLiteral("TABDEF") + sep;
}

} // namespace

QString PathCodes::resolve(const QString &codigo, const QaloSettings &settings, QChar localSeparator)
{
    // Matching is case-insensitive for ASCII, so "ba2" resolves like "BA2".
    const QString code = text::upperAscii(codigo);
    return settings.serverMode() ? serverMode(code, settings, localSeparator) : localMode(code, settings);
}

} // namespace vediv::db
