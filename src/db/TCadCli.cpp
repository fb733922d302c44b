/*
 * Keeps one entity's CADCLI data and the suite's parameters in memory for a TCadCli bound to a
 * TConexao. Construction and refreshConnection open the connection, send the entity number as a
 * context value, add any missing suite columns and read the row's main fields once per entity.
 * TRAVA, TRAVADIARIO and the company code are fetched on demand and kept while non-blank. Every
 * CADCLI-related statement appends FiltraDB, which asks VERSAO once whether the database separates
 * entities by a DB column. FQuery carries most reads and is usually closed by a Closing guard,
 * FQryAux runs schema changes and column checks, and parameters load on the first lookup and are
 * dropped whenever the entity's data reload.
 */
#include "db/TCadCli.h"

#include "core/Exceptions.h"
#include "core/Text.h"

#include <QRegularExpression>

#include <array>

namespace vediv::db {

namespace {

// One expected column: upper-case table and column names, matched against the upper-cased names
// repairSchema reads back, and the full statement that adds the column.
struct SuiteColumn
{
    const char16_t *table;
    const char16_t *column;
    const char16_t *statement;
};

// Columns the suite expects and adds where an older database lacks them, in this order.
constexpr std::array<SuiteColumn, 13> suiteColumns{{
    {u"CADCLI", u"EST", u"ALTER TABLE CADCLI ADD EST VARCHAR(2)"},
    {u"CADCLI", u"MEXER", u"ALTER TABLE CADCLI ADD MEXER VARCHAR(4)"},
    {u"CADCLI", u"CGC", u"ALTER TABLE CADCLI ADD CGC VARCHAR(18)"},
    {u"CADCLI", u"CLNT1", u"ALTER TABLE CADCLI ADD CLNT1 VARCHAR(80)"},
    {u"CADCLI", u"CONTROLE_RESERVA", u"ALTER TABLE CADCLI ADD CONTROLE_RESERVA VARCHAR(1)"},
    {u"CADCLI", u"CID", u"ALTER TABLE CADCLI ADD CID VARCHAR(30)"},
    {u"CADCLI", u"SEMXML", u"ALTER TABLE CADCLI ADD SEMXML VARCHAR(1)"},
    {u"CADCLI", u"CICLO_PPA", u"ALTER TABLE CADCLI ADD CICLO_PPA INTEGER"},
    {u"CADCLI", u"PCASP", u"ALTER TABLE CADCLI ADD PCASP VARCHAR(1)"},
    {u"CADCLI", u"CIDADE_IBGE", u"ALTER TABLE CADCLI ADD CIDADE_IBGE VARCHAR(7)"},
    {u"CADCLI", u"CARREGA_XML", u"ALTER TABLE CADCLI ADD CARREGA_XML VARCHAR(1)"},
    {u"CADCLI", u"EMPRESA", u"ALTER TABLE CADCLI ADD EMPRESA INTEGER"},
    {u"TABEMPRESA", u"TIPO", u"ALTER TABLE TABEMPRESA ADD TIPO INTEGER"},
}};

// Turns a null-terminated UTF-16 literal from suiteColumns into a QString.
QString str(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Closes the query when the read leaves, whether or not it succeeded.
struct Closing
{
    ActivityQuery &query;
    ~Closing() { query.close(); }
};

// The message for a column name that is refused or that CADCLI lacks; GetCampo and SetCampo raise
// it through requireColumn.
QString notFound(const QString &campo)
{
    return QStringLiteral("Campo: ") + campo + QStringLiteral(" não encontrado na tabela cadcli.\r\n")
           + QStringLiteral("Por favor atualizar o sistema ou entra em contato com o nosso suporte");
}

// A null field, and any text other than exactly "S" as read (for example "N" or "s"), counts as
// false.
bool isS(const firebird::Field &field)
{
    return !field.isNull() && field.asText() == QLatin1String("S");
}

} // namespace

// The two queries exist only with a connection; every method that uses them first checks
// connected(), which is false for a null connection.
TCadCli::TCadCli(TConexao *_Conexao, int _db) : FConexao(_Conexao), FDB(_db)
{
    if (FConexao) {
        FQuery = std::make_unique<ActivityQuery>(*FConexao);
        FQryAux = std::make_unique<ActivityQuery>(*FConexao);
        FQuery->setName(QStringLiteral("FQuery"));
        FQryAux->setName(QStringLiteral("FQryAux"));
    }
    // FDB already equals _db here, so the load runs because FAtualizado starts false, not because
    // the entity changed.
    refreshConnection(_db);
}

TCadCli::~TCadCli() = default;

bool TCadCli::connected() const
{
    return FConexao && FConexao->Connected();
}

void TCadCli::refreshConnection(int db)
{
    // Changing the entity forces AtualizaDados to read again; calling again with the same entity
    // after a load reads nothing new except the company code.
    if (db != FDB)
        FAtualizado = false;
    FDB = db;
    // No entity: forget the script number so that EstruturaDB asks VERSAO again, and leave the
    // connection as it is.
    if (db < 0)
        vNROSCRIPT = -1;
    else if (FConexao && !FConexao->Connected())
        FConexao->Open();
    // Context first, so that the reads that follow run with this entity's value.
    if (connected()) {
        setContextoDB(FConexao);
        AtualizaDados();
        CarregaEmpresa();
    }
}

QString TCadCli::SQLContextoDB()
{
    return QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('_DB', :VALOR);");
}

void TCadCli::setContextoDB(TConexao *_Conexao)
{
    if (!_Conexao || !_Conexao->Connected())
        return;
    try {
        ActivityQuery contexto(*_Conexao, SQLContextoDB());
        // FDB is bound as decimal text, so -1 is sent as "-1".
        contexto.setText(u"VALOR", QString::number(FDB));
        contexto.execute();
    } catch (...) {
        // Older databases have no SET_CONTEXTO; they work without the context value.
    }
}

bool TCadCli::EstruturaDB()
{
    // The VERSAO answer is remembered once vNROSCRIPT is known; while disconnected the last answer
    // is returned unchanged.
    if (!connected() || vNROSCRIPT >= 0)
        return FEstruturaDB;
    FEstruturaDB = false;
    FQuery->close();
    FQuery->setSql(QStringLiteral("SELECT NROSCRIPT FROM VERSAO"));
    const Closing closing{*FQuery};
    FQuery->open();
    if (!FQuery->isEmpty()) {
        // With an empty VERSAO, vNROSCRIPT stays -1 and the next call asks again.
        vNROSCRIPT = FQuery->field(u"NROSCRIPT").asInt();
        // For example, NROSCRIPT 15344 gives true and 15343 gives false.
        FEstruturaDB = vNROSCRIPT > 15343;
    }
    return FEstruturaDB;
}

int TCadCli::DB()
{
    // -1 makes FiltraDB return empty, so statements read the whole table.
    return EstruturaDB() ? FDB : -1;
}

QString TCadCli::FiltraDB(const QString &ALIAS, const QString &TPFILTRO)
{
    const int db = DB();
    if (db < 0)
        return QString();
    // ALIAS "CC", TPFILTRO "WHERE", entity 2 gives "  WHERE CC.DB = 2 ". Blank alias and type give
    // " DB = 2 ". DB() may run the VERSAO query on FQuery.
    QString filtro = QStringLiteral(" ");
    const QString tipo = text::trim(TPFILTRO);
    if (!tipo.isEmpty())
        filtro += QLatin1Char(' ') + tipo + QLatin1Char(' ');
    const QString alias = text::trim(ALIAS);
    if (!alias.isEmpty())
        filtro += alias + QLatin1Char('.');
    return filtro + QStringLiteral("DB = ") + QString::number(db) + QLatin1Char(' ');
}

void TCadCli::AtualizaDados()
{
    if (!connected() || FAtualizado)
        return;
    // Reloading the entity also drops the cached parameters, so the next lookup reads them for the
    // new entity.
    FECHA_CDS_PARAMETRO();
    try {
        repairSchema();
    } catch (...) {
        // A database the user may not alter keeps its columns; the load below tells what is missing.
    }
    FQuery->close();
    // FiltraDB is evaluated before setSql replaces the text, so a VERSAO query it runs on FQuery
    // does not disturb this statement.
    FQuery->setSql(QStringLiteral("SELECT CC.EST, CC.MEXER, CC.CGC, CC.SEMXML, CC.CLNT1, CC.CICLO_PPA, "
                                  "CC.CONTROLE_RESERVA, CC.CID, CC.CGC, CC.ENDERE, CC.PCASP, CC.CIDADE_IBGE, "
                                  "CC.CARREGA_XML, CC.EMPRESA, CC.ORDCRE FROM CADCLI CC")
                   + FiltraDB(QStringLiteral("CC"), QStringLiteral("WHERE")));
    const Closing closing{*FQuery};
    FQuery->open();
    // Set only after open succeeds, so a failed read is tried again on the next call.
    FAtualizado = true;
    const bool row = !FQuery->isEmpty();
    // Without a row, every field becomes empty, false or 0, replacing FExercicio's initial "0".
    auto textOf = [&](QStringView column) { return row ? FQuery->field(column).asText() : QString(); };
    auto flagOf = [&](QStringView column) { return row && isS(FQuery->field(column)); };
    FExercicio = textOf(u"MEXER");
    FEstado = textOf(u"EST");
    FCNPJ = textOf(u"CGC");
    FSEMXML = flagOf(u"SEMXML");
    FCarregaXML = flagOf(u"CARREGA_XML");
    FCLNT1 = textOf(u"CLNT1");
    // A null CICLO_PPA reads as 0.
    FCicloPPA = row && !FQuery->field(u"CICLO_PPA").isNull() ? FQuery->field(u"CICLO_PPA").asInt() : 0;
    FCONTROLE_RESERVA = flagOf(u"CONTROLE_RESERVA");
    FCidade = textOf(u"CID");
    FENDERECO = textOf(u"ENDERE");
    FPCASP = flagOf(u"PCASP");
    FCidade_IBGE = textOf(u"CIDADE_IBGE");
    FOrdcre = flagOf(u"ORDCRE");
}

void TCadCli::repairSchema()
{
    // One condition per expected column, joined by OR, so a single read of RDB$RELATION_FIELDS
    // shows which of the 13 exist.
    QStringList conditions;
    for (const SuiteColumn &c : suiteColumns)
        conditions << QStringLiteral("(RF.RDB$RELATION_NAME = '") + str(c.table)
                          + QStringLiteral("' AND RF.RDB$FIELD_NAME = '") + str(c.column) + QStringLiteral("')");
    FQuery->close();
    FQuery->setSql(QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME) AS TBL,"
                                  " TRIM(RF.RDB$FIELD_NAME) AS CLMN"
                                  " FROM RDB$RELATION_FIELDS RF"
                                  " WHERE ")
                   + conditions.join(QStringLiteral(" OR ")));
    QSet<QString> present;
    {
        const Closing closing{*FQuery};
        FQuery->open();
        for (FQuery->first(); !FQuery->eof(); FQuery->next())
            present.insert(FQuery->field(u"TBL").asText().toUpper() + QLatin1Char('.')
                           + FQuery->field(u"CLMN").asText().toUpper());
    }
    // Missing columns are added in array order. An exception from one ALTER stops the loop,
    // leaving later columns unadded until the next reload, and AtualizaDados catches it.
    for (const SuiteColumn &c : suiteColumns) {
        if (present.contains(str(c.table) + QLatin1Char('.') + str(c.column)))
            continue;
        FQryAux->setSql(str(c.statement));
        FQryAux->execute();
    }
}

