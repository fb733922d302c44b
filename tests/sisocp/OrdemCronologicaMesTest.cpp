// The month's published chronological order: the queues, the set-based break check proven equal to
// the rules service's break query asked item by item (restricted to the item's queue and to what
// was liquidated by the payment day), the creditor's document as shown, and the open data bytes.
#include "DemoGenerator.h"
#include "OrdemCronologicaFixture.h"
#include "TestFiles.h"
#include "core/Exceptions.h"
#include "db/firebird/Database.h"
#include "db/firebird/Query.h"
#include "sisocp/ClassificacaoContrato.h"
#include "sisocp/DocumentoPublico.h"
#include "sisocp/OrdemCronologicaDadosAbertos.h"
#include "sisocp/OrdemCronologicaMesService.h"
#include "sisocp/OrdemCronologicaService.h"
#include "sisocp/SisOCPParametros.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace vediv;
using namespace vediv::sisocp;
using namespace vediv::sisocp::test;

namespace {

// The default parameters' entity filter, shared by every listing so that results line up with the
// fixture's entity.
const QString FiltroEmpresa = TSisOCPParametros::CriarPadrao().FiltroEmpresa;

// Lists a month of 2026, March unless told otherwise. Entidade is overwritten after the service
// returns, so the title, CSV and golden file always carry this fixed name.
TOrdemCronologicaMes listar(firebird::Database &db, int mes = 3,
                            const TClassificacaoContrato &c = TClassificacaoContrato::CriarPadrao())
{
    TOrdemCronologicaMes m = TOrdemCronologicaMesService(db, c).Listar(2026, mes, FiltroEmpresa);
    m.Entidade = QStringLiteral("Prefeitura Municipal de São Tomé");
    return m;
}

// The queue key "entity|source|kind", with the kind as its integer value. It must equal, character
// for character, the text criarFilasDeReferencia stores in FILA_TESTE, or the reference query
// finds no rows.
QString chaveFila(const TOrdemCronoFila &f)
{
    return QStringLiteral("%1|%2|%3").arg(f.Empresa).arg(f.Fonte).arg(int(f.Tipo));
}

// Every liquidated sub-commitment's queue computed by the database itself with the default table,
// for the reference query to restrict to.
void criarFilasDeReferencia(firebird::Database &db)
{
    // Each statement is executed on its own, without a result set.
    const auto executar = [&db](const QString &sql) { firebird::Statement(db, sql).execute(); };
    // One row per sub-commitment key. Creating the table twice in the same database would fail, so
    // each database gets this call once.
    executar(QStringLiteral("CREATE TABLE FILA_TESTE (PK_DESSUB INTEGER NOT NULL PRIMARY KEY, FILA VARCHAR(80))"));
    // The category without dots, falling back to CATEC_ANT. For example, "3.3.90.39.10" becomes
    // "33903910", whose characters 5 to 8, "3910", pick the rental code.
    const QString digitos = QStringLiteral("REPLACE(COALESCE(DESPES.CATEC, DESPES.CATEC_ANT), '.', '')");
    executar(QStringLiteral(
                 "INSERT INTO FILA_TESTE (PK_DESSUB, FILA) SELECT DESSUB.PK_DESSUB, DESDIS.EMPRESA || '|' || "
                 "CASE WHEN TRIM(COALESCE(DESPES.FONTE_STN, DESDIS.FONTE_STN, '')) <> '' "
                 "THEN TRIM(COALESCE(DESPES.FONTE_STN, DESDIS.FONTE_STN)) "
                 "ELSE TRIM(COALESCE(DESPES.FRG, DESDIS.FONGRUPO, '')) || '.' || TRIM(COALESCE(DESPES.FRC, "
                 "DESDIS.FONCODIGO, '')) || '.' || COALESCE(CAST(COALESCE(DESPES.FRI, DESDIS.FONINDUSO) AS "
                 "VARCHAR(11)), '') END || '|' || "
                 "CASE WHEN SUBSTRING(%1 FROM 5 FOR 4) IN ('3615', '3616', '3910', '3911', '3912', '3914') THEN 1 "
                 "WHEN SUBSTRING(%1 FROM 5 FOR 2) = '51' THEN 3 "
                 "WHEN SUBSTRING(%1 FROM 5 FOR 2) IN ('30', '32', '52') THEN 0 ELSE 2 END "
                 "FROM DESSUB INNER JOIN VIEWLIQ ON VIEWLIQ.PK_VIEWLIQ = DESSUB.FK_VIEWLIQ "
                 "INNER JOIN DESPES ON DESPES.PK_DESPES = VIEWLIQ.FK_DESPES "
                 "INNER JOIN DESDIS ON DESDIS.PK_DESDIS = DESPES.FK_DESDIS")
                 .arg(digitos));
}

// VerificarQuebraItem's break query for the item, restricted to its queue and entity and to the
// items liquidated by the end of the payment day, ties broken by the sub-commitment's key.
TQuebraResultado referencia(firebird::Database &db, const QString &criterio, const TOrdemCronoFila &fila,
                            const TOrdemCronoItemPublicado &item)
{
    // "I" selects the liquidation criterion; any other value selects the due-date one.
    const bool liquidacao = criterio == u"I";
    QString sql = liquidacao ? TOrdemCronologicaService::SQLQuebraPorLiquidacao()
                             : TOrdemCronologicaService::SQLQuebraPorVencimento();
    // The service's query is cut at its ORDER BY so the extra conditions join its WHERE clause.
    // The sub-commitment key is then appended as the last sort key, which makes the first row
    // deterministic among ties.
    const qsizetype order = sql.indexOf(QStringLiteral(" ORDER BY "));
    sql = sql.left(order)
          + QStringLiteral(" AND VIEWLIQ.DATAE <= :FIMDIA AND DESSUB.PK_DESSUB IN (SELECT PK_DESSUB FROM "
                           "FILA_TESTE WHERE FILA = :FILA)")
          + sql.mid(order) + QStringLiteral(", DESSUB.PK_DESSUB ASC");
    firebird::Query q(db, sql);
    // Under the liquidation criterion the item is placed by its liquidation key; otherwise it is
    // placed by its due date.
    if (liquidacao)
        q.setInt64(u"PK_VIEWLIQ", item.PkViewLiq);
    else
        q.setDate(u"VENCI", item.Venci.date());
    q.setDate(u"DTPAG", item.DtPag.date());
    // FIMDIA is the end of the payment day, so liquidations made later on that same day still
    // count as known when the payment was made.
    q.setTimestamp(u"FIMDIA", DateTime::endOfDay(item.DtPag.date()));
    // Restricts the break search to the item's own queue, matched against the stored key text.
    q.setText(u"FILA", chaveFila(fila));
    q.open();
    // No earlier-pending or later-paid item in the queue means no break.
    if (q.isEmpty())
        return TQuebraResultado::CriarSemQuebra();
    // Only the first row is read. The service's own helper builds the result from it, so Tipo and
    // Motivo are compared in the format that helper produces.
    return TOrdemCronologicaService::QuebraDaLinha(q.field(u"TIPOQUEBRA").asInt(), q.field(u"NEMPG").asText(),
                                                   q.field(u"NUMLIQ").asText(), q.field(u"NUMSUB").asText(),
                                                   q.field(u"DTPAG").asDate());
}

// Compares every item of the month with the reference; returns the number of paid items compared.
int compararComReferencia(firebird::Database &db, const TOrdemCronologicaMes &mes)
{
    int pagos = 0;
    for (const TOrdemCronoFila &fila : mes.Filas)
        for (const TOrdemCronoItemPublicado &item : fila.Itens) {
            // An unpaid item can never be a break, so it is checked for that and is not queried.
            if (!item.Pago) {
                EXPECT_FALSE(item.Quebra.Quebra) << item.Nempg;
                continue;
            }
            ++pagos;
            // Flag, type and reason text are each compared, and the commitment number labels any
            // failure.
            const TQuebraResultado esperado = referencia(db, mes.Criterio, fila, item);
            EXPECT_EQ(item.Quebra.Quebra, esperado.Quebra) << "empenho " << item.Nempg;
            EXPECT_EQ(item.Quebra.Tipo, esperado.Tipo) << "empenho " << item.Nempg;
            EXPECT_EQ(item.Quebra.Motivo, esperado.Motivo) << "empenho " << item.Nempg;
        }
    return pagos;
}

// A linear search across all queues for the first item with this commitment number. On a match it
// writes the owning queue through fila; on no match it returns nullptr and leaves fila untouched.
// Both pointers stay valid only while mes lives.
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
    const TClassificacaoContrato padrao = TClassificacaoContrato::CriarPadrao();
    // The kind comes from the element and subelement after the first three groups. "3.3.90.39.10"
    // is a rental by 39.10, while "3.3.90.39.99" matches no listed code and falls back to
    // services. A bare element such as 51 or 30 matches any subelement. Empty or too-short
    // categories are services.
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
    // The default rental codes in EE.SS form, in this order.
    EXPECT_EQ(padrao.Codigos(TTipoContrato::Locacoes),
              (QStringList{QStringLiteral("36.15"), QStringLiteral("36.16"), QStringLiteral("39.10"),
                           QStringLiteral("39.11"), QStringLiteral("39.12"), QStringLiteral("39.14")}));
}

