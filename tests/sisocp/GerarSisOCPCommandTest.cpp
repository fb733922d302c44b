#include "sisocp/GerarSisOCPCommand.h"
#include "TestFiles.h"
#include "core/Exceptions.h"
#include "core/TypedPath.h"
#include "sisocp/SisOCPArquivo.h"
#include "support/RecordingCommandHost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <variant>
#include <vector>

using namespace vediv;
using namespace vediv::ordemcronologica;
using namespace vediv::sisocp;
using vediv::testing::RecordingCommandHost;
using Outcome = GerarSisOCPCommand::Outcome;

using vediv::testing::readAll;
using vediv::testing::writeBytes;

namespace {

// What the rules service answers and what it was asked. The refusals of the command happen before
// any database access, so a scripted service is enough here; the real one is tested on a database.
struct RulesScript
{
    QString cronoOrdem = QStringLiteral("V");
    bool valid = true;
    QString mensagem;
    bool throwOnCronoOrdem = false;

    int created = 0;
    int destroyed = 0;
    std::optional<TOrdemCronoFiltros> filtros;
};

class ScriptedRulesService : public IOrdemCronologicaService
{
public:
    explicit ScriptedRulesService(RulesScript &script) : m_script(script) { ++m_script.created; }
    ~ScriptedRulesService() override { ++m_script.destroyed; }

    QString ObterLimiteCrono() override { return QString(); }
    QString ObterCronoOrdem() override
    {
        if (m_script.throwOnCronoOrdem)
            throw EIBInterBaseError(QStringLiteral("Column unknown CRONO_ORDEM"), 335544569);
        return m_script.cronoOrdem;
    }
    TFichaConfig ObterFichaConfig(const QString &) override { return {}; }
    std::vector<TConfigFonteCronoItem> ObterConfiguracoesFonteCrono() override { return {}; }
    bool ValidarFiltros(const TOrdemCronoFiltros &AFiltros, QString &AMsgErro) override
    {
        m_script.filtros = AFiltros;
        AMsgErro = m_script.valid ? QString() : m_script.mensagem;
        return m_script.valid;
    }
    QString MontarSQL(const TOrdemCronoFiltros &, const QString &) override { return QString(); }
    TQuebraResultado VerificarQuebraItem(Date, Date, std::int64_t) override
    {
        return TQuebraResultado::CriarSemQuebra();
    }

private:
    RulesScript &m_script;
};

// What the SisOCP service returns and what it was given. Saving goes through the real file layout
// class, so the tests see the real whole-or-nothing writing.
struct SisOCPScript
{
    bool sucesso = true;
    QString mensagemErro;
    int qtdFallback = 0;
    std::vector<TSisOCPItem> itens; // copied into the result
    QStringList linhas{QStringLiteral("10000000000Prefeitura"), QStringLiteral("2212026Linha")};
    std::vector<std::pair<int, int>> progressToSend;
    bool throwOnProcessar = false;
    RecordingCommandHost *host = nullptr; // to see the feedback while the service runs

    int created = 0;
    std::optional<TSisOCPParametros> params;
    bool busyWhileProcessing = false;
    int saves = 0;
};

class ScriptedSisOCPService : public ISisOCPService
{
public:
    explicit ScriptedSisOCPService(SisOCPScript &script) : m_script(script) { ++m_script.created; }

    std::unique_ptr<TSisOCPResultado> Processar(const TSisOCPParametros &AParams,
                                                const TProgressoSisOCPEvent &AOnProgresso) override
    {
        m_script.params = AParams;
        if (m_script.host)
            m_script.busyWhileProcessing = m_script.host->busy;
        for (const auto &[position, total] : m_script.progressToSend)
            AOnProgresso(position, total, QStringLiteral("Carregando itens extraídos..."));
        if (m_script.throwOnProcessar)
            throw EIBInterBaseError(QStringLiteral("Table unknown DESSUB"), 335544580);
        auto result = std::make_unique<TSisOCPResultado>();
        result->Sucesso = m_script.sucesso;
        result->MensagemErro = m_script.mensagemErro;
        result->QtdFallbackProcesso = m_script.qtdFallback;
        for (const TSisOCPItem &item : m_script.itens)
            result->Itens().push_back(std::make_unique<TSisOCPItem>(item));
        result->LinhasArquivo() = m_script.linhas;
        return result;
    }