void TCadCli::CarregaEmpresa()
{
    // Cleared first, so a disconnected or failed load leaves it empty and Empresa() tries again.
    FEmpresa.clear();
    if (!connected())
        return;
    FEmpresa = firstValue(QStringLiteral("select empresa from cadcli ")
                              + FiltraDB(QStringLiteral("CADCLI"), QStringLiteral("WHERE")),
                          u"empresa");
}

QString TCadCli::Empresa()
{
    // An empty or null company code is queried again at every call.
    if (FEmpresa.isEmpty())
        CarregaEmpresa();
    return FEmpresa;
}

QString TCadCli::firstValue(const QString &sql, QStringView column)
{
    if (!connected())
        return QString();
    FQuery->close();
    FQuery->setSql(sql);
    const Closing closing{*FQuery};
    FQuery->open();
    // An empty result set gives an empty string, the same as a null value.
    return FQuery->isEmpty() ? QString() : FQuery->field(column).asText();
}

QString TCadCli::requireColumn(const QString &campo)
{
    // A letter, then letters, digits, "_" or "$". For example "CID_2" passes, while "2CID", "" and
    // anything with spaces or quotes are refused before any SQL is built.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!plainName.match(campo).hasMatch())
        throw EDatabaseError(notFound(campo));
    // Preparing is enough to learn CADCLI's columns; nothing is read.
    FQryAux->close();
    FQryAux->setSql(QStringLiteral("select * from cadcli"));
    // Preparing only gives the column list; no rows are fetched.
    FQryAux->prepare();
    const int index = FQryAux->fieldIndex(campo);
    if (index < 0)
        throw EDatabaseError(notFound(campo));
    // The column's name as the prepared statement reports it is what goes into the SQL text, not
    // the caller's string.
    return FQryAux->column(index).name;
}

