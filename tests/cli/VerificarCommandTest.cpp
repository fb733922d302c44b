// "vediv-cli verificar" on a demo installation: the same list the check gives in process on the same
// database, on standard output or as CSV, and the exit codes.
#include "ExportInstallation.h"

#include "core/Money.h"
#include "sisadi/VerificacaoSisADI.h"
#include "sisocp/PendenciasCsv.h"
#include "sisocp/VerificacaoSisOCP.h"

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

    static vediv::Pendencias sisocpList(int semestreIndex, Money valorCorte)
    {
        const auto database = installation->attachYearly();
        auto list = sisocp::VerificacaoSisOCP::Verificar(
            *database, *sisocp::VerificacaoSisOCP::Parametros(2026, semestreIndex, valorCorte));
        database->detach();
        return list;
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

    static QString printed(const vediv::Pendencias &list)
    {
        QString text;
        const QStringList lines = vediv::DescreverPendencias(list);
        for (size_t i = 0; i < list.size(); ++i)
            text += vediv::TextoGravidade(list[i].gravidade) + QStringLiteral(": ") + lines[qsizetype(i)]
                    + QLatin1Char('\n');
        return text + vediv::ResumoPendencias(list) + QLatin1Char('\n');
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

TEST_F(VerificarCommandTest, SisOCPListOnStandardOutputIsTheChecksList)
{
    const CliResult r = installation->cli({QStringLiteral("verificar"), QStringLiteral("--semestre"),
                                           QStringLiteral("2"), QStringLiteral("--acima"), QStringLiteral("1000,00")});
    const vediv::Pendencias list = sisocpList(1, Money::fromUnits(1000));
    EXPECT_EQ(QString::fromUtf8(r.out), printed(list));
    EXPECT_EQ(r.exitCode, vediv::HaBloqueio(list) ? 1 : 0) << r.err.toStdString();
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
    EXPECT_EQ(r.exitCode, vediv::HaBloqueio(list) ? 1 : 0) << r.err.toStdString();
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
