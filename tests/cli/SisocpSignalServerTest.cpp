// The batch tool stopped by a termination signal in the middle of an export, in server mode: the
// demo year is made here and opened through the private server that CTest starts.
#include "DemoGenerator.h"
#include "SignalTest.h"
#include "TestServer.h"
#include "core/TextFileWriter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(SisocpSignalServerTest, EverySignalEndsTheRunWritingNothing)
{
    QString reason;
    const std::optional<vediv::test::TestServer> server =
        vediv::test::TestServer::find(QStringLiteral(VEDIV_FB_SERVER_STATE), &reason);
    ASSERT_TRUE(server.has_value()) << reason.toStdString();

    QTemporaryDir dir;
    vediv::demo::DemoGenerator::Options options;
    options.folder = dir.path();
    options.year = 2026;
    options.payments = 40000;
    vediv::demo::DemoGenerator::generate(options);

    // The same installation, reached through the server ("Servidor" set).
    const QString installation = dir.filePath(QStringLiteral("QALO_8/"));
    const QString ini = dir.filePath(QStringLiteral("Qalo-servidor.ini"));
    vediv::TextFileWriter::write(ini, {QStringLiteral("[QALO]"), QStringLiteral("ano=2026"),
                                       QStringLiteral("Servidor=%1").arg(server->hostAndPort),
                                       QStringLiteral("SO_Servidor=LINUX"),
                                       QStringLiteral("Caminho_Base_Dados=%1").arg(installation),
                                       QStringLiteral("Diretorio_Servidor=%1").arg(installation)});
    signal_test::checkStopsAcrossTheRun(QStringLiteral(VEDIV_CLI_PATH), dir.path(), ini);
}

} // namespace