QString TCadCli::GetCampo(const QString &campo)
{
    if (!connected())
        return QString();
    const QString coluna = requireColumn(campo);
    FQuery->close();
    // Reads the first matching row. With an empty filter this is the table's first row.
    FQuery->setSql(QStringLiteral("select * from cadcli ") + FiltraDB(QString(), QStringLiteral("WHERE")));
    FQuery->open();
    return FQuery->isEmpty() ? QString() : FQuery->field(coluna).asText();
}

void TCadCli::SetCampo(const QString &campo, const QString &valor)
{
    if (!connected())
        return;
    const QString coluna = requireColumn(campo);
    ActivityQuery update(*FConexao);
    if (!valor.isEmpty()) {
        // With an empty filter, every CADCLI row is updated.
        update.setSql(QStringLiteral("UPDATE CADCLI SET ") + coluna + QStringLiteral(" = :VALOR")
                      + FiltraDB(QString(), QStringLiteral("WHERE")));
        update.setText(u"VALOR", valor);
    } else {
        update.setSql(QStringLiteral("UPDATE CADCLI SET ") + coluna + QStringLiteral(" = NULL ")
                      + FiltraDB(QString(), QStringLiteral("WHERE")));
    }
    update.execute();
}

QString TCadCli::lockValue(QString &remembered, const QString &column)
{
    // A non-blank value is reused without asking again. A blank one is queried at each call while
    // connected.
    if (connected() && text::isBlank(remembered))
        remembered = firstValue(QStringLiteral("select ") + column + QStringLiteral(" FROM CADCLI ")
                                    + FiltraDB(QString(), QStringLiteral("WHERE")),
                                column);
    return remembered;
}