TEST(OrdemCronologicaMes, TheEntityReplacesAKindsListInParamIni)
{
    // Entity entries may be separated by ";" or ",", surrounded by spaces, and may give an element
    // alone ("33") or an element with subelement ("39.05").
    const std::map<QString, QString> ini = {{QStringLiteral("OrdemCronologica_Locacoes"), QStringLiteral("39.10; 33")},
                                            {QStringLiteral("OrdemCronologica_Obras"), QStringLiteral("51, 39.05")}};
    // The reader receives a lookup that returns nullopt for keys the entity did not set.
    const TClassificacaoContrato c =
        TClassificacaoContrato::Ler([&ini](const QString &chave) -> std::optional<QString> {
            const auto it = ini.find(chave);
            return it == ini.end() ? std::nullopt : std::optional<QString>(it->second);
        });
    EXPECT_EQ(c.Classificar(u"3.3.90.33"), TTipoContrato::Locacoes);
    EXPECT_EQ(c.Classificar(u"3.3.90.39.12"), TTipoContrato::Servicos); // no longer a rental
    EXPECT_EQ(c.Classificar(u"3.3.90.39.05"), TTipoContrato::Obras);
    EXPECT_EQ(c.Classificar(u"3.3.90.30"), TTipoContrato::Bens); // the default stays

    // Each value is malformed in its own way: a one-digit subelement, no dot, non-digits, or three
    // parts. Each must throw an Exception naming the key and the expected EE.SS form. ADD_FAILURE
    // is reached only if nothing was thrown.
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
    // An 11-digit CPF keeps only its middle six digits, formatted. A 14-digit CNPJ is shown whole,
    // formatted. Punctuation in the input is optional. Any other digit count, including none,
    // gives an empty document.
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
    // The entity's text is trimmed and read with a comma as the decimal mark, so " 1500,50 "
    // becomes 150050 at scale -2, which is 1500.50. Empty, non-numeric, zero and negative texts
    // fall back to 80000.
    const std::vector<std::pair<const char *, Money>> casos = {
        {"80000", Money::fromUnits(80000)}, {" 1500,50 ", Money::fromScaled(150050, -2)},
        {"", Money::fromUnits(80000)},      {"abc", Money::fromUnits(80000)},
        {"0", Money::fromUnits(80000)},     {"-5", Money::fromUnits(80000)},
    };
    for (const auto &[texto, limite] : casos)
        EXPECT_EQ(TOrdemCronologicaMesService::LimiteCrono(QString::fromUtf8(texto)), limite) << texto;
    // The month, the limit and the entity's filter are bound or the suite's own; no value is written in.
    const QString sql = TOrdemCronologicaMesService::SQLListagem(QStringLiteral("V"), FiltroEmpresa);
    EXPECT_TRUE(sql.contains(u"DESPES.VADEM > :LIMITE AND"));
    EXPECT_TRUE(sql.contains(u"AND DESSUB.VENCI >= :INICIO AND DESSUB.VENCI <= :FIM ORDER BY"));
    EXPECT_TRUE(TOrdemCronologicaMesService::SQLListagem(QStringLiteral("I"), FiltroEmpresa)
                    .contains(u"AND VIEWLIQ.DATAE >= :INICIO AND VIEWLIQ.DATAE <= :FIM ORDER BY VIEWLIQ.PK_VIEWLIQ"));
}

