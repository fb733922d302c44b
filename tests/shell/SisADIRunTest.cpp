// The SisADI page driving its two commands: the real service on a fixture database (embedded
// Firebird) behind the window's seam, the clerk's boxes recorded and answered.
#include "ShellTestFixture.h"

#include "FixtureDatabase.h"
#include "db/firebird/CallCancellation.h"
#include "db/firebird/Query.h"
#include "shell/QtMessageBoxes.h"
#include "shell/TFrmErro.h"
#include "sisadi/AdvanceFixture.h"
#include "sisadi/SisADIService.h"

#include <QDir>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

using namespace vediv;
using namespace vediv::shell;
using namespace vediv::shell::testing;
using vediv::sisadi::test::AdvanceFixture;
using vediv::test::FixtureDatabase;

namespace {

// The heading is the first line of the error list and also the start of the error window's text.
const QString errorListHeading =
    QStringLiteral("Os Empenhos abaixo possuem CPF do Fornecedor vazio e devem ser inseridos manualmente no SisAdi:");

// Records the boxes like its base, but the error list opens the real TFrmErro.
class ErrorWindowBoxes : public RecordingCommandHost
{
public:
    // The base records the lines first, and the count of messages already shown is taken before
    // the real window opens. That count shows whether the success box came before the list.
    void showErrorList(const QStringList &lines) override
    {
        RecordingCommandHost::showErrorList(lines);
        messagesBeforeList = messages.size();
        QtMessageBoxes().showErrorList(lines);
    }

    std::size_t messagesBeforeList = 0;
};

// What the error window showed while it was up.
struct ShownErrorWindow
{
    bool seen = false;
    QString caption;
    QString text;
    bool modal = false;
    QWidget *parent = nullptr;
};

// Each test gets its own fixture database. AdvanceFixture writes its rows into that database, and
// entityReads counts the calls to readEntity.
class SisADIRunTest : public ShellTest
{
protected:
    FixtureDatabase db;
    AdvanceFixture rows{db};
    int entityReads = 0;

    void SetUp() override
    {
        ShellTest::SetUp();
        // MEXER is 2025 while Qalo.ini says 2024, so the tests can tell which source the year came
        // from.
        db.insert("CADCLI", {{"EMPRESA", 1},
                             {"MEXER", "2025"},
                             {"CGC", "46.523.015/0001-35"},
                             {"CLNT1", "Prefeitura Municipal de Salto"},
                             {"PREN", "Maria Prefeita"}});
    }

    // What main() plugs in: the entity row and the service, both on the window's connection.
    MainWindowServices sisadiServices()
    {
        MainWindowServices s = services();
        s.readEntity = [this] {
            ++entityReads;
            firebird::Query cadcli(db.database(), QStringLiteral("select * from cadcli"));
            cadcli.open();
            return db::EntityValues{cadcli.field(u"CGC").asText(), cadcli.field(u"CLNT1").asText(),
                                    cadcli.field(u"PREN").asText(), cadcli.field(u"MEXER").asText()};
        };
        // The date is fixed at 2026-01-08, which is why the header line of the file reads
        // "08/01/2026".
        s.createSisADIService = [this]() -> std::unique_ptr<sisadi::ISisADIService> {
            return std::make_unique<sisadi::TSisADIService>(&db.database(), [] { return Date::fromYmd(2026, 1, 8); });
        };
        return s;
    }

    std::unique_ptr<TFrmPrincipalSP> openSisADIPage(MainWindowServices s)
    {
        auto window = openWindow(std::move(s));
        // SpeedButton7 is the menu entry that brings up the SisADI page.
        child<QPushButton>(*window, QStringLiteral("SpeedButton7"))->click();
        return window;
    }

    // In a folder that does not exist yet.
    QString outputFile() const { return temp.path() + QStringLiteral("/SisAdi/SisAdi_QALO.txt"); }

    void fillPage(const QWidget &window, const QString &path)
    {
        child<QLineEdit>(window, QStringLiteral("edDirSisadi"))->setText(path);
        child<QLineEdit>(window, QStringLiteral("edElaborador"))->setText(QStringLiteral("José Elaborador"));
        child<QLineEdit>(window, QStringLiteral("edResponsavel"))->setText(QStringLiteral("Ana Responsável"));
    }

