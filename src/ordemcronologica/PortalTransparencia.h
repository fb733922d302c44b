#pragma once

#include "ordemcronologica/OrdemCronologicaMes.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QTemporaryDir;

namespace vediv::ordemcronologica {

class OrdemCronologicaDadosAbertosAno;

// The chronological order of payments on the municipality's website (art. 141, § 3º, Lei
// 14.133/2021): a static site of plain files that any web server publishes as it is.
//
//     index.html            the years × months table, the note on art. 141 and the downloads
//     AAAA-MM.html          one page per month: every queue with its items and its summary, and a filter
//     AAAA-MM/              the month's open data and report: ordem-cronologica-AAAA-MM.csv with its
//                           twin without the byte-order mark (-sem-bom.csv) and datapackage.json,
//                           ordem-cronologica-AAAA-MM.json and ordem-cronologica-AAAA-MM.pdf
//     AAAA/                 the year's months in one file: ordem-cronologica-AAAA.csv (the month's
//                           columns preceded by ano and mes), its twin and datapackage.json
//     acessibilidade.html   what the site offers for accessibility
//     portal.css, filtro.js, contraste.js
//                           our own style and scripts; nothing is fetched from elsewhere
//
// Every page has the skip link, the accessibility symbol leading to acessibilidade.html, the
// breadcrumb and the high-contrast switch (shown by its script, remembered in the browser); every
// page is complete without scripts.
//
// Every text is escaped where it is put into HTML; every link is relative. The site is built in a
// folder beside the destination and put in its place only by Concluir(): a run that fails or stops
// before (the object destroyed first) leaves the earlier site as it was and removes what it made.
class PortalTransparencia
{
public:
    // Writes the month's report as a PDF file, whole or not at all (the report library's own writer).
    using GravarPdf = std::function<void(const TOrdemCronologicaMes &mes, const QString &caminho)>;

    // Throws vediv::EFileError when the folder beside the destination cannot be made.
    PortalTransparencia(const QString &destino, const QDateTime &atualizadoEm, GravarPdf gravarPdf);
    ~PortalTransparencia();
    PortalTransparencia(const PortalTransparencia &) = delete;
    PortalTransparencia &operator=(const PortalTransparencia &) = delete;

    // A month of a year with data, written at once (page, open data and report). `parcial`: the month
    // has not ended yet. Months not added show as not started. Throws vediv::Exception.
    void AdicionarMes(const TOrdemCronologicaMes &mes, bool parcial);
    // A year shown as "sem dados", with the reason (its database is missing, for one).
    void AdicionarAnoSemDados(int ano, const QString &motivo);
    // A year with data; its months are added with AdicionarMes.
    void AdicionarAno(int ano);
    // Writes the years' files, the index, the accessibility page, the style and the scripts, and puts the new site in the destination's place
    // (the old one renamed away, the new one renamed in, the old one removed). Throws vediv::EFileError.
    void Concluir();

    // "2026-03.html", "2026-03", "ordem-cronologica-2026-03.csv" (ext "csv", "json", "pdf").
    static QString PaginaMes(int ano, int mes);
    static QString PastaMes(int ano, int mes);
    static QString ArquivoMes(int ano, int mes, const QString &ext);
    // "2026", "ordem-cronologica-2026.csv".
    static QString PastaAno(int ano);
    static QString ArquivoAno(int ano);

    // The pages' HTML.
    static QString HtmlMes(const TOrdemCronologicaMes &mes, bool parcial, const QDateTime &atualizadoEm);
    struct MesResumo
    {
        int Mes = 0;
        bool Parcial = false;
        int Itens = 0;
        int QuebrasSemJustificativa = 0;
    };
    struct AnoResumo
    {
        int Ano = 0;
        bool ComDados = true;
        QString Motivo; // why a year has no data
        std::vector<MesResumo> Meses;
    };
    static QString HtmlIndice(const QString &entidade, const std::vector<AnoResumo> &anos,
                              const QDateTime &atualizadoEm);
    static QString HtmlAcessibilidade(const QString &entidade, const QDateTime &atualizadoEm);
    static QByteArray Css();
    static QByteArray Script();
    static QByteArray ScriptContraste();

private:
    void gravar(const QString &relativo, const QByteArray &bytes) const;
    AnoResumo &ano(int ano);

    QString m_destino;
    QDateTime m_atualizadoEm;
    GravarPdf m_gravarPdf;
    std::unique_ptr<QTemporaryDir> m_novo;
    QString m_entidade;
    std::vector<AnoResumo> m_anos;
    std::map<int, std::unique_ptr<OrdemCronologicaDadosAbertosAno>> m_dadosAnos;
};

} // namespace vediv::ordemcronologica