// ---- The fixture's month ----------------------------------------------------------------------

TEST(OrdemCronologicaMes, QueuesItemsAndBreaksOfTheMonthByDueDate)
{
    OrdemCronologicaFixture fixture("V");
    const TOrdemCronologicaMes mes = listar(fixture.db.database());
    EXPECT_EQ(mes.Criterio, u"V");
    // The title spells out the month name and the year.
    EXPECT_EQ(mes.Titulo(), QStringLiteral("Ordem cronológica de pagamentos — Março/2026"));

    QStringList filas;
    for (const TOrdemCronoFila &f : mes.Filas) {
        const TOrdemCronoFila::Resumo r = f.Totais();
        // Each queue is summarized as "items/paid/pending/breaks/unjustified breaks".
        filas.append(QStringLiteral("%1 %2/%3/%4/%5/%6")
                         .arg(f.Titulo())
                         .arg(r.Itens)
                         .arg(r.Pagos)
                         .arg(r.Pendentes)
                         .arg(r.Quebras)
                         .arg(r.QuebrasSemJustificativa));
    }
    // In the services queue there are six items: four paid and two pending. Three breaks (103, 104
    // and 105) leave two unjustified, because 104 carries a justification.
    EXPECT_EQ(filas, (QStringList{
                         QStringLiteral("Fonte 02.100.1 — Obras 2/1/1/1/0"),
                         QStringLiteral("Fonte 1500 — Fornecimento de bens 3/2/1/1/1"),
                         QStringLiteral("Fonte 1500 — Locações 2/1/1/0/0"),
                         QStringLiteral("Fonte 1500 — Prestação de serviços 6/4/2/3/2"),
                     }));

    struct Esperado
    {
        int nempg;
        int posicao;
        const char *situacao;
        const char *quebra;
        const char *motivo;
    };
    // Positions are 1-based ranks within each queue. A reason cites the other item as
    // commitment/liquidation/sub-commitment, and for late breaks also its payment date. The cited
    // item can lie outside the listing: 103 and 105 cite 108, which April's listing holds.
    const Esperado esperados[] = {
        {201, 1, "Pendente", "", ""},
        {202, 2, "Pago", "Quebra por antecipação",
         "Quebra por antecipação: Item com vencimento/ordem anterior pendente ou posterior. Emp: 200/1/1"},
        {401, 1, "Pago", "", ""},
        {402, 2, "Pendente", "", ""},
        {403, 3, "Pago", "Quebra por antecipação",
         "Quebra por antecipação: Item com vencimento/ordem anterior pendente ou posterior. Emp: 402/1/1"},
        // The rental due earlier was liquidated only after this payment: not yet to be paid.
        {301, 1, "Pendente", "", ""},
        {302, 2, "Pago", "", ""},
        {101, 1, "Pago", "", ""},
        {102, 2, "Pendente", "", ""},
        {103, 3, "Pago", "Quebra por atraso",
         "Quebra por atraso: Item com vencimento/ordem posterior pago antes. Emp: 108/1/1 DataPg: 15/03/2026"},
        {104, 4, "Pago", "Quebra por atraso",
         "Quebra por atraso: Item com vencimento/ordem posterior pago antes. Emp: 105/1/1 DataPg: 22/03/2026"},
        {105, 5, "Pago", "Quebra por atraso",
         "Quebra por atraso: Item com vencimento/ordem posterior pago antes. Emp: 108/1/1 DataPg: 15/03/2026"},
        {107, 6, "Pendente", "", ""},
    };
    for (const Esperado &e : esperados) {
        const TOrdemCronoFila *fila = nullptr;
        const TOrdemCronoItemPublicado *item = itemDe(mes, e.nempg, &fila);
        ASSERT_NE(item, nullptr) << e.nempg;
        EXPECT_EQ(item->Posicao, e.posicao) << e.nempg;
        EXPECT_EQ(item->Situacao(), QString::fromUtf8(e.situacao)) << e.nempg;
        EXPECT_EQ(item->TextoQuebra(), QString::fromUtf8(e.quebra)) << e.nempg;
        EXPECT_EQ(item->Quebra.Motivo, QString::fromUtf8(e.motivo)) << e.nempg;
    }
    // Another entity's payment, February's residual and April's item are not in March's listing.
    const TOrdemCronoFila *fila = nullptr;
    for (int fora : {501, 200, 108})
        EXPECT_EQ(itemDe(mes, fora, &fila), nullptr) << fora;

    // Commitment 201 is a residual from an earlier year, and its creditor's CPF is shown masked.
    const TOrdemCronoItemPublicado *residual = itemDe(mes, 201, &fila);
    EXPECT_TRUE(residual->Resto);
    EXPECT_EQ(residual->Documento, u"***.456.789-**");
    EXPECT_EQ(residual->Credor, QStringLiteral("Maria da Conceição"));
    // Of the two services items, 104 is listed under "Maior Limite" with its justification date,
    // and 101 under "Menor Limite".
    const TOrdemCronoItemPublicado *justificado = itemDe(mes, 104, &fila);
    EXPECT_TRUE(justificado->Justificado);
    EXPECT_EQ(justificado->TipoLista, u"Maior Limite");
    EXPECT_EQ(itemDe(mes, 101, &fila)->TipoLista, u"Menor Limite");
    EXPECT_EQ(justificado->DataJustificativa, Date::fromYmd(2026, 3, 26));
}