    // Two advances of 2025 in the file, one left out for its supplier's missing CPF, and two of
    // other years.
    void statePaidAdvances()
    {
        // Commitment 10 is a 2025 advance. Commitment 20 is paid in 2025 to a supplier with no
        // CPF, so its line goes to the error list. Commitment 30 falls on the last evening of 2025
        // and has an accountability date of 2026-02-01. Commitments 40 and 50 belong to 2026 and
        // 2024.
        rows.advance(10, 500, AdvanceFixture::at(2025, 3, 4));
        rows.supplier(2, QStringLiteral("Sem CPF"), QString());
        rows.commitment(20, 2, QStringLiteral("3.3.90.39"));
        rows.payment({20, 0, 99.9, AdvanceFixture::at(2025, 7, 1)});
        rows.advance(30, 1234.5, AdvanceFixture::at(2025, 12, 31, 18, 5), QStringLiteral("3.3.90.30.02"));
        rows.accountability(30, AdvanceFixture::at(2026, 2, 1));
        rows.advance(40, 700, AdvanceFixture::at(2026, 1, 1));
        rows.advance(50, 800, AdvanceFixture::at(2024, 12, 31, 23, 0));
    }

    void pressGenerate(const QWidget &window)
    {
        // The run goes on off the window's thread, so the click returns at once and waitForRun
        // handles events until the run ends.
        QTest::mouseClick(child<QPushButton>(window, QStringLiteral("SpeedButton8")), Qt::LeftButton);
        waitForRun(window);
    }

    void expectFeedbackAtRest(const TFrmPrincipalSP &window)
    {
        // Feedback at rest means the bar is back at 0, no override cursor is left, and no command
        // is running.
        EXPECT_EQ(child<QProgressBar>(window, QStringLiteral("ProgressBar2"))->value(), 0);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(window.commandRunning());
    }
};

TEST_F(SisADIRunTest, GeneratesTheFileFromThePageAndListsTheAdvancesWithoutCpf)
{
    statePaidAdvances();
    const auto window = openSisADIPage(sisadiServices());
    fillPage(*window, outputFile());

    // What the bar showed, as (position, maximum).
    std::vector<std::pair<int, int>> barShown;
    auto *bar = child<QProgressBar>(*window, QStringLiteral("ProgressBar2"));
    // The bar is the context object, so the lambda runs on the bar's thread and is dropped with
    // the bar. Each value is recorded together with the maximum in force at that moment.
    QObject::connect(bar, &QProgressBar::valueChanged, bar,
                     [&barShown, bar](int value) { barShown.emplace_back(value, bar->maximum()); });
    // The success box and the list come once the run's feedback is gone: no wait panel with
    // "Cancelar" and no busy cursor behind them.
    QStringList behind;
    // This is checked at the moment each box or list is shown: the GA2 wait panel still visible,
    // or an override cursor still set, counts as feedback left behind.
    const auto look = [&](const QString &shown) {
        if (child<QWidget>(*window, QStringLiteral("GA2"))->isVisible())
            behind << QStringLiteral("o painel de espera atrás de: ") + shown;
        if (QApplication::overrideCursor())
            behind << QStringLiteral("o cursor de espera sobre: ") + shown;
    };
    boxes->onMessage = [&](const RecordingCommandHost::Message &message) { look(message.text); };
    boxes->onErrorList = [&](const QStringList &) { look(QStringLiteral("a lista")); };
    pressGenerate(*window);
    // The hooks capture this test's locals by reference, so they are cleared before those locals
    // go out of scope.
    boxes->onMessage = {};
    boxes->onErrorList = {};

    // In the expected file the header gives 3 rows and a total of 500.00 + 1234.50 + 99.90 =
    // 1834.40, so commitment 20 is counted there although its line is left out. The text is
    // compared as Latin-1 bytes, so é and á are single bytes.
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    // MEXER's 2025, not the status bar's 2024; the folder was made.
    EXPECT_EQ(readBytes(outputFile()),
              QByteArray("Prefeitura Municipal de Salto,2025,Jos\xe9 Elaborador,Ana Respons\xe1vel,3,1834.40,"
                         "08/01/2026,SisAdi\r\n"
                         "10,10,339030,12345678909,Fornecedor 10,500.00,04/03,04/03\r\n"
                         "30,30,339030,12345678909,Fornecedor 30,1234.50,31/12,01/02\r\n"));

    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_EQ(boxes->messages[0].text, QStringLiteral("Arquivo SisAdi criado com sucesso!"));
    EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Sucesso"));
    EXPECT_EQ(boxes->messages[0].icon, MessageIcon::Information);
    ASSERT_EQ(boxes->errorLists.size(), 1u);
    EXPECT_EQ(boxes->errorLists[0],
              (QStringList{errorListHeading, QString(), QStringLiteral("Empenho: 20 - Fornecedor Sem CPF")}));

    // (3, 3) is the third of three rows, which is the bar standing at its maximum.
    EXPECT_NE(std::find(barShown.begin(), barShown.end(), std::pair(3, 3)), barShown.end())
        << "the bar never showed the last row";
    EXPECT_TRUE(behind.isEmpty()) << behind.join(u'\n').toStdString();
    // The SisOCP page's bar is not this command's.
    EXPECT_EQ(child<QProgressBar>(*window, QStringLiteral("ProgressBar1"))->maximum(), 100);
    expectFeedbackAtRest(*window);
}

TEST_F(SisADIRunTest, ErrorListOpensTheErrorWindowAfterTheSuccessMessage)
{
    statePaidAdvances();
    // The boxes are swapped before the window is made, because desktop() hands the current pointer
    // to the window when it is constructed.
    const auto errorBoxes = std::make_shared<ErrorWindowBoxes>();
    boxes = errorBoxes;
    const auto window = openSisADIPage(sisadiServices());
    fillPage(*window, outputFile());

    // The window is modal: it is read and closed from the event loop that shows it.
    ShownErrorWindow shown;
    // The timer fires from the event loop that runs while the modal window is up. It reads the
    // window and closes it with Button1, without which the run would not end.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *form = qobject_cast<TFrmErro *>(QApplication::activeModalWidget());
        if (!form)
            return;
        shown.seen = true;
        shown.caption = form->windowTitle();
        shown.text = form->Memo1()->toPlainText();
        shown.modal = form->isModal();
        shown.parent = form->parentWidget();
        form->Button1()->click();
    });
    poll.start();
    pressGenerate(*window);
    poll.stop();

    ASSERT_TRUE(shown.seen);
    // A value of 1 means the success box had already been recorded when the list opened.
    EXPECT_EQ(errorBoxes->messagesBeforeList, 1u);
    EXPECT_EQ(shown.caption, QStringLiteral("Listagem de Erros"));
    // The window shows the lines joined by newlines: the heading, an empty line and the entry,
    // hence the two "\n".
    EXPECT_EQ(shown.text, errorListHeading + QStringLiteral("\n\nEmpenho: 20 - Fornecedor Sem CPF"));
    EXPECT_TRUE(shown.modal);
    EXPECT_EQ(shown.parent, window.get());
    // After Button1 no modal window is left open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(QFileInfo::exists(outputFile()));
    expectFeedbackAtRest(*window);
}

