// "vediv-cli portal" as a process on an installation with two years' databases: each year read from
// its own database, a missing year shown as such, every link of the site leading to a file, the month
// files the same bytes as "ordem-cronologica" gives, texts escaped, and a failed run leaving the
// earlier site as it was.
#include "CliProcess.h"
#include "DemoGenerator.h"
#include "OpenDataCsv.h"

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
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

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
    for (const QString &arquivo :
         {nome, json, QStringLiteral("datapackage.json"), ordemcronologica::TTabelaDadosAbertos::NomeCsvSemBom(nome)})
        EXPECT_EQ(ler(pasta + arquivo), ler(lote + arquivo)) << arquivo.toStdString();
    EXPECT_TRUE(
        ler(pasta + PortalTransparencia::ArquivoMes(anoAtual(), mes, QStringLiteral("pdf"))).startsWith("%PDF"));
    // The month's folder: the CSV, its twin, the package, the JSON and the report.
    QStringList arquivos = {nome, ordemcronologica::TTabelaDadosAbertos::NomeCsvSemBom(nome),
                            QStringLiteral("datapackage.json"), json,
                            PortalTransparencia::ArquivoMes(anoAtual(), mes, QStringLiteral("pdf"))};
    arquivos.sort();
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files, QDir::Name), arquivos);
}

// Each year with data has its months in one file, the months' records in order, each preceded by its
// year and month: the same records as the months' own files, read once.
TEST_F(PortalCommandTest, EachYearHasItsMonthsInOneFileWithItsPackage)
{
    ASSERT_EQ(resultado->exitCode, 0) << resultado->err.toStdString();
    const QString indice = pagina(QStringLiteral("index.html"));
    const int mesAtual = QDate::currentDate().month();
    for (const int ano : {anoAnterior(), anoAtual()}) {
        const QString pasta = QDir(site).filePath(PortalTransparencia::PastaAno(ano)) + u'/';
        const QByteArray csv = ler(pasta + PortalTransparencia::ArquivoAno(ano));
        const vediv::testing::OpenDataCsv doAno = vediv::testing::OpenDataCsv::read(csv);
        std::vector<QStringList> esperados;
        for (int mes = 1; mes <= (ano == anoAtual() ? mesAtual : 12); ++mes) {
            const QString pastaMes = QDir(site).filePath(PortalTransparencia::PastaMes(ano, mes)) + u'/';
            const vediv::testing::OpenDataCsv doMes = vediv::testing::OpenDataCsv::read(
                ler(pastaMes + PortalTransparencia::ArquivoMes(ano, mes, QStringLiteral("csv"))));
            EXPECT_EQ(doAno.header, QStringList({QStringLiteral("ano"), QStringLiteral("mes")}) + doMes.header);
            for (const QStringList &r : doMes.records)
                esperados.push_back(QStringList({QString::number(ano), QString::number(mes)}) + r);
        }
        EXPECT_FALSE(esperados.empty()) << ano;
        EXPECT_TRUE(doAno.records == esperados) << ano;
        EXPECT_EQ(ler(pasta + QStringLiteral("ordem-cronologica-%1-sem-bom.csv").arg(ano)), csv.mid(3)) << ano;
        const QJsonObject pacote = QJsonDocument::fromJson(ler(pasta + QStringLiteral("datapackage.json"))).object();
        EXPECT_EQ(pacote.value(u"resources").toArray().at(0).toObject().value(u"path").toString(),
                  QStringLiteral("ordem-cronologica-%1-sem-bom.csv").arg(ano));
        // Linked from the index's table of years.
        EXPECT_TRUE(indice.contains(QStringLiteral("<a href=\"%1/ordem-cronologica-%1.csv\">CSV de %1</a>").arg(ano)))
            << ano;
    }
    // No year file for a year without data.
    EXPECT_FALSE(QFileInfo::exists(QDir(site).filePath(PortalTransparencia::PastaAno(anoAtual() - 2))));
}

// Every page has the skip link, the breadcrumb, the accessibility symbol leading to the accessibility
// page and the high-contrast switch (hidden for pages read without scripts); the month under way is
// marked partial on the index too.
TEST_F(PortalCommandTest, EveryPageHasTheAccessibilityLinkTheBreadcrumbAndTheContrastSwitch)
{
    ASSERT_EQ(resultado->exitCode, 0) << resultado->err.toStdString();
    int paginas = 0;
    QDirIterator it(site, {QStringLiteral("*.html")}, QDir::Files);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        ++paginas;
        const QString html = QString::fromUtf8(ler(arquivo));
        for (const char *parte :
             {"<a class=\"pular\" href=\"#conteudo\">Ir para o conteúdo</a>",
              "<nav class=\"trilha\" aria-label=\"Você está em\">",
              "<a class=\"acessibilidade\" href=\"acessibilidade.html\"><svg",
              "aria-label=\"Símbolo de acessibilidade\"", "<button type=\"button\" id=\"contraste\"",
              "aria-pressed=\"false\" hidden>Alto contraste</button>", "<script src=\"contraste.js\"></script>",
              "Informações atualizadas em "})
            EXPECT_TRUE(html.contains(QString::fromUtf8(parte))) << arquivo.toStdString() << ": " << parte;
    }
    EXPECT_GE(paginas, 14);
    const QString acessibilidade = pagina(QStringLiteral("acessibilidade.html"));
    EXPECT_TRUE(acessibilidade.contains(QStringLiteral("<li aria-current=\"page\">Acessibilidade</li>")));
    for (const char *tema : {"Ir para o conteúdo", "Uso pelo teclado", "Alto contraste", "Aumentar o texto",
                             "O filtro e as páginas sem scripts", "Contato"})
        EXPECT_TRUE(acessibilidade.contains(QStringLiteral("\">%1</h2>").arg(QString::fromUtf8(tema)))) << tema;

    const int mesAtual = QDate::currentDate().month();
    const QRegularExpression parcial(
        QStringLiteral("<a href=\"%1\">[^<]*</a><br>\\d+ ite(m|ns)<br><strong>parcial</strong>")
            .arg(PortalTransparencia::PaginaMes(anoAtual(), mesAtual)));
    EXPECT_TRUE(pagina(QStringLiteral("index.html")).contains(parcial));
    EXPECT_EQ(pagina(QStringLiteral("index.html")).count(QStringLiteral("<strong>parcial</strong>")), 1);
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

TEST_F(PortalCommandTest, ARunOverUnchangedDataChangesNoDataFile)
{
    ASSERT_EQ(resultado->exitCode, 0) << resultado->err.toStdString();
    const QMap<QString, QByteArray> antes = conteudo(site);
    // A second later at least, so that a report made again would carry another creation stamp.
    QThread::sleep(1);
    const vediv::testing::ProcessResult r = portal({QStringLiteral("--destino"), site});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QMap<QString, QByteArray> depois = conteudo(site);
    ASSERT_EQ(depois.keys(), antes.keys());
    int dados = 0;
    for (auto i = antes.cbegin(); i != antes.cend(); ++i) {
        if (i.key().endsWith(u".html"))
            continue; // the pages carry the update stamp
        EXPECT_TRUE(depois.value(i.key()) == i.value()) << i.key().toStdString();
        ++dados;
    }
    EXPECT_GT(dados, 20);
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