TEST(OrdemCronologicaMes, BreakFlagsEqualTheRestrictedBreakQueryItemByItem)
{
    // Each criterion gets a fresh fixture, because the reference table can be created only once
    // per database.
    for (const char *criterio : {"V", "I"}) {
        OrdemCronologicaFixture fixture(criterio);
        criarFilasDeReferencia(fixture.db.database());
        const TOrdemCronologicaMes mes = listar(fixture.db.database());
        EXPECT_EQ(mes.Criterio, QString::fromUtf8(criterio));
        int quebras = 0;
        for (const TOrdemCronoFila &f : mes.Filas)
            quebras += f.Totais().Quebras;
        // At least one break is required so that the comparison cannot pass while comparing only
        // items without breaks.
        EXPECT_GT(quebras, 0) << criterio;
        EXPECT_GT(compararComReferencia(fixture.db.database(), mes), 5) << criterio;
    }
}

TEST(OrdemCronologicaMes, BreakFlagsOfADemoYearEqualTheRestrictedBreakQuery)
{
    // A generated year with 3000 payments gives far more queues and ties than the fixture. March
    // and July must each compare more than 50 paid items.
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

// ---- Open data ----------------------------------------------------------------------------------

TEST(OrdemCronologicaMes, CsvBytesAreTheGoldenFile)
{
    OrdemCronologicaFixture fixture("V");
    const QByteArray csv = OrdemCronologicaDadosAbertos::Csv(listar(fixture.db.database()));
    const QString golden = QStringLiteral(VEDIV_TEST_DATA_DIR "/sisocp/ordem_cronologica_2026_03.csv");
    // Setting VEDIV_WRITE_GOLDEN rewrites the golden file from the current output before the
    // comparison, so that run always passes.
    if (qEnvironmentVariableIsSet("VEDIV_WRITE_GOLDEN"))
        vediv::testing::writeBytes(golden, csv);
    EXPECT_EQ(csv, vediv::testing::readAll(golden));
    // The file starts with a three-byte prefix followed by the semicolon-separated header.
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
    // 13 rows, one per item across the four queues (2 + 3 + 2 + 6).
    ASSERT_EQ(linhas.size(), 13);
    QJsonObject obra;
    for (const QJsonValue &v : linhas)
        if (v.toObject().value(u"empenho").toInt() == 202)
            obra = v.toObject();
    // Money is written as a string with a dot and two decimals, and dates use the year-month-day
    // form.
    EXPECT_EQ(obra.value(u"valor").toString(), u"250000.00");
    EXPECT_TRUE(obra.value(u"valor").isString());
    EXPECT_EQ(obra.value(u"data_pagamento").toString(), u"2026-03-12");
    EXPECT_EQ(obra.value(u"data_justificativa").toString(), u"2026-03-11");
    EXPECT_EQ(obra.value(u"fonte").toString(), u"02.100.1");
    EXPECT_EQ(obra.value(u"tipo_contrato").toString(), u"Obras");
    EXPECT_EQ(obra.value(u"quebra").toString(), QStringLiteral("Quebra por antecipação"));
    EXPECT_TRUE(obra.value(u"justificativa").toString().startsWith(QStringLiteral("Medição da obra")));

    const QJsonObject pacote =
        QJsonDocument::fromJson(OrdemCronologicaDadosAbertos::DataPackage(mes, QStringLiteral("oc.csv"))).object();
    EXPECT_EQ(pacote.value(u"profile").toString(), u"tabular-data-package");
    const QJsonObject recurso = pacote.value(u"resources").toArray().at(0).toObject();
    EXPECT_EQ(recurso.value(u"path").toString(), u"oc.csv");
    EXPECT_EQ(recurso.value(u"dialect").toObject().value(u"delimiter").toString(), u";");
    const QJsonArray campos = recurso.value(u"schema").toObject().value(u"fields").toArray();
    const QByteArray csv = OrdemCronologicaDadosAbertos::Csv(mes);
    // The header is read after the three-byte prefix, up to the first CRLF. The package's field
    // names must follow the CSV columns in order.
    const QList<QByteArray> cabecalho = csv.mid(3, csv.indexOf("\r\n") - 3).split(';');
    ASSERT_EQ(campos.size(), cabecalho.size());
    for (int i = 0; i < campos.size(); ++i)
        EXPECT_EQ(campos.at(i).toObject().value(u"name").toString().toUtf8(), cabecalho.at(i));
    for (const QJsonValue &c : campos) {
        if (c.toObject().value(u"name").toString() == u"valor") {
            // The package declares a comma decimal mark for valor, matching the CSV rather than
            // the JSON.
            EXPECT_EQ(c.toObject().value(u"decimalChar").toString(), u",");
        }
    }
}

TEST(OrdemCronologicaMes, AMonthWithoutItemsGivesTheHeaderAndAnEmptyArray)
{
    OrdemCronologicaFixture fixture("V");
    // June has no items, so the CSV holds only the header line and the JSON is an empty array.
    const TOrdemCronologicaMes mes = listar(fixture.db.database(), 6);
    EXPECT_TRUE(mes.Vazio());
    const QByteArray csv = OrdemCronologicaDadosAbertos::Csv(mes);
    EXPECT_EQ(csv.count("\r\n"), 1);
    EXPECT_TRUE(csv.endsWith("justificativa\r\n"));
    EXPECT_EQ(QJsonDocument::fromJson(OrdemCronologicaDadosAbertos::Json(mes)).array().size(), 0);
    EXPECT_TRUE(QJsonDocument::fromJson(OrdemCronologicaDadosAbertos::Json(mes)).isArray());

    QTemporaryDir pasta;
    const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("ordem.csv"));
    // Saving writes the same bytes as Csv and places datapackage.json beside the file.
    OrdemCronologicaDadosAbertos::SalvarCsv(mes, caminho);
    EXPECT_EQ(vediv::testing::readAll(caminho), csv);
    EXPECT_TRUE(QFileInfo::exists(QDir(pasta.path()).filePath(QStringLiteral("datapackage.json"))));
}

