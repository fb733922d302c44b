// The demo program's installation holds this year and the three before, each in its own yearly
// database: "vediv-cli portal" publishes the four years with data, and the earlier years have breaks
// of the order, some justified and some not.
#include "CliProcess.h"

#include "db/firebird/ConnectionParams.h"
#include "db/firebird/Database.h"
#include "ordemcronologica/ClassificacaoContrato.h"
#include "ordemcronologica/OrdemCronologicaMesService.h"
#include "ordemcronologica/PortalTransparencia.h"
#include "sisocp/SisOCPParametros.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vediv;

TEST(PortalDemoInstallation, TheFourYearsOfTheDemoInstallationArePublishedWithData)
{
    QTemporaryDir dir;
    const int anoAtual = QDate::currentDate().year();
    const vediv::testing::ProcessResult demo =
        vediv::testing::runProgram(QStringLiteral(VEDIV_DEMO_PATH),
                                   {dir.path(), QStringLiteral("--pagamentos"), QStringLiteral("1000"),
                                    QStringLiteral("--ano"), QString::number(anoAtual)},
                                   dir.path());
    ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString();
    for (int ano = anoAtual - 3; ano <= anoAtual; ++ano)
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("QALO_8/ARQ%1/QALO%1.FDB").arg(ano)))) << ano;
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("QALO_8/ARQ%1").arg(anoAtual - 4))));

    const QString site = dir.filePath(QStringLiteral("site"));
    const vediv::testing::ProcessResult portal =
        vediv::testing::runCli({QStringLiteral("--ini"), dir.filePath(QStringLiteral("Qalo.ini")),
                                QStringLiteral("portal"), QStringLiteral("--destino"), site},
                               dir.path());
    ASSERT_EQ(portal.exitCode, 0) << portal.err.toStdString();
    const QString saida = QString::fromUtf8(portal.out);
    for (int ano = anoAtual - 3; ano < anoAtual; ++ano)
        EXPECT_TRUE(saida.contains(QStringLiteral("%1: 12 mês(es) publicados.").arg(ano))) << saida.toStdString();
    EXPECT_TRUE(
        saida.contains(QStringLiteral("%1: %2 mês(es) publicados.").arg(anoAtual).arg(QDate::currentDate().month())))
        << saida.toStdString();

    QFile indice(QDir(site).filePath(QStringLiteral("index.html")));
    ASSERT_TRUE(indice.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(indice.readAll());
    EXPECT_FALSE(html.contains(QStringLiteral("sem dados")));
    for (int ano = anoAtual - 3; ano <= anoAtual; ++ano) {
        EXPECT_TRUE(html.contains(QStringLiteral("<th scope=\"col\">%1</th>").arg(ano))) << ano;
        const QString janeiro = ordemcronologica::PortalTransparencia::PaginaMes(ano, 1);
        EXPECT_TRUE(QFileInfo::exists(QDir(site).filePath(janeiro))) << ano;
        EXPECT_TRUE(html.contains(QStringLiteral("href=\"") + janeiro)) << ano;
    }

    // Each earlier year has items in every month and breaks; some month has both a justified break
    // and one still lacking its justification.
    bool mesEmParteJustificado = false;
    QString resumo;
    for (int ano = anoAtual - 3; ano < anoAtual; ++ano) {
        firebird::ConnectionParams params;
        params.database = dir.filePath(QStringLiteral("QALO_8/ARQ%1/QALO%1.FDB").arg(ano));
        params.userName = QStringLiteral("QALOADM8");
        firebird::Database db(params);
        db.attach();
        int quebras = 0;
        int mesesComItens = 0;
        for (const ordemcronologica::TOrdemCronologicaMes &mes :
             ordemcronologica::TOrdemCronologicaMesService(db, ordemcronologica::TClassificacaoContrato::CriarPadrao())
                 .ListarAno(ano, sisocp::TSisOCPParametros::CriarPadrao().FiltroEmpresa)) {
            mesesComItens += mes.Vazio() ? 0 : 1;
            int justificadas = 0, semJustificativa = 0;
            for (const ordemcronologica::TOrdemCronoFila &fila : mes.Filas) {
                const ordemcronologica::TOrdemCronoFila::Resumo r = fila.Totais();
                quebras += r.Quebras;
                semJustificativa += r.QuebrasSemJustificativa;
                for (const ordemcronologica::TOrdemCronoItemPublicado &item : fila.Itens)
                    justificadas += item.Quebra.Quebra && item.Justificado ? 1 : 0;
            }
            mesEmParteJustificado = mesEmParteJustificado || (justificadas > 0 && semJustificativa > 0);
            resumo += QStringLiteral("%1/%2: %3 justificadas, %4 sem justificativa\n")
                          .arg(ano)
                          .arg(mes.Mes)
                          .arg(justificadas)
                          .arg(semJustificativa);
        }
        EXPECT_GT(quebras, 0) << ano;
        EXPECT_GE(mesesComItens, 10) << ano;
        db.detach();
    }
    EXPECT_TRUE(mesEmParteJustificado) << resumo.toStdString();
}
