// Annex I without the window: the period and the name rules, the entity and the month's advances
// read from a real embedded database, and the command's dialogue through the recording host, with a
// recording viewer and exporter in place of the report window and the workbook.
#include "AdvanceFixture.h"
#include "QStringPrinter.h"

#include "FixtureDatabase.h"
#include "RecordingCommandHost.h"
#include "core/Exceptions.h"
#include "core/FormatSettings.h"
#include "sisadi/AnexoICommand.h"
#include "sisadi/AnexoIService.h"
#include "sisadi/AnexoIUtils.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vediv;
using namespace vediv::sisadi;
using vediv::sisadi::test::AdvanceFixture;
using vediv::test::FixtureDatabase;
using vediv::testing::RecordingCommandHost;

namespace {

// A month and year, with the first and last day that PeriodoDoMes must return for them.
struct PeriodCase
{
    int mes;
    int ano;
    Date inicio;
    Date fim;
};

// Each month runs from its day 1 to its last day, except January, which starts on day 2. February
// follows the leap-year rule: 1900 has 28 days, while 2000 and 2024 have 29. A month outside 1 to
// 12 throws.
TEST(AnexoIPeriodo, MonthsOfTheYearWithTheJanuaryRule)
{
    const PeriodCase cases[] = {
        {3, 2026, Date::fromYmd(2026, 3, 1), Date::fromYmd(2026, 3, 31)},
        {2, 2024, Date::fromYmd(2024, 2, 1), Date::fromYmd(2024, 2, 29)},
        {2, 2026, Date::fromYmd(2026, 2, 1), Date::fromYmd(2026, 2, 28)},
        {1, 2026, Date::fromYmd(2026, 1, 2), Date::fromYmd(2026, 1, 31)},
        {4, 2026, Date::fromYmd(2026, 4, 1), Date::fromYmd(2026, 4, 30)},
        {12, 2026, Date::fromYmd(2026, 12, 1), Date::fromYmd(2026, 12, 31)},
    };
    for (const PeriodCase &c : cases) {
        const PeriodoAnexoI p = PeriodoDoMes(c.mes, c.ano);
        EXPECT_EQ(p.Inicio, c.inicio) << c.mes << '/' << c.ano;
        EXPECT_EQ(p.Fim, c.fim) << c.mes << '/' << c.ano;
    }
    EXPECT_EQ(UltimoDiaDoMes(2, 1900), 28);
    EXPECT_EQ(UltimoDiaDoMes(2, 2000), 29);
    EXPECT_THROW(UltimoDiaDoMes(13, 2026), Exception);
    EXPECT_THROW(UltimoDiaDoMes(0, 2026), Exception);
}

// Trims the name, joins runs of spaces into one, and puts a space after each period unless one
// follows already, with none after the last. Each word after a space or period gets a capital and
// the rest goes lower case. Only unaccented letters change case ("SERVIÇOS" gives "ServiÇos"). A
// tab does not start a word.
TEST(AnexoINomeProprio, Examples)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("POSTO CENTRAL DE SERVIÇOS"), QStringLiteral("Posto Central De ServiÇos")},
        {QStringLiteral("COMERCIAL S.A."), QStringLiteral("Comercial S. A.")},
        {QStringLiteral("EMPRESA  LTDA"), QStringLiteral("Empresa Ltda")},
        {QStringLiteral("ÁGUA"), QStringLiteral("Água")},
        {QStringLiteral("EMPRESA LTDA."), QStringLiteral("Empresa Ltda.")},
        {QString(), QString()},
        {QStringLiteral("   "), QString()},
        {QStringLiteral(" joão da silva "), QStringLiteral("João Da Silva")},
        {QStringLiteral("a.b..c"), QStringLiteral("A. B. . C")},
        {QStringLiteral("MARIA\tJOSÉ"), QStringLiteral("Maria\tjosÉ")},
        {QStringLiteral("a . b"), QStringLiteral("A . B")},
        {QStringLiteral("..."), QStringLiteral(". . .")},
    };
    for (const auto &[nome, esperado] : cases)
        EXPECT_EQ(NomeProprio(nome), esperado) << qPrintable(nome);
}

