#pragma once

#include "db/ActivityQuery.h"
#include "db/TConexao.h"

#include <QHash>
#include <QString>

#include <memory>
#include <utility>

namespace vediv::db {

// The entity's CADCLI row on one connection: brings CADCLI and TABEMPRESA up to the columns the
// suite expects, loads the entity's main fields, tells whether the database holds several entities
// (and builds the entity filter every statement here appends), and looks up the suite's
// parameters with their per-company overrides.
//
// Everything that reads or writes the database does nothing and answers empty while the
// connection is absent or closed. Values always travel as bound parameters; a column name from a
// caller must be a plain name that CADCLI has.
class TCadCli
{
public:
    // _Conexao may be null; _db is the entity number, -1 for none.
    TCadCli(TConexao *_Conexao, int _db);
    virtual ~TCadCli();
    TCadCli(const TCadCli &) = delete;
    TCadCli &operator=(const TCadCli &) = delete;

    // Switches to entity db and, when the connection is (or can be) open, loads it.
    void refreshConnection(int db);
    // Hands the entity number to the database as the session's context value "_DB"; a database
    // without the procedure SET_CONTEXTO simply goes without.
    void setContextoDB(TConexao *_Conexao);
    // The statement setContextoDB runs, the entity bound as VALOR.
    static QString SQLContextoDB();
    // " WHERE A.DB = 2 " style filter; empty when the database holds one entity or none is chosen.
    QString FiltraDB(const QString &ALIAS, const QString &TPFILTRO);

    QString GetCampo(const QString &campo);
    // An empty value writes NULL.
    void SetCampo(const QString &campo, const QString &valor);

    QString RETORNA_PARAMETRO(const QString &MODULO, const QString &PARAMETRO);
    void FECHA_CDS_PARAMETRO();

    // The data module's company code (QALO_EMPRESA), read at each parameter lookup.
    void setQaloEmpresa(const QString *qaloEmpresa) { m_qaloEmpresa = qaloEmpresa; }

    const QString &Exercicio() const { return FExercicio; }
    const QString &Estado() const { return FEstado; }
    const QString &CNPJ() const { return FCNPJ; }
    const QString &CLNT1() const { return FCLNT1; }
    const QString &CIDADE() const { return FCidade; }
    const QString &ENDERECO() const { return FENDERECO; }
    const QString &Cidade_IBGE() const { return FCidade_IBGE; }
    bool SEMXML() const { return FSEMXML; }
    bool CARREGAXML() const { return FCarregaXML; }
    bool CONTROLE_RESERVA() const { return FCONTROLE_RESERVA; }
    bool PCASP() const { return FPCASP; }
    bool GeraOrdemCreditoAutomatico() const { return FOrdcre; }
    int CICLO_PPA() const { return FCicloPPA; }
    int NROSCRIPT() const { return vNROSCRIPT; }
    TConexao *GetConnection() const { return FConexao; }

    QString Empresa();
    QString EmpresaTipo();
    bool EstruturaDB();
    int DB();
    bool Implantado();
    QString LeiPPAInicial();
    QString LeiLDOInicial();
    QString LeiLOAInicial();
    QString PKLeiPPAInicial();
    QString PKLeiLDOInicial();

    QString TRAVA();
    void setTRAVA(const QString &value);
    QString TRAVADIARIO();
    void setTRAVADIARIO(const QString &value);

private:
    bool connected() const;
    void AtualizaDados();
    void repairSchema();
    void CarregaEmpresa();
    // First row's column as text of a statement run on FQuery, which is closed again.
    QString firstValue(const QString &sql, QStringView column);
    QString lawRead(const QString &select, const QString &tipo, const QString &tail = {});
    QString lockValue(QString &remembered, const QString &column);
    // The column's name as CADCLI has it; anything else is refused with the not-found text.
    QString requireColumn(const QString &campo);
    void loadParameters();

    int vNROSCRIPT = -1;
    std::unique_ptr<ActivityQuery> FQuery;
    std::unique_ptr<ActivityQuery> FQryAux;
    TConexao *FConexao = nullptr;
    bool FAtualizado = false;
    QString FExercicio = QStringLiteral("0");
    QString FEstado;
    QString FCNPJ;
    bool FSEMXML = false;
    QString FCLNT1;
    int FCicloPPA = 0;
    bool FCONTROLE_RESERVA = false;
    QString FCidade;
    QString FENDERECO;
    bool FPCASP = false;
    QString FCidade_IBGE;
    bool FEstruturaDB = false;
    int FDB = -1;
    QString FTRAVA;
    QString FTRAVADIARIO;
    bool FCarregaXML = false;
    bool FOrdcre = false;
    QString FEmpresa;

    // The loaded parameter tables (FCdsConfig_QALO and FCdsConfig_QALO_Empresa), searched in memory.
    struct Parameter
    {
        qint64 key = 0;
        QString valor;
    };
    bool m_parametersLoaded = false;
    bool m_perCompany = false;
    QHash<std::pair<QString, QString>, Parameter> m_parameters;
    QHash<std::pair<qint64, qint64>, QString> m_companyParameters;
    const QString *m_qaloEmpresa = nullptr;
};

} // namespace vediv::db
