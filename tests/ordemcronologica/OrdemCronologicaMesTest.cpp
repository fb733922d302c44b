// The month's published chronological order: the queues, the set-based break check proven equal to
// the rules service's break query asked item by item (restricted to the item's queue and to what
// was liquidated by the payment day), the creditor's document as shown, and the open data bytes.
#include "DemoGenerator.h"
#include "OpenDataCsv.h"
#include "OrdemCronologicaFixture.h"
#include "QStringPrinter.h"
#include "TestFiles.h"
#include "core/Exceptions.h"
#include "db/firebird/Database.h"
#include "db/firebird/Query.h"
#include "ordemcronologica/ClassificacaoContrato.h"
#include "ordemcronologica/DocumentoPublico.h"
#include "ordemcronologica/LinhasDaFila.h"
#include "ordemcronologica/OrdemCronologicaDadosAbertos.h"
#include "ordemcronologica/OrdemCronologicaMesService.h"
#include "ordemcronologica/OrdemCronologicaService.h"
#include "sisocp/SisOCPParametros.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <tuple>

using namespace vediv;
using namespace vediv::ordemcronologica;
using namespace vediv::sisocp;
using namespace vediv::ordemcronologica::test;

namespace {

// The default SisOCP entity filter; TheListingQueryIsThisText shows it adds DESDIS.EMPRESA IN
// (SELECT EMPRESA FROM CADCLI), which keeps only companies in CADCLI (company 1 in the fixture).
const QString FiltroEmpresa = TSisOCPParametros::CriarPadrao().FiltroEmpresa;

// Lists a month of 2026 through the service, March and the default classification unless told
// otherwise. Entidade is then set to the fixture's entity name, which the year package's title is
// expected to end with.
TOrdemCronologicaMes listar(firebird::Database &db, int mes = 3,
                            const TClassificacaoContrato &c = TClassificacaoContrato::CriarPadrao())
{
    TOrdemCronologicaMes m = TOrdemCronologicaMesService(db, c).Listar(2026, mes, FiltroEmpresa);
    m.Entidade = QStringLiteral("Prefeitura Municipal de São Tomé");
    return m;
}

// The key stored in FILA_TESTE: company, then "G:" and the group for a configured group or else
// the source, then the kind as an integer, e.g. "1|1500|2" for company 1's services of source
// 1500. The SQL in criarFilasDeReferencia numbers goods 0, rentals 1, services 2 and works 3, so
// int(f.Tipo) must yield those numbers or no row matches.
QString chaveFila(const TOrdemCronoFila &f)
{
    return QStringLiteral("%1|%2|%3")
        .arg(f.Empresa)
        .arg(f.Grupo.isEmpty() ? f.Fonte : QStringLiteral("G:") + f.Grupo)
        .arg(int(f.Tipo));
}

// Every liquidated sub-commitment's queue computed by the database itself with the default table and
// the CONFIG_FONTE_CRONO rows present, for the reference query to restrict to.
void criarFilasDeReferencia(firebird::Database &db)
{
    // The table is created once per database, so this runs once per fixture, after every item and
    // CONFIG_FONTE_CRONO row it must see: the queues are computed at that moment and never
    // updated.
    const auto executar = [&db](const QString &sql) { firebird::Statement(db, sql).execute(); };
    executar(QStringLiteral("CREATE TABLE FILA_TESTE (PK_DESSUB INTEGER NOT NULL PRIMARY KEY, FILA VARCHAR(80))"));
    // Category digits without dots, the current category first and the earlier year's only when it
    // is null: "3.3.90.39.10" becomes "33903910", whose characters 5 to 8 are "3910" and 5 to 6
    // are "39".
    const QString digitos = QStringLiteral("REPLACE(COALESCE(DESPES.CATEC, DESPES.CATEC_ANT), '.', '')");
    // The source as the listing shows it: the national code when non-blank, else group.code.use,
    // so "02", "100" and 1 give "02.100.1"; the commitment's own columns win over the budget
    // line's.
    const QString fonte =
        QStringLiteral("CASE WHEN TRIM(COALESCE(DESPES.FONTE_STN, DESDIS.FONTE_STN, '')) <> '' "
                       "THEN TRIM(COALESCE(DESPES.FONTE_STN, DESDIS.FONTE_STN)) "
                       "ELSE TRIM(COALESCE(DESPES.FRG, DESDIS.FONGRUPO, '')) || '.' || TRIM(COALESCE(DESPES.FRC, "
                       "DESDIS.FONCODIGO, '')) || '.' || COALESCE(CAST(COALESCE(DESPES.FRI, DESDIS.FONINDUSO) AS "
                       "VARCHAR(11)), '') END");
    // A source's group is the smallest trimmed non-blank GRUPO among rows whose trimmed FONTE
    // equals it, so "1" wins over "2" whatever the rows' order; with no row the concatenation with
    // 'G:' is null and COALESCE falls back to the source. The kind follows the default table only:
    // listed sub-elements give rentals (1), element 51 works (3), 30, 32 and 52 goods (0),
    // anything else services (2).
    executar(QStringLiteral(
                 "INSERT INTO FILA_TESTE (PK_DESSUB, FILA) SELECT DESSUB.PK_DESSUB, DESDIS.EMPRESA || '|' || "
                 "COALESCE('G:' || (SELECT MIN(TRIM(C.GRUPO)) FROM CONFIG_FONTE_CRONO C "
                 "WHERE TRIM(C.FONTE) = %2 AND TRIM(COALESCE(C.GRUPO, '')) <> ''), %2) || '|' || "
                 "CASE WHEN SUBSTRING(%1 FROM 5 FOR 4) IN ('3615', '3616', '3910', '3911', '3912', '3914') THEN 1 "
                 "WHEN SUBSTRING(%1 FROM 5 FOR 2) = '51' THEN 3 "
                 "WHEN SUBSTRING(%1 FROM 5 FOR 2) IN ('30', '32', '52') THEN 0 ELSE 2 END "
                 "FROM DESSUB INNER JOIN VIEWLIQ ON VIEWLIQ.PK_VIEWLIQ = DESSUB.FK_VIEWLIQ "
                 "INNER JOIN DESPES ON DESPES.PK_DESPES = VIEWLIQ.FK_DESPES "
                 "INNER JOIN DESDIS ON DESDIS.PK_DESDIS = DESPES.FK_DESDIS")
                 .arg(digitos, fonte));
}

// VerificarQuebraItem's break query for the item, restricted to its queue and entity and to the
// items liquidated by the end of the payment day (and to ACondicao when given), ties broken by the
// sub-commitment's key.
std::unique_ptr<firebird::Query> consultaDeReferencia(firebird::Database &db, const QString &criterio,
                                                      const TOrdemCronoFila &fila, const TOrdemCronoItemPublicado &item,
                                                      const QString &ACondicao = QString())
{
    // Only an exact "I" picks the liquidation-order break query; any other criterion picks the
    // due-date one.
    const bool liquidacao = criterio == u"I";
    QString sql = liquidacao ? TOrdemCronologicaService::SQLQuebraPorLiquidacao()
                             : TOrdemCronologicaService::SQLQuebraPorVencimento();
    // The restrictions are spliced in just before the first " ORDER BY ": the liquidation limit,
    // the queue and ACondicao extend the WHERE clause, and DESSUB.PK_DESSUB is appended to the
    // original ordering so that ties always resolve the same way and the first row is well
    // defined.
    const qsizetype order = sql.indexOf(QStringLiteral(" ORDER BY "));
    sql = sql.left(order)
          + QStringLiteral(" AND VIEWLIQ.DATAE <= :FIMDIA AND DESSUB.PK_DESSUB IN (SELECT PK_DESSUB FROM "
                           "FILA_TESTE WHERE FILA = :FILA)")
          + (ACondicao.isEmpty() ? QString() : QStringLiteral(" AND ") + ACondicao) + sql.mid(order)
          + QStringLiteral(", DESSUB.PK_DESSUB ASC");
    auto q = std::make_unique<firebird::Query>(db, sql);
    // The liquidation query locates the item by its VIEWLIQ key, the due-date one by its due date.
    if (liquidacao)
        q->setInt64(u"PK_VIEWLIQ", item.PkViewLiq);
    else
        q->setDate(u"VENCI", item.Venci.date());
    q->setDate(u"DTPAG", item.DtPag.date());
    // FIMDIA is the last instant of the payment day, so an item liquidated at 23:59 of that day
    // still counts (see BreakOrNoBreakAtEachBoundaryOfTheDay).
    q->setTimestamp(u"FIMDIA", DateTime::endOfDay(item.DtPag.date()));
    q->setText(u"FILA", chaveFila(fila));
    q->open();
    return q;
}

// The expected break: none when the restricted query returns no row; otherwise
// TOrdemCronologicaService::QuebraDaLinha built from the first row's kind, commitment,
// liquidation, sub-commitment and payment date, so the motive texts compare word for word.
TQuebraResultado referencia(firebird::Database &db, const QString &criterio, const TOrdemCronoFila &fila,
                            const TOrdemCronoItemPublicado &item)
{
    const std::unique_ptr<firebird::Query> q = consultaDeReferencia(db, criterio, fila, item);
    if (q->isEmpty())
        return TQuebraResultado::CriarSemQuebra();
    return TOrdemCronologicaService::QuebraDaLinha(q->field(u"TIPOQUEBRA").asInt(), q->field(u"NEMPG").asText(),
                                                   q->field(u"NUMLIQ").asText(), q->field(u"NUMSUB").asText(),
                                                   q->field(u"DTPAG").asDate());
}

// Whether the same restricted query has any row of its first kind (an earlier item unpaid on the
// payment day), whichever row it shows first: the item went ahead of it.
bool passouAFrenteReferencia(firebird::Database &db, const QString &criterio, const TOrdemCronoFila &fila,
                             const TOrdemCronoItemPublicado &item)
{
    const QString sql = criterio == u"I" ? TOrdemCronologicaService::SQLQuebraPorLiquidacao()
                                         : TOrdemCronologicaService::SQLQuebraPorVencimento();
    // 10 is the length of "CASE WHEN "; the text up to the first " THEN 1" is the condition of the
    // branch that yields kind 1. Added as ACondicao it keeps only rows of that kind, so any row at
    // all proves one exists even when the unrestricted query shows another kind first.
    const qsizetype de = sql.indexOf(QStringLiteral("CASE WHEN ")) + 10;
    const QString primeiroTipo = sql.mid(de, sql.indexOf(QStringLiteral(" THEN 1")) - de);
    return !consultaDeReferencia(db, criterio, fila, item, primeiroTipo)->isEmpty();
}

// Compares every item of the month with the reference; returns the number of paid items compared.
int compararComReferencia(firebird::Database &db, const TOrdemCronologicaMes &mes)
{
    // Unpaid items are only checked to carry no break; each paid item is checked on flag, kind,
    // motive and PassouAFrente. The returned count lets callers demand a minimum, so a listing
    // that compared nothing cannot pass.
    int pagos = 0;
    for (const TOrdemCronoFila &fila : mes.Filas)
        for (const TOrdemCronoItemPublicado &item : fila.Itens) {
            if (!item.Pago) {
                EXPECT_FALSE(item.Quebra.Quebra) << item.Nempg;
                continue;
            }
            ++pagos;
            const TQuebraResultado esperado = referencia(db, mes.Criterio, fila, item);
            EXPECT_EQ(item.Quebra.Quebra, esperado.Quebra) << "empenho " << item.Nempg;
            EXPECT_EQ(item.Quebra.Tipo, esperado.Tipo) << "empenho " << item.Nempg;
            EXPECT_EQ(item.Quebra.Motivo, esperado.Motivo) << "empenho " << item.Nempg;
            EXPECT_EQ(item.PassouAFrente, passouAFrenteReferencia(db, mes.Criterio, fila, item))
                << "empenho " << item.Nempg;
        }
    return pagos;
}

// Each queue's title with its items, paid, pending, breaks and breaks lacking a justification.
QStringList resumo(const TOrdemCronologicaMes &mes)
{
    // Each entry reads "title items/paid/pending/breaks/unjustified"; in the fixture's March,
    // "Fonte 1500 — Prestação de serviços 6/4/2/3/2" counts 101, 102, 103, 104, 105 and 107, paid
    // 101, 103, 104 and 105, pending 102 and 107, breaks 103, 104 and 105, of which only 104 has
    // its justification.
    QStringList filas;
    for (const TOrdemCronoFila &f : mes.Filas) {
        const TOrdemCronoFila::Resumo r = f.Totais();
        filas.append(QStringLiteral("%1 %2/%3/%4/%5/%6")
                         .arg(f.Titulo())
                         .arg(r.Itens)
                         .arg(r.Pagos)
                         .arg(r.Pendentes)
                         .arg(r.Quebras)
                         .arg(r.QuebrasSemJustificativa));
    }
    return filas;
}

// Two more sources of company 1 with nothing before May: 1600 by its national-treasury code (budget
// line 400) and 05.300.0 by its group, code and use (budget line 500).
void maisFontes(OrdemCronologicaFixture &f)
{
    // Items reach these rows with ficha 400 and 500, since add derives the DESDIS key as ficha /
    // 100.
    f.db.insert("DESDIS", {{"PK_DESDIS", 4},
                           {"FICHA", 400},
                           {"EMPRESA", 1},
                           {"FONTE_STN", "1600"},
                           {"FONGRUPO", "01"},
                           {"FONCODIGO", "160"},
                           {"FONINDUSO", 0}});
    f.db.insert("DESDIS", {{"PK_DESDIS", 5},
                           {"FICHA", 500},
                           {"EMPRESA", 1},
                           {"FONTE_STN", nullptr},
                           {"FONGRUPO", "05"},
                           {"FONCODIGO", "300"},
                           {"FONINDUSO", 0}});
}

// Finds the first item with this commitment number across all queues and stores its queue in
// *fila; returns null and leaves *fila as it was when none matches.
const TOrdemCronoItemPublicado *itemDe(const TOrdemCronologicaMes &mes, int nempg, const TOrdemCronoFila **fila)
{
    for (const TOrdemCronoFila &f : mes.Filas)
        for (const TOrdemCronoItemPublicado &i : f.Itens)
            if (i.Nempg == nempg) {
                *fila = &f;
                return &i;
            }
    return nullptr;
}

} // namespace

