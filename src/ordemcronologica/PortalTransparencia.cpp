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

QString esc(const QString &texto)
{
    return texto.toHtmlEscaped();
}

QString doisDigitos(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString dataHora(const QDateTime &quando)
{
    return quando.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
}

QString valor(Money m)
{
    return m.toGrouped2(QLatin1Char(','), QLatin1Char('.'));
}

const QString tituloSite = QStringLiteral("Ordem cronológica de pagamentos");

// The head, the skip link, the header and the breadcrumb every page shares; `trilha` are the
// crumbs after the index, the last one the current page.
QString inicioPagina(const QString &titulo, const QString &entidade, const QStringList &trilha)
{
    QString h;
    h += QStringLiteral("<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n"
                        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
    h += QStringLiteral("<title>%1</title>\n")
             .arg(esc(titulo + (entidade.isEmpty() ? QString() : QStringLiteral(" — ") + entidade)));
    h += QStringLiteral("<link rel=\"stylesheet\" href=\"portal.css\">\n</head>\n<body>\n");
    h += QStringLiteral("<a class=\"pular\" href=\"#conteudo\">Ir para o conteúdo</a>\n");
    h += QStringLiteral("<header class=\"topo\"><p class=\"entidade\">%1</p></header>\n").arg(esc(entidade));
    h += QStringLiteral("<nav class=\"trilha\" aria-label=\"Você está em\"><ol>\n");
    if (trilha.isEmpty())
        h += QStringLiteral("<li aria-current=\"page\">%1</li>\n").arg(esc(tituloSite));
    else {
        h += QStringLiteral("<li><a href=\"index.html\">%1</a></li>\n").arg(esc(tituloSite));
        for (qsizetype i = 0; i < trilha.size(); ++i)
            h += i + 1 == trilha.size() ? QStringLiteral("<li aria-current=\"page\">%1</li>\n").arg(esc(trilha[i]))
                                        : QStringLiteral("<li>%1</li>\n").arg(esc(trilha[i]));
    }
    h += QStringLiteral("</ol></nav>\n<main id=\"conteudo\" tabindex=\"-1\">\n");
    return h;
}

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

QString linhaItem(const TOrdemCronoFila &fila, const TOrdemCronoItemPublicado &item)
{
    const QString empenho = QStringLiteral("%1/%2/%3").arg(item.Nempg).arg(item.NumLiq).arg(item.NumSub);
    const bool semJustificativa = item.RequerJustificativa() && !item.Justificado;
    QString classes;
    if (item.Quebra.Quebra)
        classes = semJustificativa ? QStringLiteral(" class=\"quebra sem-justificativa\"")
                                   : QStringLiteral(" class=\"quebra\"");
    QString h = QStringLiteral("<tr data-fonte=\"%1\" data-tipo=\"%2\" data-situacao=\"%3\" data-quebra=\"%4\" "
                               "data-busca=\"%5\"%6>")
                    .arg(esc(fila.Fonte), esc(NomeTipoContrato(fila.Tipo)), esc(item.Situacao()),
                         item.Quebra.Quebra ? QStringLiteral("sim") : QStringLiteral("nao"),
                         esc(item.Credor + u' ' + QString::number(item.Nempg) + u' ' + empenho), classes);
    h += QStringLiteral("<th scope=\"row\">%1</th>").arg(item.Posicao);
    h += QStringLiteral("<td>%1</td>").arg(esc(empenho));
    h += QStringLiteral("<td>%1</td>").arg(esc(item.Credor));
    h += QStringLiteral("<td>%1</td>").arg(esc(item.Documento));
    h += QStringLiteral("<td>%1</td>").arg(esc(item.DtLiq.toText()));
    h += QStringLiteral("<td>%1</td>").arg(esc(item.Venci.toText()));
    h += QStringLiteral("<td>%1</td>").arg(esc(item.Pago ? item.DtPag.toText() : QString()));
    h += QStringLiteral("<td class=\"num\">%1</td>").arg(esc(valor(item.Valor)));
    h += QStringLiteral("<td class=\"num\">%1</td>").arg(esc(valor(item.ValorPago)));
    h += QStringLiteral("<td>%1</td>").arg(esc(item.Situacao()));
    h += QStringLiteral("<td>%1</td>").arg(simNao(item.Resto));
    h += QStringLiteral("<td>%1</td>").arg(esc(item.TipoLista));
    QString quebra = esc(item.TextoQuebra());
    if (!item.Quebra.Motivo.isEmpty())
        quebra += QStringLiteral("<br><span class=\"motivo\">%1</span>").arg(esc(item.Quebra.Motivo));
    h += QStringLiteral("<td>%1</td>").arg(quebra);
    h += QStringLiteral("<td>%1</td>").arg(item.RequerJustificativa() ? QStringLiteral("Sim") : QStringLiteral("Não"));
    QString justificativa = esc(item.Justificativa);
    if (item.DataJustificativa.isSet())
        justificativa = esc(item.DataJustificativa.toText()) + QStringLiteral(": ") + justificativa;
    else if (semJustificativa)
        justificativa = QStringLiteral("<strong>Sem justificativa</strong>");
    h += QStringLiteral("<td>%1</td>").arg(justificativa);
    h += QStringLiteral("</tr>\n");
    return h;
}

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

QString opcoes(const QStringList &valores)
{
    QString h = QStringLiteral("<option value=\"\">Todas</option>");
    for (const QString &v : valores)
        h += QStringLiteral("<option value=\"%1\">%1</option>").arg(esc(v));
    return h;
}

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

QString linksMes(int ano, int mes, const QString &prefixo)
{
    const QString pasta = prefixo + PortalTransparencia::PastaMes(ano, mes) + u'/';
    return QStringLiteral("<ul class=\"arquivos\">\n"
                          "<li><a href=\"%1\">CSV</a> (UTF-8, separado por \";\")</li>\n"
                          "<li><a href=\"%2\">Descrição dos dados (datapackage.json)</a></li>\n"
                          "<li><a href=\"%3\">JSON</a></li>\n"
                          "<li><a href=\"%4\">Relatório em PDF</a></li>\n</ul>\n")
        .arg(esc(pasta + PortalTransparencia::ArquivoMes(ano, mes, QStringLiteral("csv"))),
             esc(pasta + QStringLiteral("datapackage.json")),
             esc(pasta + PortalTransparencia::ArquivoMes(ano, mes, QStringLiteral("json"))),
             esc(pasta + PortalTransparencia::ArquivoMes(ano, mes, QStringLiteral("pdf"))));
}

} // namespace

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

PortalTransparencia::~PortalTransparencia() = default;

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

void PortalTransparencia::gravar(const QString &relativo, const QByteArray &bytes) const
{
    TextFileWriter::writeBytes(QDir(m_novo->path()).filePath(relativo), bytes);
}

PortalTransparencia::AnoResumo &PortalTransparencia::ano(int ano)
{
    for (AnoResumo &a : m_anos)
        if (a.Ano == ano)
            return a;
    m_anos.push_back(AnoResumo{ano, true, QString(), {}});
    return m_anos.back();
}

void PortalTransparencia::AdicionarAno(int ano)
{
    this->ano(ano);
}

void PortalTransparencia::AdicionarAnoSemDados(int ano, const QString &motivo)
{
    AnoResumo &a = this->ano(ano);
    a.ComDados = false;
    a.Motivo = motivo;
}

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
    if (m_gravarPdf)
        m_gravarPdf(mes, dir + ArquivoMes(mes.Ano, mes.Mes, QStringLiteral("pdf")));
    gravar(PaginaMes(mes.Ano, mes.Mes), HtmlMes(mes, parcial, m_atualizadoEm).toUtf8());

    MesResumo resumo{mes.Mes, parcial, 0, 0};
    for (const TOrdemCronoFila &fila : mes.Filas) {
        const TOrdemCronoFila::Resumo r = fila.Totais();
        resumo.Itens += r.Itens;
        resumo.QuebrasSemJustificativa += r.QuebrasSemJustificativa;
    }
    ano(mes.Ano).Meses.push_back(resumo);
    if (!mes.Entidade.isEmpty())
        m_entidade = mes.Entidade;
}

