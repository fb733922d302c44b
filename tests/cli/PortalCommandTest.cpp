// "vediv-cli portal" as a process on an installation with two years' databases: each year read from
// its own database, a missing year shown as such, every link of the site leading to a file, the month
// files the same bytes as "ordem-cronologica" gives, texts escaped, and a failed run leaving the
// earlier site as it was.
#include "CliProcess.h"
#include "DemoGenerator.h"

#include "db/firebird/ConnectionParams.h"
#include "db/firebird/Database.h"
#include "db/firebird/Statement.h"
#include "ordemcronologica/ClassificacaoContrato.h"
#include "ordemcronologica/OrdemCronologicaDadosAbertos.h"
#include "ordemcronologica/OrdemCronologicaMesService.h"
#include "ordemcronologica/PortalTransparencia.h"
#include "sisocp/SisOCPParametros.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace vediv;
using ordemcronologica::PortalTransparencia;

namespace {

QByteArray ler(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file under a folder, by relative path, with its bytes.
QMap<QString, QByteArray> conteudo(const QString &pasta)
{
    QMap<QString, QByteArray> arquivos;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        arquivos.insert(QDir(pasta).relativeFilePath(arquivo), ler(arquivo));
    }
    return arquivos;
}

// An installation of the suite with the databases of this year and the one before (the months
// under way depend on today's date, so the years do too); the two years before have none.
class PortalCommandTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        for (const int ano : {anoAnterior(), anoAtual()}) {
            demo::DemoGenerator::Options options;
            options.folder = dir->path();
            options.year = ano;
            options.payments = ano == anoAtual() ? 300 : 200;
            options.replace = true; // the second run makes the shared TABDEF database again
            settingsFile = demo::DemoGenerator::generate(options).settingsFile;
        }
        // A creditor whose name HTML would take for markup.
        executar(anoAtual(),
                 QStringLiteral("UPDATE DESFOR SET NOME = 'Ferro & Aço <Ltda> ' || SUBSTRING(NOME FROM 1 FOR 30)"));
        site = dir->filePath(QStringLiteral("publico/ordem"));
        resultado = new vediv::testing::ProcessResult(portal({QStringLiteral("--destino"), site}));
    }
    static void TearDownTestSuite()
    {
        delete resultado;
        delete dir;
    }

    static int anoAtual() { return QDate::currentDate().year(); }
    static int anoAnterior() { return anoAtual() - 1; }
    static QString banco(int ano) { return dir->filePath(QStringLiteral("QALO_8/ARQ%1/QALO%1.FDB").arg(ano)); }

    static std::unique_ptr<firebird::Database> anexar(int ano)
    {
        firebird::ConnectionParams params;
        params.database = banco(ano);
        params.userName = QStringLiteral("QALOADM8");
        auto database = std::make_unique<firebird::Database>(params);
        database->attach();
        return database;
    }

    static void executar(int ano, const QString &sql)
    {
        const std::unique_ptr<firebird::Database> database = anexar(ano);
        firebird::Statement(*database, sql).execute();
        database->detach();
    }

    static ordemcronologica::TOrdemCronologicaMes listagem(int ano, int mes)
    {
        const std::unique_ptr<firebird::Database> database = anexar(ano);
        ordemcronologica::TOrdemCronologicaMes m =
            ordemcronologica::TOrdemCronologicaMesService(*database,
                                                          ordemcronologica::TClassificacaoContrato::CriarPadrao())
                .Listar(ano, mes, sisocp::TSisOCPParametros::CriarPadrao().FiltroEmpresa);
        database->detach();
        return m;
    }

    static vediv::testing::ProcessResult portal(const QStringList &arguments)
    {
        return vediv::testing::runCli(
            QStringList{QStringLiteral("--ini"), settingsFile, QStringLiteral("portal")} + arguments, dir->path());
    }

    static QString pagina(const QString &relativo) { return QString::fromUtf8(ler(QDir(site).filePath(relativo))); }

    static inline QTemporaryDir *dir = nullptr;
    static inline QString settingsFile;
    static inline QString site;
    static inline vediv::testing::ProcessResult *resultado = nullptr;
};