// ---- Classification and the creditor's document --------------------------------------------

TEST(OrdemCronologicaMes, KindOfContractFromTheEconomicCategory)
{
    // The default rules the cases trace: a listed sub-element (36.15, 36.16, 39.10, 39.11, 39.12,
    // 39.14) makes a rental, element 51 works, elements 30, 32 and 52 goods, anything else
    // services, including element 39 with an unlisted sub-element, an empty category and one too
    // short to have an element.
    const TClassificacaoContrato padrao = TClassificacaoContrato::CriarPadrao();
    const std::vector<std::pair<const char *, TTipoContrato>> casos = {
        {"4.4.90.51", TTipoContrato::Obras},       {"4.4.90.51.91", TTipoContrato::Obras},
        {"3.3.90.30", TTipoContrato::Bens},        {"3.3.90.32.01", TTipoContrato::Bens},
        {"4.4.90.52", TTipoContrato::Bens},        {"3.3.90.39.10", TTipoContrato::Locacoes},
        {"3.3.90.39.11", TTipoContrato::Locacoes}, {"3.3.90.39.12", TTipoContrato::Locacoes},
        {"3.3.90.39.14", TTipoContrato::Locacoes}, {"3.3.90.36.15", TTipoContrato::Locacoes},
        {"3.3.90.36.16", TTipoContrato::Locacoes}, {"3.3.90.39", TTipoContrato::Servicos},
        {"3.3.90.39.99", TTipoContrato::Servicos}, {"3.3.90.36", TTipoContrato::Servicos},
        {"3.3.90.40", TTipoContrato::Servicos},    {"", TTipoContrato::Servicos},
        {"3.3", TTipoContrato::Servicos},
    };
    for (const auto &[catec, tipo] : casos)
        EXPECT_EQ(padrao.Classificar(QString::fromUtf8(catec)), tipo) << catec;
    // Codigos gives the rental codes in EE.SS form, in this order.
    EXPECT_EQ(padrao.Codigos(TTipoContrato::Locacoes),
              (QStringList{QStringLiteral("36.15"), QStringLiteral("36.16"), QStringLiteral("39.10"),
                           QStringLiteral("39.11"), QStringLiteral("39.12"), QStringLiteral("39.14")}));
}

TEST(OrdemCronologicaMes, TheEntityReplacesAKindsListInParamIni)
{
    // An ini entry replaces that kind's whole default list: rentals become 39.10 and element 33,
    // so 39.12 falls to services. Codes may be separated by ";" or "," with spaces, and a
    // sub-element may go to a kind other than its element's (39.05 to works).
    const std::map<QString, QString> ini = {{QStringLiteral("OrdemCronologica_Locacoes"), QStringLiteral("39.10; 33")},
                                            {QStringLiteral("OrdemCronologica_Obras"), QStringLiteral("51, 39.05")}};
    const TClassificacaoContrato c =
        TClassificacaoContrato::Ler([&ini](const QString &chave) -> std::optional<QString> {
            // A key absent from the map yields nullopt, which keeps that kind's default list.
            const auto it = ini.find(chave);
            return it == ini.end() ? std::nullopt : std::optional<QString>(it->second);
        });
    EXPECT_EQ(c.Classificar(u"3.3.90.33"), TTipoContrato::Locacoes);
    EXPECT_EQ(c.Classificar(u"3.3.90.39.12"), TTipoContrato::Servicos); // no longer a rental
    EXPECT_EQ(c.Classificar(u"3.3.90.39.05"), TTipoContrato::Obras);
    EXPECT_EQ(c.Classificar(u"3.3.90.30"), TTipoContrato::Bens); // the default stays

    // Each malformed code (a one-digit sub-element, no dot, letters, a third level) must throw an
    // Exception whose message names the ini key and the expected EE.SS form; returning normally is
    // a failure.
    for (const char *errado : {"39.1", "3910", "x", "39.10.1"}) {
        try {
            TClassificacaoContrato::Ler([errado](const QString &chave) -> std::optional<QString> {
                if (chave == u"OrdemCronologica_Bens")
                    return QString::fromUtf8(errado);
                return std::nullopt;
            });
            ADD_FAILURE() << errado;
        } catch (const Exception &e) {
            EXPECT_TRUE(e.message().contains(u"OrdemCronologica_Bens")) << errado;
            EXPECT_TRUE(e.message().contains(u"EE.SS")) << errado;
        }
    }
}

TEST(OrdemCronologicaMes, CpfMaskedCnpjInFull)
{
    // A CPF (11 digits, punctuated or not) shows only its middle six digits; a CNPJ (14 digits) is
    // shown whole and punctuated; any other length, such as 10 digits or empty, gives an empty
    // document.
    const std::vector<std::pair<const char *, const char *>> casos = {
        {"123.456.789-09", "***.456.789-**"},
        {"12345678909", "***.456.789-**"},
        {"12.345.678/0001-95", "12.345.678/0001-95"},
        {"12345678000195", "12.345.678/0001-95"},
        {"1234567890", ""},
        {"", ""},
    };
    for (const auto &[insmf, publico] : casos)
        EXPECT_EQ(MascararDocumento(QString::fromUtf8(insmf)), QString::fromUtf8(publico)) << insmf;
}

TEST(OrdemCronologicaMes, TheLimitIsTheEntitysOrTheSisOCPDefault)
{
    // The text is trimmed and read with a decimal comma, so " 1500,50 " gives 1500.50; empty,
    // non-numeric, zero and negative texts all fall back to 80000.
    const std::vector<std::pair<const char *, Money>> casos = {
        {"80000", Money::fromUnits(80000)}, {" 1500,50 ", Money::fromScaled(150050, -2)},
        {"", Money::fromUnits(80000)},      {"abc", Money::fromUnits(80000)},
        {"0", Money::fromUnits(80000)},     {"-5", Money::fromUnits(80000)},
    };
    for (const auto &[texto, limite] : casos)
        EXPECT_EQ(TOrdemCronologicaMesService::LimiteCrono(QString::fromUtf8(texto)), limite) << texto;
    // The month, the limit and the entity's filter are bound or the suite's own; no value is written in.
    const QString sql = TOrdemCronologicaMesService::SQLListagem(QStringLiteral("V"), FiltroEmpresa);
    // The limit is compared with the commitment's amount, and the month's bounds apply to the due
    // date for "V" and to the liquidation date for "I".
    EXPECT_TRUE(sql.contains(u"DESPES.VADEM > :LIMITE AND"));
    EXPECT_TRUE(sql.contains(u"AND DESSUB.VENCI >= :INICIO AND DESSUB.VENCI <= :FIM ORDER BY"));
    EXPECT_TRUE(TOrdemCronologicaMesService::SQLListagem(QStringLiteral("I"), FiltroEmpresa)
                    .contains(u"AND VIEWLIQ.DATAE >= :INICIO AND VIEWLIQ.DATAE <= :FIM ORDER BY VIEWLIQ.PK_VIEWLIQ"));
}

