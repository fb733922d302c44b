/*
 * Publishes the chronological payment order as a static web site: each month's CSV, JSON, optional
 * PDF and HTML page, each year's combined CSV, an index, an accessibility page, a stylesheet and
 * two small scripts. The constructor opens a temporary folder beside the destination.
 * AdicionarAno, AdicionarAnoSemDados and AdicionarMes then write month files into it and record
 * per-year summaries (m_anos), per-year open-data collectors (m_dadosAnos) and the entity name.
 * Concluir, called last, writes what depends on all months and swaps the folder into the
 * destination's place. The Html*, Css and Script* builders only turn data into text; every page is
 * framed by inicioPagina and fimPagina, and listing rows carry data attributes that filtro.js
 * reads.
 */
#include "ordemcronologica/PortalTransparencia.h"

#include "core/Exceptions.h"
#include "core/MonthNames.h"
#include "core/TextFileWriter.h"
#include "ordemcronologica/OrdemCronologicaDadosAbertos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <set>

namespace vediv::ordemcronologica {

namespace {

// Whether a month's open data in the earlier site (its CSV and the package that names the entity and
// the criterion, all the report shows) is the same as the new one's.
bool mesmosDados(const QDir &anterior, const QDir &novo, const QString &csv)
{
    // Both the CSV and datapackage.json must match byte for byte. A file that is missing or
    // unreadable on either side counts as a difference, so a first publication, with no earlier
    // month folder, always answers false.
    for (const QString &arquivo : {csv, QStringLiteral("datapackage.json")}) {
        QFile a(anterior.filePath(arquivo));
        QFile b(novo.filePath(arquivo));
        if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.readAll() != b.readAll())
            return false;
    }
    return true;
}

// Every text taken from data passes through here before entering HTML, in element content and
// attribute values alike. toHtmlEscaped turns <, >, & and double quotes into entities, which is
// what lets every attribute below stay inside double quotes.
QString esc(const QString &texto)
{
    return texto.toHtmlEscaped();
}

// Pads to two places for folder and file names, e.g. 3 gives "03", so month 03 sorts before month
// 10 by name.
QString doisDigitos(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Day, month and four-digit year, then hours and minutes on the 24-hour clock; used for the
// footer, the index stamp and the partial-month notice.
QString dataHora(const QDateTime &quando)
{
    return quando.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
}

QString valor(Money m)
{
    return m.toGrouped2(QLatin1Char(','), QLatin1Char('.'));
}

// The site's name: it is the index title and heading, the first crumb of every breadcrumb, and the
// start of each month page's title.
const QString tituloSite = QStringLiteral("Ordem cronológica de pagamentos");
const QString tituloAcessibilidade = QStringLiteral("Acessibilidade");

// The accessibility symbol, our own drawing (a person with open arms in a circle), in the colour of
// the text around it and as large as it.
const QString simboloAcessibilidade = QStringLiteral(
    "<svg class=\"simbolo\" role=\"img\" aria-label=\"Símbolo de acessibilidade\" viewBox=\"0 0 24 24\" "
    "width=\"1.5em\" height=\"1.5em\"><circle cx=\"12\" cy=\"12\" r=\"10.75\" fill=\"none\" "
    "stroke=\"currentColor\" stroke-width=\"1.5\"/><circle cx=\"12\" cy=\"6.25\" r=\"1.75\" "
    "fill=\"currentColor\"/><path d=\"M6.5 9.5 12 10.5 17.5 9.5M12 10.5V14.25M12 14.25 9.25 18.75M12 14.25 "
    "14.75 18.75\" fill=\"none\" stroke=\"currentColor\" stroke-width=\"1.75\" stroke-linecap=\"round\" "
    "stroke-linejoin=\"round\"/></svg>");

// The head, the skip link, the header and the breadcrumb every page shares; `trilha` are the
// crumbs after the index, the last one the current page.
QString inicioPagina(const QString &titulo, const QString &entidade, const QStringList &trilha)
{
    // The title joins the given text and the entity with a dash. HtmlMes passes the site name plus
    // the month, so its tab reads site — month — entity; with an empty entity the last dash and
    // name are left out.
    QString h;
    h += QStringLiteral("<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n"
                        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
    h += QStringLiteral("<title>%1</title>\n")
             .arg(esc(titulo + (entidade.isEmpty() ? QString() : QStringLiteral(" — ") + entidade)));
    h += QStringLiteral("<link rel=\"stylesheet\" href=\"portal.css\">\n");
    // In the head, so that the contrast the citizen chose applies before the page is drawn.
    h += QStringLiteral("<script src=\"contraste.js\"></script>\n</head>\n<body>\n");
    // The skip link targets main#conteudo, opened at the end of this function. That element's
    // tabindex -1 lets the link move keyboard focus there, and the stylesheet keeps the link off
    // screen until it has focus.
    h += QStringLiteral("<a class=\"pular\" href=\"#conteudo\">Ir para o conteúdo</a>\n");
    h += QStringLiteral("<header class=\"topo\">\n<p class=\"entidade\">%1</p>\n").arg(esc(entidade));
    h += QStringLiteral("<div class=\"ferramentas\">\n<a class=\"acessibilidade\" href=\"acessibilidade.html\">%1"
                        "<span>Acessibilidade</span></a>\n"
                        // Hidden until the script shows it: without scripts there is nothing to switch.
                        "<button type=\"button\" id=\"contraste\" class=\"contraste\" aria-pressed=\"false\" "
                        "hidden>Alto contraste</button>\n</div>\n</header>\n")
             .arg(simboloAcessibilidade);
    h += QStringLiteral("<nav class=\"trilha\" aria-label=\"Você está em\"><ol>\n");
    // With no crumbs the page is the index itself, so its name is the current crumb and links
    // nowhere. Otherwise the index name links home and the last crumb gets aria-current; e.g.
    // HtmlMes's {tituloMes} gives an index link followed by the month as the current page.
    if (trilha.isEmpty())
        h += QStringLiteral("<li aria-current=\"page\">%1</li>\n").arg(esc(tituloSite));
    else {
        h += QStringLiteral("<li><a href=\"index.html\">%1</a></li>\n").arg(esc(tituloSite));
        for (qsizetype i = 0; i < trilha.size(); ++i)
            h += i + 1 == trilha.size() ? QStringLiteral("<li aria-current=\"page\">%1</li>\n").arg(esc(trilha[i]))
                                        : QStringLiteral("<li>%1</li>\n").arg(esc(trilha[i]));
    }
    // main is opened here and left open: every page must end with fimPagina, which closes main,
    // body and html.
    h += QStringLiteral("</ol></nav>\n<main id=\"conteudo\" tabindex=\"-1\">\n");
    return h;
}

// The stamp is the same atualizadoEm for every page of one build, the value given to the
// constructor.
QString fimPagina(const QDateTime &atualizadoEm)
{
    return QStringLiteral("</main>\n<footer class=\"rodape\"><p>Informações atualizadas em %1</p></footer>\n")
               .arg(esc(dataHora(atualizadoEm)))
           + QStringLiteral("</body>\n</html>\n");
}

QString simNao(bool v)
{
    return v ? QStringLiteral("Sim") : QStringLiteral("Não");
}

// Builds one listing row. Its data attributes are what filtro.js compares with the form:
// data-fonte and data-tipo must equal the option texts that formularioFiltro builds from the same
// fila.Fonte and NomeTipoContrato, data-situacao must equal "Pago" or "Pendente", and data-quebra
// must be "sim" for the checkbox. The cells follow cabecalhoItens one for one: a row header, then
// 14 data cells, 15 in all.
QString linhaItem(const TOrdemCronoFila &fila, const TOrdemCronoItemPublicado &item)
{
    // E.g. numbers 123, 1 and 0 give "123/1/0". data-busca joins the creditor, the bare commitment
    // number and this triple with spaces, so a search finds either form.
    const QString empenho = QStringLiteral("%1/%2/%3").arg(item.Nempg).arg(item.NumLiq).arg(item.NumSub);
    // An unjustified break is an item that requires a justification but is not marked justified.
    // It gets the extra row class that the stylesheet sets apart, and its justification cell says
    // so.
    const bool semJustificativa = item.RequerJustificativa() && !item.Justificado;
    QString classes;
    // Only a break row gets a class attribute; for other rows %6 becomes empty.
    if (item.Quebra.Quebra)
        classes = semJustificativa ? QStringLiteral(" class=\"quebra sem-justificativa\"")
                                   : QStringLiteral(" class=\"quebra\"");
    QString h = QStringLiteral("<tr data-fonte=\"%1\" data-tipo=\"%2\" data-situacao=\"%3\" data-quebra=\"%4\" "
                               "data-busca=\"%5\"%6>")
                    .arg(esc(fila.Fonte), esc(NomeTipoContrato(fila.Tipo)), esc(item.Situacao()),
                         item.Quebra.Quebra ? QStringLiteral("sim") : QStringLiteral("nao"),
                         esc(item.Credor + u' ' + QString::number(item.Nempg) + u' ' + empenho), classes);
    // The position is the row header, so assistive technology announces it with each cell of the
    // row.
    h += QStringLiteral("<th scope=\"row\">%1</th>").arg(item.Posicao);
    h += QStringLiteral("<td>%1</td>").arg(esc(empenho));
    h += QStringLiteral("<td>%1</td>").arg(esc(item.Credor));
    h += QStringLiteral("<td>%1</td>").arg(esc(item.Documento));
    h += QStringLiteral("<td>%1</td>").arg(esc(item.DtLiq.toText()));
    h += QStringLiteral("<td>%1</td>").arg(esc(item.Venci.toText()));
    // The payment date is shown only for paid items; an unpaid item's cell is empty whatever DtPag
    // holds.
    h += QStringLiteral("<td>%1</td>").arg(esc(item.Pago ? item.DtPag.toText() : QString()));
    h += QStringLiteral("<td class=\"num\">%1</td>").arg(esc(valor(item.Valor)));
    h += QStringLiteral("<td class=\"num\">%1</td>").arg(esc(valor(item.ValorPago)));
    h += QStringLiteral("<td>%1</td>").arg(esc(item.Situacao()));
    h += QStringLiteral("<td>%1</td>").arg(simNao(item.Resto));
    h += QStringLiteral("<td>%1</td>").arg(esc(item.TipoLista));
    // The break text comes first, then the reason on its own line when there is one.
    QString quebra = esc(item.TextoQuebra());
    if (!item.Quebra.Motivo.isEmpty())
        quebra += QStringLiteral("<br><span class=\"motivo\">%1</span>").arg(esc(item.Quebra.Motivo));
    h += QStringLiteral("<td>%1</td>").arg(quebra);
    h += QStringLiteral("<td>%1</td>").arg(item.RequerJustificativa() ? QStringLiteral("Sim") : QStringLiteral("Não"));
    // With a justification date the cell reads "date: text". Without a date, an unjustified break
    // shows a bold notice that replaces whatever the text holds. In any other case the text stands
    // alone, possibly empty.
    QString justificativa = esc(item.Justificativa);
    if (item.DataJustificativa.isSet())
        justificativa = esc(item.DataJustificativa.toText()) + QStringLiteral(": ") + justificativa;
    else if (semJustificativa)
        justificativa = QStringLiteral("<strong>Sem justificativa</strong>");
    h += QStringLiteral("<td>%1</td>").arg(justificativa);
    h += QStringLiteral("</tr>\n");
    return h;
}

// Column headers of every listing table, in the order linhaItem writes its cells; adding or moving
// a column means changing both.
const char16_t *const cabecalhoItens[] = {
    u"Posição",         u"Empenho/ liquidação/ subempenho",
    u"Credor",          u"CPF/CNPJ",
    u"Liquidação",      u"Vencimento",
    u"Pagamento",       u"Valor (R$)",
    u"Valor pago (R$)", u"Situação",
    u"Restos a pagar",  u"Limite",
    u"Quebra da ordem", u"Requer justificativa",
    u"Justificativa",
};

// The first option, "Todas", has an empty value, which filtro.js reads as no restriction. Every
// other option uses its text as its value, escaped as the row attributes are, so the browser
// compares identical strings.
QString opcoes(const QStringList &valores)
{
    QString h = QStringLiteral("<option value=\"\">Todas</option>");
    for (const QString &v : valores)
        h += QStringLiteral("<option value=\"%1\">%1</option>").arg(esc(v));
    return h;
}

// Offers only the sources and contract types that the month's queues actually have. The form is
// hidden in the markup and only filtro.js reveals it.
QString formularioFiltro(const TOrdemCronologicaMes &mes)
{
    std::set<QString> fontes;
    std::set<int> tipos;
    for (const TOrdemCronoFila &fila : mes.Filas) {
        fontes.insert(fila.Fonte);
        tipos.insert(static_cast<int>(fila.Tipo));
    }
    QStringList nomesTipos;
    for (TTipoContrato t : TodosTiposContrato)
        if (tipos.count(static_cast<int>(t)))
            nomesTipos << NomeTipoContrato(t);
    // Hidden until the script shows it: without scripts the whole listing shows and no control
    // pretends to filter it.
    QString h = QStringLiteral("<form id=\"filtro\" class=\"filtro\" hidden>\n<fieldset>\n<legend>Filtrar os "
                               "pagamentos</legend>\n");
    h += QStringLiteral("<div class=\"campo\"><label for=\"filtro-fonte\">Fonte de recursos</label>"
                        "<select id=\"filtro-fonte\" name=\"fonte\">%1</select></div>\n")
             .arg(opcoes(QStringList(fontes.begin(), fontes.end())));
    h += QStringLiteral("<div class=\"campo\"><label for=\"filtro-tipo\">Categoria de contrato</label>"
                        "<select id=\"filtro-tipo\" name=\"tipo\">%1</select></div>\n")
             .arg(opcoes(nomesTipos));
    h += QStringLiteral("<div class=\"campo\"><label for=\"filtro-situacao\">Situação</label>"
                        "<select id=\"filtro-situacao\" name=\"situacao\">%1</select></div>\n")
             .arg(opcoes({QStringLiteral("Pago"), QStringLiteral("Pendente")}));
    h += QStringLiteral("<div class=\"campo\"><label for=\"filtro-busca\">Credor ou empenho</label>"
                        "<input id=\"filtro-busca\" name=\"busca\" type=\"search\"></div>\n");
    h += QStringLiteral("<div class=\"campo marcar\"><input id=\"filtro-quebras\" name=\"quebras\" "
                        "type=\"checkbox\"><label for=\"filtro-quebras\">Somente quebras da ordem</label></div>\n");
    h += QStringLiteral("<div class=\"campo\"><button type=\"reset\">Limpar filtros</button></div>\n");
    h += QStringLiteral("</fieldset>\n<p id=\"filtro-status\" role=\"status\"></p>\n</form>\n");
    return h;
}

// Builds the month's download list. prefixo goes before the folder; HtmlMes passes an empty one
// because the month page sits at the site's root beside its folder. For 2024 and 3 the CSV link is
// "2024-03/ordem-cronologica-2024-03.csv". Markers are filled by number, not by position, so %5
// (the CSV without BOM) takes the fifth argument though it appears second.
QString linksMes(int ano, int mes, const QString &prefixo)
{
    const QString pasta = prefixo + PortalTransparencia::PastaMes(ano, mes) + u'/';
    const QString csv = PortalTransparencia::ArquivoMes(ano, mes, QStringLiteral("csv"));
    return QStringLiteral("<ul class=\"arquivos\">\n"
                          "<li><a href=\"%1\">CSV</a> (UTF-8, separado por \";\", para planilhas)</li>\n"
                          "<li><a href=\"%5\">CSV sem BOM</a> (as mesmas linhas, para leitores de dados "
                          "abertos)</li>\n"
                          "<li><a href=\"%2\">Descrição dos dados (datapackage.json)</a></li>\n"
                          "<li><a href=\"%3\">JSON</a></li>\n"
                          "<li><a href=\"%4\">Relatório em PDF</a></li>\n</ul>\n")
        .arg(esc(pasta + csv), esc(pasta + QStringLiteral("datapackage.json")),
             esc(pasta + PortalTransparencia::ArquivoMes(ano, mes, QStringLiteral("json"))),
             esc(pasta + PortalTransparencia::ArquivoMes(ano, mes, QStringLiteral("pdf"))),
             esc(pasta + TTabelaDadosAbertos::NomeCsvSemBom(csv)));
}

} // namespace

// The destination is made absolute so its parent folder can be found even for a bare name. The
// parent is created if needed. Failing to create it or the temporary folder throws EFileError
// before anything is written.
PortalTransparencia::PortalTransparencia(const QString &destino, const QDateTime &atualizadoEm, GravarPdf gravarPdf)
    : m_destino(QFileInfo(destino).absoluteFilePath()), m_atualizadoEm(atualizadoEm), m_gravarPdf(std::move(gravarPdf))
{
    const QFileInfo info(m_destino);
    const QString pai = info.absolutePath();
    if (!QDir().mkpath(pai))
        throw EFileError(QStringLiteral("Não é possível criar o diretório: %1").arg(pai));
    // Beside the destination, so that the swap at the end is a rename on one file system.
    m_novo =
        std::make_unique<QTemporaryDir>(QDir(pai).filePath(u'.' + info.fileName() + QStringLiteral("-novo-XXXXXX")));
    if (!m_novo->isValid())
        throw EFileError(QStringLiteral("Não é possível criar uma pasta em %1: %2. Verifique a permissão de escrita.")
                             .arg(pai, m_novo->errorString()));
    // A web server reads what another user wrote.
    QFile::setPermissions(m_novo->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                              | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                              | QFileDevice::ExeOther);
}

// Defaulted, but m_novo is a QTemporaryDir with automatic removal on. If Concluir never runs, or
// throws before the swap, destroying the builder deletes the half-built site and leaves the
// destination as it was.
PortalTransparencia::~PortalTransparencia() = default;

// These names are shared by the writers and the links. For 2024 and 3: PaginaMes gives
// "2024-03.html", PastaMes "2024-03", and ArquivoMes with "pdf" gives
// "ordem-cronologica-2024-03.pdf". PastaAno and ArquivoAno give "2024" and
// "ordem-cronologica-2024.csv". Changing one renames both the file written and every link to it.
QString PortalTransparencia::PaginaMes(int ano, int mes)
{
    return PastaMes(ano, mes) + QStringLiteral(".html");
}

QString PortalTransparencia::PastaMes(int ano, int mes)
{
    return QString::number(ano) + u'-' + doisDigitos(mes);
}

QString PortalTransparencia::ArquivoMes(int ano, int mes, const QString &ext)
{
    return QStringLiteral("ordem-cronologica-") + PastaMes(ano, mes) + u'.' + ext;
}

QString PortalTransparencia::PastaAno(int ano)
{
    return QString::number(ano);
}

QString PortalTransparencia::ArquivoAno(int ano)
{
    return QStringLiteral("ordem-cronologica-%1.csv").arg(ano);
}

// relativo is resolved inside the temporary folder, never the destination. Writing is possible
// only until Concluir releases that folder.
void PortalTransparencia::gravar(const QString &relativo, const QByteArray &bytes) const
{
    TextFileWriter::writeBytes(QDir(m_novo->path()).filePath(relativo), bytes);
}

// Finds the year's summary by a linear search, or appends a new one marked as having data and
// holding no months. The reference points into m_anos and is invalidated by the next append, so
// callers use it at once.
PortalTransparencia::AnoResumo &PortalTransparencia::ano(int ano)
{
    for (AnoResumo &a : m_anos)
        if (a.Ano == ano)
            return a;
    m_anos.push_back(AnoResumo{ano, true, QString(), {}});
    return m_anos.back();
}

// Lists a year in the index before any of its months is added; with no months, each of its cells
// reads "não iniciado".
void PortalTransparencia::AdicionarAno(int ano)
{
    this->ano(ano);
}

// Marks a year as having no data and records the reason shown under the index table. If the year
// already has months they are kept, but the index then shows "sem dados" in all of that year's
// cells and skips its downloads.
void PortalTransparencia::AdicionarAnoSemDados(int ano, const QString &motivo)
{
    AnoResumo &a = this->ano(ano);
    a.ComDados = false;
    a.Motivo = motivo;
}

// Writes one month into the temporary folder and records it. The month's folder holds its CSV and
// JSON, plus a PDF when a writer was given; its page goes at the root. The month's totals join its
// year's summary, and the month is handed to the year's collector, whose SalvarCsv Concluir calls.
void PortalTransparencia::AdicionarMes(const TOrdemCronologicaMes &mes, bool parcial)
{
    const QString pasta = PastaMes(mes.Ano, mes.Mes);
    if (!QDir(m_novo->path()).mkpath(pasta))
        throw EFileError(
            QStringLiteral("Não é possível criar o diretório: %1").arg(QDir(m_novo->path()).filePath(pasta)));
    const QString dir = QDir(m_novo->path()).filePath(pasta) + u'/';
    // The same writers as the batch tool's ordem-cronologica: the files are the same bytes.
    OrdemCronologicaDadosAbertos::SalvarCsv(mes, dir + ArquivoMes(mes.Ano, mes.Mes, QStringLiteral("csv")));
    OrdemCronologicaDadosAbertos::SalvarJson(mes, dir + ArquivoMes(mes.Ano, mes.Mes, QStringLiteral("json")));
    if (m_gravarPdf) {
        // A month whose data did not change keeps its report's bytes: a new PDF would differ only by its
        // creation stamp, and the portal's readers (and its own history) see a file that changed.
        const QString pdf = ArquivoMes(mes.Ano, mes.Mes, QStringLiteral("pdf"));
        // The earlier site is still in place at m_destino until Concluir, so its month folder can
        // be read for the comparison.
        const QDir anterior(QDir(m_destino).filePath(pasta));
        // The copy is tried only when the data matched. A failed copy, for instance when there is
        // no earlier PDF, falls back to rendering a new one.
        if (!mesmosDados(anterior, QDir(dir), ArquivoMes(mes.Ano, mes.Mes, QStringLiteral("csv")))
            || !QFile::copy(anterior.filePath(pdf), dir + pdf))
            m_gravarPdf(mes, dir + pdf);
    }
    gravar(PaginaMes(mes.Ano, mes.Mes), HtmlMes(mes, parcial, m_atualizadoEm).toUtf8());

    // Totals add up across the month's queues. E.g. two queues with 4 and 3 items and 1 and 0
    // unjustified breaks give 7 items and 1 unjustified break.
    MesResumo resumo{mes.Mes, parcial, 0, 0};
    for (const TOrdemCronoFila &fila : mes.Filas) {
        const TOrdemCronoFila::Resumo r = fila.Totais();
        resumo.Itens += r.Itens;
        resumo.QuebrasSemJustificativa += r.QuebrasSemJustificativa;
    }
    // Months are kept in the order they were added. The index looks them up by number, so a month
    // added twice keeps both entries and the index shows the first.
    ano(mes.Ano).Meses.push_back(resumo);
    // There is one collector per year, created when that year's first month arrives.
    std::unique_ptr<OrdemCronologicaDadosAbertosAno> &dadosAno = m_dadosAnos[mes.Ano];
    if (!dadosAno)
        dadosAno = std::make_unique<OrdemCronologicaDadosAbertosAno>(mes.Ano);
    dadosAno->AdicionarMes(mes);
    // The last month with a non-empty entity names the index and accessibility pages; months
    // without one leave the earlier name in place.
    if (!mes.Entidade.isEmpty())
        m_entidade = mes.Entidade;
}

// Ends the build and must follow every Adicionar call. It writes each year's CSV, the stylesheet,
// both scripts, the accessibility page and the index, then replaces the destination.
void PortalTransparencia::Concluir()
{
    // Each year's months in one file, from the months already added.
    for (const auto &[ano, dados] : m_dadosAnos) {
        // Each year's CSV goes in its own folder, e.g. "2024/ordem-cronologica-2024.csv", the path
        // the index links to.
        if (!QDir(m_novo->path()).mkpath(PastaAno(ano)))
            throw EFileError(QStringLiteral("Não é possível criar o diretório: %1")
                                 .arg(QDir(m_novo->path()).filePath(PastaAno(ano))));
        dados->SalvarCsv(QDir(m_novo->path()).filePath(PastaAno(ano) + u'/' + ArquivoAno(ano)));
    }
    // The shared files sit at the root, where the relative links in every page's head and body
    // expect them.
    gravar(QStringLiteral("portal.css"), Css());
    gravar(QStringLiteral("filtro.js"), Script());
    gravar(QStringLiteral("contraste.js"), ScriptContraste());
    gravar(QStringLiteral("acessibilidade.html"), HtmlAcessibilidade(m_entidade, m_atualizadoEm).toUtf8());
    // The index is written last because it needs every year and month recorded.
    gravar(QStringLiteral("index.html"), HtmlIndice(m_entidade, m_anos, m_atualizadoEm).toUtf8());

    // The swap moves the old site aside under a fresh name, gives the new folder the destination's
    // name, and only then deletes the old site. If the second rename fails, the old site is moved
    // back before the error is thrown.
    const QString novo = m_novo->path();
    const QFileInfo destino(m_destino);
    QString antigo;
    // On a first run there is no old site and antigo stays empty; the steps below use that to skip
    // restoring and deleting.
    if (destino.exists()) {
        // A free name beside it for the old site while the new one takes its place.
        QTemporaryDir reserva(destino.absolutePath() + QStringLiteral("/.") + destino.fileName()
                              + QStringLiteral("-antigo-XXXXXX"));
        if (!reserva.isValid())
            throw EFileError(
                QStringLiteral("Não é possível substituir o site em %1: %2.").arg(m_destino, reserva.errorString()));
        // QTemporaryDir is used only to reserve a unique free name. Removal on destruction is
        // switched off, the path is kept, and the empty folder is removed so the rename below can
        // take that name.
        reserva.setAutoRemove(false);
        antigo = reserva.path();
        reserva.remove();
        if (!QDir().rename(m_destino, antigo))
            throw EFileError(QStringLiteral("Não é possível substituir o site em %1: a pasta está em uso ou "
                                            "sem permissão de escrita. Feche o que a usa e gere de novo.")
                                 .arg(m_destino));
    }
    // If this rename fails, m_novo still owns the new folder and deletes it when the builder is
    // destroyed.
    if (!QDir().rename(novo, m_destino)) {
        if (!antigo.isEmpty())
            QDir().rename(antigo, m_destino);
        throw EFileError(QStringLiteral("Não é possível gravar o site em %1. Verifique a permissão de escrita e gere "
                                        "de novo.")
                             .arg(m_destino));
    }
    // The folder now lives at m_destino. Removal is switched off and the object released so that
    // nothing later tries to remove its old path.
    m_novo->setAutoRemove(false);
    m_novo.reset();
    // The old site is deleted last, after the new one is in place; the result of the removal is
    // ignored.
    if (!antigo.isEmpty())
        QDir(antigo).removeRecursively();
}

// Builds one month's page in this order: heading, partial notice, criterion and limit, download
// links. An empty month then gets a notice and the page ends. Otherwise follow the summary table,
// the filter form, one section per queue and the filter script. The empty case has neither form
// nor script, so nothing waits to be revealed.
QString PortalTransparencia::HtmlMes(const TOrdemCronologicaMes &mes, bool parcial, const QDateTime &atualizadoEm)
{
    const QString tituloMes = mes.TituloMes();
    QString h = inicioPagina(tituloSite + QStringLiteral(" — ") + tituloMes, mes.Entidade, {tituloMes});
    h += QStringLiteral("<h1>%1 <span class=\"subtitulo\">%2</span></h1>\n").arg(esc(tituloSite), esc(tituloMes));
    // For a month still in progress, the notice gives the build time as the cut-off of the data.
    if (parcial)
        h += QStringLiteral("<p class=\"aviso\"><strong>Mês em andamento:</strong> informações parciais, até %1.</p>\n")
                 .arg(esc(dataHora(atualizadoEm)));
    h += QStringLiteral("<dl class=\"dados\">\n<dt>Critério da ordem</dt><dd>%1</dd>\n"
                        "<dt>Limite (Maior Limite acima de)</dt><dd>R$ %2</dd>\n</dl>\n")
             .arg(esc(mes.TextoCriterio()), esc(valor(mes.Limite)));

    h += QStringLiteral("<section aria-labelledby=\"arquivos\">\n<h2 id=\"arquivos\">Arquivos do mês</h2>\n");
    h += linksMes(mes.Ano, mes.Mes, QString());
    h += QStringLiteral("</section>\n");

    if (mes.Vazio()) {
        h += QStringLiteral("<p>Nenhum pagamento na ordem cronológica deste mês.</p>\n");
        return h + fimPagina(atualizadoEm);
    }

    h += QStringLiteral("<section aria-labelledby=\"resumo\">\n<h2 id=\"resumo\">Resumo por fila</h2>\n");
    h +=
        QStringLiteral(
            "<div class=\"rolagem\" tabindex=\"0\" role=\"region\" aria-label=\"Resumo por fila\"><table class=\"resumo\">\n<caption>Resumo das filas de %1</caption>\n"
            "<thead><tr><th scope=\"col\">Fila</th><th scope=\"col\">Itens</th><th scope=\"col\">Pagos</th>"
            "<th scope=\"col\">Pendentes</th><th scope=\"col\">Quebras</th>"
            "<th scope=\"col\">Quebras sem justificativa</th></tr></thead>\n<tbody>\n")
            .arg(esc(tituloMes));
    // Queue i gets the anchor fila-(i+1), e.g. the first queue fila-1. The summary links to it,
    // and the listing loop below gives the same number to the scroll box's id and to the heading
    // "fila-1-titulo", so both loops must walk the queues in the same order.
    for (size_t i = 0; i < mes.Filas.size(); ++i) {
        const TOrdemCronoFila &fila = mes.Filas[i];
        const TOrdemCronoFila::Resumo r = fila.Totais();
        // %1 is the row class when the queue has unjustified breaks, otherwise empty. Each
        // single-argument arg call fills the lowest marker still left, so the calls must stay in
        // the order %1 to %8.
        h += QStringLiteral("<tr%1><th scope=\"row\"><a href=\"#fila-%2\">%3</a></th><td class=\"num\">%4</td>"
                            "<td class=\"num\">%5</td><td class=\"num\">%6</td><td class=\"num\">%7</td>"
                            "<td class=\"num\">%8</td></tr>\n")
                 .arg(r.QuebrasSemJustificativa ? QStringLiteral(" class=\"sem-justificativa\"") : QString())
                 .arg(i + 1)
                 .arg(esc(fila.Titulo()))
                 .arg(r.Itens)
                 .arg(r.Pagos)
                 .arg(r.Pendentes)
                 .arg(r.Quebras)
                 .arg(r.QuebrasSemJustificativa);
    }
    h += QStringLiteral("</tbody>\n</table></div>\n</section>\n");

    h += formularioFiltro(mes);

    for (size_t i = 0; i < mes.Filas.size(); ++i) {
        const TOrdemCronoFila &fila = mes.Filas[i];
        const QString id = QStringLiteral("fila-%1").arg(i + 1);
        h += QStringLiteral("<section class=\"fila\" aria-labelledby=\"%1-titulo\">\n<h2 id=\"%1-titulo\">%2</h2>\n")
                 .arg(id, esc(fila.Titulo()));
        if (!fila.NomeEmpresa.isEmpty())
            h += QStringLiteral("<p>Entidade: %1</p>\n").arg(esc(fila.NomeEmpresa));
        // The scroll box gets tabindex 0 and a region role so a keyboard user can focus it and
        // scroll a wide table. The caption repeats the queue and the month.
        h +=
            QStringLiteral(
                "<div class=\"rolagem\" id=\"%1\" tabindex=\"0\" role=\"region\" aria-label=\"%2\"><table class=\"itens\">\n<caption>%2 — %3</caption>\n"
                "<thead><tr>")
                .arg(id, esc(fila.Titulo()), esc(tituloMes));
        // The header texts are UTF-16 literals, turned into QString and escaped like any other
        // text.
        for (const char16_t *c : cabecalhoItens)
            h += QStringLiteral("<th scope=\"col\">%1</th>").arg(esc(QString::fromUtf16(c)));
        h += QStringLiteral("</tr></thead>\n<tbody>\n");
        for (const TOrdemCronoItemPublicado &item : fila.Itens)
            h += linhaItem(fila, item);
        h += QStringLiteral("</tbody>\n</table></div>\n</section>\n");
    }
    // The script tag comes after the form and every row, because filtro.js reads them once when it
    // starts.
    h += QStringLiteral("<script src=\"filtro.js\"></script>\n");
    return h + fimPagina(atualizadoEm);
}

// Builds the index: years as columns, newest first; months as rows; the legal notice; and the
// downloads.
QString PortalTransparencia::HtmlIndice(const QString &entidade, const std::vector<AnoResumo> &anosDados,
                                        const QDateTime &atualizadoEm)
{
    // The sort works on a copy so that m_anos keeps the order in which years were added.
    std::vector<AnoResumo> anos = anosDados;
    std::sort(anos.begin(), anos.end(), [](const AnoResumo &a, const AnoResumo &b) { return a.Ano > b.Ano; });

    QString h = inicioPagina(tituloSite, entidade, {});
    h += QStringLiteral("<h1>%1</h1>\n").arg(esc(tituloSite));
    h += QStringLiteral("<p class=\"atualizado\">Informações atualizadas em %1</p>\n").arg(esc(dataHora(atualizadoEm)));
    h += QStringLiteral(
        "<section aria-labelledby=\"sobre\">\n<h2 id=\"sobre\">Sobre esta publicação</h2>\n"
        "<p>O art. 141 da Lei nº 14.133/2021 obriga a entidade a pagar as suas obrigações na ordem cronológica "
        "das datas de exigibilidade, em filas separadas por fonte de recursos e por categoria de contrato "
        "(fornecimento de bens, locações, prestação de serviços e obras). A ordem só pode ser alterada por "
        "motivo de interesse público, mediante prévia justificativa da autoridade competente, e a entidade "
        "publica mensalmente, em seu sítio na internet, a ordem cronológica e as justificativas das quebras "
        "(§ 3º).</p>\n</section>\n");

    h += QStringLiteral("<section aria-labelledby=\"meses\">\n<h2 id=\"meses\">Meses publicados</h2>\n");
    h += QStringLiteral(
        "<div class=\"rolagem\" tabindex=\"0\" role=\"region\" aria-label=\"Meses publicados\"><table class=\"anos\">\n<caption>Ordem cronológica de pagamentos "
        "por mês e exercício</caption>\n<thead><tr><th scope=\"col\">Mês</th>");
    for (const AnoResumo &a : anos)
        h += QStringLiteral("<th scope=\"col\">%1</th>").arg(a.Ano);
    h += QStringLiteral("</tr></thead>\n<tbody>\n");
    // Each cell reads "sem dados" for a year marked without data and "não iniciado" for a month
    // never added. Otherwise it links to the month page with the item count (1 gives "1 item", 5
    // gives "5 itens"), then a partial mark and an unjustified-break count when there are any.
    for (int mes = 1; mes <= 12; ++mes) {
        h += QStringLiteral("<tr><th scope=\"row\">%1</th>").arg(esc(nomeMes(mes)));
        for (const AnoResumo &a : anos) {
            if (!a.ComDados) {
                h += QStringLiteral("<td>sem dados</td>");
                continue;
            }
            const auto m =
                std::find_if(a.Meses.begin(), a.Meses.end(), [mes](const MesResumo &r) { return r.Mes == mes; });
            if (m == a.Meses.end()) {
                h += QStringLiteral("<td>não iniciado</td>");
                continue;
            }
            // The two-argument arg fills %1 and %2; each single-argument call after it fills the
            // lowest marker left, %3 to %5.
            QString celula = QStringLiteral("<a href=\"%1\">%2/%3</a><br>%4 %5")
                                 .arg(esc(PaginaMes(a.Ano, mes)), esc(nomeMes(mes)))
                                 .arg(a.Ano)
                                 .arg(m->Itens)
                                 .arg(m->Itens == 1 ? QStringLiteral("item") : QStringLiteral("itens"));
            if (m->Parcial)
                celula += QStringLiteral("<br><strong>parcial</strong>");
            if (m->QuebrasSemJustificativa)
                celula += QStringLiteral("<br><span class=\"sem-justificativa\">%1 quebra(s) sem justificativa</span>")
                              .arg(m->QuebrasSemJustificativa);
            h += QStringLiteral("<td>%1</td>").arg(celula);
        }
        h += QStringLiteral("</tr>\n");
    }
    // The footer row links a year's combined CSV and package only when the year has data and at
    // least one month, the same condition the downloads section uses.
    h += QStringLiteral("</tbody>\n<tfoot>\n<tr><th scope=\"row\">Ano inteiro</th>");
    for (const AnoResumo &a : anos) {
        if (!a.ComDados)
            h += QStringLiteral("<td>sem dados</td>");
        else if (a.Meses.empty())
            h += QStringLiteral("<td>não iniciado</td>");
        else
            h += QStringLiteral("<td><a href=\"%1\">CSV de %2</a><br><a href=\"%3\">datapackage.json</a></td>")
                     .arg(esc(PastaAno(a.Ano) + u'/' + ArquivoAno(a.Ano)))
                     .arg(a.Ano)
                     .arg(esc(PastaAno(a.Ano) + QStringLiteral("/datapackage.json")));
    }
    h += QStringLiteral("</tr>\n</tfoot>\n</table></div>\n");
    // The reasons are listed after the table, one line per year without data, in the same
    // newest-first order.
    QString semDados;
    for (const AnoResumo &a : anos)
        if (!a.ComDados)
            semDados += QStringLiteral("<li>%1: sem dados — %2</li>\n").arg(a.Ano).arg(esc(a.Motivo));
    if (!semDados.isEmpty())
        h += QStringLiteral("<ul class=\"sem-dados\">\n%1</ul>\n").arg(semDados);
    h += QStringLiteral("</section>\n");

    h += QStringLiteral("<section aria-labelledby=\"downloads\">\n<h2 id=\"downloads\">Dados abertos e "
                        "relatórios</h2>\n<p>Cada mês em CSV (UTF-8, separado por \";\", vírgula decimal), com a "
                        "descrição das colunas (datapackage.json), em JSON e em PDF; cada exercício em um só CSV, "
                        "os meses publicados com as colunas ano e mês à frente. Junto de cada CSV, as mesmas "
                        "linhas sem a marca de ordem de bytes (BOM), o arquivo que o datapackage.json descreve, "
                        "para os leitores de dados abertos.</p>\n");
    // Years without data or months are skipped. Within a year, the monthly links follow the order
    // in which months were added, not the calendar.
    for (const AnoResumo &a : anos) {
        if (!a.ComDados || a.Meses.empty())
            continue;
        h += QStringLiteral("<h3>%1</h3>\n<ul class=\"downloads\">\n").arg(a.Ano);
        const QString csvAno = PastaAno(a.Ano) + u'/' + ArquivoAno(a.Ano);
        h += QStringLiteral("<li>O exercício inteiro: <a href=\"%1\">CSV</a> · <a href=\"%2\">CSV sem BOM</a> · "
                            "<a href=\"%3\">datapackage.json</a></li>\n")
                 .arg(esc(csvAno), esc(TTabelaDadosAbertos::NomeCsvSemBom(csvAno)),
                      esc(PastaAno(a.Ano) + QStringLiteral("/datapackage.json")));
        // Unlike the month page's own list, these entries offer no BOM-free CSV.
        for (const MesResumo &m : a.Meses) {
            const QString pasta = PastaMes(a.Ano, m.Mes) + u'/';
            h += QStringLiteral("<li>%1/%2: <a href=\"%3\">CSV</a> · <a href=\"%4\">datapackage.json</a> · "
                                "<a href=\"%5\">JSON</a> · <a href=\"%6\">PDF</a></li>\n")
                     .arg(esc(nomeMes(m.Mes)))
                     .arg(a.Ano)
                     .arg(esc(pasta + ArquivoMes(a.Ano, m.Mes, QStringLiteral("csv"))),
                          esc(pasta + QStringLiteral("datapackage.json")),
                          esc(pasta + ArquivoMes(a.Ano, m.Mes, QStringLiteral("json"))),
                          esc(pasta + ArquivoMes(a.Ano, m.Mes, QStringLiteral("pdf"))));
        }
        h += QStringLiteral("</ul>\n");
    }
    h += QStringLiteral("</section>\n");
    return h + fimPagina(atualizadoEm);
}

// This page's text describes the skip link, focus outline, scroll boxes, contrast switch and
// hidden filter that inicioPagina, Css and the scripts produce; changing those means changing this
// text as well.
QString PortalTransparencia::HtmlAcessibilidade(const QString &entidade, const QDateTime &atualizadoEm)
{
    QString h = inicioPagina(tituloAcessibilidade, entidade, {tituloAcessibilidade});
    h += QStringLiteral("<h1>%1</h1>\n").arg(esc(tituloAcessibilidade));
    h += QStringLiteral(
        "<p>Estas páginas seguem o Modelo de Acessibilidade em Governo Eletrônico (eMAG) e as Diretrizes de "
        "Acessibilidade para Conteúdo Web (WCAG 2.1), nível AA. Tudo o que elas mostram está no próprio sítio: "
        "nada é buscado em outros endereços.</p>\n"
        "<section aria-labelledby=\"atalho\">\n<h2 id=\"atalho\">Ir para o conteúdo</h2>\n"
        "<p>O primeiro link de cada página, “Ir para o conteúdo”, aparece ao receber o foco do teclado e leva "
        "direto ao conteúdo principal, sem passar pelo topo e pela trilha.</p>\n</section>\n"
        "<section aria-labelledby=\"teclado\">\n<h2 id=\"teclado\">Uso pelo teclado</h2>\n"
        "<p>Todos os links, botões e campos são alcançados com a tecla Tab (e Shift+Tab para voltar) e "
        "acionados com Enter ou a barra de espaço; o elemento com o foco fica destacado por um contorno. As "
        "tabelas largas ficam em uma caixa própria, que também recebe o foco e rola com as setas do "
        "teclado.</p>\n"
        "<p>A trilha “Você está em”, abaixo do topo, mostra em que página você está e leva de volta à página "
        "inicial.</p>\n</section>\n"
        "<section aria-labelledby=\"contraste-titulo\">\n<h2 id=\"contraste-titulo\">Alto contraste</h2>\n"
        "<p>O botão “Alto contraste”, no topo de cada página, troca as cores por texto claro sobre fundo preto; "
        "pressionado de novo, volta às cores padrão. A escolha fica guardada neste navegador e vale para as "
        "outras páginas do sítio. As duas combinações de cores atendem ao contraste mínimo do nível AA. Sem "
        "scripts, o botão não aparece e as páginas ficam nas cores padrão.</p>\n</section>\n"
        "<section aria-labelledby=\"texto\">\n<h2 id=\"texto\">Aumentar o texto</h2>\n"
        "<p>Use o zoom do navegador: Ctrl e + para aumentar, Ctrl e − para diminuir e Ctrl e 0 para voltar ao "
        "tamanho normal (no Mac, Cmd em vez de Ctrl). O texto pode ser ampliado até 200% sem perda de conteúdo: "
        "as linhas se ajustam à largura da janela e as tabelas largas rolam dentro da sua caixa.</p>\n"
        "</section>\n"
        "<section aria-labelledby=\"sem-scripts\">\n<h2 id=\"sem-scripts\">O filtro e as páginas sem "
        "scripts</h2>\n"
        "<p>O filtro dos pagamentos de cada mês (por fonte de recursos, categoria de contrato, situação, "
        "credor ou empenho) funciona com scripts. Sem eles, a página do mês mostra todos os pagamentos, e a "
        "busca do próprio navegador (Ctrl e F) encontra um credor ou um empenho; os arquivos CSV de cada mês "
        "e de cada exercício podem ser filtrados em qualquer planilha.</p>\n</section>\n"
        "<section aria-labelledby=\"contato\">\n<h2 id=\"contato\">Contato</h2>\n"
        "<p>Encontrou alguma barreira de acessibilidade nestas páginas? Comunique-a à entidade pelos canais de "
        "atendimento indicados no seu portal da transparência, como a Ouvidoria ou o Serviço de Informação ao "
        "Cidadão (e-SIC).</p>\n</section>\n");
    return h + fimPagina(atualizadoEm);
}

// Served as portal.css and linked from every page head. The [hidden] rule with !important lets the
// hidden attribute win over the flex displays set here; both scripts rely on this to keep the form
// and the contrast button out of sight until they run. Every alto-contraste rule depends on the
// class that contraste.js puts on the html element.
QByteArray PortalTransparencia::Css()
{
    // Dark text on white and white on dark blue: every pair above the 4.5:1 of WCAG AA.
    return QByteArrayLiteral(
        "html { font-size: 100%; }\n"
        "body { margin: 0; font-family: system-ui, sans-serif; font-size: 1rem; line-height: 1.5; color: #1a1a1a; "
        "background: #ffffff; }\n"
        "main, .trilha, .rodape { padding: 0 1rem; }\n"
        "main { overflow-wrap: break-word; }\n"
        ".topo { background: #0b3d66; color: #ffffff; padding: 0.75rem 1rem; }\n"
        ".entidade { margin: 0; font-size: 1.25rem; font-weight: bold; }\n"
        ".ferramentas { display: flex; flex-wrap: wrap; align-items: center; gap: 0.5rem 1.5rem; "
        "margin-top: 0.5rem; }\n"
        ".topo a { color: #ffffff; }\n"
        ".acessibilidade { display: inline-flex; align-items: center; gap: 0.375rem; }\n"
        ".simbolo { flex: none; }\n"
        ".contraste { font: inherit; color: #0b3d66; background: #ffffff; border: 0.125rem solid #ffffff; "
        "border-radius: 0.25rem; padding: 0.25rem 0.75rem; cursor: pointer; }\n"
        ".topo a:focus-visible, .topo button:focus-visible { outline-color: #ffffff; }\n"
        ".trilha ol { list-style: none; margin: 0.75rem 0; padding: 0; display: flex; flex-wrap: wrap; }\n"
        ".trilha li + li::before { content: \"\\203A\"; padding: 0 0.5rem; }\n"
        "a { color: #0b4f8a; }\n"
        "a:focus-visible, button:focus-visible, input:focus-visible, select:focus-visible, main:focus-visible, "
        ".rolagem:focus-visible "
        "{ outline: 0.1875rem solid #b35900; outline-offset: 0.125rem; }\n"
        ".pular { position: absolute; left: -100rem; }\n"
        ".pular:focus { left: 1rem; top: 1rem; background: #ffffff; padding: 0.5rem; z-index: 1; }\n"
        "h1 { font-size: 1.75rem; }\n"
        "h2 { font-size: 1.375rem; margin-top: 2rem; }\n"
        ".subtitulo { display: block; font-size: 1.25rem; }\n"
        ".rolagem { overflow-x: auto; }\n"
        "table { border-collapse: collapse; margin: 0.5rem 0 1rem; font-size: 0.875rem; }\n"
        "caption { text-align: left; font-weight: bold; padding: 0.25rem 0; }\n"
        "th, td { border: 0.0625rem solid #767676; padding: 0.25rem 0.5rem; vertical-align: top; text-align: left; }\n"
        "thead th { background: #e8eef5; }\n"
        ".num { text-align: right; white-space: nowrap; }\n"
        "tr.quebra { background: #fff4d6; }\n"
        ".sem-justificativa, tr.sem-justificativa td { color: #8a1c1c; font-weight: bold; }\n"
        ".motivo { font-size: 0.8125rem; }\n"
        ".aviso { border-left: 0.25rem solid #b35900; padding: 0.5rem 1rem; background: #fff4d6; }\n"
        ".filtro fieldset { border: 0.0625rem solid #767676; display: flex; flex-wrap: wrap; gap: 0.75rem 1.5rem; "
        "align-items: flex-end; }\n"
        ".campo { display: flex; flex-direction: column; }\n"
        ".campo.marcar { flex-direction: row; align-items: center; gap: 0.5rem; }\n"
        "select, input, button { font-size: 1rem; }\n"
        "[hidden] { display: none !important; }\n"
        ".rodape { border-top: 0.0625rem solid #767676; margin-top: 2rem; }\n"
        // High contrast: white and yellow on black, every pair far above 4.5:1.
        "html.alto-contraste body, html.alto-contraste .topo, html.alto-contraste thead th, "
        "html.alto-contraste .aviso, html.alto-contraste .pular:focus, html.alto-contraste select, "
        "html.alto-contraste input, html.alto-contraste button { background: #000000; color: #ffffff; }\n"
        "html.alto-contraste a, html.alto-contraste .topo a { color: #ffff00; }\n"
        "html.alto-contraste .topo { border-bottom: 0.125rem solid #ffffff; }\n"
        "html.alto-contraste th, html.alto-contraste td, html.alto-contraste .filtro fieldset, "
        "html.alto-contraste .rodape, html.alto-contraste select, html.alto-contraste input, "
        "html.alto-contraste button { border-color: #ffffff; }\n"
        "html.alto-contraste tr.quebra { background: #262626; }\n"
        "html.alto-contraste .sem-justificativa, html.alto-contraste tr.sem-justificativa td { color: #ff9c9c; }\n"
        "html.alto-contraste .aviso { border-left-color: #ffff00; }\n"
        "html.alto-contraste .contraste { background: #ffff00; color: #000000; border-color: #ffff00; }\n"
        "html.alto-contraste :focus-visible, html.alto-contraste .topo a:focus-visible, "
        "html.alto-contraste .topo button:focus-visible { outline-color: #00ffff; }\n");
}

// Served as filtro.js. It reads the rows and queue sections once at start and recomputes on each
// change. A row shows only if every non-empty control equals its data attribute, the checkbox
// finds "sim", and the search text occurs in data-busca, both sides lowercased and stripped of
// accents (so "José" matches "jose"). A section with no shown row is hidden, and the status line
// counts the rows shown. Reset waits a turn because the reset event fires before fields take their
// defaults; submit is cancelled so Enter filters instead of reloading.
QByteArray PortalTransparencia::Script()
{
    // Only adds: the form stays hidden and the whole listing shows where scripts do not run.
    return QByteArrayLiteral(
        "(function () {\n"
        "  'use strict';\n"
        "  var form = document.getElementById('filtro');\n"
        "  if (!form) { return; }\n"
        "  var linhas = Array.prototype.slice.call(document.querySelectorAll('tr[data-fonte]'));\n"
        "  var filas = Array.prototype.slice.call(document.querySelectorAll('section.fila'));\n"
        "  var status = document.getElementById('filtro-status');\n"
        "  function simples(texto) {\n"
        "    return texto.toLocaleLowerCase('pt-BR').normalize('NFD').replace(/[\\u0300-\\u036f]/g, '').trim();\n"
        "  }\n"
        "  function aplicar() {\n"
        "    var fonte = form.elements.fonte.value;\n"
        "    var tipo = form.elements.tipo.value;\n"
        "    var situacao = form.elements.situacao.value;\n"
        "    var quebras = form.elements.quebras.checked;\n"
        "    var busca = simples(form.elements.busca.value);\n"
        "    var visiveis = 0;\n"
        "    linhas.forEach(function (tr) {\n"
        "      var mostra = (!fonte || tr.getAttribute('data-fonte') === fonte)\n"
        "        && (!tipo || tr.getAttribute('data-tipo') === tipo)\n"
        "        && (!situacao || tr.getAttribute('data-situacao') === situacao)\n"
        "        && (!quebras || tr.getAttribute('data-quebra') === 'sim')\n"
        "        && (!busca || simples(tr.getAttribute('data-busca')).indexOf(busca) >= 0);\n"
        "      tr.hidden = !mostra;\n"
        "      if (mostra) { visiveis += 1; }\n"
        "    });\n"
        "    filas.forEach(function (secao) {\n"
        "      secao.hidden = !secao.querySelector('tr[data-fonte]:not([hidden])');\n"
        "    });\n"
        "    status.textContent = 'Mostrando ' + visiveis + ' de ' + linhas.length + ' pagamentos.';\n"
        "  }\n"
        "  form.addEventListener('input', aplicar);\n"
        "  form.addEventListener('change', aplicar);\n"
        "  form.addEventListener('submit', function (evento) { evento.preventDefault(); aplicar(); });\n"
        "  form.addEventListener('reset', function () { window.setTimeout(aplicar, 0); });\n"
        "  form.hidden = false;\n"
        "}());\n");
}

// Served as contraste.js. The class alto-contraste on the html element switches the stylesheet's
// colours. The choice is kept under one localStorage key that is removed when high contrast is
// turned off, and every storage access sits in try because storage can be refused. At first run
// the button does not exist yet, so aplicar only sets the class; on DOMContentLoaded aria-pressed
// is synced, the click toggle attached and the button revealed.
QByteArray PortalTransparencia::ScriptContraste()
{
    // Run in the head: the remembered choice applies before the page is drawn; the button is shown
    // once the page is read. Where the browser keeps nothing, the switch still works on the page.
    return QByteArrayLiteral(
        "(function () {\n"
        "  'use strict';\n"
        "  var chave = 'ordem-cronologica-contraste';\n"
        "  var raiz = document.documentElement;\n"
        "  function lembrado() {\n"
        "    try { return window.localStorage.getItem(chave) === 'alto'; } catch (e) { return false; }\n"
        "  }\n"
        "  function lembrar(alto) {\n"
        "    try {\n"
        "      if (alto) { window.localStorage.setItem(chave, 'alto'); } else { window.localStorage.removeItem(chave); }\n"
        "    } catch (e) { /* the choice lasts for this page only */ }\n"
        "  }\n"
        "  function aplicar(alto) {\n"
        "    raiz.classList.toggle('alto-contraste', alto);\n"
        "    var botao = document.getElementById('contraste');\n"
        "    if (botao) { botao.setAttribute('aria-pressed', alto ? 'true' : 'false'); }\n"
        "  }\n"
        "  aplicar(lembrado());\n"
        "  document.addEventListener('DOMContentLoaded', function () {\n"
        "    var botao = document.getElementById('contraste');\n"
        "    if (!botao) { return; }\n"
        "    aplicar(raiz.classList.contains('alto-contraste'));\n"
        "    botao.addEventListener('click', function () {\n"
        "      var alto = !raiz.classList.contains('alto-contraste');\n"
        "      aplicar(alto);\n"
        "      lembrar(alto);\n"
        "    });\n"
        "    botao.hidden = false;\n"
        "  });\n"
        "}());\n");
}

} // namespace vediv::ordemcronologica
