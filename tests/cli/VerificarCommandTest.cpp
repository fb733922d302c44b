// "vediv-cli verificar" on a demo installation with problems added: the lines, the summary and the exit
// codes as the clerk reads them; the SisADI list as CSV, the same the check gives in process.
#include "ExportInstallation.h"

#include "core/Money.h"
#include "db/firebird/Statement.h"
#include "sisadi/VerificacaoSisADI.h"
#include "sisocp/PendenciasCsv.h"

#include <gtest/gtest.h>

using cli_export_test::CliResult;
using cli_export_test::ExportInstallation;
using namespace vediv;

namespace {

class VerificarCommandTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { installation = new ExportInstallation(400); }
    static void TearDownTestSuite()
    {
        delete installation;
        installation = nullptr;
    }

    static vediv::Pendencias sisadiList(const QString &elaborador)
    {
        const auto database = installation->attachYearly();
        sisadi::TSisADIParametros params = sisadi::VerificacaoSisADI::Parametros(2026);
        params.OrgaoCodigo = ExportInstallation::cadcliField(*database, QStringLiteral("CLNT1"));
        params.Elaborador = elaborador;
        auto list = sisadi::VerificacaoSisADI::Verificar(*database, params);
        database->detach();
        return list;
    }

    static inline ExportInstallation *installation = nullptr;
};

TEST_F(VerificarCommandTest, WrongUsageIsRefusedWithExitTwo)
{
    const QList<QStringList> cases = {
        {QStringLiteral("verificar")},
        {QStringLiteral("verificar"), QStringLiteral("--semestre"), QStringLiteral("1"), QStringLiteral("--sisadi")},
        {QStringLiteral("verificar"), QStringLiteral("--semestre"), QStringLiteral("3")},
        {QStringLiteral("verificar"), QStringLiteral("--semestre"), QStringLiteral("1"), QStringLiteral("--acima"),
         QStringLiteral("dez")},
        {QStringLiteral("verificar"), QStringLiteral("--sisadi"), QStringLiteral("--acima"), QStringLiteral("10")},
        // The same threshold rule as sisocp: "80.000" could be eighty thousand or eighty.
        {QStringLiteral("verificar"), QStringLiteral("--semestre"), QStringLiteral("1"), QStringLiteral("--acima"),
         QStringLiteral("80.000")},
        {QStringLiteral("verificar"), QStringLiteral("--semestre"), QStringLiteral("1"), QStringLiteral("--elaborador"),
         QStringLiteral("Ana")},
        {QStringLiteral("verificar"), QStringLiteral("--sisadi"), QStringLiteral("--csv"), QStringLiteral(" ")},
    };
    for (const QStringList &arguments : cases) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const CliResult r = installation->cli(arguments);
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_FALSE(r.err.isEmpty());
    }
}