// The month's listing query, word for word, for each criterion with and without the entity's filter.
TEST(OrdemCronologicaMes, TheListingQueryIsThisText)
{
    // The fixed part shared by every criterion and filter: TIPOLISTA is "Maior Limite" when the
    // amount exceeds :LIMITE with a category present, or when the licitation text matches CONCO,
    // TOMA or OBRA CONVITE, else "Menor Limite"; only sub-commitments with a positive amount are
    // read.
    const QString select = QStringLiteral(
        "SELECT   CASE     WHEN (DESPES.VADEM > :LIMITE AND (DESPES.CATEC IS NOT NULL OR DESPES.CATEC_ANT IS "
        "NOT NULL))       OR ((UPPER(DESPES.LICIT) LIKE 'CONCO%') OR (UPPER(DESPES.LICIT) LIKE 'TOMA%')"
        "        OR (UPPER(DESPES.LICIT) LIKE '%CONCO%') OR (UPPER(DESPES.LICIT) LIKE '%TOMA%')        OR "
        "(UPPER(DESPES.LICIT) LIKE 'OBRA CONVITE%') OR (UPPER(DESPES.LICIT) LIKE '%OBRA CONVITE%'))     THEN "
        "'Maior Limite'     ELSE 'Menor Limite'   END AS TIPOLISTA,   DESSUB.PK_DESSUB, DESSUB.NUMLIQ, "
        "COALESCE(DESPES.CATEC, DESPES.CATEC_ANT) AS CATEC_FILA, DESPES.DATAE AS DATA_EMPENHO,   "
        "VIEWLIQ.PK_VIEWLIQ,   VIEWLIQ.DATAE AS "
        "DTLIQ,   DESSUB.VENCI,   DESSUB.DTPAG,   DESSUB.VAPAG,   DESSUB.VADEM,   DESPES.PKEMP,   "
        "DESPES.NEMPG,   DESSUB.NUMSUB,   DESPES.LICIT,   DESFOR.NOME AS FORNECEDORNOME,   DESFOR.INSMF,   "
        "DESPES.VINGRUPO,   DESPES.VINCODIGO,   DESDIS.EMPRESA,   COALESCE(DESPES.TPEM_RESTO, 'N') AS "
        "TPEM_RESTO,   DESSUB.DESCO,   (DESSUB.VAPAG - DESSUB.DESCO) AS VAPAG_LIQUIDO,   "
        "COALESCE(DESPES.FONTE_STN, DESDIS.FONTE_STN) AS FONTE_STN,   COALESCE(DESPES.FRG, DESDIS.FONGRUPO) "
        "AS FONGRUPO,   COALESCE(DESPES.FRC, DESDIS.FONCODIGO) AS FONCODIGO,   COALESCE(DESPES.FRI, "
        "DESDIS.FONINDUSO) AS FONINDUSO,   COALESCE(DESPES.FONRO, DESDIS.FONRO) AS FONRO,   "
        "DESSUB_JUST.DATA_JUSTI,   CAST(SUBSTRING(DESSUB_JUST.JUSTIFICATIVA FROM 1 FOR 500) AS VARCHAR(500)) "
        "AS JUSTIFICATIVA  FROM DESSUB INNER JOIN VIEWLIQ ON VIEWLIQ.PK_VIEWLIQ = DESSUB.FK_VIEWLIQ INNER "
        "JOIN DESPES ON DESPES.PK_DESPES = VIEWLIQ.FK_DESPES INNER JOIN DESFOR ON DESFOR.PK_DESFOR = "
        "DESPES.FK_DESFOR INNER JOIN DESDIS ON DESDIS.PK_DESDIS = DESPES.FK_DESDIS LEFT JOIN DESSUB_JUST_EMP "
        "ON DESSUB_JUST_EMP.FK_DESSUB = DESSUB.PK_DESSUB LEFT JOIN DESSUB_JUST ON DESSUB_JUST.PK_DESSUB_JUST "
        "= DESSUB_JUST_EMP.FK_DESSUB_JUST  WHERE DESSUB.VADEM > 0 ");
    // criterio and filtro go to SQLListagem; resto is the text expected after the fixed part.
    struct Caso
    {
        const char *criterio;
        QString filtro;
        const char *resto;
    };
    // "V" and an empty criterion order by due date, later payment first on equal dates; "I" and
    // lower-case "i" order by liquidation key. An empty or blank filter adds nothing; otherwise it
    // is wrapped in parentheses after AND.
    const std::vector<Caso> casos = {
        {"V", FiltroEmpresa,
         "AND (DESDIS.EMPRESA IN (SELECT EMPRESA FROM CADCLI)) AND DESSUB.VENCI >= :INICIO AND DESSUB.VENCI <="
         " :FIM ORDER BY DESSUB.VENCI ASC, DESSUB.DTPAG DESC, DESPES.DATAE ASC, DESDIS.EMPRESA ASC, "
         "DESPES.NEMPG ASC, DESSUB.NUMSUB ASC"},
        {"V", QString(),
         "AND DESSUB.VENCI >= :INICIO AND DESSUB.VENCI <= :FIM ORDER BY DESSUB.VENCI ASC, DESSUB.DTPAG DESC, "
         "DESPES.DATAE ASC, DESDIS.EMPRESA ASC, DESPES.NEMPG ASC, DESSUB.NUMSUB ASC"},
        {"I", FiltroEmpresa,
         "AND (DESDIS.EMPRESA IN (SELECT EMPRESA FROM CADCLI)) AND VIEWLIQ.DATAE >= :INICIO AND VIEWLIQ.DATAE "
         "<= :FIM ORDER BY VIEWLIQ.PK_VIEWLIQ ASC, DESSUB.VENCI ASC, DESPES.NEMPG ASC, DESSUB.NUMSUB ASC"},
        {"I", QString(),
         "AND VIEWLIQ.DATAE >= :INICIO AND VIEWLIQ.DATAE <= :FIM ORDER BY VIEWLIQ.PK_VIEWLIQ ASC, DESSUB.VENCI"
         " ASC, DESPES.NEMPG ASC, DESSUB.NUMSUB ASC"},
        {"i", FiltroEmpresa,
         "AND (DESDIS.EMPRESA IN (SELECT EMPRESA FROM CADCLI)) AND VIEWLIQ.DATAE >= :INICIO AND VIEWLIQ.DATAE "
         "<= :FIM ORDER BY VIEWLIQ.PK_VIEWLIQ ASC, DESSUB.VENCI ASC, DESPES.NEMPG ASC, DESSUB.NUMSUB ASC"},
        {"", FiltroEmpresa,
         "AND (DESDIS.EMPRESA IN (SELECT EMPRESA FROM CADCLI)) AND DESSUB.VENCI >= :INICIO AND DESSUB.VENCI <="
         " :FIM ORDER BY DESSUB.VENCI ASC, DESSUB.DTPAG DESC, DESPES.DATAE ASC, DESDIS.EMPRESA ASC, "
         "DESPES.NEMPG ASC, DESSUB.NUMSUB ASC"},
        {"V", QStringLiteral("  "),
         "AND DESSUB.VENCI >= :INICIO AND DESSUB.VENCI <= :FIM ORDER BY DESSUB.VENCI ASC, DESSUB.DTPAG DESC, "
         "DESPES.DATAE ASC, DESDIS.EMPRESA ASC, DESPES.NEMPG ASC, DESSUB.NUMSUB ASC"},
    };
    // The whole text is compared, so any change of spacing, column or order in the query fails
    // here.
    for (const Caso &c : casos)
        EXPECT_EQ(TOrdemCronologicaMesService::SQLListagem(QString::fromLatin1(c.criterio), c.filtro),
                  select + QString::fromLatin1(c.resto))
            << c.criterio << " " << c.filtro.toStdString();
}

// ---- The fixture's month ----------------------------------------------------------------------

TEST(OrdemCronologicaMes, QueuesItemsAndBreaksOfTheMonthByDueDate)
{
    // Due-date criterion: an item enters March by DESSUB.VENCI within the month's bounds.
    OrdemCronologicaFixture fixture("V");
    const TOrdemCronologicaMes mes = listar(fixture.db.database());
    EXPECT_EQ(mes.Criterio, u"V");
    EXPECT_EQ(mes.Titulo(), QStringLiteral("Ordem cronológica de pagamentos — Março/2026"));

    // The queues come in this order; works 2/1/1/1/0 is 201 pending and 202 paid with a justified
    // break, goods 3/2/1/1/1 is 401 and 403 paid, 402 pending and 403's break unjustified.
    EXPECT_EQ(resumo(mes), (QStringList{
                               QStringLiteral("Fonte 02.100.1 — Obras 2/1/1/1/0"),
                               QStringLiteral("Fonte 1500 — Fornecimento de bens 3/2/1/1/1"),
                               QStringLiteral("Fonte 1500 — Locações 2/1/1/0/0"),
                               QStringLiteral("Fonte 1500 — Prestação de serviços 6/4/2/3/2"),
                           }));

    // Per commitment: its position in its queue, its situation text, break text and motive, and
    // whether it requires a justification.
    struct Esperado
    {
        int nempg;
        int posicao;
        const char *situacao;
        const char *quebra;
        const char *motivo;
        bool requer;
    };
    // 103, 104 and 105 were passed by 108 and 105, but each also went ahead of 102, still unpaid.
    const Esperado esperados[] = {
        {201, 1, "Pendente", "", "", false},
        {202, 2, "Pago", "Quebra por antecipação",
         "Quebra por antecipação: Item com vencimento/ordem anterior pendente ou posterior. Emp: 200/1/1", true},
        {401, 1, "Pago", "", "", false},
        {402, 2, "Pendente", "", "", false},
        {403, 3, "Pago", "Quebra por antecipação",
         "Quebra por antecipação: Item com vencimento/ordem anterior pendente ou posterior. Emp: 402/1/1", true},
        // The rental due earlier was liquidated only after this payment: not yet to be paid.
        {301, 1, "Pendente", "", "", false},
        {302, 2, "Pago", "", "", false},
        {101, 1, "Pago", "", "", false},
        {102, 2, "Pendente", "", "", false},
        {103, 3, "Pago", "Quebra por atraso",
         "Quebra por atraso: Item com vencimento/ordem posterior pago antes. Emp: 108/1/1 DataPg: 15/03/2026", true},
        {104, 4, "Pago", "Quebra por atraso",
         "Quebra por atraso: Item com vencimento/ordem posterior pago antes. Emp: 105/1/1 DataPg: 22/03/2026", true},
        {105, 5, "Pago", "Quebra por atraso",
         "Quebra por atraso: Item com vencimento/ordem posterior pago antes. Emp: 108/1/1 DataPg: 15/03/2026", true},
        {107, 6, "Pendente", "", "", false},
    };
    // The motives trace the fixture: 202 names 200, February's residual still pending outside
    // March's listing, since the break query reads the whole queue; 403 (paid 21 March) names 402,
    // due 9 March and unpaid; 103 and 105 name 108, due in April but paid 15 March; 104 (paid 26
    // March) names 105, paid 22 March.
    for (const Esperado &e : esperados) {
        const TOrdemCronoFila *fila = nullptr;
        const TOrdemCronoItemPublicado *item = itemDe(mes, e.nempg, &fila);
        ASSERT_NE(item, nullptr) << e.nempg;
        EXPECT_EQ(item->Posicao, e.posicao) << e.nempg;
        EXPECT_EQ(item->Situacao(), QString::fromUtf8(e.situacao)) << e.nempg;
        EXPECT_EQ(item->TextoQuebra(), QString::fromUtf8(e.quebra)) << e.nempg;
        EXPECT_EQ(item->Quebra.Motivo, QString::fromUtf8(e.motivo)) << e.nempg;
        EXPECT_EQ(item->RequerJustificativa(), e.requer) << e.nempg;
    }
    // Another entity's payment, February's residual and April's item are not in March's listing.
    const TOrdemCronoFila *fila = nullptr;
    // 501 is company 2's and filtered out, 200 is due in February and 108 in April.
    for (int fora : {501, 200, 108})
        EXPECT_EQ(itemDe(mes, fora, &fila), nullptr) << fora;

    const TOrdemCronoItemPublicado *residual = itemDe(mes, 201, &fila);
    EXPECT_TRUE(residual->Resto);
    EXPECT_EQ(residual->Documento, u"***.456.789-**");
    EXPECT_EQ(residual->Credor, QStringLiteral("Maria da Conceição"));
    const TOrdemCronoItemPublicado *justificado = itemDe(mes, 104, &fila);
    EXPECT_TRUE(justificado->Justificado);
    // 104's 1,234,567.89 exceeds the 80000 limit; 101's 1000 does not.
    EXPECT_EQ(justificado->TipoLista, u"Maior Limite");
    EXPECT_EQ(itemDe(mes, 101, &fila)->TipoLista, u"Menor Limite");
    EXPECT_EQ(justificado->DataJustificativa, Date::fromYmd(2026, 3, 26));
}