TEST_F(SisADIRunTest, YearComesFromMexerThenFromTheStatusBar)
{
    // The status bar shows 2024 (Qalo.ini).
    const struct
    {
        // A NULL MEXER and a non-numeric "20x5" both fall back to the status bar's 2024. That
        // year's only advance is commitment 50, on 2024-12-31 at 23:00.
        const char *mexer; // nullptr: NULL
        const char *year;
        QStringList commitments;
    } cases[] = {
        {"2025", "2025", {QStringLiteral("10"), QStringLiteral("30")}},
        {nullptr, "2024", {QStringLiteral("50")}},
        {"20x5", "2024", {QStringLiteral("50")}},
    };
    statePaidAdvances();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mexer ? c.mexer : "NULL");
        // A new window is opened for each case, so readEntity reads the updated row.
        db.execute(c.mexer ? QStringLiteral("UPDATE CADCLI SET MEXER = '%1'").arg(QLatin1String(c.mexer))
                           : QStringLiteral("UPDATE CADCLI SET MEXER = NULL"));
        // The previous case's file is removed so that it cannot be read as this case's output.
        QFile::remove(outputFile());
        const auto window = openSisADIPage(sisadiServices());
        fillPage(*window, outputFile());
        pressGenerate(*window);

        // The file ends in CRLF, so the split leaves an empty last element. mid(1, size - 2) drops
        // the header and that empty element, leaving only the data lines.
        const QStringList lines = QString::fromLatin1(readBytes(outputFile())).split(QStringLiteral("\r\n"));
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines[0].section(QLatin1Char(','), 1, 1), QString::fromLatin1(c.year));
        QStringList commitments;
        for (const QString &line : lines.mid(1, lines.size() - 2))
            commitments << line.section(QLatin1Char(','), 0, 0);
        EXPECT_EQ(commitments, c.commitments);
        EXPECT_TRUE(lines.last().isEmpty());
    }
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(SisADIRunTest, BlankPathIsRefusedBeforeTheDatabaseIsRead)
{
    // Both an empty path and a path of only blanks are refused. entityReads stays the same, which
    // shows the entity row was never read.
    for (const QString &path : {QString(), QStringLiteral("  \t ")}) {
        // The boxes are shared across the windows of the loop, so their record is cleared for each
        // case.
        boxes->messages.clear();
        const auto window = openSisADIPage(sisadiServices());
        fillPage(*window, path);
        const int readsBefore = entityReads;
        pressGenerate(*window);

        ASSERT_EQ(boxes->messages.size(), 1u);
        EXPECT_EQ(boxes->messages[0].text, QStringLiteral("Informe o caminho do arquivo SisAdi!"));
        EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Atenção"));
        EXPECT_EQ(boxes->messages[0].icon, MessageIcon::Warning);
        EXPECT_EQ(entityReads, readsBefore);
        expectFeedbackAtRest(*window);
    }
}

