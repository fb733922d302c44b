#include "db/TDM.h"

#include "core/Exceptions.h"
#include "core/Text.h"
#include "db/IniFile.h"
#include "db/QaloInstallation.h"
#include "db/TestaConexao.h"

#include <QDir>
#include <QFileInfo>

namespace vediv::db {

namespace {

ConnectionParameterList dataModuleParams(const DatabaseCredentials &credentials, const QString &trimChar)
{
    return QaloInstallation::connectionParams(
        credentials,
        {.driverName = QStringLiteral("Firebird"), .serverCharSet = QStringLiteral("WIN1252"), .trimChar = trimChar});
}

const QString section = QStringLiteral("QALO");

// The server down or silent: nothing about the database or the settings is wrong.
bool serverAway(const ConnectionFailure &failure)
{
    return failure.kind == ConnectionFailure::Kind::ServerRefused
           || failure.kind == ConnectionFailure::Kind::ServerSilent;
}

// Closes the query when the lookup leaves, whether or not reading succeeded.
struct ClosingQuery
{
    ActivityQuery &query;
    ~ClosingQuery() { query.close(); }
};

} // namespace

ConnectionParameterList TDM::conexaoParams(const DatabaseCredentials &credentials)
{
    return dataModuleParams(credentials, QStringLiteral("True"));
}

ConnectionParameterList TDM::conexaoPCASPParams(const DatabaseCredentials &credentials)
{
    return dataModuleParams(credentials, QStringLiteral("False"));
}

TDM::TDM(ConnectionServices services)
    : Conexao(QStringLiteral("Conexao"), conexaoParams(services.credentials)),
      ConexaoPCASP(QStringLiteral("ConexaoPCASP"), conexaoPCASPParams(services.credentials)), qrAux(Conexao),
      qrAtualiza(Conexao), SQLConfig_QALO(Conexao, QStringLiteral("SELECT * FROM CONFIG_QALO")), CdsPCasp(ConexaoPCASP),
      m_services(std::move(services))
{
    qrAux.setName(QStringLiteral("qrAux"));
    qrAtualiza.setName(QStringLiteral("qrAtualiza"));
    SQLConfig_QALO.setName(QStringLiteral("SQLConfig_QALO"));
    CdsPCasp.setName(QStringLiteral("CdsPCasp"));
    Conexao.setBeforeConnect([this](TConexao &sender) { ConexaoBeforeConnect(sender); });
    ConexaoPCASP.setBeforeConnect([this](TConexao &sender) { ConexaoPCASPBeforeConnect(sender); });
    CadCli = std::make_unique<TCadCli>(&Conexao, -1);
    CadCli->setQaloEmpresa(&QALO_EMPRESA);
}

// Members go in reverse order: the queries before the connections they run on.
TDM::~TDM() = default;

QString TDM::readAno() const
{
    return QaloInstallation(m_services.paths.settingsFile(), QStringLiteral("2007")).ano();
}

void TDM::ConexaoBeforeConnect(TConexao &Sender)
{
    const IniFile ini(m_services.paths.settingsFile());
    const QaloInstallation installation(ini, QStringLiteral("2007"));
    mExercicio = installation.ano();
    const QString diretorio = ini.readString(section, u"Diretorio_Servidor", QStringLiteral("C:\\QALO_8\\"));
    VarLocalServidor = diretorio + QStringLiteral("TCE_SP") + m_services.paths.environment().separator;
    VarLocalArquivos = VarLocalServidor;
    // Only a folder of this computer is created: the Windows default names none elsewhere, and a
    // relative name would land wherever the program happens to run. Failure is of no consequence.
    if (QDir::isAbsolutePath(QDir::fromNativeSeparators(VarLocalServidor)) && !QFileInfo(VarLocalServidor).isDir())
        QDir().mkpath(VarLocalServidor);

    const QString nomeBanco = installation.nomeBanco();
    // The test always runs first; the tag only lets a failed test go ahead.
    const ConnectionFailure failure =
        ConnectionFailure::diagnose(nomeBanco, QStringLiteral("D"), m_services.paths, m_services.credentials);
    const int tag = Sender.Tag();
    if (!failure || tag == 33) {
        ConnectionParameterList &params = Sender.Params();
        params.set(QStringLiteral("DataBase"), m_services.paths.RetornaCaminho(QStringLiteral("B")) + nomeBanco);
        params.set(QStringLiteral("ServerCharSet"), QStringLiteral("WIN1252"));
        params.set(QStringLiteral("Trim Char"), QStringLiteral("True"));
        return;
    }
    Sender.setTag(0);
    // The error handler reconnecting after a lost connection (tag 1) finds the server still away:
    // it is usually on its way back (restarted after a crash, the network back in a moment). The
    // connection stays closed and its next use connects again; the program goes on, so that the
    // clerk can run the export again once the server is back.
    if (tag == 1 && serverAway(failure))
        throw Exception(failure.message);
    m_services.reportConnectionFailure(failure);
}

void TDM::ConexaoPCASPBeforeConnect(TConexao &Sender)
{
    mExercicio = readAno();
    const QString nomeBanco = QStringLiteral("TCE_PCASP.FDB");
    const ConnectionFailure failure =
        ConnectionFailure::diagnose(nomeBanco, QStringLiteral("TD"), m_services.paths, m_services.credentials);
    if (!failure) {
        ConnectionParameterList &params = Sender.Params();
        params.set(QStringLiteral("DataBase"), m_services.paths.RetornaCaminho(QStringLiteral("TB")) + nomeBanco);
        params.set(QStringLiteral("ServerCharSet"), QStringLiteral("WIN1252"));
        return;
    }
    m_services.reportConnectionFailure(failure);
}

QString TDM::SQLRetornaParametro()
{
    return QStringLiteral("SELECT A.* FROM CONFIG_QALO A WHERE A.modulo = :MODULO AND A.parametro = :PARAMETRO");
}

QString TDM::RETORNA_PARAMETRO(const QString &MODULO, const QString &PARAMETRO)
{
    SQLConfig_QALO.close();
    // The module and parameter travel as bound values, never as part of the text.
    SQLConfig_QALO.setSql(SQLRetornaParametro());
    SQLConfig_QALO.setText(u"MODULO", MODULO);
    SQLConfig_QALO.setText(u"PARAMETRO", PARAMETRO);
    const ClosingQuery closing{SQLConfig_QALO};
    SQLConfig_QALO.open();
    if (SQLConfig_QALO.isEmpty())
        return QString();
    return text::trim(SQLConfig_QALO.field(u"VALOR").asText());
}

QString TDM::GET_MODULO()
{
    return QStringLiteral("CONTAS");
}

void TDM::CaptionForm(const QString &NameForm)
{
    Q_UNUSED(NameForm);
}

} // namespace vediv::db
