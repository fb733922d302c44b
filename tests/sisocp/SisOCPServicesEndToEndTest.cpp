#include "SisOCPGoldenFixture.h"
#include "db/firebird/Query.h"
#include "ordemcronologica/OrdemCronologicaService.h"
#include "sisocp/GerarSisOCPCommand.h"
#include "sisocp/SisOCPService.h"
// GCC's optimiser sees the recorder's std::optional<QString> answers as maybe uninitialised.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include "support/RecordingCommandHost.h"
#pragma GCC diagnostic pop

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vediv;
using namespace vediv::ordemcronologica;
using namespace vediv::sisocp;
using namespace vediv::sisocp::test;
using vediv::testing::RecordingCommandHost;

namespace {

const QString GoldenFile = QStringLiteral(VEDIV_TEST_DATA_DIR "/sisocp/servicos_semestre1_2026.txt");

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// The command as the main window wires it: the entity's first CADCLI row and both services on
// the window's connection.
GerarSisOCPCommand commandOn(RecordingCommandHost &host, firebird::Database &database)
{
    return GerarSisOCPCommand(
        host,
        [&database] {
            firebird::Query cadcli(database, QStringLiteral("select * from cadcli"));
            cadcli.open();
            GerarSisOCPCommand::Entity entity;
            if (!cadcli.isEmpty()) {
                entity.orgaoNome = cadcli.field(u"CLNT1").asText();
                entity.prefeitoNome = cadcli.field(u"PREN").asText();
            }
            return entity;
        },
        [&database] { return std::make_unique<TOrdemCronologicaService>(&database); },
        [&database] { return std::make_unique<TSisOCPService>(&database); });
}

// What the clerk types for the golden semester: the first of 2026, above 8 000,00.
GerarSisOCPCommand::Inputs goldenInputs(const QString &path)
{
    GerarSisOCPCommand::Inputs inputs;
    inputs.semestre = vediv::sisocp::Semestre::Primeiro;
    inputs.exercicio = vediv::Exercicio(QStringLiteral("2026"));
    inputs.valorCorte = Money::fromUnits(8000);
    inputs.caminhoArquivo = path;
    return inputs;
}

} // namespace

TEST(SisOCPServicesEndToEnd, ProcessarAndSalvarArquivoWriteTheKnownFile)
{
    SisOCPDatabase fixture;
    addGoldenSemester(fixture);

    TSisOCPParametros params = TSisOCPParametros::CriarPadrao();
    params.OrgaoNome = QStringLiteral("Prefeitura Municipal de São Tomé");
    params.PrefeitoNome = QStringLiteral("José D'Ávila");
    params.CronoOrdem.clear(); // asked from the rules service

    TSisOCPService service(&fixture.db.database());
    const auto result = service.Processar(params, {});
    ASSERT_TRUE(result->Sucesso) << result->MensagemErro.toStdString();
    EXPECT_EQ(result->Itens().size(), 5u);
    // 104's procurement number 0 is no process number: it gets its commitment number and counts.
    EXPECT_EQ(result->QtdFallbackProcesso, 2);
    EXPECT_EQ(result->QtdErrosCnpj, 0);

    const QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("SISOCP.TXT"));
    service.SalvarArquivo(result->LinhasArquivo(), path);

    const QByteArray expected = bytesOf(GoldenFile);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(bytesOf(path), expected);
}

TEST(SisOCPServicesEndToEnd, CommandWritesTheFileWithTheRealServices)
{
    SisOCPDatabase fixture;
    addGoldenSemester(fixture);
    const QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("novo/SISOCP.TXT"));

    RecordingCommandHost host;
    GerarSisOCPCommand command = commandOn(host, fixture.db.database());
    const GerarSisOCPCommand::Inputs inputs = goldenInputs(path);

    EXPECT_EQ(command.run(inputs), GerarSisOCPCommand::Outcome::Created);
    EXPECT_EQ(bytesOf(path), bytesOf(GoldenFile));

    ASSERT_EQ(host.messages.size(), 2u); // the missing folder's question, then the outcome
    EXPECT_EQ(host.messages[1].caption, u"Sucesso");
    EXPECT_EQ(host.messages[1].text,
              QStringLiteral("Arquivo SisOCP criado com sucesso!\r\nAviso: 2 item(ns) sem processo no cadastro foram "
                             "saneados automaticamente para atender à obrigatoriedade do TCE-SP."));
    // One call before the query, one per row.
    ASSERT_EQ(host.progress.size(), 6u);
    EXPECT_EQ(host.progress.front(), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(host.progress.back(), (std::pair<int, int>{5, 5}));
}

TEST(SisOCPServicesEndToEnd, CommandWritesNoFileWhenTheRunFails)
{
    SisOCPDatabase fixture;
    addGoldenSemester(fixture);
    // An amount too wide for the file's field.
    fixture.db.execute(QStringLiteral("UPDATE DESPES SET VAPAG = 1000000000000 WHERE PKEMP = 101"));
    const QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("SISOCP.TXT"));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("anterior\r\n");
    }

    RecordingCommandHost host;
    GerarSisOCPCommand command = commandOn(host, fixture.db.database());
    const GerarSisOCPCommand::Inputs inputs = goldenInputs(path);

    EXPECT_EQ(command.run(inputs), GerarSisOCPCommand::Outcome::Failed);
    EXPECT_EQ(bytesOf(path), QByteArray("anterior\r\n"));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].caption, u"Erro");
    EXPECT_TRUE(host.messages[0].text.startsWith(QStringLiteral("Erro ao gerar SisOCP: O valor do empenho 101")))
        << host.messages[0].text.toStdString();
}

TEST(SisOCPServicesEndToEnd, CommandUnderLiquidationOrderWritesTheSameFile)
{
    // The command fills both ranges, so the real rules service accepts the semester under either
    // criterion; under "I" the same file comes out (the extraction carries no liquidation keys).
    SisOCPDatabase fixture("I");
    addGoldenSemester(fixture);
    const QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("SISOCP.TXT"));

    RecordingCommandHost host;
    GerarSisOCPCommand command = commandOn(host, fixture.db.database());
    const GerarSisOCPCommand::Inputs inputs = goldenInputs(path);
    EXPECT_EQ(command.run(inputs), GerarSisOCPCommand::Outcome::Created);
    EXPECT_EQ(bytesOf(path), bytesOf(GoldenFile));
}