// The time of day shows only when it is not exactly midnight. A null end date repeats the start
// date.
TEST(AnexoITextoData, TimeOfDayOnlyWhenNotMidnight)
{
    EXPECT_EQ(TextoData(AdvanceFixture::at(2026, 3, 5)), QStringLiteral("05/03/2026"));
    EXPECT_EQ(TextoData(AdvanceFixture::at(2026, 3, 5, 14, 7, 9)), QStringLiteral("05/03/2026 14:07:09"));
    EXPECT_EQ(TextoData(QDateTime()), QString());
    EXPECT_EQ(TextoPeriodoAdiantamento(AdvanceFixture::at(2026, 3, 5), QDateTime()),
              QStringLiteral("05/03/2026 a 05/03/2026"));
    EXPECT_EQ(TextoPeriodoAdiantamento(AdvanceFixture::at(2026, 3, 5), AdvanceFixture::at(2026, 4, 20)),
              QStringLiteral("05/03/2026 a 20/04/2026"));
}

// The entity's year is trimmed and must be a positive whole number. An empty text, letters, 0 and
// a decimal are each refused with a message that names the MEXER field.
TEST(AnexoIAno, MexerMustBeAYear)
{
    EXPECT_EQ(AnexoICommand::anoDaEntidade(QStringLiteral("2026")), 2026);
    EXPECT_EQ(AnexoICommand::anoDaEntidade(QStringLiteral(" 2026 ")), 2026);
    for (const QString &bad : {QString(), QStringLiteral("20x6"), QStringLiteral("0"), QStringLiteral("2026.5")}) {
        try {
            AnexoICommand::anoDaEntidade(bad);
            ADD_FAILURE() << "accepted " << qPrintable(bad);
        } catch (const Exception &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("MEXER"))) << qPrintable(e.message());
        }
    }
}

// Uses a real embedded database holding one CADCLI row, with a recording host, viewer and
// exporter. The test can therefore see what was shown, asked and exported. advanceReads counts
// each call to read advances.
class AnexoIDatabaseTest : public ::testing::Test
{
protected:
    FixtureDatabase db;
    AdvanceFixture advances{db};
    RecordingCommandHost host;
    std::vector<TAnexoIRelatorioDados> shown;
    std::vector<TAnexoIPlanilhaPedido> exported;
    QTemporaryDir dir;
    int advanceReads = 0;

    void SetUp() override
    {
        // The spreadsheet path is remembered by AnexoICommand across commands, as the test at the
        // end shows. It is forgotten before and after each test so that no path passes from one
        // test to the next.
        AnexoICommand::esquecerCaminhoPlanilha();
        db.insert("CADCLI", {{"EMPRESA", 1},
                             {"MEXER", "2026"},
                             {"CLNT1", "Prefeitura Municipal de Itu"},
                             {"CONN", "Carla Contadora"},
                             {"CON", "Contadora CRC 1SP000001"},
                             {"PREN", "Pedro Prefeito"},
                             {"PRE", "Prefeito Municipal"},
                             {"TESN", "Tânia Tesoureira"},
                             {"TES", "Tesoureira"}});
    }
    void TearDown() override { AnexoICommand::esquecerCaminhoPlanilha(); }

    // Without an exporter argument, the export request is only recorded. Each callback opens its
    // own TAnexoIService on the fixture database, so the command reads what the test inserted.
    AnexoICommand command(AnexoIPlanilhaExporter exporter = {})
    {
        if (!exporter)
            exporter = [this](const TAnexoIPlanilhaPedido &pedido) { exported.push_back(pedido); };
        return AnexoICommand(
            host, [this] { return TAnexoIService(db.database()).LerEntidade(); },
            [this](Date inicio, Date fim) {
                ++advanceReads;
                return TAnexoIService(db.database()).LerAdiantamentos(inicio, fim);
            },
            [this](const TAnexoIRelatorioDados &dados) { shown.push_back(dados); }, std::move(exporter));
    }