TEST_F(SisADIRunTest, DatabaseFailureReachesTheHandlerAfterTheFeedbackIsUndone)
{
    statePaidAdvances();
    const auto window = openSisADIPage(sisadiServices());
    fillPage(*window, outputFile());
    // The table is dropped after the page is open, so the failure comes from the run itself. The
    // handler's text names the table, and no box is shown and no file is written.
    db.execute(QStringLiteral("DROP TABLE DESPESAD"));
    pressGenerate(*window);

    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("DESPESAD"))) << failures[0].toStdString();
    EXPECT_TRUE(boxes->messages.empty());
    EXPECT_FALSE(QFileInfo::exists(outputFile()));
    EXPECT_TRUE(window->isVisible());
    expectFeedbackAtRest(*window);
}

TEST_F(SisADIRunTest, WithoutTheServiceTheClerkIsToldAndNothingIsWritten)
{
    // The fixture's plain services have no createSisADIService, so the run reports the missing
    // service through the failure handler.
    const auto window = openSisADIPage(services());
    fillPage(*window, outputFile());
    pressGenerate(*window);

    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].startsWith(QStringLiteral("Serviço do SisADI não disponível")))
        << failures[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(outputFile()));
    expectFeedbackAtRest(*window);
}

TEST_F(SisADIRunTest, LineCheckNamesTheCommitmentOfTheGeneratedFile)
{
    const struct
    {
        std::optional<QString> answer; // none: the clerk cancels
        const char16_t *message;       // nullptr: no box
        MessageIcon icon;
    } cases[] = {
        {QStringLiteral("2"), u"Verifique o Empenho Nº 10", MessageIcon::Information},
        {QStringLiteral("3"), u"Verifique o Empenho Nº 30", MessageIcon::Information},
        {QStringLiteral("4"), u"Nº de Linha não encontrado no arquivo especificado!", MessageIcon::Error},
        {QStringLiteral("1"), u"Nº de Linha inválido! Deve ser um número maior que 1.", MessageIcon::Warning},
        {QStringLiteral("0"), u"Nº de Linha inválido! Deve ser um número maior que 1.", MessageIcon::Warning},
        {QStringLiteral("-3"), u"Nº de Linha inválido! Deve ser um número maior que 1.", MessageIcon::Warning},
        {QStringLiteral("dois"), u"Nº de Linha inválido! Deve ser um número maior que 1.", MessageIcon::Warning},
        {QString(), nullptr, MessageIcon::Information},
        {std::nullopt, nullptr, MessageIcon::Information},
    };
    statePaidAdvances();
    const auto window = openSisADIPage(sisadiServices());
    fillPage(*window, outputFile());
    pressGenerate(*window);
    ASSERT_TRUE(QFileInfo::exists(outputFile()));

    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer ? c.answer->toStdString() : std::string("<cancelar>"));
        boxes->messages.clear();
        boxes->textQuestions.clear();
        // Each case scripts one answer for the single question the check asks.
        boxes->textAnswers = {c.answer};
        QTest::mouseClick(child<QPushButton>(*window, QStringLiteral("SpeedButton9")), Qt::LeftButton);

        ASSERT_EQ(boxes->textQuestions.size(), 1u);
        EXPECT_EQ(boxes->textQuestions[0].caption, QStringLiteral("Informe a linha do erro"));
        EXPECT_EQ(boxes->textQuestions[0].prompt, QStringLiteral("Linha:"));
        EXPECT_EQ(boxes->textQuestions[0].initial, QString());
        if (!c.message) {
            EXPECT_TRUE(boxes->messages.empty());
            continue;
        }
        ASSERT_EQ(boxes->messages.size(), 1u);
        EXPECT_EQ(boxes->messages[0].text, QString::fromUtf16(c.message));
        EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Atenção"));
        EXPECT_EQ(boxes->messages[0].icon, c.icon);
    }
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_FALSE(window->commandRunning());
}