    void GerarLinhasArquivo(const TSisOCPItemList &AItens, const TSisOCPParametros &AParams,
                            QStringList &ADestino) override
    {
        TSisOCPArquivo::GerarLinhasArquivo(AItens, AParams, ADestino);
    }

    void SalvarArquivo(const QStringList &ALinhas, const QString &ACaminhoArquivo) override
    {
        ++m_script.saves;
        TSisOCPArquivo::SalvarArquivo(ALinhas, ACaminhoArquivo);
    }

private:
    SisOCPScript &m_script;
};

const QByteArray scriptedFileBytes = QByteArrayLiteral("10000000000Prefeitura\r\n2212026Linha\r\n");

class GerarSisOCPCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        sisocp.host = &host;
        inputs.semestre = Semestre::Segundo;
        inputs.exercicio = vediv::Exercicio(QStringLiteral("2026"));
        inputs.valorCorte = Money::fromDouble(80000.0); // the window's default
        inputs.caminhoArquivo = path(QStringLiteral("Imp_QALO.txt"));
        host.onMessage = [this](const RecordingCommandHost::Message &message) {
            if (host.busy)
                boxesUnderFeedback << message.text;
        };
    }

    QString path(const QString &relative) const { return dir.path() + QLatin1Char('/') + relative; }

    Outcome run()
    {
        GerarSisOCPCommand command(
            host,
            [this] {
                ++entityLoads;
                busyWhileLoadingEntity = host.busy;
                if (entityFails)
                    throw EFDException(QStringLiteral("Unable to complete network request to host"));
                return GerarSisOCPCommand::Entity{QStringLiteral("Prefeitura Municipal de Itu"),
                                                  QStringLiteral("Maria da Silva")};
            },
            [this] { return std::make_unique<ScriptedRulesService>(rules); },
            [this] { return std::make_unique<ScriptedSisOCPService>(sisocp); });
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

    // Nothing touched the database or the feedback.
    void expectNothingStarted() const
    {
        EXPECT_TRUE(host.busyChanges.empty());
        EXPECT_EQ(entityLoads, 0);
        EXPECT_EQ(rules.created, 0);
        EXPECT_EQ(sisocp.created, 0);
    }

    QTemporaryDir dir;
    RecordingCommandHost host;
    RulesScript rules;
    SisOCPScript sisocp;
    GerarSisOCPCommand::Inputs inputs;
    int entityLoads = 0;
    // The boxes shown while the wait feedback was up.
    QStringList boxesUnderFeedback;
    bool entityFails = false;
    bool busyWhileLoadingEntity = false;
};