TEST(OrdemCronologicaMes, BreakFlagsEqualTheRestrictedBreakQueryItemByItem)
{
    // Each criterion needs a fresh fixture, since the constructor writes CRONO_ORDEM and the
    // reference queues must follow the items. At least one break must appear and more than five
    // paid items be compared, so the equality is never checked on an empty case.
    for (const char *criterio : {"V", "I"}) {
        OrdemCronologicaFixture fixture(criterio);
        criarFilasDeReferencia(fixture.db.database());
        const TOrdemCronologicaMes mes = listar(fixture.db.database());
        EXPECT_EQ(mes.Criterio, QString::fromUtf8(criterio));
        int quebras = 0;
        for (const TOrdemCronoFila &f : mes.Filas)
            quebras += f.Totais().Quebras;
        EXPECT_GT(quebras, 0) << criterio;
        EXPECT_GT(compararComReferencia(fixture.db.database(), mes), 5) << criterio;
    }
}

TEST(OrdemCronologicaMes, BreakFlagsOfADemoYearEqualTheRestrictedBreakQuery)
{
    // A generated year of 3000 payments in a temporary folder; March and July must each compare
    // more than 50 paid items with the reference.
    QTemporaryDir pasta;
    demo::DemoGenerator::Options options;
    options.folder = pasta.path();
    options.payments = 3000;
    const demo::DemoGenerator::Summary demo = demo::DemoGenerator::generate(options);
    firebird::ConnectionParams params;
    params.database = demo.yearlyDatabase;
    params.userName = QStringLiteral("QALOADM8");
    firebird::Database db(params);
    db.attach();
    criarFilasDeReferencia(db);
    for (int mes : {3, 7}) {
        const TOrdemCronologicaMes listagem = listar(db, mes);
        EXPECT_GT(compararComReferencia(db, listagem), 50) << mes;
    }
}

// ---- Boundaries of the break check ---------------------------------------------------------------

namespace {

QStringList itensDaFila(const TOrdemCronologicaMes &mes, const QString &titulo)
{
    // Commitment numbers of the queue with exactly this title, in listed order; empty when no
    // queue has it.
    QStringList itens;
    for (const TOrdemCronoFila &f : mes.Filas)
        if (f.Titulo() == titulo)
            for (const TOrdemCronoItemPublicado &i : f.Itens)
                itens.append(QString::number(i.Nempg));
    return itens;
}

} // namespace

// One payment (commitment 701: liquidated 01/03, due 10/03, paid 12/03) and one other item of the
// same queue (702), placed on each side of a boundary of the break check: liquidated on the payment
// day or the day after, paid the same day (at its first instant or later in it), the day before or
// the day after, due the same day. The expected answer is stated, and is the per-item break query's.
TEST(OrdemCronologicaMes, BreakOrNoBreakAtEachBoundaryOfTheDay)
{
    using Item = OrdemCronologicaFixture::Item;
    // Forwards to the fixture's dia so the cases below stay short.
    const auto dia = [](int mes, int d, int hora = 0, int minuto = 0) {
        return OrdemCronologicaFixture::dia(mes, d, hora, minuto);
    };
    // 701's expected motive when an earlier 702 is still unpaid at 701's payment.
    const char *antecipacao =
        "Quebra por antecipação: Item com vencimento/ordem anterior pendente ou posterior. Emp: 702/1/1";
    // 701's expected motive when a later 702 was paid on 11 March, before 701's payment on 12
    // March.
    const char *atrasoDia11 =
        "Quebra por atraso: Item com vencimento/ordem posterior pago antes. Emp: 702/1/1 DataPg: 11/03/2026";
    struct Caso
    {
        const char *descricao;
        // 702's dates; add receives it with pk 2 and commitment 702, and its defaults put it in
        // 701's queue (source 1500, services).
        Item outro;
        const char *motivo; // of 701's payment; empty: no break
    };
    // With 701 paid at 00:00 on 12 March: an unpaid earlier item breaks only when liquidated by
    // 23:59 of that day; an earlier item paid at that same instant does not, one paid later that
    // day or after does; a later item paid on an earlier day breaks by delay unless liquidated
    // only after the payment day; an item due the same day as 701 never does.
    const Caso casos[] = {
        {"earlier item, unpaid, liquidated on the payment day",
         {.liquidacao = dia(3, 12), .vencimento = dia(3, 5)},
         antecipacao},
        {"earlier item, unpaid, liquidated at the end of the payment day",
         {.liquidacao = dia(3, 12, 23, 59), .vencimento = dia(3, 5)},
         antecipacao},
        {"earlier item, unpaid, liquidated the day after the payment",
         {.liquidacao = dia(3, 13), .vencimento = dia(3, 5)},
         ""},
        {"earlier item paid the same day, at its first instant",
         {.liquidacao = dia(3, 1), .vencimento = dia(3, 5), .pagamento = dia(3, 12)},
         ""},
        {"earlier item paid the same day, later in it",
         {.liquidacao = dia(3, 1), .vencimento = dia(3, 5), .pagamento = dia(3, 12, 8, 0)},
         antecipacao},
        {"earlier item paid the day after",
         {.liquidacao = dia(3, 1), .vencimento = dia(3, 5), .pagamento = dia(3, 13)},
         antecipacao},
        {"earlier item paid the day before",
         {.liquidacao = dia(3, 1), .vencimento = dia(3, 5), .pagamento = dia(3, 11, 23, 59)},
         ""},
        {"later item paid the same day, at its first instant",
         {.liquidacao = dia(3, 1), .vencimento = dia(3, 20), .pagamento = dia(3, 12)},
         ""},
        {"later item paid the same day, later in it",
         {.liquidacao = dia(3, 1), .vencimento = dia(3, 20), .pagamento = dia(3, 12, 8, 0)},
         ""},
        {"later item paid the day before",
         {.liquidacao = dia(3, 1), .vencimento = dia(3, 20), .pagamento = dia(3, 11)},
         atrasoDia11},
        {"later item paid at the end of the day before",
         {.liquidacao = dia(3, 1), .vencimento = dia(3, 20), .pagamento = dia(3, 11, 23, 59)},
         atrasoDia11},
        {"later item paid the day before, liquidated on the payment day",
         {.liquidacao = dia(3, 12), .vencimento = dia(3, 20), .pagamento = dia(3, 11)},
         atrasoDia11},
        {"later item paid the day before, liquidated only after the payment day",
         {.liquidacao = dia(3, 13), .vencimento = dia(3, 20), .pagamento = dia(3, 11)},
         ""},
        {"item due the same day, unpaid", {.liquidacao = dia(3, 1), .vencimento = dia(3, 10)}, ""},
        {"item due the same day, paid the day before",
         {.liquidacao = dia(3, 1), .vencimento = dia(3, 10), .pagamento = dia(3, 11)},
         ""},
    };
    // Each case starts from a fresh fixture with its month's items removed, so only 701, 702 and
    // the two goods payments are listed.
    for (const Caso &caso : casos) {
        OrdemCronologicaFixture fixture("V");
        fixture.removerItens();
        fixture.add(
            {.pk = 1, .nempg = 701, .liquidacao = dia(3, 1), .vencimento = dia(3, 10), .pagamento = dia(3, 12)});
        // Payments of another queue early and late in the month: the month's candidates are read
        // for its whole span of payment days, as in any real month.
        for (const int d : {2, 25})
            fixture.add({.pk = 10 + d,
                         .nempg = 800 + d,
                         .catec = "3.3.90.30",
                         .liquidacao = dia(3, 1),
                         .vencimento = dia(3, d),
                         .pagamento = dia(3, d)});
        // The case's Item is copied so its pk and commitment can be set.
        Item outro = caso.outro;
        outro.pk = 2;
        outro.nempg = 702;
        fixture.add(outro);
        // Created after 702 is added, so 702 has its queue row.
        criarFilasDeReferencia(fixture.db.database());

        const TOrdemCronologicaMes mes = listar(fixture.db.database());
        const TOrdemCronoFila *fila = nullptr;
        const TOrdemCronoItemPublicado *pagamento = itemDe(mes, 701, &fila);
        ASSERT_NE(pagamento, nullptr) << caso.descricao;
        EXPECT_EQ(pagamento->Quebra.Motivo, QString::fromUtf8(caso.motivo)) << caso.descricao;
        // An empty motive means no break is expected; any other means the break flag must be set.
        EXPECT_EQ(pagamento->Quebra.Quebra, *caso.motivo != '\0') << caso.descricao;
        // 701 is always paid, so at least one item is compared with the reference.
        EXPECT_GE(compararComReferencia(fixture.db.database(), mes), 1) << caso.descricao;
    }
}

