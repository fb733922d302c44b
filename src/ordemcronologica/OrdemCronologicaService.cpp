/*
 * Holds the rules of the chronological order that other services build on. It reads the entity's
 * settings, the criterion (CRONO_ORDEM), the limit (LIMITE_CRONO), a ficha's distribution and the
 * source grouping, each falling back to defaults when there is no connection or no row. It
 * validates a filter set's date ranges against the criterion. MontarConsulta assembles the listing
 * SQL from the filters plus optional extra columns, conditions and a limit parameter.
 * VerificarQuebraItem checks one paid item for a break with a single-row query and turns that row
 * into a TQuebraResultado through QuebraDaLinha.
 */
#include "ordemcronologica/OrdemCronologicaService.h"

#include "core/FormatSettings.h"
#include "core/Text.h"
#include "db/firebird/Database.h"
#include "db/firebird/Query.h"

#include <optional>

namespace vediv::ordemcronologica {

namespace {

const QString CriterioLiquidacao = QStringLiteral("I");
const QString CriterioVencimento = QStringLiteral("V");

std::optional<Date> parsedDate(const QString &trimmedText)
{
    // Dates are read with the user's date separator from formatSettings, so the same text can fail
    // under another separator.
    return Date::parse(trimmedText, formatSettings().dateSeparator);
}

// True when both texts are dates and the final one comes before the initial one; a text that is
// not a date refuses nothing.
bool invertedRange(const QString &initialText, const QString &finalText)
{
    const std::optional<Date> initial = parsedDate(initialText);
    const std::optional<Date> final = parsedDate(finalText);
    return initial && final && *final < *initial;
}

// 'mm/dd/yyyy' with the user's separator, NULL for a date before the day count starts, or nothing
// when the text is not a date.
std::optional<QString> dateLiteral(const QString &trimmedText)
{
    const std::optional<Date> date = parsedDate(trimmedText);
    if (!date)
        return std::nullopt;
    // A parsed date that is not set is written as the SQL keyword NULL instead of a quoted
    // literal.
    if (!date->isSet())
        return QStringLiteral("NULL");
    const QDate day = date->toQDate();
    const QChar sep = formatSettings().dateSeparator;
    // Month and day are padded to two digits and the year to four, in month-day-year order, then
    // quoted for SQL.
    const QString written = QString::number(day.month()).rightJustified(2, QLatin1Char('0')) + sep
                            + QString::number(day.day()).rightJustified(2, QLatin1Char('0')) + sep
                            + QString::number(day.year()).rightJustified(4, QLatin1Char('0'));
    return text::quotedSql(written);
}

} // namespace

// A null connection is accepted; each reader then returns its default without querying.
TOrdemCronologicaService::TOrdemCronologicaService(firebird::Database *AConexao) : m_conexao(AConexao) { }

QString TOrdemCronologicaService::SQLLimiteCrono()
{
    return QStringLiteral("SELECT LIMITE_CRONO FROM CADCLI");
}

QString TOrdemCronologicaService::SQLCronoOrdem()
{
    return QStringLiteral("SELECT CRONO_ORDEM FROM CADCLI");
}

QString TOrdemCronologicaService::SQLFichaConfig()
{
    return QStringLiteral(
        "SELECT D.FONGRUPO, D.FONCODIGO, D.FONINDUSO, D.VINGRUPO, D.VINCODIGO, D.EMPRESA FROM DESDIS D "
        "WHERE D.FICHA = :FICHA");
}

QString TOrdemCronologicaService::SQLConfiguracoesFonteCrono()
{
    return QStringLiteral("SELECT FONTE, GRUPO FROM CONFIG_FONTE_CRONO");
}

// Only the first row of CADCLI is read; with no connection or no row the text is empty, which
// LimiteCrono turns into its default.
QString TOrdemCronologicaService::ObterLimiteCrono()
{
    if (!m_conexao)
        return QString();
    firebird::Query query(*m_conexao, SQLLimiteCrono());
    query.open();
    if (query.isEmpty())
        return QString();
    return query.field(u"LIMITE_CRONO").asText();
}

QString TOrdemCronologicaService::ObterCronoOrdem()
{
    // Defaults to "V".
    QString result = CriterioVencimento;
    if (!m_conexao)
        return result;
    firebird::Query query(*m_conexao, SQLCronoOrdem());
    query.open();
    if (!query.isEmpty())
        result = text::upperAscii(text::trim(query.field(u"CRONO_ORDEM").asText()));
    // The value is trimmed and upper-cased, so " i " becomes "I"; anything other than "I",
    // including an empty value, becomes "V".
    return result == CriterioLiquidacao ? CriterioLiquidacao : CriterioVencimento;
}

TFichaConfig TOrdemCronologicaService::ObterFichaConfig(const QString &AFicha)
{
    TFichaConfig config;
    const QString ficha = text::trim(AFicha);
    // An empty or blank ficha or a missing connection returns a default TFichaConfig without
    // querying, as does a ficha with no DESDIS row.
    if (!m_conexao || ficha.isEmpty())
        return config;
    firebird::Query query(*m_conexao, SQLFichaConfig());
    query.setText(u"FICHA", ficha);
    query.open();
    if (query.isEmpty())
        return config;
    config.FonGrupo = query.field(u"FONGRUPO").asText();
    config.FonCodigo = query.field(u"FONCODIGO").asText();
    config.FonIndUso = query.field(u"FONINDUSO").asInt();
    config.VinGrupo = query.field(u"VINGRUPO").asText();
    config.VinCodigo = query.field(u"VINCODIGO").asText();
    config.Empresa = query.field(u"EMPRESA").asInt();
    return config;
}

std::vector<TConfigFonteCronoItem> TOrdemCronologicaService::ObterConfiguracoesFonteCrono()
{
    std::vector<TConfigFonteCronoItem> items;
    if (!m_conexao)
        return items;
    firebird::Query query(*m_conexao, SQLConfiguracoesFonteCrono());
    query.open();
    // Reserves by the reported record count before reading every row in order.
    items.reserve(size_t(query.recordCount()));
    for (query.first(); !query.eof(); query.next())
        items.push_back(TConfigFonteCronoItem{query.field(u"FONTE").asText(), query.field(u"GRUPO").asText()});
    return items;
}

bool TOrdemCronologicaService::ValidarFiltros(const TOrdemCronoFiltros &AFiltros, QString &AMsgErro)
{
    AMsgErro.clear();
    // The criterion decides which date pair is mandatory: liquidation dates under "I", due dates
    // otherwise.
    const QString criterio = ObterCronoOrdem();

    // Stores the message and returns false, so each check is a single return and the first failure
    // wins.
    const auto refuse = [&AMsgErro](const char16_t *message) {
        AMsgErro = QString::fromUtf16(message);
        return false;
    };

    if (text::sameTextAscii(criterio, CriterioLiquidacao)) {
        const QString initial = text::trim(AFiltros.DataInicialLq);
        const QString final = text::trim(AFiltros.DataFinalLq);
        if (initial.isEmpty())
            return refuse(u"Informe a Data inicial da liquidação!");
        if (final.isEmpty())
            return refuse(u"Informe a Data Final da liquidação!");
        // Text that is not a date passes here; MontarConsulta later adds no bound for it.
        if (invertedRange(initial, final))
            return refuse(u"Data final de liquidação não pode ser anterior à data inicial!");
    } else {
        const QString initial = text::trim(AFiltros.DataInicialV);
        const QString final = text::trim(AFiltros.DataFinalV);
        if (initial.isEmpty())
            return refuse(u"Informe a Data inicial do vencimento!");
        if (final.isEmpty())
            return refuse(u"Informe a Data Final do vencimento!");
        if (invertedRange(initial, final))
            return refuse(u"Data final de vencimento não pode ser anterior à data inicial!");
    }

    const QString initialE = text::trim(AFiltros.DataInicialE);
    const QString finalE = text::trim(AFiltros.DataFinalE);
    // The commitment and payment ranges are optional and compared only when both ends are given.
    if (!initialE.isEmpty() && !finalE.isEmpty() && invertedRange(initialE, finalE))
        return refuse(u"Data final de empenho não pode ser anterior à data inicial!");

    const QString initialPg = text::trim(AFiltros.DataInicialPg);
    const QString finalPg = text::trim(AFiltros.DataFinalPg);
    if (!initialPg.isEmpty() && !finalPg.isEmpty() && invertedRange(initialPg, finalPg))
        return refuse(u"Data final de pagamento não pode ser anterior à data inicial!");

    return true;
}

QString TOrdemCronologicaService::MontarSQL(const TOrdemCronoFiltros &AFiltros, const QString &ACronoOrdem)
{
    return MontarConsulta(AFiltros, ACronoOrdem, TOrdemCronoConsulta{});
}

QString TOrdemCronologicaService::MontarConsulta(const TOrdemCronoFiltros &AFiltros, const QString &ACronoOrdem,
                                                 const TOrdemCronoConsulta &APecas)
{
    // Without a parameter name the limit is spliced as a literal with two decimals and a '.'
    // separator; with one, the caller must bind it.
    const QString limite = APecas.ParametroLimite.isEmpty() ? AFiltros.AcimaLimite.toFixed2(QLatin1Char('.'))
                                                            : APecas.ParametroLimite;

    QString select;
    // TIPOLISTA is "Maior Limite" when the value is above the limit and a CATEC column is set, or
    // when LICIT matches any of the listed patterns; otherwise "Menor Limite".
    select += QStringLiteral("SELECT   CASE     WHEN (DESPES.VADEM > ");
    select += limite;
    select += QStringLiteral(" AND (DESPES.CATEC IS NOT NULL OR DESPES.CATEC_ANT IS NOT NULL)) ");
    select += QStringLiteral("      OR ((UPPER(DESPES.LICIT) LIKE 'CONCO%') OR (UPPER(DESPES.LICIT) LIKE 'TOMA%') ");
    select += QStringLiteral("       OR (UPPER(DESPES.LICIT) LIKE '%CONCO%') OR (UPPER(DESPES.LICIT) LIKE '%TOMA%') ");
    select += QStringLiteral("       OR (UPPER(DESPES.LICIT) LIKE 'OBRA CONVITE%') OR (UPPER(DESPES.LICIT) LIKE "
                             "'%OBRA CONVITE%')) ");
    select += QStringLiteral("    THEN ");
    select += text::quotedSql(u"Maior Limite");
    select += QLatin1Char(' ');
    select += QStringLiteral("    ELSE ");
    select += text::quotedSql(u"Menor Limite");
    select += QLatin1Char(' ');
    select += QStringLiteral("  END AS TIPOLISTA, ");
    // The extra columns sit directly before the fixed list, so they must be empty or end with a
    // comma.
    select += APecas.ColunasExtras;
    for (const char16_t *column :
         {u"  VIEWLIQ.PK_VIEWLIQ, ",
          u"  VIEWLIQ.DATAE AS DTLIQ, ",
          u"  DESSUB.VENCI, ",
          u"  DESSUB.DTPAG, ",
          u"  DESSUB.VAPAG, ",
          u"  DESSUB.VADEM, ",
          u"  DESPES.PKEMP, ",
          u"  DESPES.NEMPG, ",
          u"  DESSUB.NUMSUB, ",
          u"  DESPES.LICIT, ",
          u"  DESFOR.NOME AS FORNECEDORNOME, ",
          u"  DESFOR.INSMF, ",
          u"  DESPES.VINGRUPO, ",
          u"  DESPES.VINCODIGO, ",
          u"  DESDIS.EMPRESA, ",
          u"  COALESCE(DESPES.TPEM_RESTO, 'N') AS TPEM_RESTO, ",
          u"  DESSUB.DESCO, ",
          u"  (DESSUB.VAPAG - DESSUB.DESCO) AS VAPAG_LIQUIDO, ",
          u"  COALESCE(DESPES.FONTE_STN, DESDIS.FONTE_STN) AS FONTE_STN, ",
          u"  COALESCE(DESPES.FRG, DESDIS.FONGRUPO) AS FONGRUPO, ",
          u"  COALESCE(DESPES.FRC, DESDIS.FONCODIGO) AS FONCODIGO, ",
          u"  COALESCE(DESPES.FRI, DESDIS.FONINDUSO) AS FONINDUSO, ",
          u"  COALESCE(DESPES.FONRO, DESDIS.FONRO) AS FONRO, ",
          u"  DESSUB_JUST.DATA_JUSTI, ",
          u"  CAST(SUBSTRING(DESSUB_JUST.JUSTIFICATIVA FROM 1 FOR 500) AS VARCHAR(500)) AS JUSTIFICATIVA "})
        select += QString::fromUtf16(column);

    // The inner joins keep only sub-commitments with a liquidation, commitment, supplier and
    // distribution; the left joins keep rows that have no justification.
    const QString from =
        QStringLiteral("FROM DESSUB INNER JOIN VIEWLIQ ON VIEWLIQ.PK_VIEWLIQ = DESSUB.FK_VIEWLIQ "
                       "INNER JOIN DESPES ON DESPES.PK_DESPES = VIEWLIQ.FK_DESPES "
                       "INNER JOIN DESFOR ON DESFOR.PK_DESFOR = DESPES.FK_DESFOR "
                       "INNER JOIN DESDIS ON DESDIS.PK_DESDIS = DESPES.FK_DESDIS "
                       "LEFT JOIN DESSUB_JUST_EMP ON DESSUB_JUST_EMP.FK_DESSUB = DESSUB.PK_DESSUB "
                       "LEFT JOIN DESSUB_JUST ON DESSUB_JUST.PK_DESSUB_JUST = DESSUB_JUST_EMP.FK_DESSUB_JUST ");

    QString where = QStringLiteral("WHERE DESSUB.VADEM > 0 ");
    // 0 keeps paid rows with a positive paid value, 1 keeps unpaid or zero-paid rows, and any
    // other value adds no condition.
    if (AFiltros.Situacao == 0)
        where += QStringLiteral("AND DESSUB.DTPAG IS NOT NULL AND DESSUB.VAPAG > 0 ");
    else if (AFiltros.Situacao == 1)
        where += QStringLiteral("AND (DESSUB.DTPAG IS NULL OR DESSUB.VAPAG = 0) ");

    // The entity's condition is the suite's own SQL, not something the clerk types.
    const QString entidade = text::trim(AFiltros.FiltraEntidade);
    if (!entidade.isEmpty())
        where += QStringLiteral("AND (") + entidade + QStringLiteral(") ");

    // Each non-blank date adds one bound, and text that dateLiteral does not parse adds nothing.
    const struct
    {
        const QString &value;
        const char16_t *prefix;
    } dates[] = {
        {AFiltros.DataInicialV, u"AND DESSUB.VENCI >= "},   {AFiltros.DataFinalV, u"AND DESSUB.VENCI <= "},
        {AFiltros.DataInicialE, u"AND DESPES.DATAE >= "},   {AFiltros.DataFinalE, u"AND DESPES.DATAE <= "},
        {AFiltros.DataInicialLq, u"AND VIEWLIQ.DATAE >= "}, {AFiltros.DataFinalLq, u"AND VIEWLIQ.DATAE <= "},
        {AFiltros.DataInicialPg, u"AND DESSUB.DTPAG >= "},  {AFiltros.DataFinalPg, u"AND DESSUB.DTPAG <= "},
    };
    for (const auto &date : dates) {
        const QString value = text::trim(date.value);
        if (value.isEmpty())
            continue;
        if (const std::optional<QString> literal = dateLiteral(value))
            where += QString::fromUtf16(date.prefix) + *literal + QLatin1Char(' ');
    }

    const struct
    {
        const QString &value;
        const char16_t *prefix;
    } equals[] = {
        {AFiltros.Doemp, u"AND DESPES.NEMPG = "},
        {AFiltros.EdFonteSTN, u"AND COALESCE(DESPES.FONTE_STN, DESDIS.FONTE_STN) LIKE "},
        {AFiltros.Ediduso, u"AND COALESCE(DESPES.FRI, DESDIS.FONINDUSO) = "},
        {AFiltros.EdFRG, u"AND COALESCE(DESPES.FRG, DESDIS.FONGRUPO) = "},
        {AFiltros.EdFRC, u"AND COALESCE(DESPES.FRC, DESDIS.FONCODIGO) = "},
        {AFiltros.EdFonRO, u"AND COALESCE(DESPES.FONRO, DESDIS.FONRO) = "},
        {AFiltros.VinGrupo, u"AND DESPES.VINGRUPO = "},
        {AFiltros.VinCodigo, u"AND DESPES.VINCODIGO = "},
    };
    // Every non-blank value is trimmed and quoted as an equality, except the STN source.
    for (const auto &filter : equals) {
        const QString value = text::trim(filter.value);
        if (value.isEmpty())
            continue;
        // The STN entry is recognised by address, since each entry refers to its field; only it
        // gets a trailing '%', e.g. "15" becomes LIKE '15%'.
        const bool prefixMatch = &filter.value == &AFiltros.EdFonteSTN;
        where += QString::fromUtf16(filter.prefix) + text::quotedSql(prefixMatch ? value + QLatin1Char('%') : value)
                 + QLatin1Char(' ');
    }

    const QString nome = text::trim(AFiltros.EdNome);
    // A case-insensitive substring match on the supplier's name, e.g. "silva" becomes LIKE
    // '%SILVA%'.
    if (!nome.isEmpty())
        where += QStringLiteral("AND UPPER(DESFOR.NOME) LIKE ")
                 + text::quotedSql(QLatin1Char('%') + text::upperAscii(nome) + QLatin1Char('%')) + QLatin1Char(' ');

    where += APecas.CondicoesExtras;

    // With SepararRestosPagar, rows with TPEM_RESTO of 'N' or NULL sort before other values, and
    // each group keeps the criterion's order.
    QString orderBy = QStringLiteral("ORDER BY ");
    if (AFiltros.SepararRestosPagar)
        orderBy += QStringLiteral("COALESCE(DESPES.TPEM_RESTO, 'N') ASC, ");
    // Under "I" the liquidation key leads; otherwise due date leads, with later payments first
    // among equal due dates.
    if (text::sameTextAscii(ACronoOrdem, CriterioLiquidacao))
        orderBy += QStringLiteral("VIEWLIQ.PK_VIEWLIQ ASC, DESSUB.VENCI ASC, DESPES.NEMPG ASC, DESSUB.NUMSUB ASC");
    else
        orderBy += QStringLiteral("DESSUB.VENCI ASC, DESSUB.DTPAG DESC, DESPES.DATAE ASC, DESDIS.EMPRESA ASC, "
                                  "DESPES.NEMPG ASC, DESSUB.NUMSUB ASC");

    const QChar blank = QLatin1Char(' ');
    // The parts are joined by blanks, so the extra conditions need no leading space but must start
    // with AND.
    return select + blank + from + blank + where + blank + orderBy;
}

// Returns one row that breaks the order against the given liquidation key and payment day, with
// justified sub-commitments left out through the LEFT JOIN and IS NULL test. TIPOQUEBRA is 1 for
// an earlier item still unpaid on that day or paid after it, and 2 for a later item paid before
// it.
QString TOrdemCronologicaService::SQLQuebraPorLiquidacao()
{
    return QStringLiteral(
        "SELECT FIRST 1 DESPES.NEMPG, DESSUB.NUMLIQ, DESSUB.NUMSUB, DESSUB.VENCI, DESSUB.DTPAG, DESSUB.FK_VIEWLIQ,"
        "        CASE WHEN ((DESSUB.FK_VIEWLIQ < :PK_VIEWLIQ AND (DESSUB.DTPAG IS NULL OR DESSUB.DTPAG > :DTPAG)))"
        " THEN 1 ELSE 2 END AS TIPOQUEBRA FROM DESSUB INNER JOIN VIEWLIQ ON VIEWLIQ.PK_VIEWLIQ = DESSUB.FK_VIEWLIQ"
        " INNER JOIN DESPES ON DESPES.PK_DESPES = VIEWLIQ.FK_DESPES LEFT JOIN DESSUB_JUST_EMP ON"
        " DESSUB_JUST_EMP.FK_DESSUB = DESSUB.PK_DESSUB WHERE DESSUB_JUST_EMP.FK_DESSUB IS NULL"
        "   AND (((DESSUB.FK_VIEWLIQ < :PK_VIEWLIQ AND (DESSUB.DTPAG IS NULL OR DESSUB.DTPAG > :DTPAG)))"
        "    OR ((DESSUB.FK_VIEWLIQ > :PK_VIEWLIQ AND (DESSUB.DTPAG < :DTPAG))))"
        " ORDER BY DESSUB.DTPAG DESC, DESSUB.FK_VIEWLIQ ASC");
}

// The same test as the liquidation query, but it orders and compares by due date (:VENCI) instead
// of the liquidation key.
QString TOrdemCronologicaService::SQLQuebraPorVencimento()
{
    return QStringLiteral(
        "SELECT FIRST 1 DESPES.NEMPG, DESSUB.NUMLIQ, DESSUB.NUMSUB, DESSUB.VENCI, DESSUB.DTPAG, DESSUB.FK_VIEWLIQ,"
        "        CASE WHEN ((DESSUB.VENCI < :VENCI AND (DESSUB.DTPAG IS NULL OR DESSUB.DTPAG > :DTPAG)))"
        " THEN 1 ELSE 2 END AS TIPOQUEBRA FROM DESSUB INNER JOIN VIEWLIQ ON VIEWLIQ.PK_VIEWLIQ = DESSUB.FK_VIEWLIQ"
        " INNER JOIN DESPES ON DESPES.PK_DESPES = VIEWLIQ.FK_DESPES LEFT JOIN DESSUB_JUST_EMP ON"
        " DESSUB_JUST_EMP.FK_DESSUB = DESSUB.PK_DESSUB WHERE DESSUB_JUST_EMP.FK_DESSUB IS NULL"
        "   AND (((DESSUB.VENCI < :VENCI AND (DESSUB.DTPAG IS NULL OR DESSUB.DTPAG > :DTPAG)))"
        "    OR ((DESSUB.VENCI > :VENCI AND (DESSUB.DTPAG < :DTPAG))))"
        " ORDER BY DESSUB.DTPAG DESC, DESSUB.VENCI ASC");
}

TQuebraResultado TOrdemCronologicaService::VerificarQuebraItem(Date AItemVenci, Date AItemDataPg,
                                                               std::int64_t APkViewLiq)
{
    TQuebraResultado result = TQuebraResultado::CriarSemQuebra();
    if (!m_conexao)
        return result;

    // The criterion is read again on every call, so each check costs two queries.
    const bool porLiquidacao = ObterCronoOrdem() == CriterioLiquidacao;
    firebird::Query query(*m_conexao, porLiquidacao ? SQLQuebraPorLiquidacao() : SQLQuebraPorVencimento());
    // Only the parameter the chosen query uses is bound; the other argument is ignored.
    if (porLiquidacao)
        query.setInt64(u"PK_VIEWLIQ", APkViewLiq);
    else
        query.setDate(u"VENCI", AItemVenci);
    query.setDate(u"DTPAG", AItemDataPg);
    query.open();
    // No row means no break, and the result stays CriarSemQuebra.
    if (query.isEmpty())
        return result;

    return QuebraDaLinha(query.field(u"TIPOQUEBRA").asInt(), query.field(u"NEMPG").asText(),
                         query.field(u"NUMLIQ").asText(), query.field(u"NUMSUB").asText(),
                         query.field(u"DTPAG").asDate());
}

TQuebraResultado TOrdemCronologicaService::QuebraDaLinha(int ATipoQuebra, const QString &ANempg, const QString &ANumLiq,
                                                         const QString &ANumSub, Date ADtPag)
{
    // Type 2 becomes qtQuebraPorInfluencia with the breaking item's payment date; any other type
    // becomes qtQuebra without a date, e.g. 1 gives "Quebra por antecipação".
    if (ATipoQuebra == 2) {
        const QString dataPg = ADtPag.toText(formatSettings().dateSeparator);
        return TQuebraResultado::CriarQuebra(
            TQuebraTipo::qtQuebraPorInfluencia,
            QStringLiteral("Quebra por atraso: Item com vencimento/ordem posterior pago antes. Emp: %1/%2/%3 "
                           "DataPg: %4")
                .arg(ANempg, ANumLiq, ANumSub, dataPg),
            false);
    }
    return TQuebraResultado::CriarQuebra(
        TQuebraTipo::qtQuebra,
        QStringLiteral("Quebra por antecipação: Item com vencimento/ordem anterior pendente ou posterior. "
                       "Emp: %1/%2/%3")
            .arg(ANempg, ANumLiq, ANumSub),
        false);
}

} // namespace vediv::ordemcronologica
