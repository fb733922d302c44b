#include "MemoryDataSet.h"
#include "SisADITestRows.h"

#include "TestFiles.h"
#include "core/Exceptions.h"
#include "sisadi/DataSetRowSource.h"
#include "sisadi/GerarSisADICommand.h"
#include "sisadi/SisADIServiceBase.h"
#include "support/RecordingCommandHost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

using namespace vediv;
using namespace vediv::sisadi;
using namespace vediv::sisadi::test;
using vediv::testing::RecordingCommandHost;
using Outcome = GerarSisADICommand::Outcome;

using vediv::testing::readAll;
using vediv::testing::writeBytes;

namespace {

// What the service does and what it was given. Its rows go through the real processing and its file
// through the real writer; only the query is replaced by rows in memory.
struct ServiceScript
{
    std::vector<Adiantamento> rows = goldenAdvances();
    std::optional<QString> failWith; // a failed result with this message
    bool throwOnProcessar = false;
    RecordingCommandHost *host = nullptr;

    int created = 0;
    int destroyed = 0;
    std::optional<TSisADIParametros> params;
    bool busyWhileProcessing = false;
    int saves = 0;
};

class ScriptedService : public TSisADIServiceBase
{
public:
    explicit ScriptedService(ServiceScript &script) : TSisADIServiceBase([] { return goldenDay(); }), m_script(script)
    {
        ++m_script.created;
    }
    ~ScriptedService() override { ++m_script.destroyed; }

    std::unique_ptr<TSisADIResultado> Processar(const TSisADIParametros &AParams,
                                                const TProgressoSisADIEvent &AOnProgresso) override
    {
        m_script.params = AParams;
        if (m_script.host)
            m_script.busyWhileProcessing = m_script.host->busy;
        if (AOnProgresso)
            AOnProgresso(0, 0, MensagemConsultando());
        if (m_script.throwOnProcessar)
            throw EIBInterBaseError(QStringLiteral("Table unknown DESPESAD"), 335544580);
        if (m_script.failWith) {
            auto result = std::make_unique<TSisADIResultado>();
            result->MensagemErro = *m_script.failWith;
            return result;
        }
        MemoryDataSet dataSet = dataSetOf(m_script.rows);
        DataSetRowSource rows(dataSet);
        return ProcessarComDataSet(&rows, AParams, AOnProgresso);
    }

    void SalvarArquivo(const QStringList &ALinhas, const QString &ACaminhoArquivo) override
    {
        ++m_script.saves;
        TSisADIServiceBase::SalvarArquivo(ALinhas, ACaminhoArquivo);
    }

private:
    ServiceScript &m_script;
};

class GerarSisADICommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        script.host = &host;
        inputs.caminhoArquivo = path(QStringLiteral("SisAdi_QALO.txt"));
        inputs.elaborador = QStringLiteral("  José Elaborador ");
        inputs.responsavel = QStringLiteral("Ana Responsável");
        inputs.exercicio = vediv::Exercicio(QStringLiteral("2024"));
        host.onMessage = [this](const RecordingCommandHost::Message &message) {
            if (host.busy)
                boxesUnderFeedback << message.text;
        };
    }

    QString path(const QString &relative) const { return dir.path() + QLatin1Char('/') + relative; }

    Outcome run()
    {
        GerarSisADICommand command(
            host,
            [this] {
                ++entityLoads;
                busyWhileLoadingEntity = host.busy;
                if (entityFails)
                    throw EFDException(QStringLiteral("Unable to complete network request to host"));
                return entity;
            },
            [this]() -> std::unique_ptr<ISisADIService> {
                if (noService)
                    return nullptr;
                return std::make_unique<ScriptedService>(script);
            });
        return command.run(inputs);
    }

    // The feedback is back at rest: busy shown once and hidden once, bar at 0; no box was told under it.
    void expectFeedbackRestored() const
    {
        EXPECT_EQ(host.busyChanges, (std::vector<bool>{true, false}));
        EXPECT_TRUE(boxesUnderFeedback.isEmpty()) << boxesUnderFeedback.join(u'\n').toStdString();
        EXPECT_FALSE(host.busy);
        EXPECT_EQ(host.progressPosition, 0);
    }

    QTemporaryDir dir;
    RecordingCommandHost host;
    // The boxes shown while the wait feedback was up.
    QStringList boxesUnderFeedback;
    ServiceScript script;
    GerarSisADICommand::Inputs inputs;
    GerarSisADICommand::Entity entity{QStringLiteral("2026"), QStringLiteral("Prefeitura Municipal de Itu")};
    int entityLoads = 0;
    bool entityFails = false;
    bool busyWhileLoadingEntity = false;
    bool noService = false;
};

