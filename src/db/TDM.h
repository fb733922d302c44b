#pragma once

#include "db/ActivityQuery.h"
#include "db/ConnectionServices.h"
#include "db/TCadCli.h"
#include "db/TConexao.h"

#include <QString>

#include <memory>

namespace vediv::db {

// The data module DM: the connection to the year's database (Conexao) and to the table-definition
// database (ConexaoPCASP), a few queries on them, and the suite's parameter lookup. Its
// connections stay closed until something uses them; each before-connect step reads the settings
// file again, so a changed year takes effect at the next connect.
class TDM
{
public:
    // DataModuleCreate.
    explicit TDM(ConnectionServices services);
    // DataModuleDestroy; the connections commit what is open and close.
    ~TDM();
    TDM(const TDM &) = delete;
    TDM &operator=(const TDM &) = delete;

    // The tag is read by ConexaoBeforeConnect: 33 connects even when the test fails (the error
    // handler sets it for a reconnection that must not end the program); with 1 (the handler's
    // reconnection after a lost connection) a server still down or silent raises its failure and
    // leaves the connection closed, without ending the program.
    TConexao Conexao;
    TConexao ConexaoPCASP;

    ActivityQuery qrAux;
    ActivityQuery qrAtualiza;
    ActivityQuery SQLConfig_QALO;
    ActivityQuery CdsPCasp;

    QString mExercicio;
    QString VarLocalServidor;
    QString VarLocalArquivos;
    // Company of a multi-company database; empty unless a caller sets it.
    QString QALO_EMPRESA;
    // The entity record on Conexao, made with no entity (-1) while Conexao is still closed, so it
    // reads nothing until someone refreshes it; it goes before the connections.
    std::unique_ptr<TCadCli> CadCli;

    void ConexaoBeforeConnect(TConexao &Sender);
    void ConexaoPCASPBeforeConnect(TConexao &Sender);

    // VALOR of the CONFIG_QALO row of this module and parameter, trimmed; empty when there is none.
    // Errors of the query reach the caller.
    QString RETORNA_PARAMETRO(const QString &MODULO, const QString &PARAMETRO);
    // The statement RETORNA_PARAMETRO runs, its module and parameter bound.
    static QString SQLRetornaParametro();

    static QString GET_MODULO();
    QString GET_USUARIO() const { return m_usuario; }
    void CaptionForm(const QString &NameForm);

    static ConnectionParameterList conexaoParams(const DatabaseCredentials &credentials);
    static ConnectionParameterList conexaoPCASPParams(const DatabaseCredentials &credentials);

    const ConnectionServices &services() const { return m_services; }

private:
    QString readAno() const;

    ConnectionServices m_services;
    QString m_usuario;
};

} // namespace vediv::db