TEST_F(GerarSisOCPCommandTest, NoSemesterAsksForItAndOpensTheList)
{
    inputs.semestre = Semestre::Nenhum;

    EXPECT_EQ(run(), Outcome::NoSemester);

    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, QStringLiteral("Informe o semestre de Referência !"));
    EXPECT_EQ(host.messages[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(host.refused, std::vector<CommandInput>{CommandInput::Semester});
    expectNothingStarted();
    EXPECT_FALSE(QFileInfo::exists(inputs.caminhoArquivo));
}

TEST_F(GerarSisOCPCommandTest, StatusBarYearThatIsNotAWholeNumberMeans2026)
{
    const QString texts[] = {QString(), QStringLiteral("abc"), QStringLiteral("2025a"), QStringLiteral("2025,0"),
                             QStringLiteral("99999999999")};
    for (const QString &text : texts) {
        SCOPED_TRACE(qPrintable(text));
        sisocp.params.reset();
        inputs.exercicio = vediv::Exercicio(text);

        EXPECT_EQ(run(), Outcome::Created);

        ASSERT_TRUE(sisocp.params.has_value());
        EXPECT_EQ(sisocp.params->Exercicio, 2026);
        EXPECT_EQ(sisocp.params->DataInicial, Date::fromYmd(2026, 7, 1));
        EXPECT_EQ(sisocp.params->DataFinal, Date::fromYmd(2026, 12, 31));
    }
}

TEST_F(GerarSisOCPCommandTest, StatusBarYearGivesTheSemesterDates)
{
    struct Case
    {
        const char *ano;
        Semestre semestre;
        int indice; // as the parameters count it
        Date first;
        Date last;
    };
    const Case cases[] = {
        {"2025", Semestre::Primeiro, 0, Date::fromYmd(2025, 1, 1), Date::fromYmd(2025, 6, 30)},
        {"2025", Semestre::Segundo, 1, Date::fromYmd(2025, 7, 1), Date::fromYmd(2025, 12, 31)},
        {"1900", Semestre::Primeiro, 0, Date::fromYmd(1900, 1, 1), Date::fromYmd(1900, 6, 30)},
        {"2100", Semestre::Segundo, 1, Date::fromYmd(2100, 7, 1), Date::fromYmd(2100, 12, 31)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ano);
        sisocp.params.reset();
        inputs.exercicio = vediv::Exercicio(QString::fromUtf8(c.ano));
        inputs.semestre = c.semestre;

        EXPECT_EQ(run(), Outcome::Created);

        ASSERT_TRUE(sisocp.params.has_value());
        EXPECT_EQ(sisocp.params->Exercicio, QString::fromUtf8(c.ano).toInt());
        EXPECT_EQ(sisocp.params->Semestre, c.indice);
        EXPECT_EQ(sisocp.params->DataInicial, c.first);
        EXPECT_EQ(sisocp.params->DataFinal, c.last);
    }
}

TEST_F(GerarSisOCPCommandTest, YearOutsideTheCalendarRangeIsRefusedBeforeAnyDatabaseAccess)
{
    struct Case
    {
        const char *ano;
        Semestre semestre;
    };
    // A semester other than the first and the second can no longer be asked for: Semestre has no such value.
    const Case cases[] = {{"1850", Semestre::Primeiro}, {"1899", Semestre::Segundo}, {"2101", Semestre::Primeiro}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ano);
        host.messages.clear();
        inputs.exercicio = vediv::Exercicio(QString::fromUtf8(c.ano));
        inputs.semestre = c.semestre;

        EXPECT_EQ(run(), Outcome::InvalidSemester);

        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, QStringLiteral("Semestre de Referência inválido!"));
        EXPECT_EQ(host.messages[0].caption, QStringLiteral("Atenção"));
        EXPECT_EQ(host.messages[0].icon, MessageIcon::Warning);
        EXPECT_EQ(host.messages[0].buttons, MessageButtons::Ok);
        expectNothingStarted();
    }
}

TEST_F(GerarSisOCPCommandTest, MissingFolderAnsweredYesIsCreatedWithItsParentsAndTheFileWritten)
{
    inputs.caminhoArquivo = path(QStringLiteral("SisOcp/2026/Imp_QALO.txt"));
    host.answers.push_back(MessageAnswer::Yes);

    EXPECT_EQ(run(), Outcome::Created);

    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].text, QStringLiteral("A Pasta \"") + path(QStringLiteral("SisOcp/2026/"))
                                         + QStringLiteral("\" não foi encontrada ! Deseja Criá-la ?"));
    EXPECT_EQ(host.messages[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(host.messages[1].text, QStringLiteral("Arquivo SisOCP criado com sucesso!"));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("SisOcp/2026"))).isDir());
    EXPECT_EQ(readAll(inputs.caminhoArquivo), scriptedFileBytes);
    expectFeedbackRestored();
}

