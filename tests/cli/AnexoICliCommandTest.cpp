// "vediv-cli anexo1" as a process on a demo installation: the report as a PDF file with the month's
// advances, the workbook path's checks, and the command line's own refusals.
#include "ExportInstallation.h"
#include "PdfText.h"

#include "core/Date.h"
#include "report/AnexoIRelatorio.h"
#include "sisadi/AnexoIService.h"
#include "sisadi/AnexoIUtils.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using cli_export_test::CliResult;
using cli_export_test::ExportInstallation;

namespace {

using cli_export_test::pdfText;

class AnexoICliCommandTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { installation = new ExportInstallation(400); }
    static void TearDownTestSuite()
    {
        delete installation;
        installation = nullptr;
    }

    // The month's advances as the service reads them on the same database.
    static std::vector<vediv::sisadi::TAnexoIAdiantamento> advancesOf(int mes)
    {
        const std::unique_ptr<vediv::firebird::Database> database = installation->attachYearly();
        const vediv::sisadi::PeriodoAnexoI p = vediv::sisadi::PeriodoDoMes(mes, 2026);
        auto rows = vediv::sisadi::TAnexoIService(*database).LerAdiantamentos(p.Inicio, p.Fim);
        database->detach();
        return rows;
    }

    static CliResult anexo1(const QStringList &arguments)
    {
        return installation->cli(QStringList{QStringLiteral("anexo1")} + arguments);
    }

    static inline ExportInstallation *installation = nullptr;
};

TEST_F(AnexoICliCommandTest, WritesTheReportOfTheMonthAsAPdf)
{
    int mes = 0;
    std::vector<vediv::sisadi::TAnexoIAdiantamento> rows;
    for (mes = 1; mes <= 12 && rows.empty(); ++mes)
        rows = advancesOf(mes);
    --mes;
    ASSERT_FALSE(rows.empty()) << "the demo has advances";

    const QString pdf = installation->path(QStringLiteral("relatorios/anexo1.pdf"));
    QDir().mkpath(QFileInfo(pdf).path());
    const CliResult r = anexo1({QStringLiteral("--mes"), QString::number(mes), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(r.out).contains(QStringLiteral("Relatório do Anexo I gravado em")));

    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("ANEXO TC-01")));
    EXPECT_TRUE(text.contains(vediv::sisadi::NomeDoMes(mes) + QStringLiteral("/2026")));
    for (const auto &row : rows)
        EXPECT_TRUE(text.contains(vediv::report::AnexoIRelatorio::textoEmpenho(row.Nempg))) << row.Nempg;
    EXPECT_TRUE(text.contains(QStringLiteral("JOSÉ CARLOS PEREIRA"))) << "the accountant signs";
}

TEST_F(AnexoICliCommandTest, AMissingWorkbookIsAFailureAfterTheReport)
{
    const QString pdf = installation->path(QStringLiteral("anexo1-falta.pdf"));
    const CliResult r = anexo1({QStringLiteral("--mes"), QStringLiteral("3"), QStringLiteral("--pdf"), pdf,
                                QStringLiteral("--planilha"), installation->path(QStringLiteral("nao existe.xls")),
                                QStringLiteral("--limpar")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(
        QStringLiteral("O Caminho da Planilha informado nos Parâmetros não Existe !")))
        << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(AnexoICliCommandTest, APdfThatCannotBeWrittenIsAFailureWithItsName)
{
    const QString pdf = installation->path(QStringLiteral("pasta que falta/anexo1.pdf"));
    const CliResult r = anexo1({QStringLiteral("--mes"), QStringLiteral("3"), QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(QStringLiteral("Não foi possível criar o arquivo PDF")))
        << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(AnexoICliCommandTest, WrongCommandLinesAreRefusedBeforeAnythingIsDone)
{
    const QString pdf = installation->path(QStringLiteral("nunca.pdf"));
    const QString xls = installation->path(QStringLiteral("nunca.xls"));
    const QStringList wrong[] = {
        {QStringLiteral("--pdf"), pdf},
        {QStringLiteral("--mes"), QStringLiteral("13"), QStringLiteral("--pdf"), pdf},
        {QStringLiteral("--mes"), QStringLiteral("marco"), QStringLiteral("--pdf"), pdf},
        {QStringLiteral("--mes"), QStringLiteral("3")},
        {QStringLiteral("--mes"), QStringLiteral("3"), QStringLiteral("--planilha"), xls},
        {QStringLiteral("--mes"), QStringLiteral("3"), QStringLiteral("--planilha"), xls, QStringLiteral("--limpar"),
         QStringLiteral("--acumular")},
        {QStringLiteral("--mes"), QStringLiteral("3"), QStringLiteral("--pdf"), pdf, QStringLiteral("--limpar")},
        {QStringLiteral("--mes"), QStringLiteral("3"), QStringLiteral("--pdf")},
    };
    for (const QStringList &arguments : wrong) {
        const CliResult r = anexo1(arguments);
        EXPECT_EQ(r.exitCode, 2) << arguments.join(QLatin1Char(' ')).toStdString() << '\n' << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("anexo1 --help")) << r.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(AnexoICliCommandTest, HelpSaysTheWorkbookIsSaved)
{
    const CliResult r = installation->cli({QStringLiteral("anexo1"), QStringLiteral("--help")}, false);
    EXPECT_EQ(r.exitCode, 0);
    const QString help = QString::fromUtf8(r.out);
    EXPECT_TRUE(help.contains(QStringLiteral("--mes M")));
    EXPECT_TRUE(help.contains(QStringLiteral("--pdf ARQUIVO")));
    EXPECT_TRUE(help.contains(QStringLiteral("SALVA no mesmo arquivo")));
    EXPECT_TRUE(help.contains(QStringLiteral("--limpar")));
    EXPECT_TRUE(help.contains(QStringLiteral("--acumular")));
}

} // namespace