// ---- Queues -------------------------------------------------------------------------------------

// The queue's kind comes from the commitment's category, its earlier year's category only when it
// has none; and a sub-element the entity names decides before its element. Here the entity puts
// element 39 in goods and sub-element 39.10 in rentals, and a residual commitment holds a goods
// category now and a rental one from its earlier year: its pending item is ahead of the goods
// payment (a break) and nothing to the rental payment.
TEST(OrdemCronologicaMes, QueueKindFromTheCategoryBeforeTheEarlierYearsAndTheSubElementBeforeItsElement)
{
    const auto dia = [](int mes, int d, int hora = 0, int minuto = 0) {
        return OrdemCronologicaFixture::dia(mes, d, hora, minuto);
    };
    OrdemCronologicaFixture fixture("V");
    fixture.removerItens();
    // 601 is a pending residual due 3 March; 602 and 603 are paid 10 March; 604 is pending and due
    // 20 March.
    fixture.add(
        {.pk = 1, .nempg = 601, .catec = "3.3.90.30", .resto = "S", .liquidacao = dia(3, 1), .vencimento = dia(3, 3)});
    fixture.add({.pk = 2,
                 .nempg = 602,
                 .catec = "3.3.90.39.05",
                 .liquidacao = dia(3, 1),
                 .vencimento = dia(3, 10),
                 .pagamento = dia(3, 10)});
    fixture.add({.pk = 3,
                 .nempg = 603,
                 .catec = "3.3.90.39.10",
                 .liquidacao = dia(3, 1),
                 .vencimento = dia(3, 10),
                 .pagamento = dia(3, 10)});
    fixture.add({.pk = 4, .nempg = 604, .liquidacao = dia(3, 1), .vencimento = dia(3, 20)});
    // Item has no CATEC_ANT, so the earlier year's category is set directly: 601 keeps its goods
    // category, 604 loses its own and falls back to 39.10.
    fixture.db.execute(QStringLiteral("UPDATE DESPES SET CATEC_ANT = '3.3.90.39.10' WHERE PK_DESPES = 1"));
    fixture.db.execute(
        QStringLiteral("UPDATE DESPES SET CATEC = NULL, CATEC_ANT = '3.3.90.39.10' WHERE PK_DESPES = 4"));

    // The entity puts element 39 in goods and only sub-element 39.10 in rentals; works and
    // services keep their defaults. No reference comparison follows, since criarFilasDeReferencia
    // classifies with the default table only.
    const std::map<QString, QString> ini = {{QStringLiteral("OrdemCronologica_Bens"), QStringLiteral("30, 39")},
                                            {QStringLiteral("OrdemCronologica_Locacoes"), QStringLiteral("39.10")}};
    const TClassificacaoContrato entidade =
        TClassificacaoContrato::Ler([&ini](const QString &chave) -> std::optional<QString> {
            const auto it = ini.find(chave);
            return it == ini.end() ? std::nullopt : std::optional<QString>(it->second);
        });
    const TOrdemCronologicaMes mes = listar(fixture.db.database(), 3, entidade);

    // 601 and 602 (39.05, under element 39) are goods; 603 and 604 are rentals through sub-element
    // 39.10.
    EXPECT_EQ(itensDaFila(mes, QStringLiteral("Fonte 1500 — Fornecimento de bens")),
              (QStringList{QStringLiteral("601"), QStringLiteral("602")}));
    EXPECT_EQ(itensDaFila(mes, QStringLiteral("Fonte 1500 — Locações")),
              (QStringList{QStringLiteral("603"), QStringLiteral("604")}));
    EXPECT_EQ(mes.Filas.size(), 2u);

    const TOrdemCronoFila *fila = nullptr;
    const TOrdemCronoItemPublicado *bens = itemDe(mes, 602, &fila);
    ASSERT_NE(bens, nullptr);
    // 601 is due 3 March, liquidated 1 March and still unpaid on 10 March, so 602's payment passed
    // it.
    EXPECT_EQ(bens->Quebra.Motivo, QStringLiteral("Quebra por antecipação: Item com vencimento/ordem anterior "
                                                  "pendente ou posterior. Emp: 601/1/1"));
    const TOrdemCronoItemPublicado *locacao = itemDe(mes, 603, &fila);
    ASSERT_NE(locacao, nullptr);
    // 604 falls due after 603's payment, so nothing was passed.
    EXPECT_FALSE(locacao->Quebra.Quebra) << locacao->Quebra.Motivo.toStdString();
}

// One early payment passes two payments made on their own due dates: the early one altered the order
// and needs the justification; the two it passed name it and need none, and the summary counts only
// the one.
TEST(OrdemCronologicaMes, OnlyThePaymentThatWentAheadNeedsAJustification)
{
    using F = OrdemCronologicaFixture;
    // The fixture's March items stay, but the listing is of May, in which only these three exist.
    OrdemCronologicaFixture fixture("V");
    maisFontes(fixture);
    // 601 and 602 are paid on their due dates, 10 and 12 May; 603, due 15 May, is paid on 8 May,
    // before either.
    fixture.add({.pk = 61,
                 .nempg = 601,
                 .ficha = 400,
                 .liquidacao = F::dia(5, 1),
                 .vencimento = F::dia(5, 10),
                 .pagamento = F::dia(5, 10)});
    fixture.add({.pk = 62,
                 .nempg = 602,
                 .ficha = 400,
                 .liquidacao = F::dia(5, 1),
                 .vencimento = F::dia(5, 12),
                 .pagamento = F::dia(5, 12)});
    fixture.add({.pk = 63,
                 .nempg = 603,
                 .ficha = 400,
                 .liquidacao = F::dia(5, 1),
                 .vencimento = F::dia(5, 15),
                 .pagamento = F::dia(5, 8)});
    criarFilasDeReferencia(fixture.db.database());
    const TOrdemCronologicaMes mes = listar(fixture.db.database(), 5);
    // 3 items, 3 paid, none pending, 3 breaks, and only 603's requires the justification it lacks.
    EXPECT_EQ(resumo(mes), QStringList{QStringLiteral("Fonte 1600 — Prestação de serviços 3/3/0/3/1")});

    struct Esperado
    {
        int nempg;
        const char *motivo;
        bool requer;
    };
    const Esperado esperados[] = {
        {601, "Quebra por atraso: Item com vencimento/ordem posterior pago antes. Emp: 603/1/1 DataPg: 08/05/2026",
         false},
        {602, "Quebra por atraso: Item com vencimento/ordem posterior pago antes. Emp: 603/1/1 DataPg: 08/05/2026",
         false},
        {603, "Quebra por antecipação: Item com vencimento/ordem anterior pendente ou posterior. Emp: 602/1/1", true},
    };
    // JSON rows keyed by commitment number for lookup.
    QJsonObject linhas;
    for (const QJsonValue &v : QJsonDocument::fromJson(OrdemCronologicaDadosAbertos::Json(mes)).array())
        linhas.insert(QString::number(v.toObject().value(u"empenho").toInt()), v);
    const QByteArray csv = OrdemCronologicaDadosAbertos::Csv(mes);
    for (const Esperado &e : esperados) {
        const TOrdemCronoFila *fila = nullptr;
        const TOrdemCronoItemPublicado *item = itemDe(mes, e.nempg, &fila);
        ASSERT_NE(item, nullptr) << e.nempg;
        EXPECT_EQ(item->Quebra.Motivo, QString::fromUtf8(e.motivo)) << e.nempg;
        EXPECT_EQ(item->RequerJustificativa(), e.requer) << e.nempg;
        const QJsonValue requer = linhas.value(QString::number(e.nempg)).toObject().value(u"requer_justificativa");
        EXPECT_TRUE(requer.isBool()) << e.nempg;
        EXPECT_EQ(requer.toBool(), e.requer) << e.nempg;
        // The CSV's line has the justification (none) and then "Sim" or "Não", before the commitment's
        // date and element.
        const QByteArray fim = QByteArray(e.motivo) + (e.requer ? ";;;Sim;" : ";;;Não;");
        // The motives hold no ";" or quote, so they are written unquoted and match the raw bytes.
        EXPECT_TRUE(csv.contains(fim)) << e.nempg << "\n" << csv.toStdString();
    }
    // Exactly the three May payments are compared.
    EXPECT_EQ(compararComReferencia(fixture.db.database(), mes), 3);
}