// An installation whose only payments are four of the second semester with problems of known kinds:
// each gives its line, in commitment order, and the list ends the run with exit 1; the first semester,
// without payments, has nothing to report.
TEST(VerificarCommandKnownProblemsTest, SisOCPListNamesEachProblemAndAnEmptySemesterNone)
{
    const ExportInstallation planted(1);
    {
        const auto database = planted.attachYearly();
        const auto run = [&database](const QString &sql) {
            firebird::Statement statement(*database, sql);
            statement.execute();
        };
        run(QStringLiteral("DELETE FROM DESSUB"));
        run(QStringLiteral("DELETE FROM DESPES"));
        run(QStringLiteral("INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES "
                           "(90001, 90001, 'Sem Documento Ltda', 'ISENTO')"));
        run(QStringLiteral("INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES "
                           "(90002, 90002, 'Digito Errado S/A', '11.222.333/0001-80')"));
        run(QStringLiteral("INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES "
                           "(90003, 90003, 'Bom Fornecedor', '11.222.333/0001-81')"));
        // A commitment paid at once on a budget line of the entity: supplier, modality and process number given.
        const auto paid = [&run](int pkemp, int codif, const char *licit, const char *proc) {
            run(QStringLiteral(
                    "INSERT INTO DESPES (PK_DESPES, PKEMP, NEMPG, DATAE, FICHA, FK_DESDIS, CODIF, FK_DESFOR, "
                    "VINGRUPO, VINCODIGO, CATEC, LICIT, PROC, DOCUM, SUBEM, VADEM, VAPAG, VENCI, DTPAG) "
                    "SELECT FIRST 1 %1, %1, %1, DATE '2026-08-03', D.FICHA, D.PK_DESDIS, %2, %2, V.VINGRUPO, "
                    "V.VINCODIGO, '3.3.90.39', %3, %4, 'NF 1', 0, 5000, 5000, DATE '2026-08-10', "
                    "DATE '2026-08-10' FROM DESDIS D CROSS JOIN VINCODIGO V "
                    "WHERE D.EMPRESA IN (SELECT EMPRESA FROM CADCLI)")
                    .arg(pkemp)
                    .arg(codif)
                    .arg(QString::fromLatin1(licit), QString::fromLatin1(proc)));
        };
        paid(90001, 90001, "'PREGAO'", "'1/2026'");
        paid(90002, 90002, "'PREGAO'", "'2/2026'");
        paid(90003, 90003, "''", "'3/2026'");
        paid(90004, 90003, "'PREGAO'", "NULL");
        database->detach();
    }
    const CliResult second = planted.cli({QStringLiteral("verificar"), QStringLiteral("--semestre"),
                                          QStringLiteral("2"), QStringLiteral("--acima"), QStringLiteral("1000,00")});
    EXPECT_EQ(second.out.toStdString(),
              "Fora do arquivo: Empenho 90001 - Fornecedor Sem Documento Ltda - R$ 5.000,00: Fornecedor sem CPF/CNPJ "
              "(nenhum d\xC3\xADgito no cadastro): o pagamento fica fora do arquivo.\n"
              "Rejeitado pelo TCE: Empenho 90002 - Fornecedor Digito Errado S/A - R$ 5.000,00: CPF/CNPJ 11222333000180 "
              "inv\xC3\xA1lido (d\xC3\xADgitos verificadores ou tamanho errados).\n"
              "Fora do arquivo: Empenho 90003 - Fornecedor Bom Fornecedor - R$ 5.000,00: Modalidade de "
              "licita\xC3\xA7\xC3\xA3o vazia: o pagamento fica fora do arquivo.\n"
              "Aviso: Empenho 90004 - Fornecedor Bom Fornecedor - R$ 5.000,00: Sem n\xC3\xBAmero de processo no "
              "cadastro: o arquivo leva 90004.\n"
              "4 pend\xC3\xAAncia(s): 2 fora do arquivo, 1 que o TCE rejeita, 1 aviso(s).\n");
    EXPECT_EQ(second.exitCode, 1) << second.err.toStdString();

    const CliResult first = planted.cli({QStringLiteral("verificar"), QStringLiteral("--semestre"), QStringLiteral("1"),
                                         QStringLiteral("--acima"), QStringLiteral("1000,00")});
    EXPECT_EQ(first.out.toStdString(), "Nenhuma pend\xC3\xAAncia: todos os pagamentos entram no arquivo.\n");
    EXPECT_EQ(first.exitCode, 0) << first.err.toStdString();
}

TEST_F(VerificarCommandTest, SisADIListAsCsvIsWrittenWhole)
{
    const QString csv = installation->path(QStringLiteral("pendencias.csv"));
    const QString elaborador = QStringLiteral("Silva\uFF0C Jos\u00e9");
    const CliResult r = installation->cli({QStringLiteral("verificar"), QStringLiteral("--sisadi"),
                                           QStringLiteral("--elaborador"), elaborador, QStringLiteral("--csv"), csv});
    const vediv::Pendencias list = sisadiList(elaborador);
    ASSERT_FALSE(list.empty()); // the typed name at least
    EXPECT_EQ(ExportInstallation::read(csv), sisocp::PendenciasCsv::Conteudo(list));
    EXPECT_TRUE(r.out.startsWith("Lista gravada em")) << r.out.toStdString();
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString() << r.out.toStdString();
}

TEST_F(VerificarCommandTest, ACsvThatCannotBeWrittenFailsAndLeavesNothing)
{
    const QString csv = installation->path(QStringLiteral("nao/existe/pendencias.csv"));
    const CliResult r =
        installation->cli({QStringLiteral("verificar"), QStringLiteral("--sisadi"), QStringLiteral("--csv"), csv});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith("N\xC3\xA3o foi poss\xC3\xADvel gravar o arquivo")) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(csv));
}

} // namespace