    // Creates an empty file only so that the existence check passes; its content is never read,
    // because the exporter only records.
    QString workbook()
    {
        const QString path = dir.path() + QStringLiteral("/Planilha AD.xls");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }

    // An empty optional stands for a path field left empty, and clearing is on unless the caller
    // asks otherwise.
    static AnexoICommand::Inputs inputs(int mes, std::optional<QString> caminho = std::nullopt, bool limpar = true)
    {
        AnexoICommand::Inputs in;
        in.mes = mes;
        in.caminhoPlanilha = std::move(caminho);
        in.limparPlanilha = limpar;
        return in;
    }

    static QList<int> nempgs(const std::vector<TAnexoIAdiantamento> &rows)
    {
        QList<int> out;
        for (const auto &r : rows)
            out << r.Nempg;
        return out;
    }
};

// Each entity text is read from its own CADCLI column as inserted in SetUp.
TEST_F(AnexoIDatabaseTest, EntityTextsFromCadcli)
{
    const TAnexoIEntidade e = TAnexoIService(db.database()).LerEntidade();
    EXPECT_EQ(e.Mexer, QStringLiteral("2026"));
    EXPECT_EQ(e.Clnt1, QStringLiteral("Prefeitura Municipal de Itu"));
    EXPECT_EQ(e.Conn, QStringLiteral("Carla Contadora"));
    EXPECT_EQ(e.Con, QStringLiteral("Contadora CRC 1SP000001"));
    EXPECT_EQ(e.Pren, QStringLiteral("Pedro Prefeito"));
    EXPECT_EQ(e.Pre, QStringLiteral("Prefeito Municipal"));
    EXPECT_EQ(e.Tesn, QStringLiteral("Tânia Tesoureira"));
    EXPECT_EQ(e.Tes, QStringLiteral("Tesoureira"));
}

// Payments from 1 March 00:00 to 31 March 23:59:59 count, while 28 February 23:59:59 and 1 April
// 00:00 do not. Rows come in payment-time order, not number order: 38 on 1 March, then 40 and 41
// on 10 March (00:00 before 15:30), then 39.
TEST_F(AnexoIDatabaseTest, TheMonthsAdvancesWithTheirColumns)
{
    advances.supplier(7, QStringLiteral("POSTO CENTRAL LTDA."), QStringLiteral("12.345.678/0001-90"),
                      QStringLiteral("123.456.789.110"));
    advances.commitment(41, 7, QStringLiteral("3.3.90.30.01"));
    advances.payment({41, 0, 1234.5, AdvanceFixture::at(2026, 3, 10, 15, 30)});
    advances.accountability(41, AdvanceFixture::at(2026, 4, 2));
    advances.advance(40, 99.99, AdvanceFixture::at(2026, 3, 10));
    advances.advance(39, 10, AdvanceFixture::at(2026, 3, 31, 23, 59, 59));
    advances.advance(38, 10, AdvanceFixture::at(2026, 3, 1));
    advances.advance(37, 10, AdvanceFixture::at(2026, 2, 28, 23, 59, 59)); // the month before
    advances.advance(36, 10, AdvanceFixture::at(2026, 4, 1));              // the month after

    const PeriodoAnexoI p = PeriodoDoMes(3, 2026);
    const auto rows = TAnexoIService(db.database()).LerAdiantamentos(p.Inicio, p.Fim);

    EXPECT_EQ(nempgs(rows), (QList<int>{38, 40, 41, 39}));
    // The third row is commitment 41. Its supplier columns come from DESFOR and its amount of
    // 1234.5 is 12345000 in raw units. The end date is the accountability date from DESPESAD.
    const TAnexoIAdiantamento &r = rows.at(2);
    EXPECT_EQ(r.Nome, QStringLiteral("POSTO CENTRAL LTDA."));
    EXPECT_EQ(r.Insmf, QStringLiteral("12.345.678/0001-90"));
    EXPECT_EQ(r.Inest, QStringLiteral("123.456.789.110"));
    EXPECT_EQ(r.Catec, QStringLiteral("3.3.90.30.01"));
    EXPECT_EQ(r.Vadem, Money::fromRaw(12345000));
    EXPECT_EQ(r.DtPag, AdvanceFixture::at(2026, 3, 10, 15, 30));
    EXPECT_EQ(r.Ate, AdvanceFixture::at(2026, 4, 2));
    // Commitment 40 has no DESPESAD row, so its end date stays invalid.
    EXPECT_FALSE(rows.at(1).Ate.isValid()) << "no accountability record";
}