// The entity's CONFIG_FONTE_CRONO makes sources one queue: a payment of 1600 passing a pending item of
// 05.300.0 breaks the order only when a row puts both in one group. A row's FONTE is the source as the
// listing shows it, blanks aside; a blank group leaves the source a queue of its own.
TEST(OrdemCronologicaMes, SourcesOfOneConfiguredGroupFormOneQueue)
{
    using F = OrdemCronologicaFixture;
    // config is written as CONFIG_FONTE_CRONO rows in this order; filas is the expected summary of
    // May.
    struct Caso
    {
        std::vector<std::pair<const char *, const char *>> config; // FONTE, GRUPO
        QStringList filas;
        const char *motivo; // of 702's payment
    };
    // Expected when 1600 and 05.300.0 share a queue: 702, paid 9 May, passes 701, due 5 May and
    // unpaid.
    const char *antecipacao =
        "Quebra por antecipação: Item com vencimento/ordem anterior pendente ou posterior. Emp: 701/1/1";
    // In order: no rows, two source queues; both sources in group 1 (1500's row touches nothing
    // listed), one queue with a break; the same with blanks around FONTE and GRUPO; different
    // groups, two group queues; a blank group, 05.300.0 stays a source queue; 1600 in groups 2 and
    // 1, group 1 wins; "05" matches no listed source, so 05.300.0 stays alone.
    const std::vector<Caso> casos = {
        {{},
         {QStringLiteral("Fonte 05.300.0 — Prestação de serviços 1/0/1/0/0"),
          QStringLiteral("Fonte 1600 — Prestação de serviços 1/1/0/0/0")},
         ""},
        {{{"1600", "1"}, {"05.300.0", "1"}, {"1500", "2"}},
         {QStringLiteral("Grupo 1 (05.300.0, 1600) — Prestação de serviços 2/1/1/1/1")},
         antecipacao},
        {{{" 1600 ", "1"}, {"05.300.0", " 1 "}},
         {QStringLiteral("Grupo 1 (05.300.0, 1600) — Prestação de serviços 2/1/1/1/1")},
         antecipacao},
        {{{"1600", "1"}, {"05.300.0", "2"}},
         {QStringLiteral("Grupo 1 (1600) — Prestação de serviços 1/1/0/0/0"),
          QStringLiteral("Grupo 2 (05.300.0) — Prestação de serviços 1/0/1/0/0")},
         ""},
        {{{"1600", "1"}, {"05.300.0", ""}},
         {QStringLiteral("Fonte 05.300.0 — Prestação de serviços 1/0/1/0/0"),
          QStringLiteral("Grupo 1 (1600) — Prestação de serviços 1/1/0/0/0")},
         ""},
        // A source put in two groups goes to the one first in text order, whatever the rows' order.
        {{{"1600", "2"}, {"05.300.0", "1"}, {"1600", "1"}},
         {QStringLiteral("Grupo 1 (05.300.0, 1600) — Prestação de serviços 2/1/1/1/1")},
         antecipacao},
        // The source by its group, code and use is not its budget line's parts.
        {{{"1600", "1"}, {"05", "1"}},
         {QStringLiteral("Fonte 05.300.0 — Prestação de serviços 1/0/1/0/0"),
          QStringLiteral("Grupo 1 (05, 1600) — Prestação de serviços 1/1/0/0/0")},
         ""},
    };
    // Both criteria must give the same queues: every due and liquidation date here is in May, and
    // 701 is liquidated before 702's payment day.
    for (const char *criterio : {"V", "I"})
        for (size_t n = 0; n < casos.size(); ++n) {
            const Caso &caso = casos[n];
            OrdemCronologicaFixture fixture(criterio);
            maisFontes(fixture);
            fixture.add({.pk = 71, .nempg = 701, .ficha = 500, .liquidacao = F::dia(5, 1), .vencimento = F::dia(5, 5)});
            fixture.add({.pk = 72,
                         .nempg = 702,
                         .ficha = 400,
                         .liquidacao = F::dia(5, 1),
                         .vencimento = F::dia(5, 10),
                         .pagamento = F::dia(5, 9)});
            // Row keys numbered from 1 within each fresh fixture.
            int pk = 0;
            for (const auto &[fonte, grupo] : caso.config)
                fixture.db.insert("CONFIG_FONTE_CRONO",
                                  {{"PK_CONFIG_FONTE_CRONO", ++pk}, {"FONTE", fonte}, {"GRUPO", grupo}});
            // Called after the configuration rows, which decide each source's group key.
            criarFilasDeReferencia(fixture.db.database());
            const TOrdemCronologicaMes mes = listar(fixture.db.database(), 5);
            EXPECT_EQ(resumo(mes), caso.filas) << criterio << " caso " << n;
            const TOrdemCronoFila *fila = nullptr;
            const TOrdemCronoItemPublicado *pago = itemDe(mes, 702, &fila);
            ASSERT_NE(pago, nullptr) << criterio << " caso " << n;
            EXPECT_EQ(pago->Quebra.Motivo, QString::fromUtf8(caso.motivo)) << criterio << " caso " << n;
            // 702 is May's only payment.
            EXPECT_EQ(compararComReferencia(fixture.db.database(), mes), 1) << criterio << " caso " << n;
            // The open data names the queue as the listing does.
            EXPECT_TRUE(OrdemCronologicaDadosAbertos::Csv(mes).contains(
                (QStringLiteral("\r\n1;") + fila->Fonte + QStringLiteral(";Prestação de serviços;")).toUtf8()))
                << criterio << " caso " << n;
        }
}

// ---- Open data ----------------------------------------------------------------------------------

TEST(OrdemCronologicaMes, CsvBytesAreTheGoldenFile)
{
    OrdemCronologicaFixture fixture("V");
    const QByteArray csv = OrdemCronologicaDadosAbertos::Csv(listar(fixture.db.database()));
    // Setting VEDIV_WRITE_GOLDEN rewrites the golden file with the current bytes before the
    // comparison, which then passes by construction; without it any byte change fails.
    const QString golden = QStringLiteral(VEDIV_TEST_DATA_DIR "/ordemcronologica/ordem_cronologica_2026_03.csv");
    if (qEnvironmentVariableIsSet("VEDIV_WRITE_GOLDEN"))
        vediv::testing::writeBytes(golden, csv);
    EXPECT_EQ(csv, vediv::testing::readAll(golden));
    // The file opens with the UTF-8 byte-order mark and then the header.
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF"
                               "entidade;fonte;tipo_contrato;posicao;"));
}

TEST(OrdemCronologicaMes, JsonAndDataPackageReadBack)
{
    OrdemCronologicaFixture fixture("V");
    const TOrdemCronologicaMes mes = listar(fixture.db.database());
    QJsonParseError erro;
    const QJsonDocument json = QJsonDocument::fromJson(OrdemCronologicaDadosAbertos::Json(mes), &erro);
    ASSERT_EQ(erro.error, QJsonParseError::NoError);
    ASSERT_TRUE(json.isArray());
    const QJsonArray linhas = json.array();
    // 13 is March's listing: 2 works, 3 goods, 2 rentals and 6 services items.
    ASSERT_EQ(linhas.size(), 13);
    QJsonObject obra;
    for (const QJsonValue &v : linhas)
        if (v.toObject().value(u"empenho").toInt() == 202)
            obra = v.toObject();
    // In JSON the amount is a string with a decimal point, unlike the CSV's comma.
    EXPECT_EQ(obra.value(u"valor").toString(), u"250000.00");
    EXPECT_TRUE(obra.value(u"valor").isString());
    EXPECT_EQ(obra.value(u"data_pagamento").toString(), u"2026-03-12");
    EXPECT_EQ(obra.value(u"data_justificativa").toString(), u"2026-03-11");
    EXPECT_EQ(obra.value(u"fonte").toString(), u"02.100.1");
    EXPECT_EQ(obra.value(u"tipo_contrato").toString(), u"Obras");
    EXPECT_EQ(obra.value(u"quebra").toString(), QStringLiteral("Quebra por antecipação"));
    EXPECT_TRUE(obra.value(u"justificativa").toString().startsWith(QStringLiteral("Medição da obra")));

    // DataPackage is given the CSV's file name and describes the twin named after it.
    const QJsonObject pacote =
        QJsonDocument::fromJson(OrdemCronologicaDadosAbertos::DataPackage(mes, QStringLiteral("oc.csv"))).object();
    EXPECT_EQ(pacote.value(u"profile").toString(), u"tabular-data-package");
    const QJsonObject recurso = pacote.value(u"resources").toArray().at(0).toObject();
    // The described file is the twin without the byte-order mark, "oc.csv" with "-sem-bom" before
    // its extension.
    EXPECT_EQ(recurso.value(u"path").toString(), u"oc-sem-bom.csv");
    EXPECT_EQ(recurso.value(u"dialect").toObject().value(u"delimiter").toString(), u";");
    const QJsonArray campos = recurso.value(u"schema").toObject().value(u"fields").toArray();
    const QByteArray csv = OrdemCronologicaDadosAbertos::Csv(mes);
    // Skips the 3-byte mark and takes the header up to the first CRLF; the package's field names
    // must match its columns one by one.
    const QList<QByteArray> cabecalho = csv.mid(3, csv.indexOf("\r\n") - 3).split(';');
    ASSERT_EQ(campos.size(), cabecalho.size());
    for (int i = 0; i < campos.size(); ++i)
        EXPECT_EQ(campos.at(i).toObject().value(u"name").toString().toUtf8(), cabecalho.at(i));
    for (const QJsonValue &c : campos) {
        if (c.toObject().value(u"name").toString() == u"valor") {
            EXPECT_EQ(c.toObject().value(u"decimalChar").toString(), u",");
        }
    }
    // A column says whether the line needs a justification: "Sim"/"Não", a JSON boolean.
    QJsonObject requer;
    for (const QJsonValue &c : campos)
        if (c.toObject().value(u"name").toString() == u"requer_justificativa")
            requer = c.toObject();
    EXPECT_EQ(requer.value(u"name").toString(), u"requer_justificativa");
    EXPECT_EQ(requer.value(u"type").toString(), u"boolean");
    EXPECT_EQ(requer.value(u"trueValues").toArray(), QJsonArray{QStringLiteral("Sim")});
    EXPECT_EQ(requer.value(u"falseValues").toArray(), QJsonArray{QStringLiteral("Não")});
    // 202 was paid ahead of pending items, so its row requires a justification.
    EXPECT_EQ(obra.value(u"requer_justificativa"), QJsonValue(true));
    // The commitment's date and economic element come last, after the columns published before them.
    EXPECT_EQ(campos.at(campos.size() - 2).toObject().value(u"name").toString(), u"data_empenho");
    EXPECT_EQ(campos.last().toObject().value(u"name").toString(), u"elemento_despesa");
    EXPECT_EQ(obra.value(u"data_empenho").toString(), u"2026-01-10");
    EXPECT_EQ(obra.value(u"elemento_despesa").toString(), u"4.4.90.51");
}