TEST_F(GerarSisOCPCommandTest, MissingFolderAnsweredNoStopsWithTheFocusInThePathField)
{
    inputs.caminhoArquivo = path(QStringLiteral("SisOcp/Imp_QALO.txt"));
    host.answers.push_back(MessageAnswer::No);

    EXPECT_EQ(run(), Outcome::FolderDeclined);

    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(host.messages[1].text, QStringLiteral("Você optou por não criar a Pasta \"")
                                         + path(QStringLiteral("SisOcp/"))
                                         + QStringLiteral("\". Selecione uma pasta existente."));
    EXPECT_EQ(host.messages[1].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(host.messages[1].icon, MessageIcon::Information);
    EXPECT_EQ(host.messages[1].buttons, MessageButtons::Ok);
    EXPECT_EQ(host.refused, std::vector<CommandInput>{CommandInput::OutputPath});
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("SisOcp"))));
    expectNothingStarted();
}

TEST_F(GerarSisOCPCommandTest, ExistingFolderIsNotQuestioned)
{
    EXPECT_EQ(run(), Outcome::Created);

    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].caption, QStringLiteral("Sucesso"));
    EXPECT_EQ(readAll(inputs.caminhoArquivo), scriptedFileBytes);
}

TEST_F(GerarSisOCPCommandTest, BackslashesSeparateFoldersAsTyped)
{
    // The clerk types paths the Windows way; the folder asked about, the folder created and the
    // file written must be the same place.
    inputs.caminhoArquivo = dir.path() + QStringLiteral("\\SisOcp\\Imp_QALO.txt");

    EXPECT_EQ(run(), Outcome::Created);

    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].text, QStringLiteral("A Pasta \"") + dir.path()
                                         + QStringLiteral("\\SisOcp\\\" não foi encontrada ! Deseja Criá-la ?"));
    EXPECT_EQ(sisocp.params->CaminhoArquivo, path(QStringLiteral("SisOcp/Imp_QALO.txt")));
    EXPECT_EQ(readAll(path(QStringLiteral("SisOcp/Imp_QALO.txt"))), scriptedFileBytes);
}

TEST_F(GerarSisOCPCommandTest, BareFileNameSkipsTheFolderCheckAndWritesInTheWorkingFolder)
{
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    inputs.caminhoArquivo = QStringLiteral("Imp_QALO.txt");

    const Outcome outcome = run();
    QDir::setCurrent(previous);

    EXPECT_EQ(outcome, Outcome::Created);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, QStringLiteral("Arquivo SisOCP criado com sucesso!"));
    EXPECT_EQ(readAll(path(QStringLiteral("Imp_QALO.txt"))), scriptedFileBytes);
}

TEST_F(GerarSisOCPCommandTest, FolderThatCannotBeCreatedIsReportedByTheWrite)
{
    // A plain file where the folder should be: creating the folder fails silently, writing fails.
    writeBytes(path(QStringLiteral("Bloqueio")), QByteArrayLiteral("x"));
    inputs.caminhoArquivo = path(QStringLiteral("Bloqueio/SisOcp/Imp_QALO.txt"));

    EXPECT_THROW(run(), EFileError);

    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(sisocp.created, 1);
    expectFeedbackRestored();
}