// The payment at noon on 1 January falls outside January's period, which starts on day 2. Payments
// on 2 January and at 18:00 on 31 January are listed.
TEST_F(AnexoIDatabaseTest, JanuaryLeavesOutTheFirstDay)
{
    advances.advance(1, 10, AdvanceFixture::at(2026, 1, 1, 12));
    advances.advance(2, 10, AdvanceFixture::at(2026, 1, 2));
    advances.advance(3, 10, AdvanceFixture::at(2026, 1, 31, 18));
    command().ExecutarRelatorio(inputs(1));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(nempgs(shown[0].Adiantamentos), (QList<int>{2, 3}));
    EXPECT_EQ(shown[0].TituloMes(), QStringLiteral("Janeiro/2026"));
}

// Without a path the command shows the report and returns Relatorio, with no question asked and no
// export.
TEST_F(AnexoIDatabaseTest, WithoutAPathOnlyTheReportShows)
{
    advances.advance(5, 10, AdvanceFixture::at(2026, 3, 5));
    EXPECT_EQ(command().ExecutarRelatorio(inputs(3)), AnexoICommand::Outcome::Relatorio);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Mes, 3);
    EXPECT_EQ(shown[0].Ano, 2026);
    EXPECT_EQ(shown[0].Entidade.Clnt1, QStringLiteral("Prefeitura Municipal de Itu"));
    EXPECT_EQ(shown[0].TituloMes(), QStringLiteral("Março/2026"));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(exported.empty());
}

// Spaces around the typed path are trimmed, and "limpar" false reaches the export request
// unchanged. No answer is queued, and the question still leads to the export.
TEST_F(AnexoIDatabaseTest, ExportAfterTheReportWhenTheClerkAgrees)
{
    advances.advance(5, 10, AdvanceFixture::at(2026, 3, 5));
    advances.advance(6, 20, AdvanceFixture::at(2026, 3, 6));
    const QString path = workbook();
    EXPECT_EQ(command().ExecutarRelatorio(inputs(3, QStringLiteral("  ") + path + QStringLiteral(" "), false)),
              AnexoICommand::Outcome::Exportado);

    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              QStringLiteral("Deseja Exportar Informações para a Planilha de Adiantamentos do TCE-SP ?"));
    EXPECT_EQ(host.messages[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::YesNo);
    ASSERT_EQ(exported.size(), 1u);
    EXPECT_EQ(exported[0].Caminho, path);
    EXPECT_FALSE(exported[0].Limpar);
    EXPECT_FALSE(exported[0].Salvar);
    EXPECT_EQ(nempgs(exported[0].Adiantamentos), (QList<int>{5, 6}));
    EXPECT_EQ(exported[0].NomeContador, QStringLiteral("Carla Contadora"));
    EXPECT_EQ(exported[0].NomePrefeito, QStringLiteral("Pedro Prefeito"));
}

// A queued "No" stops the export, but the report has already been shown.
TEST_F(AnexoIDatabaseTest, AnsweringNoExportsNothing)
{
    host.answers.push_back(MessageAnswer::No);
    EXPECT_EQ(command().ExecutarRelatorio(inputs(3, workbook())), AnexoICommand::Outcome::Recusado);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(exported.empty());
}