// Texts with a double quote, a ";" or a line break are quoted with their quotes doubled; every
// other field is written as it is: amounts with a decimal comma, ISO dates, empty when unset.
TEST(OrdemCronologicaMes, CsvQuotesTheFieldsThatNeedItAndDoublesTheirQuotes)
{
    // A month built by hand, without a database, so every field's content is fixed by the test.
    TOrdemCronologicaMes mes;
    mes.Ano = 2026;
    mes.Mes = 3;
    mes.Criterio = QStringLiteral("V");
    TOrdemCronoFila fila;
    fila.Empresa = 1;
    fila.Fonte = QStringLiteral("1500");
    fila.Tipo = TTipoContrato::Bens;
    TOrdemCronoItemPublicado pago;
    pago.Posicao = 1;
    pago.Nempg = 7;
    pago.NumLiq = QStringLiteral("1");
    pago.NumSub = 2;
    pago.Credor = QStringLiteral("Comércio \"Boa Vista\" Ltda");
    pago.Documento = QStringLiteral("12.345.678/0001-95");
    pago.DtLiq = DateTime(Date::fromYmd(2026, 3, 1));
    pago.Venci = DateTime(Date::fromYmd(2026, 3, 10));
    // Paid at the last instant of 12 March; the CSV keeps only the date.
    pago.DtPag = DateTime::endOfDay(Date::fromYmd(2026, 3, 12));
    pago.Valor = Money::fromScaled(123450, -2);
    pago.ValorPago = pago.Valor;
    pago.Pago = true;
    pago.TipoLista = QStringLiteral("Menor Limite");
    pago.Justificativa = QStringLiteral("Pago antes: \"urgente\"; ver o processo 12/2026\r\nsegunda linha");
    pago.DataJustificativa = Date::fromYmd(2026, 3, 11);
    pago.Justificado = true;
    pago.DataEmpenho = DateTime(Date::fromYmd(2026, 1, 5));
    pago.ElementoDespesa = QStringLiteral("3.3.90.30");
    // The pending item leaves payment, justification, commitment date and element unset, which the
    // CSV writes as empty fields and its paid amount as 0,00.
    TOrdemCronoItemPublicado pendente;
    pendente.Posicao = 2;
    pendente.Nempg = 8;
    pendente.NumLiq = QStringLiteral("1");
    pendente.NumSub = 1;
    pendente.Credor = QStringLiteral("Ana \"Nina\" Souza");
    pendente.Documento = QStringLiteral("***.456.789-**");
    pendente.DtLiq = DateTime(Date::fromYmd(2026, 3, 2));
    pendente.Venci = DateTime(Date::fromYmd(2026, 3, 20));
    pendente.Valor = Money::fromUnits(80000);
    pendente.TipoLista = QStringLiteral("Maior Limite");
    fila.Itens = {pago, pendente};
    mes.Filas.push_back(fila);

    const QByteArray csv = OrdemCronologicaDadosAbertos::Csv(mes);
    // \xC3\xA9 is é in UTF-8; the embedded quotes are doubled and the whole field quoted.
    EXPECT_TRUE(csv.contains(";\"Com\xC3\xA9rcio \"\"Boa Vista\"\" Ltda\";"));
    EXPECT_TRUE(csv.contains(";\"Ana \"\"Nina\"\" Souza\";"));
    // The justification needs quoting for its quotes, its ";" and its CRLF, which stays inside the
    // quoted field.
    EXPECT_TRUE(csv.contains(";\"Pago antes: \"\"urgente\"\"; ver o processo 12/2026\r\nsegunda linha\""));

    // Reading the CSV back must restore each field's exact text, so the quoting round-trips.
    const vediv::testing::OpenDataCsv lido = vediv::testing::OpenDataCsv::read(csv);
    ASSERT_EQ(lido.records.size(), 2u);
    const QStringList &p = lido.records[0];
    const QStringList &q = lido.records[1];
    const std::vector<std::tuple<const QStringList *, const char *, const char *>> campos = {
        {&p, "entidade", "1"},
        {&p, "fonte", "1500"},
        {&p, "tipo_contrato", "Fornecimento de bens"},
        {&p, "posicao", "1"},
        {&p, "empenho", "7"},
        {&p, "subempenho", "2"},
        {&p, "credor", "Comércio \"Boa Vista\" Ltda"},
        {&p, "cpf_cnpj", "12.345.678/0001-95"},
        {&p, "data_liquidacao", "2026-03-01"},
        {&p, "data_vencimento", "2026-03-10"},
        {&p, "data_pagamento", "2026-03-12"},
        {&p, "valor", "1234,50"},
        {&p, "valor_pago", "1234,50"},
        {&p, "situacao", "Pago"},
        {&p, "restos_a_pagar", "Não"},
        {&p, "data_justificativa", "2026-03-11"},
        {&p, "justificativa", "Pago antes: \"urgente\"; ver o processo 12/2026\r\nsegunda linha"},
        {&p, "data_empenho", "2026-01-05"},
        {&p, "elemento_despesa", "3.3.90.30"},
        {&q, "posicao", "2"},
        {&q, "credor", "Ana \"Nina\" Souza"},
        {&q, "cpf_cnpj", "***.456.789-**"},
        {&q, "data_pagamento", ""},
        {&q, "valor", "80000,00"},
        {&q, "valor_pago", "0,00"},
        {&q, "situacao", "Pendente"},
        {&q, "limite", "Maior Limite"},
        {&q, "data_justificativa", ""},
        {&q, "justificativa", ""},
        {&q, "data_empenho", ""},
        {&q, "elemento_despesa", ""},
    };
    for (const auto &[registro, coluna, valor] : campos)
        EXPECT_EQ(lido.field(*registro, QString::fromUtf8(coluna)), QString::fromUtf8(valor)) << coluna;
}

// The package declares each column's type: dates as "date" (ISO), amounts as "number" with a
// decimal comma, counts and numbers of the entity's records as "integer".
TEST(OrdemCronologicaMes, DataPackageDeclaresTheTypesOfTheDateAmountAndNumberColumns)
{
    OrdemCronologicaFixture fixture("V");
    const QJsonObject pacote = QJsonDocument::fromJson(OrdemCronologicaDadosAbertos::DataPackage(
                                                           listar(fixture.db.database()), QStringLiteral("oc.csv")))
                                   .object();
    const QJsonObject esquema = pacote.value(u"resources").toArray().at(0).toObject().value(u"schema").toObject();
    std::map<QString, QJsonObject> campos;
    for (const QJsonValue &c : esquema.value(u"fields").toArray())
        campos[c.toObject().value(u"name").toString()] = c.toObject();
    const std::vector<std::pair<const char *, const char *>> tipos = {
        {"data_liquidacao", "date"},    {"data_vencimento", "date"}, {"data_pagamento", "date"},
        {"data_justificativa", "date"}, {"valor", "number"},         {"valor_pago", "number"},
        {"entidade", "integer"},        {"posicao", "integer"},      {"empenho", "integer"},
        {"subempenho", "integer"},      {"liquidacao", "string"},    {"credor", "string"},
        {"cpf_cnpj", "string"},         {"justificativa", "string"}, {"data_empenho", "date"},
        {"elemento_despesa", "string"},
    };
    for (const auto &[nome, tipo] : tipos) {
        ASSERT_EQ(campos.count(QString::fromUtf8(nome)), 1u) << nome;
        const QJsonObject &campo = campos[QString::fromUtf8(nome)];
        EXPECT_EQ(campo.value(u"type").toString(), QString::fromUtf8(tipo)) << nome;
        EXPECT_FALSE(campo.contains(u"format")) << nome; // the default: ISO 8601 for a date
        if (QByteArray(tipo) == "number") {
            EXPECT_EQ(campo.value(u"decimalChar").toString(), u",") << nome;
            EXPECT_EQ(campo.value(u"groupChar").toString(), u"") << nome;
        }
    }
    // An empty cell is the only missing value, so unset dates and texts read as missing.
    EXPECT_EQ(esquema.value(u"missingValues").toArray(), QJsonArray{QString()});
}

TEST(OrdemCronologicaMes, AMonthWithoutItemsGivesTheHeaderAndAnEmptyArray)
{
    OrdemCronologicaFixture fixture("V");
    // The fixture has no item in June.
    const TOrdemCronologicaMes mes = listar(fixture.db.database(), 6);
    EXPECT_TRUE(mes.Vazio());
    const QByteArray csv = OrdemCronologicaDadosAbertos::Csv(mes);
    // Only the header line ends in CRLF.
    EXPECT_EQ(csv.count("\r\n"), 1);
    EXPECT_TRUE(csv.endsWith("justificativa;data_empenho;elemento_despesa\r\n"));
    EXPECT_EQ(QJsonDocument::fromJson(OrdemCronologicaDadosAbertos::Json(mes)).array().size(), 0);
    EXPECT_TRUE(QJsonDocument::fromJson(OrdemCronologicaDadosAbertos::Json(mes)).isArray());

    QTemporaryDir pasta;
    const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("ordem.csv"));
    // Saving also writes datapackage.json and the twin, which is the CSV without its first 3
    // bytes.
    OrdemCronologicaDadosAbertos::SalvarCsv(mes, caminho);
    EXPECT_EQ(vediv::testing::readAll(caminho), csv);
    EXPECT_TRUE(QFileInfo::exists(QDir(pasta.path()).filePath(QStringLiteral("datapackage.json"))));
    EXPECT_EQ(vediv::testing::readAll(QDir(pasta.path()).filePath(QStringLiteral("ordem-sem-bom.csv"))), csv.mid(3));
}

TEST(OrdemCronologicaMes, QueuesCarryTheirEntitysNameAndTheMonthItsLimit)
{
    OrdemCronologicaFixture fixture("V");
    // With no TABEMPRESA row, queues carry no entity name, and the limit is the 80000 default.
    const TOrdemCronologicaMes semNome = listar(fixture.db.database());
    ASSERT_FALSE(semNome.Vazio());
    for (const TOrdemCronoFila &f : semNome.Filas)
        EXPECT_TRUE(f.NomeEmpresa.isEmpty()) << f.Titulo().toStdString();
    EXPECT_EQ(semNome.Limite, Money::fromUnits(80000));

    // Names are read at each listing and trimmed; company 2's name exists, yet none of its queues
    // are listed.
    fixture.db.insert("TABEMPRESA", {{"EMPRESA", 1}, {"NOME", " Prefeitura Municipal de São Tomé "}});
    fixture.db.insert("TABEMPRESA", {{"EMPRESA", 2}, {"NOME", "Câmara Municipal de São Tomé"}});
    const TOrdemCronologicaMes mes = listar(fixture.db.database());
    ASSERT_FALSE(mes.Vazio());
    for (const TOrdemCronoFila &f : mes.Filas) {
        EXPECT_EQ(f.Empresa, 1);
        EXPECT_EQ(f.NomeEmpresa, QStringLiteral("Prefeitura Municipal de São Tomé")) << f.Titulo().toStdString();
    }
}

// The economic element as the queues read the category: its first four levels.
TEST(OrdemCronologicaMes, TheEconomicElementIsTheCategorysFirstFourLevels)
{
    // After trimming, at most the first four dot-separated levels are kept; a category with fewer
    // is returned as it is, an empty one stays empty.
    const std::vector<std::pair<const char *, const char *>> casos = {
        {"3.3.90.39", "3.3.90.39"},
        {"3.3.90.39.99", "3.3.90.39"},
        {" 4.4.90.51.01.02 ", "4.4.90.51"},
        {"3.3.90", "3.3.90"},
        {"", ""},
    };
    for (const auto &[catec, elemento] : casos)
        EXPECT_EQ(TLinhasDaFila::ElementoDespesa(QString::fromUtf8(catec)), QString::fromUtf8(elemento)) << catec;
}