void PortalTransparencia::Concluir()
{
    gravar(QStringLiteral("portal.css"), Css());
    gravar(QStringLiteral("filtro.js"), Script());
    gravar(QStringLiteral("index.html"), HtmlIndice(m_entidade, m_anos, m_atualizadoEm).toUtf8());

    const QString novo = m_novo->path();
    const QFileInfo destino(m_destino);
    QString antigo;
    if (destino.exists()) {
        // A free name beside it for the old site while the new one takes its place.
        QTemporaryDir reserva(destino.absolutePath() + QStringLiteral("/.") + destino.fileName()
                              + QStringLiteral("-antigo-XXXXXX"));
        if (!reserva.isValid())
            throw EFileError(
                QStringLiteral("Não é possível substituir o site em %1: %2.").arg(m_destino, reserva.errorString()));
        reserva.setAutoRemove(false);
        antigo = reserva.path();
        reserva.remove();
        if (!QDir().rename(m_destino, antigo))
            throw EFileError(QStringLiteral("Não é possível substituir o site em %1: a pasta está em uso ou "
                                            "sem permissão de escrita. Feche o que a usa e gere de novo.")
                                 .arg(m_destino));
    }
    if (!QDir().rename(novo, m_destino)) {
        if (!antigo.isEmpty())
            QDir().rename(antigo, m_destino);
        throw EFileError(QStringLiteral("Não é possível gravar o site em %1. Verifique a permissão de escrita e gere "
                                        "de novo.")
                             .arg(m_destino));
    }
    m_novo->setAutoRemove(false);
    m_novo.reset();
    if (!antigo.isEmpty())
        QDir(antigo).removeRecursively();
}