TEST_F(GerarSisADICommandTest, BlankPathIsRefusedBeforeAnythingElse)
{
    const QString paths[] = {QString(), QStringLiteral("   "), QStringLiteral(" \t\r\n ")};
    for (const QString &typed : paths) {
        SCOPED_TRACE(qPrintable(typed));
        host.messages.clear();
        inputs.caminhoArquivo = typed;

        EXPECT_EQ(run(), Outcome::NoPath);

        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, QStringLiteral("Informe o caminho do arquivo SisAdi!"));
        EXPECT_EQ(host.messages[0].caption, QStringLiteral("Atenção"));
        EXPECT_EQ(host.messages[0].icon, MessageIcon::Warning);
        EXPECT_TRUE(host.busyChanges.empty());
        EXPECT_EQ(entityLoads, 0);
        EXPECT_EQ(script.created, 0);
    }
}

TEST_F(GerarSisADICommandTest, WritesTheFileAndListsTheAdvancesLeftOut)
{
    EXPECT_EQ(run(), Outcome::Created);

    EXPECT_EQ(readAll(inputs.caminhoArquivo), readAll(golden("SisAdi_QALO.txt")));
    EXPECT_EQ(script.saves, 1);
    EXPECT_TRUE(script.busyWhileProcessing);
    EXPECT_TRUE(busyWhileLoadingEntity);
    EXPECT_EQ(script.destroyed, 1);

    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, QStringLiteral("Arquivo SisAdi criado com sucesso!"));
    EXPECT_EQ(host.messages[0].caption, QStringLiteral("Sucesso"));
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Information);
    ASSERT_EQ(host.errorLists.size(), 1u);
    EXPECT_EQ(host.errorLists[0],
              (QStringList{QStringLiteral("Os Empenhos abaixo possuem CPF do Fornecedor vazio e devem ser inseridos "
                                          "manualmente no SisAdi:"),
                           QString(), QStringLiteral("Empenho: 102 - Fornecedor Fornecedor Sem Documento"),
                           QStringLiteral("Empenho: 330 - Fornecedor ")}));
    expectFeedbackRestored();
}

TEST_F(GerarSisADICommandTest, NoErrorListWhenEveryAdvanceHasItsDocument)
{
    script.rows = {
        adiantamento(1, QStringLiteral("N"), QStringLiteral("1"), Money::fromUnits(1), Date::fromYmd(2026, 3, 1))};
    EXPECT_EQ(run(), Outcome::Created);
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.errorLists.empty());
}

TEST_F(GerarSisADICommandTest, ParametersComeFromTheEntityAndThePageUntrimmed)
{
    entity.orgaoCodigo = QStringLiteral(" PM Itu ");
    inputs.responsavel = QStringLiteral(" Ana ");

    ASSERT_EQ(run(), Outcome::Created);

    ASSERT_TRUE(script.params.has_value());
    EXPECT_EQ(script.params->OrgaoCodigo, QStringLiteral(" PM Itu "));
    EXPECT_EQ(script.params->Elaborador, QStringLiteral("  José Elaborador "));
    EXPECT_EQ(script.params->Responsavel, QStringLiteral(" Ana "));
    EXPECT_EQ(script.params->CaminhoArquivo, inputs.caminhoArquivo);
}