TEST_F(SisADIRunTest, LineCheckWithoutTheFileAsksNothing)
{
    // Nothing was generated, so the file does not exist: the check stops at the warning and asks
    // for no line.
    const auto window = openSisADIPage(sisadiServices());
    fillPage(*window, outputFile());
    boxes->textAnswers = {QStringLiteral("2")};
    child<QPushButton>(*window, QStringLiteral("SpeedButton9"))->click();

    EXPECT_TRUE(boxes->textQuestions.empty());
    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_EQ(boxes->messages[0].text, QStringLiteral("Arquivo informado não existe!"));
    EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(boxes->messages[0].icon, MessageIcon::Warning);
}

// The page's real SisADI service (its date fixed), for services of a test that change only Processar.
class ForwardingSisADI : public sisadi::ISisADIService
{
public:
    // The date is fixed the same way as in sisadiServices, so the subclasses get identical output
    // from the real service.
    explicit ForwardingSisADI(firebird::Database &database)
        : m_real(&database, [] { return Date::fromYmd(2026, 1, 8); })
    {
    }

    std::unique_ptr<sisadi::TSisADIResultado> Processar(const sisadi::TSisADIParametros &AParams,
                                                        const sisadi::TProgressoSisADIEvent &AOnProgresso) override
    {
        return m_real.Processar(AParams, AOnProgresso);
    }

    std::unique_ptr<sisadi::TSisADIResultado> ProcessarComDataSet(
        sisadi::ISisADIRowSource *ADataSet, const sisadi::TSisADIParametros &AParams,
        const sisadi::TProgressoSisADIEvent &AOnProgresso) override
    {
        return m_real.ProcessarComDataSet(ADataSet, AParams, AOnProgresso);
    }

    void SalvarArquivo(const QStringList &ALinhas, const QString &ACaminhoArquivo) override
    {
        m_real.SalvarArquivo(ALinhas, ACaminhoArquivo);
    }

private:
    sisadi::TSisADIService m_real;
};

// The page's real SisADI service, which looks at the page while it writes the file: the bar busy
// (no range) and the wait panel's text.
class SaveWatchingSisADI : public ForwardingSisADI
{
public:
    SaveWatchingSisADI(firebird::Database &database, QWidget &window, std::optional<std::pair<bool, QString>> &seen)
        : ForwardingSisADI(database), m_window(window), m_seen(seen)
    {
    }

    // The page is looked at on the window's thread, blocking the run until the look is done, and
    // only then is the file written.
    void SalvarArquivo(const QStringList &ALinhas, const QString &ACaminhoArquivo) override
    {
        onWindowThread(m_window, [this] {
            const auto *bar = m_window.findChild<QProgressBar *>(QStringLiteral("ProgressBar2"));
            // A QProgressBar with minimum and maximum both 0 shows as busy. The text is taken from
            // the GA2 wait panel's label.
            m_seen.emplace(bar->minimum() == 0 && bar->maximum() == 0,
                           m_window.findChild<QWidget *>(QStringLiteral("GA2"))->findChild<QLabel *>()->text());
        });
        ForwardingSisADI::SalvarArquivo(ALinhas, ACaminhoArquivo);
    }

private:
    QWidget &m_window;
    std::optional<std::pair<bool, QString>> &m_seen;
};