// The report is shown and the export question is asked first. Only then does the missing file
// produce a second message, with an error icon.
TEST_F(AnexoIDatabaseTest, MissingWorkbookIsToldAfterTheReport)
{
    const QString missing = dir.path() + QStringLiteral("/nao existe.xls");
    EXPECT_EQ(command().ExecutarRelatorio(inputs(3, missing)), AnexoICommand::Outcome::PlanilhaNaoExiste);
    EXPECT_EQ(shown.size(), 1u);
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[1].text, QStringLiteral("O Caminho da Planilha informado nos Parâmetros não Existe !"));
    EXPECT_EQ(host.messages[1].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(host.messages[1].icon, MessageIcon::Error);
    EXPECT_TRUE(exported.empty());
}

// Once a path has been used, a later run with the field empty or blank exports to that same path,
// and caminhoPlanilha returns it.
TEST_F(AnexoIDatabaseTest, ThePathOfTheLastRunStaysWhenTheFieldIsEmptied)
{
    const QString path = workbook();
    command().ExecutarRelatorio(inputs(3, path));
    command().ExecutarRelatorio(inputs(4));
    command().ExecutarRelatorio(inputs(5, QStringLiteral("   ")));
    ASSERT_EQ(exported.size(), 3u);
    for (const auto &pedido : exported)
        EXPECT_EQ(pedido.Caminho, path);
    EXPECT_EQ(AnexoICommand::caminhoPlanilha(), path);
}

// A month with no advances (the only one here is in April) is still exported, carrying the names
// and an empty list.
TEST_F(AnexoIDatabaseTest, MonthWithoutAdvancesStillExportsTheNames)
{
    advances.advance(5, 10, AdvanceFixture::at(2026, 4, 5));
    command().ExecutarRelatorio(inputs(3, workbook()));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].Adiantamentos.empty());
    ASSERT_EQ(exported.size(), 1u);
    EXPECT_TRUE(exported[0].Adiantamentos.empty());
    EXPECT_TRUE(exported[0].Limpar);
    EXPECT_EQ(exported[0].NomeContador, QStringLiteral("Carla Contadora"));
}

// A year that is not a number throws with the value quoted, before any advance is read and before
// anything is shown, asked or exported.
TEST_F(AnexoIDatabaseTest, EntityYearThatIsNoNumberStopsBeforeAnythingIsRead)
{
    db.execute(QStringLiteral("update cadcli set mexer = '20x6'"));
    try {
        command().ExecutarRelatorio(inputs(3, workbook()));
        ADD_FAILURE() << "no failure";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"20x6\""))) << qPrintable(e.message());
    }
    EXPECT_EQ(advanceReads, 0);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(exported.empty());
}

// An exception from the exporter reaches the caller after the report has been shown.
TEST_F(AnexoIDatabaseTest, ExportFailureReachesTheCaller)
{
    auto failing = [](const TAnexoIPlanilhaPedido &) {
        throw Exception(QStringLiteral("A planilha não tem a aba \"ADIANTAMENTOS\"."));
    };
    EXPECT_THROW(command(failing).ExecutarRelatorio(inputs(3, workbook())), Exception);
    EXPECT_EQ(shown.size(), 1u);
}

// A path typed with backslashes reaches the exporter with forward slashes, the same path the file
// was created under.
TEST_F(AnexoIDatabaseTest, ABackslashPathNamesTheSameFile)
{
    const QString path = workbook();
    QString typed = path;
    typed.replace(QLatin1Char('/'), QLatin1Char('\\'));
    EXPECT_EQ(command().ExecutarRelatorio(inputs(3, typed)), AnexoICommand::Outcome::Exportado);
    ASSERT_EQ(exported.size(), 1u);
    EXPECT_EQ(exported[0].Caminho, path);
}

} // namespace