QString PortalTransparencia::HtmlMes(const TOrdemCronologicaMes &mes, bool parcial, const QDateTime &atualizadoEm)
{
    const QString tituloMes = mes.TituloMes();
    QString h = inicioPagina(tituloSite + QStringLiteral(" — ") + tituloMes, mes.Entidade, {tituloMes});
    h += QStringLiteral("<h1>%1 <span class=\"subtitulo\">%2</span></h1>\n").arg(esc(tituloSite), esc(tituloMes));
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
    for (size_t i = 0; i < mes.Filas.size(); ++i) {
        const TOrdemCronoFila &fila = mes.Filas[i];
        const TOrdemCronoFila::Resumo r = fila.Totais();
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
        h +=
            QStringLiteral(
                "<div class=\"rolagem\" id=\"%1\" tabindex=\"0\" role=\"region\" aria-label=\"%2\"><table class=\"itens\">\n<caption>%2 — %3</caption>\n"
                "<thead><tr>")
                .arg(id, esc(fila.Titulo()), esc(tituloMes));
        for (const char16_t *c : cabecalhoItens)
            h += QStringLiteral("<th scope=\"col\">%1</th>").arg(esc(QString::fromUtf16(c)));
        h += QStringLiteral("</tr></thead>\n<tbody>\n");
        for (const TOrdemCronoItemPublicado &item : fila.Itens)
            h += linhaItem(fila, item);
        h += QStringLiteral("</tbody>\n</table></div>\n</section>\n");
    }
    h += QStringLiteral("<script src=\"filtro.js\"></script>\n");
    return h + fimPagina(atualizadoEm);
}

QString PortalTransparencia::HtmlIndice(const QString &entidade, const std::vector<AnoResumo> &anosDados,
                                        const QDateTime &atualizadoEm)
{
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
    h += QStringLiteral("</tbody>\n</table></div>\n");
    QString semDados;
    for (const AnoResumo &a : anos)
        if (!a.ComDados)
            semDados += QStringLiteral("<li>%1: sem dados — %2</li>\n").arg(a.Ano).arg(esc(a.Motivo));
    if (!semDados.isEmpty())
        h += QStringLiteral("<ul class=\"sem-dados\">\n%1</ul>\n").arg(semDados);
    h += QStringLiteral("</section>\n");

    h += QStringLiteral("<section aria-labelledby=\"downloads\">\n<h2 id=\"downloads\">Dados abertos e "
                        "relatórios</h2>\n<p>Cada mês em CSV (UTF-8, separado por \";\", vírgula decimal), com a "
                        "descrição das colunas (datapackage.json), em JSON e em PDF.</p>\n");
    for (const AnoResumo &a : anos) {
        if (!a.ComDados || a.Meses.empty())
            continue;
        h += QStringLiteral("<h3>%1</h3>\n<ul class=\"downloads\">\n").arg(a.Ano);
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

QByteArray PortalTransparencia::Css()
{
    // Dark text on white and white on dark blue: every pair above the 4.5:1 of WCAG AA.
    return QByteArrayLiteral(
        "html { font-size: 100%; }\n"
        "body { margin: 0; font-family: system-ui, sans-serif; font-size: 1rem; line-height: 1.5; color: #1a1a1a; "
        "background: #ffffff; }\n"
        "main, .trilha, .rodape { padding: 0 1rem; }\n"
        ".topo { background: #0b3d66; color: #ffffff; padding: 0.75rem 1rem; }\n"
        ".entidade { margin: 0; font-size: 1.25rem; font-weight: bold; }\n"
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
        ".rodape { border-top: 0.0625rem solid #767676; margin-top: 2rem; }\n");
}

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

} // namespace vediv::ordemcronologica