QString TCadCli::TRAVA()
{
    return lockValue(FTRAVA, QStringLiteral("TRAVA"));
}

void TCadCli::setTRAVA(const QString &value)
{
    if (connected())
        SetCampo(QStringLiteral("TRAVA"), value);
}

QString TCadCli::TRAVADIARIO()
{
    return lockValue(FTRAVADIARIO, QStringLiteral("TRAVADIARIO"));
}

void TCadCli::setTRAVADIARIO(const QString &value)
{
    if (connected())
        SetCampo(QStringLiteral("TRAVADIARIO"), value);
}

QString TCadCli::EmpresaTipo()
{
    // The filter is appended to the join condition with AND, for example "  AND B.DB = 2 ".
    return firstValue(QStringLiteral("select a.tipo from tabempresa a inner join cadcli b on b.empresa = a.empresa ")
                          + FiltraDB(QStringLiteral("B"), QStringLiteral("AND")),
                      u"Tipo");
}

bool TCadCli::Implantado()
{
    if (!connected())
        return false;
    // A null or empty ORCAMENTO counts as implanted. No row gives an empty string and so false.
    return firstValue(QStringLiteral("select coalesce(NULLIF(orcamento,''), 'IMPLANTADO') as orcamento from cadcli ")
                          + FiltraDB(QStringLiteral("CADCLI"), QStringLiteral("WHERE")),
                      u"orcamento")
           == QLatin1String("IMPLANTADO");
}

