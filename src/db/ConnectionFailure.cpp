/*
 * Turns a failed attach of a suite database into a ConnectionFailure whose kind and Portuguese
 * message name the cause. diagnose first checks the settings files, then reports a missing local
 * file without attaching, and only then opens a throwaway TConexao with the given credentials.
 * When that open fails, it reads the Firebird status codes and system error recorded for the
 * attach and passes them to classify. classify tests them in a fixed priority (login, refused or
 * unknown host, silent server, in use, bad format, I/O error by errno) and falls back to the
 * client's own text.
 */
#include "db/ConnectionFailure.h"

#include "core/Exceptions.h"
#include "db/ConnectionServices.h"
#include "db/IniFile.h"
#include "db/TConexao.h"
#include "db/TestaConexao.h"
#include "db/firebird/ConnectionParams.h"
#include "db/firebird/Database.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace vediv::db {

namespace {

// Firebird's status codes (iberror.h) that tell the causes apart.
constexpr long iscBadDbFormat = 335544323L;
constexpr long iscIoError = 335544344L;
constexpr long iscWrongOds = 335544379L;
constexpr long iscConnectReject = 335544421L;
constexpr long iscLogin = 335544472L;
constexpr long iscShutdown = 335544528L;
constexpr long iscNetLookupErr = 335544704L;
constexpr long iscNetworkError = 335544721L;
constexpr long iscNetConnectErr = 335544722L;
constexpr long iscNetReadErr = 335544726L;
constexpr long iscLoginError = 335545106L;
constexpr long iscAlreadyOpened = 335545107L;

// Only presence counts: where a code sits in the status vector does not change the result.
bool has(const std::vector<long> &codes, long code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// "host" or "host/port" of "host:path"; empty for a local path.
QString serverOf(const QString &path)
{
    // ConnectionParams decides from the path alone whether it is remote, and only then is it cut
    // at the first colon. For example, "srv:/data/x.fdb", when counted as remote, gives "srv".
    firebird::ConnectionParams params;
    params.database = path;
    if (!params.isRemote())
        return QString();
    return path.left(path.indexOf(QLatin1Char(':')));
}

QString fileOf(const QString &path)
{
    const QString server = serverOf(path);
    // A remote path loses its server and that colon, so "srv:/data/x.fdb" gives "/data/x.fdb". A
    // local path is only shown with native separators.
    return server.isEmpty() ? QDir::toNativeSeparators(path) : path.mid(server.size() + 1);
}

ConnectionFailure failure(ConnectionFailure::Kind kind, QString message)
{
    return ConnectionFailure{kind, std::move(message)};
}

} // namespace

ConnectionFailure ConnectionFailure::unreadableSettings(const SettingsPaths &paths)
{
    // The program folder's file is checked before the user's, and the first unreadable one is
    // reported. A missing file passes, since IniFile marks only existing files as unreadable.
    for (const QString &file : {paths.programFolderSettingsFile(), paths.settingsFile()}) {
        const IniFile ini(file);
        if (ini.isUnreadable())
            return failure(Kind::SettingsUnreadable,
                           QStringLiteral("Não foi possível ler o arquivo de configuração \"%1\": %2. Verifique o "
                                          "arquivo e a permissão de leitura.")
                               .arg(QDir::toNativeSeparators(ini.path()), ini.unreadableReason()));
    }
    // Kind None with an empty message, which tests false.
    return {};
}

ConnectionFailure ConnectionFailure::classify(const QString &NomeBanco, const QString &path,
                                              const std::vector<long> &codes, int systemError,
                                              const QString &clientText)
{
    const QString server = serverOf(path);
    const QString file = fileOf(path);
    // A status vector can carry several codes, and the first test below that matches wins. So a
    // login refusal is reported ahead of any network or file code in the same vector.
    if (has(codes, iscLogin) || has(codes, iscLoginError))
        return failure(Kind::LoginRefused,
                       QStringLiteral("Usuário ou senha do banco de dados recusados pelo servidor. Verifique o usuário "
                                      "e a senha configurados para o sistema."));
    // No connection made: nothing listens there (the server is down) or the host refuses it.
    if (has(codes, iscNetConnectErr) || systemError == ECONNREFUSED)
        return failure(Kind::ServerRefused,
                       QStringLiteral("O servidor de banco de dados recusou a conexão: %1. Verifique se o Firebird "
                                      "está no ar nesse servidor.")
                           .arg(server));
    if (has(codes, iscNetLookupErr))
        return failure(Kind::ServerRefused,
                       QStringLiteral("O servidor de banco de dados não foi encontrado na rede: %1. Verifique o nome "
                                      "do servidor na configuração.")
                           .arg(server));
    // Connected, but no answer in time (the client then reports the connection as rejected), or the
    // line dropped before the answer.
    if (has(codes, iscConnectReject) || has(codes, iscNetworkError) || has(codes, iscNetReadErr))
        return failure(Kind::ServerSilent, QStringLiteral("O servidor de banco de dados não respondeu: %1. Verifique a "
                                                          "rede e se o servidor está ligado.")
                                               .arg(server));
    if (has(codes, iscAlreadyOpened) || has(codes, iscShutdown))
        return failure(Kind::InUse, QStringLiteral("O banco de dados está em uso exclusivo por outro programa ou "
                                                   "fechado para manutenção: %1. Tente de novo mais tarde.")
                                        .arg(file));
    if (has(codes, iscBadDbFormat) || has(codes, iscWrongOds))
        return failure(Kind::NotADatabase,
                       QStringLiteral("O arquivo não é um banco de dados Firebird válido: %1.").arg(file));
    // The system error is consulted for file causes only together with the I/O code. For example,
    // a local path with system error 0 fits neither branch and ends as Other.
    if (has(codes, iscIoError)) {
        // A server sends the system's error only as text: an open that failed there is taken as the
        // missing file it nearly always is, as the suite always said.
        if (systemError == ENOENT || systemError == ENOTDIR || (systemError == 0 && !server.isEmpty()))
            return failure(Kind::NotFound, ConnectionServices::databaseNotFoundText(NomeBanco));
        if (systemError == EACCES || systemError == EPERM || systemError == EROFS)
            return failure(Kind::NoAccess,
                           QStringLiteral("Sem permissão para abrir o banco de dados: %1. Verifique as permissões "
                                          "do arquivo.")
                               .arg(file));
    }
    // Causes without a mapping still show the client's own text, together with the file.
    return failure(Kind::Other, QStringLiteral("Não foi possível abrir o banco de dados %1: %2").arg(file, clientText));
}

ConnectionFailure ConnectionFailure::diagnose(const QString &NomeBanco, const QString &Codigo,
                                              const SettingsPaths &paths, const DatabaseCredentials &credentials)
{
    // Settings are checked first, so a broken settings file is reported instead of whatever the
    // attach would then fail with.
    if (ConnectionFailure settings = unreadableSettings(paths))
        return settings;

    // The folder text for the path code and the name are joined as they are; no separator is added
    // here.
    const QString path = paths.RetornaCaminho(databaseCodeFor(Codigo)) + NomeBanco;
    // A local file that is not there needs no attach to be told.
    if (serverOf(path).isEmpty() && !QFileInfo(path).isFile())
        return failure(Kind::NotFound, ConnectionServices::databaseNotFoundText(NomeBanco));

    // A separate connection named TestaConexao with the suite's fixed parameter set. Of these,
    // only the entries that toClientParams reads reach the client.
    TConexao conexao(QStringLiteral("TestaConexao"),
                     {{QStringLiteral("DriverName"), QStringLiteral("FB")},
                      {QStringLiteral("User_Name"), credentials.userName},
                      {QStringLiteral("Password"), credentials.password},
                      {QStringLiteral("SQLDialect"), QStringLiteral("3")},
                      {QStringLiteral("BlobSize"), QStringLiteral("-1")},
                      {QStringLiteral("IsolationLevel"), QStringLiteral("ReadCommitted")},
                      {QStringLiteral("RoleName"), QStringLiteral("RoleName")},
                      {QStringLiteral("CommitRetain"), QStringLiteral("False")},
                      {QStringLiteral("Trim Char"), QStringLiteral("False")},
                      {QStringLiteral("UseUnicode"), QStringLiteral("False")},
                      {QStringLiteral("DataBase"), path}});
    try {
        // Open then Close: on success nothing stays attached, and the result is None.
        conexao.Open();
        conexao.Close();
        return {};
    } catch (const std::exception &error) {
        // Taken before the Close below, so the codes come from the failed attach.
        const firebird::Database::AttachFailure &attach = conexao.database().lastAttachFailure();
        const auto *own = dynamic_cast<const Exception *>(&error);
        // The suite's own exceptions carry their message as Qt text. Any other std::exception is
        // decoded from the local 8-bit encoding.
        const QString text = own ? own->message() : QString::fromLocal8Bit(error.what());
        try {
            conexao.Close();
        } catch (const std::exception &) {
            // Nothing more can be done for a connection that failed to open.
        }
        // The connection is released before classifying, whether or not its Close succeeded.
        return classify(NomeBanco, path, attach.codes, attach.systemError, text);
    }
}

} // namespace vediv::db