TEST_F(PortalCommandTest, PublishesTheFourYearsEachFromItsOwnDatabase)
{
    ASSERT_EQ(resultado->exitCode, 0) << resultado->err.toStdString();
    const QString indice = pagina(QStringLiteral("index.html"));
    ASSERT_FALSE(indice.isEmpty());
    EXPECT_TRUE(indice.contains(QStringLiteral("<html lang=\"pt-BR\">")));
    EXPECT_TRUE(indice.contains(QStringLiteral("Ordem cronológica de pagamentos")));
    EXPECT_TRUE(indice.contains(
        QRegularExpression(QStringLiteral("Informações atualizadas em \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d"))));
    for (int ano = anoAtual() - 3; ano <= anoAtual(); ++ano)
        EXPECT_TRUE(indice.contains(QStringLiteral("<th scope=\"col\">%1</th>").arg(ano))) << ano;
    // The two years without a database are shown so, with the reason, and are no failure.
    for (const int ano : {anoAtual() - 3, anoAtual() - 2})
        EXPECT_TRUE(
            indice.contains(QStringLiteral("%1: sem dados — a base de dados QALO%1.FDB não foi encontrada.").arg(ano)))
            << ano;
    EXPECT_FALSE(indice.contains(QStringLiteral("%1: sem dados").arg(anoAnterior())));

    // Every month of last year; this year's up to the month under way, which is partial.
    for (int mes = 1; mes <= 12; ++mes)
        EXPECT_TRUE(QFileInfo::exists(QDir(site).filePath(PortalTransparencia::PaginaMes(anoAnterior(), mes)))) << mes;
    const int mesAtual = QDate::currentDate().month();
    for (int mes = 1; mes <= 12; ++mes)
        EXPECT_EQ(QFileInfo::exists(QDir(site).filePath(PortalTransparencia::PaginaMes(anoAtual(), mes))),
                  mes <= mesAtual)
            << mes;
    EXPECT_TRUE(
        pagina(PortalTransparencia::PaginaMes(anoAtual(), mesAtual)).contains(QStringLiteral("Mês em andamento")));
    if (mesAtual > 1) {
        EXPECT_FALSE(
            pagina(PortalTransparencia::PaginaMes(anoAtual(), 1)).contains(QStringLiteral("Mês em andamento")));
    }

    // Last year's months come from last year's database: the same rows as its own listing.
    for (const int mes : {3, 11}) {
        const ordemcronologica::TOrdemCronologicaMes esperado = listagem(anoAnterior(), mes);
        const QString pasta = QDir(site).filePath(PortalTransparencia::PastaMes(anoAnterior(), mes)) + u'/';
        EXPECT_EQ(ler(pasta + PortalTransparencia::ArquivoMes(anoAnterior(), mes, QStringLiteral("csv"))),
                  ordemcronologica::OrdemCronologicaDadosAbertos::Csv(esperado))
            << mes;
    }
}

TEST_F(PortalCommandTest, EveryLinkLeadsToAFileOfTheSite)
{
    ASSERT_EQ(resultado->exitCode, 0) << resultado->err.toStdString();
    const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
    int paginas = 0, links = 0;
    QDirIterator it(site, {QStringLiteral("*.html")}, QDir::Files);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        ++paginas;
        const QString html = QString::fromUtf8(ler(arquivo));
        for (const QRegularExpressionMatch &m : link.globalMatch(html)) {
            const QString alvo = m.captured(1);
            if (alvo.startsWith(u'#')) {
                EXPECT_TRUE(html.contains(QStringLiteral("id=\"%1\"").arg(alvo.mid(1))))
                    << arquivo.toStdString() << " " << alvo.toStdString();
                continue;
            }
            ++links;
            EXPECT_FALSE(alvo.contains(u':') || alvo.startsWith(u'/')) << "not relative: " << alvo.toStdString();
            EXPECT_TRUE(QFileInfo(QFileInfo(arquivo).dir().filePath(alvo)).isFile())
                << arquivo.toStdString() << " -> " << alvo.toStdString();
        }
    }
    EXPECT_GE(paginas, 13);
    EXPECT_GT(links, 100);
}

