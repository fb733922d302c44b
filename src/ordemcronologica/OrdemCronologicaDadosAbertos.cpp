/*
 * Exports a month's queues as open data. One ordered column list pairs each schema entry with a
 * function that formats an item, and it drives both the header and every row, so the two stay
 * aligned. Each month export builds a fresh table and hands it to TTabelaDadosAbertos for CSV,
 * JSON, the datapackage or saving. The year class keeps one table with ano and mes in front, takes
 * months through AdicionarMes, then writes. Package names, titles and descriptions come from the
 * year, month, entity and criterion.
 */
#include "ordemcronologica/OrdemCronologicaDadosAbertos.h"

#include "ordemcronologica/TabelaDadosAbertos.h"

#include <functional>

namespace vediv::ordemcronologica {

namespace {

// One column of the month's table and its value for an item.
struct Coluna
{
    // The column's schema entry: its name, type and description, used for the header and the
    // datapackage.
    TColunaAberta coluna;
    // The queue is passed too, because entity, source and contract type belong to the queue and
    // repeat on each of its items' rows.
    std::function<QString(const TOrdemCronoFila &, const TOrdemCronoItemPublicado &)> valor;
};

// An unset value gives an empty cell. Only the date part is kept, so 2026-03-05 14:30 becomes
// "2026-03-05".
QString dataIso(DateTime d)
{
    return d.date().isSet() ? d.date().toQDate().toString(Qt::ISODate) : QString();
}

QString dataIso(Date d)
{
    // Used for the justification date, which is a Date rather than a DateTime.
    return d.isSet() ? d.toQDate().toString(Qt::ISODate) : QString();
}

const std::vector<Coluna> &colunas()
{
    using F = TOrdemCronoFila;
    using I = TOrdemCronoItemPublicado;
    // This static is built once on first call. Its order is the column order of every output, so
    // adding one entry changes the header, the rows and the schema together.
    static const std::vector<Coluna> lista = {
        {{u"entidade", TTipoColuna::Inteiro, u"Código da entidade (empresa) no sistema"},
         [](const F &f, const I &) { return QString::number(f.Empresa); }},
        {{u"fonte", TTipoColuna::Texto, u"Fonte de recursos da fila"}, [](const F &f, const I &) { return f.Fonte; }},
        {{u"tipo_contrato", TTipoColuna::Texto,
          u"Categoria de contrato da fila (art. 141 da Lei 14.133/2021): Fornecimento de bens, Locações, "
          u"Prestação de serviços ou Obras"},
         [](const F &f, const I &) { return NomeTipoContrato(f.Tipo); }},
        {{u"posicao", TTipoColuna::Inteiro, u"Posição do pagamento na fila"},
         [](const F &, const I &i) { return QString::number(i.Posicao); }},
        {{u"empenho", TTipoColuna::Inteiro, u"Número do empenho"},
         [](const F &, const I &i) { return QString::number(i.Nempg); }},
        {{u"liquidacao", TTipoColuna::Texto, u"Número da liquidação"}, [](const F &, const I &i) { return i.NumLiq; }},
        {{u"subempenho", TTipoColuna::Inteiro, u"Número do subempenho"},
         [](const F &, const I &i) { return QString::number(i.NumSub); }},
        {{u"credor", TTipoColuna::Texto, u"Nome do credor"}, [](const F &, const I &i) { return i.Credor; }},
        {{u"cpf_cnpj", TTipoColuna::Texto, u"CNPJ do credor, ou CPF mascarado (***.456.789-**)"},
         [](const F &, const I &i) { return i.Documento; }},
        {{u"data_liquidacao", TTipoColuna::Data, u"Data da liquidação"},
         [](const F &, const I &i) { return dataIso(i.DtLiq); }},
        {{u"data_vencimento", TTipoColuna::Data, u"Data de vencimento"},
         [](const F &, const I &i) { return dataIso(i.Venci); }},
        {{u"data_pagamento", TTipoColuna::Data, u"Data do pagamento (vazia quando pendente)"},
         [](const F &, const I &i) { return i.Pago ? dataIso(i.DtPag) : QString(); }},
        {{u"valor", TTipoColuna::Valor, u"Valor do subempenho, em reais"},
         [](const F &, const I &i) { return i.Valor.toFixed2(QLatin1Char('.')); }},
        {{u"valor_pago", TTipoColuna::Valor, u"Valor pago, em reais"},
         [](const F &, const I &i) { return i.ValorPago.toFixed2(QLatin1Char('.')); }},
        {{u"situacao", TTipoColuna::Texto, u"Pago ou Pendente"}, [](const F &, const I &i) { return i.Situacao(); }},
        {{u"restos_a_pagar", TTipoColuna::Texto, u"Sim quando o empenho é de exercício anterior"},
         [](const F &, const I &i) { return i.Resto ? QStringLiteral("Sim") : QStringLiteral("Não"); }},
        {{u"limite", TTipoColuna::Texto, u"Maior Limite ou Menor Limite"},
         [](const F &, const I &i) { return i.TipoLista; }},
        {{u"quebra", TTipoColuna::Texto, u"Quebra da ordem: vazia, Quebra por antecipação ou Quebra por atraso"},
         [](const F &, const I &i) { return i.TextoQuebra(); }},
        {{u"motivo_quebra", TTipoColuna::Texto, u"Motivo da quebra"},
         [](const F &, const I &i) { return i.Quebra.Motivo; }},
        {{u"data_justificativa", TTipoColuna::Data, u"Data da justificativa"},
         [](const F &, const I &i) { return dataIso(i.DataJustificativa); }},
        {{u"justificativa", TTipoColuna::Texto, u"Justificativa da quebra"},
         [](const F &, const I &i) { return i.Justificativa; }},
        {{u"requer_justificativa", TTipoColuna::Booleano,
          u"Sim quando o pagamento passou à frente de item anterior ainda não pago e requer justificativa prévia "
          u"(art. 141, § 1º, da Lei 14.133/2021); Não para o item apenas preterido (Quebra por atraso, que nomeia "
          u"o pagamento que passou à frente) e para o item sem quebra"},
         [](const F &, const I &i) { return i.RequerJustificativa() ? QStringLiteral("Sim") : QStringLiteral("Não"); }},
        {{u"data_empenho", TTipoColuna::Data, u"Data do empenho"},
         [](const F &, const I &i) { return dataIso(i.DataEmpenho); }},
        {{u"elemento_despesa", TTipoColuna::Texto,
          u"Elemento econômico da despesa do empenho (categoria.grupo.modalidade.elemento, como 3.3.90.39)"},
         [](const F &, const I &i) { return i.ElementoDespesa; }},
    };
    // Returned by reference, so the per-row loops do not rebuild the lambdas.
    return lista;
}

// The month's columns, preceded by the year's and the month's for the year's table.
std::vector<TColunaAberta> nomesColunas(bool comAnoEMes)
{
    std::vector<TColunaAberta> nomes;
    // The year's columns are the month's with ano and mes in front; adicionarLinhas must be called
    // with the same flag so values line up.
    if (comAnoEMes) {
        nomes.push_back({u"ano", TTipoColuna::Inteiro, u"Exercício"});
        nomes.push_back({u"mes", TTipoColuna::Inteiro, u"Mês da ordem cronológica (1 a 12)"});
    }
    for (const Coluna &c : colunas())
        nomes.push_back(c.coluna);
    return nomes;
}

void adicionarLinhas(TTabelaDadosAbertos &t, const TOrdemCronologicaMes &AMes, bool comAnoEMes)
{
    // Rows follow the order of AMes.Filas, then each queue's item order. Queues with no items add
    // no rows.
    for (const TOrdemCronoFila &fila : AMes.Filas)
        for (const TOrdemCronoItemPublicado &item : fila.Itens) {
            QStringList valores;
            // Two values are added here, matching the two extra header columns when comAnoEMes is
            // set.
            if (comAnoEMes)
                valores << QString::number(AMes.Ano) << QString::number(AMes.Mes);
            for (const Coluna &c : colunas())
                valores.append(c.valor(fila, item));
            t.Adicionar(std::move(valores));
        }
}

TTabelaDadosAbertos tabela(const TOrdemCronologicaMes &AMes)
{
    // A new table is built on every call, so Csv and Json of one month each reformat all rows.
    TTabelaDadosAbertos t(nomesColunas(false));
    adicionarLinhas(t, AMes, false);
    return t;
}

QString nomePacote(const TOrdemCronologicaMes &AMes)
{
    // Example: Ano 2026, Mes 3 gives "ordem-cronologica-2026-03". The month is zero-padded to two
    // digits; the year is not padded.
    return QStringLiteral("ordem-cronologica-%1-%2").arg(AMes.Ano).arg(AMes.Mes, 2, 10, QLatin1Char('0'));
}

QString tituloPacote(const TOrdemCronologicaMes &AMes)
{
    // The entity is appended after an em dash only when it is set.
    return AMes.Titulo() + (AMes.Entidade.isEmpty() ? QString() : QStringLiteral(" — ") + AMes.Entidade);
}

QString descricaoPacote(const TOrdemCronologicaMes &AMes)
{
    return QStringLiteral("Ordem cronológica dos pagamentos do mês e justificativas das quebras da ordem "
                          "(art. 141, § 3º, da Lei 14.133/2021). Critério: %1.")
        .arg(AMes.TextoCriterio());
}

} // namespace

QByteArray OrdemCronologicaDadosAbertos::Csv(const TOrdemCronologicaMes &AMes)
{
    return tabela(AMes).Csv();
}

QByteArray OrdemCronologicaDadosAbertos::Json(const TOrdemCronologicaMes &AMes)
{
    return tabela(AMes).Json();
}

QByteArray OrdemCronologicaDadosAbertos::DataPackage(const TOrdemCronologicaMes &AMes, const QString &ANomeCsv)
{
    return tabela(AMes).DataPackage(nomePacote(AMes), tituloPacote(AMes), descricaoPacote(AMes), ANomeCsv);
}

void OrdemCronologicaDadosAbertos::SalvarCsv(const TOrdemCronologicaMes &AMes, const QString &ACaminho)
{
    // The same name, title and description as DataPackage, so a saved package matches one built in
    // memory.
    tabela(AMes).SalvarCsv(ACaminho, nomePacote(AMes), tituloPacote(AMes), descricaoPacote(AMes));
}

void OrdemCronologicaDadosAbertos::SalvarJson(const TOrdemCronologicaMes &AMes, const QString &ACaminho)
{
    // JSON is saved alone, with no package metadata.
    tabela(AMes).SalvarJson(ACaminho);
}

// The table starts with the ano and mes columns and stays empty until AdicionarMes is called.
OrdemCronologicaDadosAbertosAno::OrdemCronologicaDadosAbertosAno(int AAno) : m_ano(AAno), m_tabela(nomesColunas(true))
{
}

void OrdemCronologicaDadosAbertosAno::AdicionarMes(const TOrdemCronologicaMes &AMes)
{
    // Rows are appended in call order, with no sorting or deduplication; adding a month twice
    // repeats its rows.
    adicionarLinhas(m_tabela, AMes, true);
    if (!AMes.Entidade.isEmpty())
        m_entidade = AMes.Entidade;
    // Criteria are kept distinct in first-seen order. Example: months "V", "V", "I" give "Data de
    // vencimento; Ordem de liquidação" in Descricao.
    if (!m_criterios.contains(AMes.TextoCriterio()))
        m_criterios.append(AMes.TextoCriterio());
    // Every call counts, including months without items.
    ++m_meses;
}

QString OrdemCronologicaDadosAbertosAno::NomePacote() const
{
    // Unlike the month's name, there is no month part.
    return QStringLiteral("ordem-cronologica-%1").arg(m_ano);
}

QByteArray OrdemCronologicaDadosAbertosAno::Csv() const
{
    return m_tabela.Csv();
}

QString OrdemCronologicaDadosAbertosAno::Titulo() const
{
    return QStringLiteral("Ordem cronológica de pagamentos — %1").arg(m_ano)
           + (m_entidade.isEmpty() ? QString() : QStringLiteral(" — ") + m_entidade);
}

QString OrdemCronologicaDadosAbertosAno::Descricao() const
{
    QString descricao = QStringLiteral("Ordem cronológica dos pagamentos e justificativas das quebras da ordem "
                                       "(art. 141, § 3º, da Lei 14.133/2021): os meses publicados do exercício "
                                       "de %1 em um só arquivo, cada linha com o seu ano e mês.")
                            .arg(m_ano);
    // With no month added, the description omits the criterion sentence.
    if (!m_criterios.isEmpty())
        descricao += QStringLiteral(" Critério: %1.").arg(m_criterios.join(QStringLiteral("; ")));
    return descricao;
}

QByteArray OrdemCronologicaDadosAbertosAno::DataPackage(const QString &ANomeCsv) const
{
    // Names, title and description are derived at call time, so they reflect every month added so
    // far.
    return m_tabela.DataPackage(NomePacote(), Titulo(), Descricao(), ANomeCsv);
}

void OrdemCronologicaDadosAbertosAno::SalvarCsv(const QString &ACaminho) const
{
    m_tabela.SalvarCsv(ACaminho, NomePacote(), Titulo(), Descricao());
}

} // namespace vediv::ordemcronologica