// After the last row the bar does not stand full while the file is written: it is busy, and the
// wait panel names the step.
TEST_F(SisADIRunTest, TheFileIsWrittenUnderAStepOfItsOwn)
{
    statePaidAdvances();
    std::optional<std::pair<bool, QString>> atSave;
    QWidget *windowSeen = nullptr;
    MainWindowServices s = sisadiServices();
    // The lambda reads windowSeen at call time. windowSeen is filled in once the window is opened
    // and before Generate is pressed.
    s.createSisADIService = [&]() -> std::unique_ptr<sisadi::ISisADIService> {
        return std::make_unique<SaveWatchingSisADI>(db.database(), *windowSeen, atSave);
    };
    const auto window = openSisADIPage(std::move(s));
    windowSeen = window.get();
    fillPage(*window, outputFile());
    pressGenerate(*window);

    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    ASSERT_TRUE(atSave.has_value());
    EXPECT_TRUE(atSave->first) << "the bar stood still while the file was written";
    EXPECT_EQ(atSave->second, QStringLiteral("Gravando o arquivo…"));
    ASSERT_FALSE(boxes->messages.empty());
    EXPECT_EQ(boxes->messages[0].text, QStringLiteral("Arquivo SisAdi criado com sucesso!"));
    expectFeedbackAtRest(*window);
}

// The SisADI service of the page, whose first run waits on a long query of its own on the same
// embedded database: the clerk presses "Cancelar" while that query runs.
class QueryFirstSisADI : public ForwardingSisADI
{
public:
    QueryFirstSisADI(firebird::Database &database, QWidget &window, bool longQuery, bool &queryStopped)
        : ForwardingSisADI(database), m_database(database), m_window(window), m_longQuery(longQuery),
          m_queryStopped(queryStopped)
    {
    }

    std::unique_ptr<sisadi::TSisADIResultado> Processar(const sisadi::TSisADIParametros &AParams,
                                                        const sisadi::TProgressoSisADIEvent &AOnProgresso) override
    {
        if (!m_longQuery)
            return ForwardingSisADI::Processar(AParams, AOnProgresso);
        // Progress is reported with no range before the query, which is the same state the page
        // shows during its own query.
        AOnProgresso(0, 0, QStringLiteral("Executando consulta..."));
        // The click is queued to the window's thread and posted before the query starts. It is
        // handled while this run's thread is blocked in slow.open().
        QMetaObject::invokeMethod(
            &m_window, [this] { m_window.findChild<QPushButton *>(QStringLiteral("GA2Cancelar"))->click(); },
            Qt::QueuedConnection);
        try {
            // A triple cross join of a system table, long enough to still be running when the
            // cancel lands.
            firebird::Query slow(m_database, QStringLiteral("select count(*) from rdb$relation_fields a "
                                                            "cross join rdb$relation_fields b "
                                                            "cross join rdb$relation_fields c"));
            slow.open();
        } catch (const EFDException &) {
            m_queryStopped = true;
            throw;
        }
        return ForwardingSisADI::Processar(AParams, AOnProgresso);
    }

private:
    firebird::Database &m_database;
    QWidget &m_window;
    bool m_longQuery;
    bool &m_queryStopped;
};

TEST_F(SisADIRunTest, CancelarDuringTheQueryStopsTheDatabaseCallAndTheNextRunWorks)
{
    statePaidAdvances();
    // An earlier file is written first, so the test can show that an interrupted run leaves it
    // byte for byte.
    QDir().mkpath(temp.path() + QStringLiteral("/SisAdi"));
    const QByteArray earlier = QByteArrayLiteral("ARQUIVO ANTERIOR\r\n");
    writeBytes(outputFile(), earlier);

    bool longQuery = true;
    bool queryStopped = false;
    QWidget *windowSeen = nullptr;
    MainWindowServices s = sisadiServices();
    s.createSisADIService = [&]() -> std::unique_ptr<sisadi::ISisADIService> {
        return std::make_unique<QueryFirstSisADI>(db.database(), *windowSeen, longQuery, queryStopped);
    };
    // Cancel and forget act on the fixture database's connection, the same one the slow query runs
    // on.
    s.cancelDatabaseCall = [this] { firebird::CallCancellation::cancel(db.database()); };
    s.forgetDatabaseCancel = [this] { firebird::CallCancellation::forget(db.database()); };
    const auto window = openSisADIPage(std::move(s));
    windowSeen = window.get();
    fillPage(*window, outputFile());
    pressGenerate(*window);

    EXPECT_TRUE(queryStopped);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_EQ(boxes->messages[0].text, QStringLiteral("Execução interrompida; nenhum arquivo foi gravado."));
    EXPECT_EQ(readBytes(outputFile()), earlier);
    EXPECT_TRUE(child<QWidget>(*window, QStringLiteral("GA2"))->isHidden());
    expectFeedbackAtRest(*window);

    // The next run, on the same connection.
    boxes->messages.clear();
    // The constructor copies longQuery, so this takes effect only through the service the factory
    // makes again for the second run.
    longQuery = false;
    pressGenerate(*window);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    ASSERT_FALSE(boxes->messages.empty());
    EXPECT_EQ(boxes->messages[0].text, QStringLiteral("Arquivo SisAdi criado com sucesso!"));
    // The earlier content is replaced, so the second run wrote a real file on the connection the
    // cancel had hit.
    EXPECT_NE(readBytes(outputFile()), earlier);
}