TEST(OrdemCronologicaMes, QueuesCarryTheirEntitysNameAndTheMonthItsLimit)
{
    OrdemCronologicaFixture fixture("V");
    const TOrdemCronologicaMes semNome = listar(fixture.db.database());
    ASSERT_FALSE(semNome.Vazio());
    for (const TOrdemCronoFila &f : semNome.Filas)
        EXPECT_TRUE(f.NomeEmpresa.isEmpty()) << f.Titulo().toStdString();
    // With no TABEMPRESA rows the queue names stay empty, and the month carries the default limit.
    EXPECT_EQ(semNome.Limite, Money::fromUnits(80000));

    // The stored name has surrounding spaces, and the listing shows it trimmed. Entity 2's row
    // exists, yet every queue is entity 1's.
    fixture.db.insert("TABEMPRESA", {{"EMPRESA", 1}, {"NOME", " Prefeitura Municipal de São Tomé "}});
    fixture.db.insert("TABEMPRESA", {{"EMPRESA", 2}, {"NOME", "Câmara Municipal de São Tomé"}});
    const TOrdemCronologicaMes mes = listar(fixture.db.database());
    ASSERT_FALSE(mes.Vazio());
    for (const TOrdemCronoFila &f : mes.Filas) {
        EXPECT_EQ(f.Empresa, 1);
        EXPECT_EQ(f.NomeEmpresa, QStringLiteral("Prefeitura Municipal de São Tomé")) << f.Titulo().toStdString();
    }
}