// The CSV a person downloads keeps its byte-order mark; beside it, its twin without the mark is the
// file the package describes, so that open-data readers take the first column's name as it is.
TEST(OrdemCronologicaMes, TheCsvHasATwinWithoutTheByteOrderMarkAndThePackageDescribesIt)
{
    OrdemCronologicaFixture fixture("V");
    const TOrdemCronologicaMes mes = listar(fixture.db.database());
    QTemporaryDir pasta;
    const QDir dir(pasta.path());
    // One save produces exactly three files: the CSV under the given name, its twin and
    // datapackage.json.
    OrdemCronologicaDadosAbertos::SalvarCsv(mes, dir.filePath(QStringLiteral("ordem-2026-03.csv")));
    EXPECT_EQ(dir.entryList(QDir::Files),
              QStringList({QStringLiteral("datapackage.json"), QStringLiteral("ordem-2026-03-sem-bom.csv"),
                           QStringLiteral("ordem-2026-03.csv")}));
    const QByteArray csv = vediv::testing::readAll(dir.filePath(QStringLiteral("ordem-2026-03.csv")));
    EXPECT_EQ(csv, OrdemCronologicaDadosAbertos::Csv(mes));
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    const QByteArray gemeo = vediv::testing::readAll(dir.filePath(QStringLiteral("ordem-2026-03-sem-bom.csv")));
    EXPECT_EQ(gemeo, csv.mid(3));
    EXPECT_TRUE(gemeo.startsWith("entidade;"));
    const QJsonObject recurso =
        QJsonDocument::fromJson(vediv::testing::readAll(dir.filePath(QStringLiteral("datapackage.json"))))
            .object()
            .value(u"resources")
            .toArray()
            .at(0)
            .toObject();
    EXPECT_EQ(recurso.value(u"path").toString(), u"ordem-2026-03-sem-bom.csv");
    // The package's description points readers to the file that keeps the mark.
    EXPECT_TRUE(recurso.value(u"description").toString().contains(u"ordem-2026-03.csv"));
    EXPECT_EQ(recurso.value(u"encoding").toString(), u"utf-8");

    // "-sem-bom" goes before the file name's last extension only, ignoring dots in folders, at the
    // end when there is none, and the extension's case is kept.
    const std::vector<std::pair<const char *, const char *>> nomes = {
        {"ordem.csv", "ordem-sem-bom.csv"},
        {"/a/b.c/ordem-2026-03.csv", "/a/b.c/ordem-2026-03-sem-bom.csv"},
        {"/a/b.c/dados", "/a/b.c/dados-sem-bom"},
        {"dados.v2.CSV", "dados.v2-sem-bom.CSV"},
    };
    for (const auto &[nome, gemeoNome] : nomes)
        EXPECT_EQ(TTabelaDadosAbertos::NomeCsvSemBom(QString::fromUtf8(nome)), QString::fromUtf8(gemeoNome)) << nome;
}

// The CSV, its twin and the package are written whole or none of them: whichever of the three cannot
// be written (a folder in its place), the others are not written either, and the files of an earlier
// save keep their bytes.
TEST(OrdemCronologicaMes, TheCsvItsTwinAndThePackageAreWrittenWholeOrNone)
{
    OrdemCronologicaFixture fixture("V");
    const TOrdemCronologicaMes mes = listar(fixture.db.database());
    const QStringList arquivos = {QStringLiteral("ordem.csv"), QStringLiteral("ordem-sem-bom.csv"),
                                  QStringLiteral("datapackage.json")};
    // For each of the three files, a folder of that name blocks its writing, with and without
    // files of an earlier save beside it.
    for (const bool anteriores : {false, true})
        for (const QString &bloqueado : arquivos) {
            QTemporaryDir pasta;
            const QDir dir(pasta.path());
            if (anteriores)
                for (const QString &a : arquivos)
                    if (a != bloqueado)
                        vediv::testing::writeBytes(dir.filePath(a), "anterior " + a.toUtf8());
            ASSERT_TRUE(dir.mkdir(bloqueado));
            // The save must fail with EFileError and leave the other two names as they were:
            // absent, or holding their earlier bytes.
            EXPECT_THROW(OrdemCronologicaDadosAbertos::SalvarCsv(mes, dir.filePath(QStringLiteral("ordem.csv"))),
                         EFileError)
                << bloqueado.toStdString();
            for (const QString &a : arquivos) {
                if (a == bloqueado)
                    continue;
                if (anteriores)
                    EXPECT_EQ(vediv::testing::readAll(dir.filePath(a)), "anterior " + a.toUtf8())
                        << bloqueado.toStdString() << " " << a.toStdString();
                else
                    EXPECT_FALSE(QFileInfo::exists(dir.filePath(a)))
                        << bloqueado.toStdString() << " " << a.toStdString();
            }
            // Nothing else left behind: no temporary file, no earlier file set aside.
            EXPECT_EQ(dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), anteriores ? 3 : 1)
                << bloqueado.toStdString();
        }

    // A save over an earlier one replaces the three and leaves nothing aside.
    QTemporaryDir pasta;
    const QDir dir(pasta.path());
    // Earlier files under all three names, then a save that must succeed over them.
    for (const QString &a : arquivos)
        vediv::testing::writeBytes(dir.filePath(a), "anterior");
    OrdemCronologicaDadosAbertos::SalvarCsv(mes, dir.filePath(QStringLiteral("ordem.csv")));
    EXPECT_EQ(vediv::testing::readAll(dir.filePath(QStringLiteral("ordem.csv"))),
              OrdemCronologicaDadosAbertos::Csv(mes));
    EXPECT_EQ(vediv::testing::readAll(dir.filePath(QStringLiteral("ordem-sem-bom.csv"))),
              OrdemCronologicaDadosAbertos::Csv(mes).mid(3));
    EXPECT_TRUE(
        QJsonDocument::fromJson(vediv::testing::readAll(dir.filePath(QStringLiteral("datapackage.json")))).isObject());
    // Exactly the three files remain: nothing set aside, nothing temporary.
    EXPECT_EQ(dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 3);
}

// The year's file: the months' rows in the order given, each record the month's record preceded by
// the year and the month, in the month's formats; its package describes "ano" and "mes" as integers
// and then the month's columns.
TEST(OrdemCronologicaMes, TheYearFileIsTheMonthsRecordsPrecededByYearAndMonth)
{
    OrdemCronologicaFixture fixture("V");
    const TOrdemCronologicaMes marco = listar(fixture.db.database());
    ASSERT_FALSE(marco.Vazio());
    // April is March's listing relabelled, so the year file must repeat the same records under
    // another month.
    const TOrdemCronologicaMes abril = [&marco]() {
        TOrdemCronologicaMes m = marco;
        m.Mes = 4;
        return m;
    }();
    const TOrdemCronologicaMes junho = listar(fixture.db.database(), 6); // without items
    OrdemCronologicaDadosAbertosAno ano(2026);
    for (const TOrdemCronologicaMes *m : {&marco, &abril, &junho})
        ano.AdicionarMes(*m);
    // Meses counts every month added, the empty June included, though June adds no record.
    EXPECT_EQ(ano.Meses(), 3);

    const QByteArray csv = ano.Csv();
    const QByteArray csvMes = OrdemCronologicaDadosAbertos::Csv(marco);
    // The year's header is the mark, "ano;mes;" and the month's header without its own mark.
    EXPECT_EQ(csv.left(csv.indexOf("\r\n")), "\xEF\xBB\xBF"
                                             "ano;mes;"
                                                 + csvMes.mid(3, csvMes.indexOf("\r\n") - 3));
    const vediv::testing::OpenDataCsv lido = vediv::testing::OpenDataCsv::read(csv);
    const vediv::testing::OpenDataCsv doMes = vediv::testing::OpenDataCsv::read(csvMes);
    EXPECT_EQ(lido.header, QStringList({QStringLiteral("ano"), QStringLiteral("mes")}) + doMes.header);
    // June adds nothing, so the records are March's and then April's, as many each as the month
    // has.
    ASSERT_EQ(lido.records.size(), 2 * doMes.records.size());
    for (size_t i = 0; i < lido.records.size(); ++i) {
        // The first half of the records is March's, the second April's; i % size pairs each with
        // the month's record.
        const QString mes = i < doMes.records.size() ? QStringLiteral("3") : QStringLiteral("4");
        EXPECT_EQ(lido.records[i], QStringList({QStringLiteral("2026"), mes}) + doMes.records[i % doMes.records.size()])
            << i;
    }
    // The bytes of a record are the month's, after "2026;3;".
    const qsizetype primeira = csvMes.indexOf("\r\n") + 2;
    EXPECT_TRUE(csv.contains("\r\n2026;3;" + csvMes.mid(primeira, csvMes.indexOf("\r\n", primeira) + 2 - primeira)));

    const QJsonObject pacote =
        QJsonDocument::fromJson(ano.DataPackage(QStringLiteral("ordem-cronologica-2026.csv"))).object();
    // The package name is the file name without its extension; the title ends with the Entidade
    // that listar set.
    EXPECT_EQ(pacote.value(u"name").toString(), u"ordem-cronologica-2026");
    EXPECT_EQ(pacote.value(u"title").toString(),
              QStringLiteral("Ordem cronológica de pagamentos — 2026 — Prefeitura Municipal de São Tomé"));
    const QJsonObject recurso = pacote.value(u"resources").toArray().at(0).toObject();
    EXPECT_EQ(recurso.value(u"path").toString(), u"ordem-cronologica-2026-sem-bom.csv");
    const QJsonArray campos = recurso.value(u"schema").toObject().value(u"fields").toArray();
    ASSERT_EQ(campos.size(), lido.header.size());
    for (qsizetype i = 0; i < campos.size(); ++i)
        EXPECT_EQ(campos.at(i).toObject().value(u"name").toString(), lido.header.at(i));
    // ano and mes lead the schema as integers.
    EXPECT_EQ(campos.at(0).toObject().value(u"type").toString(), u"integer");
    EXPECT_EQ(campos.at(1).toObject().value(u"type").toString(), u"integer");

    QTemporaryDir pasta;
    const QDir dir(pasta.path());
    // Saving writes the CSV, its twin and the package with the same bytes Csv() and DataPackage()
    // return.
    ano.SalvarCsv(dir.filePath(QStringLiteral("ordem-cronologica-2026.csv")));
    EXPECT_EQ(vediv::testing::readAll(dir.filePath(QStringLiteral("ordem-cronologica-2026.csv"))), csv);
    EXPECT_EQ(vediv::testing::readAll(dir.filePath(QStringLiteral("ordem-cronologica-2026-sem-bom.csv"))), csv.mid(3));
    EXPECT_EQ(vediv::testing::readAll(dir.filePath(QStringLiteral("datapackage.json"))),
              ano.DataPackage(QStringLiteral("ordem-cronologica-2026.csv")));
}