// The page's service, which looks at the window (on the window's thread) while the run goes.
class LookingSisADI : public ForwardingSisADI
{
public:
    LookingSisADI(firebird::Database &database, QWidget &window, std::function<void()> look)
        : ForwardingSisADI(database), m_window(window), m_look(std::move(look))
    {
    }

    std::unique_ptr<sisadi::TSisADIResultado> Processar(const sisadi::TSisADIParametros &AParams,
                                                        const sisadi::TProgressoSisADIEvent &AOnProgresso) override
    {
        // The look runs on the window's thread while this thread waits, so the page is measured
        // while the run is in progress.
        QMetaObject::invokeMethod(&m_window, m_look, Qt::BlockingQueuedConnection);
        return ForwardingSisADI::Processar(AParams, AOnProgresso);
    }

private:
    QWidget &m_window;
    std::function<void()> m_look;
};

// While the file is generated the wait panel lies over the page's buttons: each of them is under
// it whole or beside it whole, never cut through its caption, and the page keeps its place.
TEST_F(SisADIRunTest, TheWaitPanelCoversTheButtonsWholeOrNotAtAll)
{
    statePaidAdvances();
    QWidget *windowSeen = nullptr;
    QRect panel;
    QList<QPair<QString, QRect>> buttons;
    QPoint editBefore;
    QPoint editDuring;
    MainWindowServices s = sisadiServices();
    s.createSisADIService = [&]() -> std::unique_ptr<sisadi::ISisADIService> {
        return std::make_unique<LookingSisADI>(db.database(), *windowSeen, [&] {
            const auto *shown = child<QWidget>(*windowSeen, QStringLiteral("GA2"));
            // The panel and the buttons are all mapped into the window's coordinates, so their
            // rectangles can be compared directly.
            panel = QRect(shown->mapTo(windowSeen, QPoint(0, 0)), shown->size());
            for (const char *name : {"SpeedButton8", "SpeedButton9", "btnVerificarSisADI"}) {
                const auto *button = child<QWidget>(*windowSeen, QString::fromLatin1(name));
                buttons.append(
                    {QString::fromLatin1(name), QRect(button->mapTo(windowSeen, QPoint(0, 0)), button->size())});
            }
            editDuring = child<QWidget>(*windowSeen, QStringLiteral("edDirSisadi"))->mapTo(windowSeen, QPoint(0, 0));
        });
    };
    const auto window = openSisADIPage(std::move(s));
    windowSeen = window.get();
    fillPage(*window, outputFile());
    editBefore = child<QWidget>(*window, QStringLiteral("edDirSisadi"))->mapTo(window.get(), QPoint(0, 0));
    pressGenerate(*window);

    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    ASSERT_FALSE(panel.isNull());
    ASSERT_EQ(buttons.size(), 3);
    // Each button must lie wholly inside the panel or not touch it at all, for example it is never
    // cut through its caption.
    for (const auto &[name, button] : buttons)
        EXPECT_TRUE(panel.contains(button) || !panel.intersects(button))
            << name.toStdString() << " partly under the panel";
    // The same y before and during the run shows the panel did not push the page down.
    EXPECT_EQ(editDuring.y(), editBefore.y());
}

// A stop asked when no call runs is forgotten after the run: it does not fail the next one.
TEST_F(SisADIRunTest, AStopThatNoCallTookUpIsForgotten)
{
    // A query is run and closed first, so the stop is asked on a connection that has already made
    // calls but has none running.
    firebird::Query one(db.database(), QStringLiteral("select 1 from rdb$database"));
    one.open();
    one.close();
    firebird::CallCancellation::cancel(db.database());
    firebird::CallCancellation::forget(db.database());
    firebird::Query again(db.database(), QStringLiteral("select 1 from rdb$database"));
    EXPECT_NO_THROW(again.open());
}

} // namespace