QString TCadCli::lawRead(const QString &select, const QString &tipo, const QString &tail)
{
    if (!connected())
        return QString();
    const QString filtro = FiltraDB(QStringLiteral("AUTORCAM"), QStringLiteral("WHERE"));
    // When there is no entity filter, the law type starts the WHERE clause; otherwise it is added
    // with " and".
    const QString condicao = (filtro.isEmpty() ? QStringLiteral(" WHERE") : QStringLiteral(" and"))
                             + QStringLiteral(" tipolei = '") + tipo + QLatin1Char('\'');
    // The second word of the select names the column, for example "select PK_AUTORCAM" gives
    // "PK_AUTORCAM".
    const QString column = select.section(QLatin1Char(' '), 1, 1);
    return firstValue(select + QStringLiteral(" from AUTORCAM ") + filtro + condicao + tail, column);
}

QString TCadCli::LeiPPAInicial()
{
    return lawRead(QStringLiteral("select LEI"), QStringLiteral("PPA"));
}

QString TCadCli::LeiLDOInicial()
{
    return lawRead(QStringLiteral("select LEI"), QStringLiteral("LDO"));
}

QString TCadCli::LeiLOAInicial()
{
    return lawRead(QStringLiteral("select LEI"), QStringLiteral("LOA"));
}

QString TCadCli::PKLeiPPAInicial()
{
    return lawRead(QStringLiteral("select PK_AUTORCAM"), QStringLiteral("PPA"));
}

QString TCadCli::PKLeiLDOInicial()
{
    // Only the LDO law in force in CADCLI's MEXER year.
    return lawRead(QStringLiteral("select PK_AUTORCAM"), QStringLiteral("LDO"),
                   QStringLiteral(" and extract(year from DTVIG) = (select MEXER from CADCLI)"));
}