struct YearCase
{
    const char *name;
    const char *mexer;
    const char *statusBar;
    int year;
};

TEST_F(GerarSisADICommandTest, YearFromMexerThenStatusBar)
{
    const YearCase cases[] = {
        {"MEXER wins over the status bar", "2025", "2024", 2025},
        {"MEXER with blanks around", " 2025 ", "2024", 2025},
        {"MEXER empty: the status bar", "", "2024", 2024},
        {"MEXER not a number: the status bar", "abc", "2024", 2024},
        {"MEXER outside the calendar range", "0", "2024", 2024},
        {"first and last usable years", "1900", "", 1900},
        {"last usable year", "2100", "", 2100},
    };
    for (const YearCase &c : cases) {
        SCOPED_TRACE(c.name);
        script.params.reset();
        entity.mexer = QString::fromUtf8(c.mexer);
        inputs.exercicio = vediv::Exercicio(QString::fromUtf8(c.statusBar));

        ASSERT_EQ(run(), Outcome::Created);

        ASSERT_TRUE(script.params.has_value());
        EXPECT_EQ(script.params->Exercicio, c.year);
        EXPECT_EQ(script.params->DataInicial, Date::fromYmd(c.year, 1, 1));
        EXPECT_EQ(script.params->DataFinal, Date::fromYmd(c.year, 12, 31));
        EXPECT_TRUE(readAll(inputs.caminhoArquivo).contains(QByteArray(",") + QByteArray::number(c.year) + ","));
    }
}

// Without a year there is nothing to file: no guessed year, no file, no success.
TEST_F(GerarSisADICommandTest, WithoutAUsableYearTheRunIsRefused)
{
    const YearCase cases[] = {
        {"both unusable", "", "ano", 0},
        {"both empty", "", "", 0},
        {"both outside the calendar range", "1899", "20245", 0},
    };
    for (const YearCase &c : cases) {
        SCOPED_TRACE(c.name);
        host.messages.clear();
        host.busyChanges.clear();
        script.params.reset();
        entity.mexer = QString::fromUtf8(c.mexer);
        inputs.exercicio = vediv::Exercicio(QString::fromUtf8(c.statusBar));

        EXPECT_EQ(run(), Outcome::NoYear);

        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, GerarSisADICommand::MensagemSemExercicio());
        EXPECT_EQ(host.messages[0].caption, QStringLiteral("Atenção"));
        EXPECT_EQ(host.messages[0].icon, MessageIcon::Warning);
        EXPECT_FALSE(script.params.has_value());
        EXPECT_EQ(script.created, 0);
        EXPECT_FALSE(QFileInfo::exists(inputs.caminhoArquivo));
        expectFeedbackRestored();
    }
}

TEST_F(GerarSisADICommandTest, MissingFoldersAreCreatedBeforeTheRun)
{
    inputs.caminhoArquivo = path(QStringLiteral("Arquivos de programas/SisAdi/SisAdi_QALO.txt"));

    EXPECT_EQ(run(), Outcome::Created);

    EXPECT_TRUE(QFileInfo(inputs.caminhoArquivo).isFile());
    EXPECT_EQ(host.messages.size(), 1u);
}

TEST_F(GerarSisADICommandTest, PathTypedWithBackslashes)
{
    QString typed = path(QStringLiteral("Nova\\Pasta\\SisAdi_QALO.txt"));
    inputs.caminhoArquivo = typed;

    EXPECT_EQ(run(), Outcome::Created);

    EXPECT_TRUE(QFileInfo(path(QStringLiteral("Nova/Pasta/SisAdi_QALO.txt"))).isFile());
    EXPECT_EQ(script.params->CaminhoArquivo, path(QStringLiteral("Nova/Pasta/SisAdi_QALO.txt")));
}

