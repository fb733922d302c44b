// The "&Gerar Arquivos" command of the SisADI page with the real service on a fixture database: the
// entity's year and organ code from CADCLI, the advances query, the file and the clerk's messages.
#include "AdvanceFixture.h"
#include "QStringPrinter.h"

#include "FixtureDatabase.h"
#include "core/Exceptions.h"
#include "db/firebird/Query.h"
#include "sisadi/GerarSisADICommand.h"
#include "sisadi/SisADIService.h"
// GCC 12 sees the recorder's queued std::optional<QString> answers as maybe uninitialized when it
// inlines askText here (a false positive; this test asks nothing).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include "TestFiles.h"
#include "support/RecordingCommandHost.h"
#pragma GCC diagnostic pop

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace vediv;
using namespace vediv::sisadi;
using vediv::sisadi::test::AdvanceFixture;
using vediv::test::FixtureDatabase;
using vediv::testing::RecordingCommandHost;
using Outcome = GerarSisADICommand::Outcome;

using vediv::testing::readAll;

namespace {

class GerarSisADIFirebirdTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db.insert("CADCLI", {{"EMPRESA", 1}, {"MEXER", "2025"}, {"CLNT1", "Prefeitura Municipal de Salto"}});
        inputs.caminhoArquivo = dir.path() + QStringLiteral("/Arquivos de programas/SisAdi/SisAdi_QALO.txt");
        inputs.elaborador = QStringLiteral("José Elaborador");
        inputs.responsavel = QStringLiteral("Ana Responsável");
        inputs.exercicio = vediv::Exercicio(QStringLiteral("2026"));
    }

    // What the window does: the entity from "select * from cadcli" on its connection, the service
    // on the same connection.
    Outcome run()
    {
        GerarSisADICommand command(
            host,
            [this] {
                firebird::Query cadcli(db.database(), QStringLiteral("select * from cadcli"));
                cadcli.open();
                return GerarSisADICommand::Entity{cadcli.field(u"MEXER").asText(), cadcli.field(u"CLNT1").asText()};
            },
            [this]() -> std::unique_ptr<ISisADIService> {
                return std::make_unique<TSisADIService>(&db.database(), [] { return Date::fromYmd(2026, 1, 8); });
            });
        return command.run(inputs);
    }

    QTemporaryDir dir;
    FixtureDatabase db;
    AdvanceFixture rows{db};
    RecordingCommandHost host;
    GerarSisADICommand::Inputs inputs;
};

TEST_F(GerarSisADIFirebirdTest, WritesTheEntityYearsFileAndListsTheAdvancesLeftOut)
{
    rows.advance(10, 500, AdvanceFixture::at(2025, 3, 4));
    rows.supplier(2, QStringLiteral("Sem CPF"), QString());
    rows.commitment(20, 2, QStringLiteral("3.3.90.39"));
    rows.payment({20, 0, 99.9, AdvanceFixture::at(2025, 7, 1)});
    // Paid late on the year's last day: still 2025.
    rows.advance(30, 1234.5, AdvanceFixture::at(2025, 12, 31, 18, 5), QStringLiteral("3.3.90.30.02"));
    rows.accountability(30, AdvanceFixture::at(2026, 2, 1));
    // Other years: not in the entity's year 2025, whatever the status bar says.
    rows.advance(40, 700, AdvanceFixture::at(2026, 1, 1));
    rows.advance(50, 800, AdvanceFixture::at(2024, 12, 31, 23, 0));

    ASSERT_EQ(run(), Outcome::Created);

    const QByteArray expected = "Prefeitura Municipal de Salto,2025,Jos\xe9 Elaborador,Ana Respons\xe1vel,3,1834.40,"
                                "08/01/2026,SisAdi\r\n"
                                "10,10,339030,12345678909,Fornecedor 10,500.00,04/03,04/03\r\n"
                                "30,30,339030,12345678909,Fornecedor 30,1234.50,31/12,01/02\r\n";
    EXPECT_EQ(readAll(inputs.caminhoArquivo), expected);

    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, QStringLiteral("Arquivo SisAdi criado com sucesso!"));
    EXPECT_EQ(host.messages[0].caption, QStringLiteral("Sucesso"));
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Information);
    ASSERT_EQ(host.errorLists.size(), 1u);
    EXPECT_EQ(host.errorLists[0],
              (QStringList{QStringLiteral("Os Empenhos abaixo possuem CPF do Fornecedor vazio e devem ser inseridos "
                                          "manualmente no SisAdi:"),
                           QString(), QStringLiteral("Empenho: 20 - Fornecedor Sem CPF")}));
    EXPECT_EQ(host.progress, (std::vector<std::pair<int, int>>{{0, 0}, {1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(host.busyChanges, (std::vector<bool>{true, false}));
    EXPECT_EQ(host.progressPosition, 0);
}

TEST_F(GerarSisADIFirebirdTest, YearWithoutAdvancesWritesTheHeaderAlone)
{
    rows.advance(40, 700, AdvanceFixture::at(2026, 1, 1));

    ASSERT_EQ(run(), Outcome::Created);

    EXPECT_EQ(readAll(inputs.caminhoArquivo),
              QByteArray("Prefeitura Municipal de Salto,2025,Jos\xe9 Elaborador,Ana Respons\xe1vel,0,0.00,08/01/2026,"
                         "SisAdi\r\n"));
    EXPECT_TRUE(host.errorLists.empty());
}

// A query that cannot run reaches the application's handler; no file, and the wait feedback is gone.
TEST_F(GerarSisADIFirebirdTest, DatabaseFailureLeavesNoFileAndRestoresTheFeedback)
{
    db.execute(QStringLiteral("DROP TABLE DESPESAD"));

    // A missing table is a structure failure: the handler names the table to the clerk.
    EXPECT_THROW(run(), EStructureError);

    EXPECT_FALSE(QFileInfo::exists(inputs.caminhoArquivo));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.busyChanges, (std::vector<bool>{true, false}));
    EXPECT_EQ(host.progressPosition, 0);
}

} // namespace