TEST_F(GerarSisOCPCommandTest, FiltersRefusedByTheRulesServiceStopBeforeTheExport)
{
    rules.valid = false;
    rules.mensagem = QStringLiteral("Informe a Data inicial do vencimento!");

    EXPECT_EQ(run(), Outcome::InvalidFilters);

    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(
        host.messages[0].text,
        QStringLiteral("Inconsistência nos parâmetros de Ordem Cronológica: Informe a Data inicial do vencimento!"));
    EXPECT_EQ(host.messages[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(rules.created, 1);
    EXPECT_EQ(rules.destroyed, 1);
    EXPECT_EQ(sisocp.created, 0);
    EXPECT_FALSE(QFileInfo::exists(inputs.caminhoArquivo));
    expectFeedbackRestored();
}

TEST_F(GerarSisOCPCommandTest, SuccessBoxTellsHowManyProcessNumbersWereFilledIn)
{
    struct Case
    {
        int fallback;
        QString text;
    };
    const Case cases[] = {
        {0, QStringLiteral("Arquivo SisOCP criado com sucesso!")},
        {3, QStringLiteral("Arquivo SisOCP criado com sucesso!\r\nAviso: 3 item(ns) sem processo no cadastro foram "
                           "saneados automaticamente para atender à obrigatoriedade do TCE-SP.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fallback);
        host.messages.clear();
        sisocp.qtdFallback = c.fallback;

        EXPECT_EQ(run(), Outcome::Created);

        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, c.text);
        EXPECT_EQ(host.messages[0].caption, QStringLiteral("Sucesso"));
        EXPECT_EQ(host.messages[0].icon, MessageIcon::Information);
        EXPECT_EQ(host.messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(readAll(inputs.caminhoArquivo), scriptedFileBytes);
    }
}

// The file leaves out payments without tax-number digits or modality: the success box keeps its
// text first, tells how many, and offers their list.
TEST_F(GerarSisOCPCommandTest, SuccessBoxTellsHowManyPaymentsWereLeftOutAndOffersTheList)
{
    const auto item = [](int nempg, int sub, const char *licit, const char *cnpj, const char *nome) {
        TSisOCPItem i;
        i.Nempg = nempg;
        i.Sub = sub;
        i.Licit = QString::fromUtf8(licit);
        i.Cnpj = QString::fromUtf8(cnpj);
        i.Insmf = i.Cnpj;
        i.Nome = QString::fromUtf8(nome);
        i.Vadem = Money::fromRaw(12345000);
        return i;
    };
    sisocp.itens = {item(1, 0, "CONCORRENCIA", "12345678000195", "Escrito"),
                    item(2, 0, "CONCORRENCIA", "", "Sem Documento"),
                    item(3, 2, "", "12345678000195", "Sem Modalidade"),
                    item(4, 0, "", "", "Sem Nada"),
                    item(5, 0, "", "", "NENHUM PGTO NO PERIODO"),
                    item(6, 0, "  ", "12345678000195", "Modalidade em branco")};
    sisocp.qtdFallback = 2;

    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        host.messages.clear();
        host.errorLists.clear();
        host.answers = {answer};

        EXPECT_EQ(run(), Outcome::Created);

        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text,
                  QStringLiteral("Arquivo SisOCP criado com sucesso!\r\nAviso: 2 item(ns) sem processo no cadastro "
                                 "foram saneados automaticamente para atender à obrigatoriedade do TCE-SP.\r\n"
                                 "3 pagamento(s) ficaram fora do arquivo. Deseja ver a lista?"));
        EXPECT_EQ(host.messages[0].caption, QStringLiteral("Sucesso"));
        EXPECT_EQ(host.messages[0].icon, MessageIcon::Information);
        EXPECT_EQ(host.messages[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(readAll(inputs.caminhoArquivo), scriptedFileBytes);
        if (answer == MessageAnswer::No) {
            EXPECT_TRUE(host.errorLists.empty());
            continue;
        }
        const QString semDocumento =
            QStringLiteral("Fornecedor sem CPF/CNPJ (nenhum dígito no cadastro): o pagamento fica fora do arquivo.");
        const QString semModalidade =
            QStringLiteral("Modalidade de licitação vazia: o pagamento fica fora do arquivo.");
        ASSERT_EQ(host.errorLists.size(), 1u);
        EXPECT_EQ(host.errorLists[0],
                  (QStringList{
                      QStringLiteral("Os pagamentos abaixo ficaram fora do arquivo SisOCP. Corrija o cadastro "
                                     "e gere o arquivo novamente:"),
                      QString(), QStringLiteral("Empenho 2 - Fornecedor Sem Documento - R$ 1.234,50: ") + semDocumento,
                      QStringLiteral("Empenho 3/2 - Fornecedor Sem Modalidade - R$ 1.234,50: ") + semModalidade,
                      QStringLiteral("Empenho 4 - Fornecedor Sem Nada - R$ 1.234,50: ") + semDocumento,
                      QStringLiteral("Empenho 4 - Fornecedor Sem Nada - R$ 1.234,50: ") + semModalidade}));
    }

    // Where no one can be asked (the batch tool): the box without the offer, then the list.
    host.messages.clear();
    host.errorLists.clear();
    host.asks = false;
    EXPECT_EQ(run(), Outcome::Created);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              QStringLiteral("Arquivo SisOCP criado com sucesso!\r\nAviso: 2 item(ns) sem processo no cadastro "
                             "foram saneados automaticamente para atender à obrigatoriedade do TCE-SP."));
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::Ok);
    ASSERT_EQ(host.errorLists.size(), 1u);
    ASSERT_EQ(host.errorLists[0].size(), 5);
    EXPECT_EQ(host.errorLists[0][0], QStringLiteral("3 pagamento(s) ficaram fora do arquivo:"));
    EXPECT_TRUE(host.errorLists[0][1].startsWith(QStringLiteral("Empenho 2 - Fornecedor Sem Documento")));
}

TEST_F(GerarSisOCPCommandTest, SuccessReplacesAnEarlierFile)
{
    writeBytes(inputs.caminhoArquivo, QByteArrayLiteral("arquivo anterior mais longo que o novo\r\n\r\n\r\n\r\n"));

    EXPECT_EQ(run(), Outcome::Created);

    EXPECT_EQ(readAll(inputs.caminhoArquivo), scriptedFileBytes);
}

TEST_F(GerarSisOCPCommandTest, FailedResultIsShownAndWritesNothing)
{
    sisocp.sucesso = false;
    sisocp.mensagemErro = QStringLiteral("Conexão com o banco de dados não configurada no serviço SisOCP.");

    EXPECT_EQ(run(), Outcome::Failed);

    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, QStringLiteral("Erro ao gerar SisOCP: Conexão com o banco de dados não "
                                                    "configurada no serviço SisOCP."));
    EXPECT_EQ(host.messages[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(sisocp.saves, 0);
    EXPECT_FALSE(QFileInfo::exists(inputs.caminhoArquivo));
    expectFeedbackRestored();
}

TEST_F(GerarSisOCPCommandTest, FailedResultLeavesAnEarlierFileUntouched)
{
    const QByteArray earlier = QByteArrayLiteral("10000000000Semestre anterior\r\n");
    writeBytes(inputs.caminhoArquivo, earlier);
    sisocp.sucesso = false;
    sisocp.mensagemErro = QStringLiteral("Conversion error from string \"ABC\"");

    EXPECT_EQ(run(), Outcome::Failed);

    EXPECT_EQ(readAll(inputs.caminhoArquivo), earlier);
}

TEST_F(GerarSisOCPCommandTest, ErrorOfTheExportEscapesAfterTheFeedbackIsRestored)
{
    sisocp.throwOnProcessar = true;
    sisocp.progressToSend = {{0, 0}, {1, 4}};

    EXPECT_THROW(run(), EIBInterBaseError);

    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(QFileInfo::exists(inputs.caminhoArquivo));
    expectFeedbackRestored();
}

TEST_F(GerarSisOCPCommandTest, ErrorOpeningTheEntityEscapesAfterTheFeedbackIsRestored)
{
    entityFails = true;

    EXPECT_THROW(run(), EFDException);

    EXPECT_EQ(entityLoads, 1);
    EXPECT_TRUE(busyWhileLoadingEntity);
    EXPECT_EQ(rules.created, 0);
    EXPECT_EQ(sisocp.created, 0);
    EXPECT_TRUE(host.messages.empty());
    expectFeedbackRestored();
}

TEST_F(GerarSisOCPCommandTest, ErrorOfTheRulesServiceEscapesAfterTheFeedbackIsRestored)
{
    rules.throwOnCronoOrdem = true;

    EXPECT_THROW(run(), EIBInterBaseError);

    EXPECT_EQ(rules.destroyed, 1);
    EXPECT_EQ(sisocp.created, 0);
    expectFeedbackRestored();
}

TEST_F(GerarSisOCPCommandTest, ParametersHandedToTheExport)
{
    rules.cronoOrdem = QStringLiteral("I");

    EXPECT_EQ(run(), Outcome::Created);

    ASSERT_TRUE(sisocp.params.has_value());
    const TSisOCPParametros &p = *sisocp.params;
    EXPECT_EQ(p.Exercicio, 2026);
    EXPECT_EQ(p.Semestre, 1);
    EXPECT_EQ(p.DataInicial, Date::fromYmd(2026, 7, 1));
    EXPECT_EQ(p.DataFinal, Date::fromYmd(2026, 12, 31));
    EXPECT_EQ(p.ValorCorte.raw(), 800000000); // 80000.0000, not the record's default of 8000
    EXPECT_EQ(p.CaminhoArquivo, inputs.caminhoArquivo);
    EXPECT_EQ(p.OrgaoNome, QStringLiteral("Prefeitura Municipal de Itu"));
    EXPECT_EQ(p.PrefeitoNome, QStringLiteral("Maria da Silva"));
    EXPECT_EQ(p.FiltroEmpresa, QStringLiteral("DESDIS.EMPRESA IN (SELECT EMPRESA FROM CADCLI)"));
    EXPECT_EQ(p.CronoOrdem, QStringLiteral("I"));
    EXPECT_TRUE(sisocp.busyWhileProcessing);
    EXPECT_TRUE(busyWhileLoadingEntity);
    EXPECT_EQ(rules.destroyed, 1);
}

TEST_F(GerarSisOCPCommandTest, FiltersHandedToTheRulesService)
{
    struct Case
    {
        Semestre semestre;
        const char *first;
        const char *last;
    };
    const Case cases[] = {{Semestre::Segundo, "01/07/2026", "31/12/2026"},
                          {Semestre::Primeiro, "01/01/2026", "30/06/2026"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first);
        rules.filtros.reset();
        inputs.semestre = c.semestre;

        EXPECT_EQ(run(), Outcome::Created);

        ASSERT_TRUE(rules.filtros.has_value());
        const TOrdemCronoFiltros &f = *rules.filtros;
        EXPECT_EQ(f.DataInicialV, QString::fromUtf8(c.first));
        EXPECT_EQ(f.DataInicialLq, QString::fromUtf8(c.first));
        EXPECT_EQ(f.DataFinalV, QString::fromUtf8(c.last));
        EXPECT_EQ(f.DataFinalLq, QString::fromUtf8(c.last));
        EXPECT_EQ(f.AcimaLimite.raw(), 800000000);
        // The rest keeps the defaults, so the other range checks do not apply.
        EXPECT_TRUE(f.DataInicialE.isEmpty());
        EXPECT_TRUE(f.DataFinalE.isEmpty());
        EXPECT_TRUE(f.DataInicialPg.isEmpty());
        EXPECT_TRUE(f.DataFinalPg.isEmpty());
        EXPECT_EQ(f.Situacao, 2);
    }
}

TEST_F(GerarSisOCPCommandTest, ProgressOfTheExportMovesTheBarAndEndsAtZero)
{
    sisocp.progressToSend = {{0, 0}, {1, 3}, {2, 3}, {3, 3}};

    EXPECT_EQ(run(), Outcome::Created);

    EXPECT_EQ(host.progress, (std::vector<std::pair<int, int>>{{0, 0}, {1, 3}, {2, 3}, {3, 3}}));
    // After the last row: the steps with no count, in order.
    EXPECT_EQ(host.steps, (QStringList{GerarSisOCPCommand::EtapaClassificando(), GerarSisOCPCommand::EtapaGravando()}));
    expectFeedbackRestored();
}

TEST(GerarSisOCPCommandHelpers, FolderPartEndsWithTheLastSeparatorOfEitherKind)
{
    struct Case
    {
        const char *path;
        const char *folder;
    };
    const Case cases[] = {
        {"Imp_QALO.txt", ""},
        {"", ""},
        {"/tmp/SisOcp/Imp_QALO.txt", "/tmp/SisOcp/"},
        {"c:\\Arquivos de programas\\SisOcp\\Imp_QALO.txt", "c:\\Arquivos de programas\\SisOcp\\"},
        {"dados/SisOcp\\Imp_QALO.txt", "dados/SisOcp\\"},
        {"dados\\SisOcp/Imp_QALO.txt", "dados\\SisOcp/"},
        {"/tmp/SisOcp/", "/tmp/SisOcp/"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(typedpath::folderPart(QString::fromUtf8(c.path)), QString::fromUtf8(c.folder));
    }
}

// One rule for the window's "Acima de" and vediv-cli's --acima: the value, or the message both show.
TEST(GerarSisOCPCommandRules, ThresholdIsReadAsTheClerkMeansItOrRefusedWithTheReason)
{
    struct Case
    {
        const char16_t *typed;
        std::int64_t raw;    // when accepted
        const char *refused; // "" when accepted, else the word of the message
    };
    const Case cases[] = {
        {u"80000", 800000000, ""},
        {u"1500,01", 15000100, ""},
        {u"1500.01", 15000100, ""},
        {u"0,07", 700, ""},
        {u"0", 0, ""},
        {u"80000,005", 800000100, ""}, // rounded to cents, as the field keeps two places
        {u" 80000,00 ", 800000000, ""},
        {u"999999999999,99", 9999999999999900, ""},
        {u"80.000", 0, "ambíguo"},
        {u"1.500", 0, "ambíguo"},
        {u"80.000,00", 0, "inválido"},
        {u"oitenta", 0, "inválido"},
        {u"", 0, "inválido"},
        {u"-1", 0, "inválido"},
        {u"1000000000000", 0, "inválido"},
        {u"99999999999999999999", 0, "inválido"},
    };
    for (const Case &c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        const Leitura<Money> read = GerarSisOCPCommand::LerValorCorte(typed);
        if (*c.refused == 0) {
            ASSERT_TRUE(read.Aceita()) << read.Motivo().toStdString();
            EXPECT_EQ(read.Valor().raw(), c.raw);
            continue;
        }
        ASSERT_FALSE(read.Aceita());
        const QString &message = read.Motivo();
        EXPECT_TRUE(message.startsWith(
            QStringLiteral("Valor de \"Acima de\" %1: \"%2\".").arg(QString::fromUtf8(c.refused), typed)))
            << message.toStdString();
    }
    EXPECT_EQ(GerarSisOCPCommand::LerValorCorte(u"80.000").Motivo(),
              QStringLiteral("Valor de \"Acima de\" ambíguo: \"80.000\". Um ponto seguido de três algarismos pode ser "
                             "milhar ou centavos; escreva o valor sem separador de milhar, com vírgula ou ponto antes "
                             "dos centavos: 80000, 80000,50 ou 80000.50."));
    EXPECT_EQ(GerarSisOCPCommand::LerValorCorte(u"-1").Motivo(),
              QStringLiteral("Valor de \"Acima de\" inválido: \"-1\". Informe um valor de 0 a 999999999999,99, com "
                             "vírgula ou ponto antes dos centavos."));
    EXPECT_EQ(GerarSisOCPCommand::ValorCortePadrao().raw(), 800000000);
}

TEST(GerarSisOCPCommandRules, SemesterIsItsNumber)
{
    EXPECT_EQ(GerarSisOCPCommand::LerSemestre(u"1").Valor(), Semestre::Primeiro);
    EXPECT_EQ(GerarSisOCPCommand::LerSemestre(u"2").Valor(), Semestre::Segundo);
    // As the parameters count it: 0 and 1; none chosen is no semester.
    EXPECT_EQ(vediv::sisocp::indiceDoSemestre(Semestre::Primeiro), std::optional<int>(0));
    EXPECT_EQ(vediv::sisocp::indiceDoSemestre(Semestre::Segundo), std::optional<int>(1));
    EXPECT_EQ(vediv::sisocp::indiceDoSemestre(Semestre::Nenhum), std::nullopt);
    for (const char16_t *typed : {u"0", u"3", u"primeiro", u"", u" 1", u"01"})
        EXPECT_EQ(GerarSisOCPCommand::LerSemestre(typed).Motivo(),
                  QStringLiteral("Semestre inválido: \"%1\". Use 1 ou 2.").arg(QString::fromUtf16(typed)));
}

} // namespace