TEST_F(GerarSisADICommandTest, AFolderThatCannotBeCreatedStopsBeforeTheRun)
{
    writeBytes(path(QStringLiteral("ocupado")), QByteArray("x"));
    inputs.caminhoArquivo = path(QStringLiteral("ocupado/SisAdi/SisAdi_QALO.txt"));

    EXPECT_EQ(run(), Outcome::FolderFailed);

    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              QStringLiteral("Não foi possível criar a pasta \"") + path(QStringLiteral("ocupado/SisAdi/"))
                  + QStringLiteral("\". Verifique o caminho informado e as permissões da pasta."));
    EXPECT_EQ(host.messages[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(host.busyChanges.empty());
    EXPECT_EQ(entityLoads, 0);
    EXPECT_EQ(script.created, 0);
}

TEST_F(GerarSisADICommandTest, FailedResultWritesNothing)
{
    const QString target = inputs.caminhoArquivo;
    writeBytes(target, QByteArray("earlier file\r\n"));
    script.failWith = QStringLiteral("qrAdiantamentos: Field 'CATEC' not found");

    EXPECT_EQ(run(), Outcome::Failed);

    EXPECT_EQ(script.saves, 0);
    EXPECT_EQ(readAll(target), QByteArray("earlier file\r\n"));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, QStringLiteral("Erro ao gerar SisAdi: qrAdiantamentos: Field 'CATEC' not found"));
    EXPECT_EQ(host.messages[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(host.errorLists.empty());
    EXPECT_EQ(script.destroyed, 1);
    expectFeedbackRestored();
}

TEST_F(GerarSisADICommandTest, NoConnectionIsAFailedResultFromTheService)
{
    script.failWith = TSisADIServiceBase::MensagemSemConexao();

    EXPECT_EQ(run(), Outcome::Failed);

    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, QStringLiteral("Erro ao gerar SisAdi: Conexão com o banco de dados não "
                                                    "informada para o serviço SisADI."));
    EXPECT_FALSE(QFileInfo::exists(inputs.caminhoArquivo));
}

TEST_F(GerarSisADICommandTest, FailuresTheServiceDoesNotCatchReachTheCallerWithFeedbackRestored)
{
    {
        SCOPED_TRACE("entity cannot be read");
        entityFails = true;
        EXPECT_THROW(run(), EFDException);
        EXPECT_EQ(script.created, 0);
        expectFeedbackRestored();
        entityFails = false;
    }
    {
        SCOPED_TRACE("query cannot be run");
        host = RecordingCommandHost();
        script.throwOnProcessar = true;
        EXPECT_THROW(run(), EIBInterBaseError);
        EXPECT_EQ(script.destroyed, script.created);
        EXPECT_TRUE(host.messages.empty());
        expectFeedbackRestored();
        script.throwOnProcessar = false;
    }
    {
        SCOPED_TRACE("file cannot be written");
        host = RecordingCommandHost();
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("SisAdi_QALO.txt")));
        EXPECT_THROW(run(), EFileError);
        EXPECT_TRUE(host.messages.empty()); // no success told
        EXPECT_TRUE(host.errorLists.empty());
        EXPECT_EQ(script.destroyed, script.created);
        expectFeedbackRestored();
    }
    {
        SCOPED_TRACE("no service");
        host = RecordingCommandHost();
        noService = true;
        EXPECT_THROW(run(), Exception);
        expectFeedbackRestored();
    }
}

TEST_F(GerarSisADICommandTest, ProgressMovesTheBarOnlyWithATotal)
{
    EXPECT_EQ(run(), Outcome::Created);
    EXPECT_EQ(host.progress, (std::vector<std::pair<int, int>>{{0, 0}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));
    EXPECT_EQ(host.progressPosition, 0); // back at 0 when the run ends
}

} // namespace