TEST_F(PortalCommandTest, MonthFilesAreTheBytesOfTheOrdemCronologicaCommand)
{
    ASSERT_EQ(resultado->exitCode, 0) << resultado->err.toStdString();
    const int mes = 1;
    const QString nome = PortalTransparencia::ArquivoMes(anoAtual(), mes, QStringLiteral("csv"));
    const QString json = PortalTransparencia::ArquivoMes(anoAtual(), mes, QStringLiteral("json"));
    const QString lote = dir->filePath(QStringLiteral("lote/"));
    const vediv::testing::ProcessResult r = vediv::testing::runCli(
        {QStringLiteral("--ini"), settingsFile, QStringLiteral("ordem-cronologica"), QStringLiteral("--mes"),
         QString::number(mes), QStringLiteral("--csv"), lote + nome, QStringLiteral("--json"), lote + json},
        dir->path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString pasta = QDir(site).filePath(PortalTransparencia::PastaMes(anoAtual(), mes)) + u'/';
    EXPECT_FALSE(ler(lote + nome).isEmpty());
    for (const QString &arquivo : {nome, json, QStringLiteral("datapackage.json")})
        EXPECT_EQ(ler(pasta + arquivo), ler(lote + arquivo)) << arquivo.toStdString();
    EXPECT_TRUE(
        ler(pasta + PortalTransparencia::ArquivoMes(anoAtual(), mes, QStringLiteral("pdf"))).startsWith("%PDF"));
}

TEST_F(PortalCommandTest, TextsAreEscapedInTheHtml)
{
    ASSERT_EQ(resultado->exitCode, 0) << resultado->err.toStdString();
    const QString html = pagina(PortalTransparencia::PaginaMes(anoAtual(), 1));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>Ferro &amp; Aço &lt;Ltda&gt; "))) << "creditor not shown escaped";
    EXPECT_TRUE(html.contains(QStringLiteral("data-busca=\"Ferro &amp; Aço &lt;Ltda&gt; ")));
    EXPECT_FALSE(html.contains(QStringLiteral("<Ltda>")));
    EXPECT_FALSE(html.contains(QStringLiteral("& Aço")));
}

// A run that fails after some months were written leaves the earlier site byte for byte, and
// nothing of its own beside it.
TEST_F(PortalCommandTest, AFailedRunLeavesTheEarlierSiteAsItWas)
{
    ASSERT_EQ(resultado->exitCode, 0) << resultado->err.toStdString();
    const QMap<QString, QByteArray> antes = conteudo(site);
    ASSERT_FALSE(antes.isEmpty());
    const QStringList vizinhos =
        QDir(QFileInfo(site).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    // This year's entity record names no year: last year's months are written, then the run fails.
    executar(anoAtual(), QStringLiteral("UPDATE CADCLI SET MEXER = 'XXXX'"));
    const vediv::testing::ProcessResult r = portal({QStringLiteral("--destino"), site});
    executar(anoAtual(), QStringLiteral("UPDATE CADCLI SET MEXER = '%1'").arg(anoAtual()));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(QStringLiteral("MEXER"))) << r.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(r.out).contains(QStringLiteral("%1: 12 mês(es) publicados.").arg(anoAnterior())))
        << r.out.toStdString();
    EXPECT_TRUE(conteudo(site) == antes);
    EXPECT_EQ(QDir(QFileInfo(site).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), vizinhos);
}

TEST_F(PortalCommandTest, RefusesAWrongCommandLine)
{
    const struct
    {
        QStringList arguments;
        const char16_t *message;
    } casos[] = {
        {{}, u"Informe a pasta do site com --destino PASTA."},
        {{QStringLiteral("--destino"), QStringLiteral(" ")}, u"Informe a pasta do site com --destino PASTA."},
        {{QStringLiteral("--destino"), QStringLiteral("x"), QStringLiteral("--anos"), QStringLiteral("2026-2023")},
         u"Exercícios inválidos: \"2026-2023\"."},
        {{QStringLiteral("--destino"), QStringLiteral("x"), QStringLiteral("--anos"), QStringLiteral("abc")},
         u"Exercícios inválidos: \"abc\"."},
    };
    for (const auto &caso : casos) {
        const vediv::testing::ProcessResult r = portal(caso.arguments);
        EXPECT_EQ(r.exitCode, 2) << caso.arguments.join(u' ').toStdString();
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(QString::fromUtf16(caso.message))) << r.err.toStdString();
    }
}

} // namespace