void TCadCli::loadParameters()
{
    m_parameters.clear();
    m_companyParameters.clear();
    // Assumed until a query shows that CONFIG_QALO lacks its key or the company table cannot be
    // read.
    m_perCompany = true;
    const QString filtro = FiltraDB(QStringLiteral("A"), QStringLiteral("WHERE"));
    ActivityQuery config(*FConexao);
    config.setName(QStringLiteral("FCdsConfig_QALO"));
    // If the fallback open also fails, the exception leaves RETORNA_PARAMETRO with
    // m_parametersLoaded still false, so the next lookup tries again.
    try {
        config.setSql(QStringLiteral("SELECT A.PK_CONFIG_QALO, A.MODULO, A.PARAMETRO, A.VALOR FROM CONFIG_QALO A ")
                      + filtro);
        config.open();
    } catch (const Exception &) {
        // An older CONFIG_QALO without its key: general values only.
        config.close();
        config.setSql(QStringLiteral("SELECT A.MODULO, A.PARAMETRO, A.VALOR FROM CONFIG_QALO A ") + filtro);
        config.open();
        m_perCompany = false;
    }
    // Without the key, every Parameter key is 0, and per-company lookup is off anyway.
    const bool keyed = config.hasField(u"PK_CONFIG_QALO");
    for (config.first(); !config.eof(); config.next()) {
        const std::pair key{config.field(u"MODULO").asText(), config.field(u"PARAMETRO").asText()};
        // The first row of a module and parameter is the one a lookup finds.
        if (m_parameters.contains(key))
            continue;
        m_parameters.insert(
            key, Parameter{keyed ? config.field(u"PK_CONFIG_QALO").asInt64() : 0, config.field(u"VALOR").asText()});
    }
    config.close();
    if (!m_perCompany)
        return;
    ActivityQuery empresa(*FConexao);
    empresa.setName(QStringLiteral("FCdsConfig_QALO_Empresa"));
    try {
        empresa.setSql(QStringLiteral("SELECT A.PK_CONFIG_QALO_EMPRESA, A.FK_CONFIG_QALO, A.EMPRESA, A.VALOR "
                                      "FROM CONFIG_QALO_EMPRESA A INNER JOIN CONFIG_QALO B "
                                      "ON B.PK_CONFIG_QALO = A.FK_CONFIG_QALO "
                                      "WHERE (COALESCE(B.PARAMETROPOR, '') = 'E') ")
                       + FiltraDB(QStringLiteral("A"), QStringLiteral("AND")));
        empresa.open();
        for (empresa.first(); !empresa.eof(); empresa.next()) {
            // Rows without a company cannot be matched to a code and are skipped. The first row
            // for each key and company wins.
            if (empresa.field(u"EMPRESA").isNull())
                continue;
            const std::pair key{empresa.field(u"FK_CONFIG_QALO").asInt64(), empresa.field(u"EMPRESA").asInt64()};
            if (!m_companyParameters.contains(key))
                m_companyParameters.insert(key, empresa.field(u"VALOR").asText());
        }
    } catch (const Exception &) {
        // Any failure here keeps the general values and turns overrides off.
        m_companyParameters.clear();
        m_perCompany = false;
    }
}

QString TCadCli::RETORNA_PARAMETRO(const QString &MODULO, const QString &PARAMETRO)
{
    if (!connected())
        return QString();
    // Loaded once until FECHA_CDS_PARAMETRO or an entity reload clears the flag.
    if (!m_parametersLoaded) {
        loadParameters();
        m_parametersLoaded = true;
    }
    const auto found = m_parameters.constFind(std::pair{MODULO, PARAMETRO});
    if (found == m_parameters.constEnd())
        return QString();
    QString result = text::trim(found->valor);
    // The company code is read through the pointer at each lookup, so a change to it takes effect
    // at once.
    const QString codigo = m_qaloEmpresa ? text::trim(*m_qaloEmpresa) : QString();
    if (m_perCompany && !codigo.isEmpty()) {
        bool ok = false;
        const qint64 empresa = codigo.toLongLong(&ok);
        // A non-numeric code such as "A1" throws even when no override exists. A code padded with
        // spaces still parses, because it is trimmed.
        if (!ok)
            throw EConvertError(QLatin1Char('\'') + codigo + QStringLiteral("' is not a valid integer value"));
        // For example, a CONFIG_QALO row with key 7 and VALOR " N ", plus an override with FK 7,
        // EMPRESA 3 and VALOR "S": code "3" gives "S", and code "4" gives "N".
        const auto own = m_companyParameters.constFind(std::pair{found->key, empresa});
        if (own != m_companyParameters.constEnd())
            result = text::trim(*own);
    }
    return result;
}

void TCadCli::FECHA_CDS_PARAMETRO()
{
    // Only forgets the tables. The next RETORNA_PARAMETRO reads them again.
    m_parametersLoaded = false;
    m_parameters.clear();
    m_companyParameters.clear();
}

} // namespace vediv::db
