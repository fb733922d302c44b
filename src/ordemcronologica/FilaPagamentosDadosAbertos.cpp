/*
 * Publishes the day's queues as an open-data table. A static list of columns pairs each column's
 * name, type and description with a function that reads its value from a queue and one of its
 * items. tabela builds the header from that list, then adds one row per waiting item, queue by
 * queue in Filas order. The public methods render this table as CSV, JSON or datapackage, and the
 * package's name, title and description are taken from the day.
 */
#include "ordemcronologica/FilaPagamentosDadosAbertos.h"

#include "ordemcronologica/TabelaDadosAbertos.h"

#include <functional>

namespace vediv::ordemcronologica {

namespace {

struct Coluna
{
    // Both the header and every row are built from the same list, so each value lines up with its
    // column.
    TColunaAberta coluna;
    std::function<QString(const TFilaPagamentos &, const TItemNaFila &)> valor;
};

QString dataIso(Date d)
{
    // An unset date becomes an empty cell. Otherwise the date is written as ISO yyyy-MM-dd.
    return d.isSet() ? d.toQDate().toString(Qt::ISODate) : QString();
}

QString simNao(bool valor)
{
    return valor ? QStringLiteral("Sim") : QStringLiteral("Não");
}

const std::vector<Coluna> &colunas()
{
    using F = TFilaPagamentos;
    using I = TItemNaFila;
    using T = TTipoColuna;
    // This list is built once on first use and shared by every table. Its order is the column
    // order of every output.
    static const std::vector<Coluna> lista = {
        {{u"entidade", T::Inteiro, u"Código da entidade (empresa) no sistema"},
         [](const F &f, const I &) { return QString::number(f.Empresa); }},
        {{u"fonte", T::Texto, u"Fonte de recursos da fila (ou o grupo de fontes)"},
         [](const F &f, const I &) { return f.Fonte; }},
        {{u"tipo_contrato", T::Texto,
          u"Categoria de contrato da fila (art. 141 da Lei 14.133/2021): Fornecimento de bens, Locações, "
          u"Prestação de serviços ou Obras"},
         [](const F &f, const I &) { return NomeTipoContrato(f.Tipo); }},
        {{u"posicao", T::Inteiro, u"Posição do item entre os que aguardam pagamento na fila"},
         [](const F &, const I &i) { return QString::number(i.Item.Posicao); }},
        {{u"empenho", T::Inteiro, u"Número do empenho"},
         [](const F &, const I &i) { return QString::number(i.Item.Nempg); }},
        {{u"liquidacao", T::Texto, u"Número da liquidação"}, [](const F &, const I &i) { return i.Item.NumLiq; }},
        {{u"subempenho", T::Inteiro, u"Número do subempenho"},
         [](const F &, const I &i) { return QString::number(i.Item.NumSub); }},
        {{u"credor", T::Texto, u"Nome do credor"}, [](const F &, const I &i) { return i.Item.Credor; }},
        {{u"cpf_cnpj", T::Texto, u"CNPJ do credor, ou CPF mascarado (***.456.789-**)"},
         [](const F &, const I &i) { return i.Item.Documento; }},
        {{u"data_liquidacao", T::Data, u"Data da liquidação"},
         [](const F &, const I &i) { return dataIso(i.Item.DtLiq.date()); }},
        {{u"data_vencimento", T::Data, u"Data de vencimento"},
         [](const F &, const I &i) { return dataIso(i.Item.Venci.date()); }},
        {{u"dias_aguardando", T::Inteiro, u"Dias desde a liquidação"},
         [](const F &, const I &i) { return QString::number(i.DiasAguardando); }},
        {{u"dias_apos_vencimento", T::Inteiro, u"Dias após o vencimento (0 quando ainda não venceu)"},
         [](const F &, const I &i) { return QString::number(i.DiasAposVencimento); }},
        {{u"valor", T::Valor, u"Valor do subempenho, em reais"},
         [](const F &, const I &i) { return i.Item.Valor.toFixed2(QLatin1Char('.')); }},
        {{u"situacao", T::Texto, u"Pode ser pago, Pagar antes quebra a ordem ou Ultrapassado"},
         [](const F &, const I &i) { return i.TextoSituacao(); }},
        {{u"itens_a_frente", T::Inteiro,
          u"Itens anteriores da fila, ainda aguardando e sem justificativa, que o pagamento neste dia passaria"},
         [](const F &, const I &i) { return QString::number(i.AnterioresAguardando); }},
        {{u"primeiro_a_frente", T::Texto, u"O primeiro desses itens: empenho/liquidação/subempenho"},
         [](const F &f, const I &i) {
             // PrimeiroAnterior is an index into this same queue. When it is -1, meaning nothing
             // waits ahead, the cell is left empty.
             return i.PrimeiroAnterior < 0 ? QString() : f.Itens[size_t(i.PrimeiroAnterior)].Identificacao();
         }},
        {{u"requer_justificativa", T::Booleano,
          u"Sim quando pagar o item neste dia quebra a ordem e exige justificativa prévia da autoridade "
          u"competente (art. 141, § 1º, da Lei 14.133/2021)"},
         [](const F &, const I &i) { return simNao(i.Situacao() == TSituacaoNaFila::QuebraAOrdem); }},
        {{u"ultrapassado", T::Booleano, u"Sim quando item posterior da fila foi pago enquanto este aguardava"},
         [](const F &, const I &i) { return simNao(i.Ultrapassado); }},
        {{u"ultrapassado_por", T::Texto, u"O último pagamento que passou à frente do item, e sua data"},
         [](const F &, const I &i) { return i.UltrapassadoPor; }},
        {{u"fora_do_prazo", T::Booleano, u"Sim quando o item aguarda além do prazo de pagamento da entidade"},
         [](const F &, const I &i) { return simNao(i.ForaDoPrazo); }},
        {{u"data_justificativa", T::Data, u"Data da justificativa registrada para o item"},
         [](const F &, const I &i) { return dataIso(i.Item.DataJustificativa); }},
        {{u"justificativa", T::Texto, u"Justificativa registrada para o item"},
         [](const F &, const I &i) { return i.Item.Justificativa; }},
    };
    // A new column needs both parts: its description and the function that reads its value.
    return lista;
}

TTabelaDadosAbertos tabela(const TFilasDoDia &ADia)
{
    std::vector<TColunaAberta> nomes;
    // The column descriptions are copied once to form the table's header.
    for (const Coluna &c : colunas())
        nomes.push_back(c.coluna);
    TTabelaDadosAbertos t(std::move(nomes));
    for (const TFilaPagamentos &fila : ADia.Filas)
        for (const TItemNaFila &item : fila.Itens) {
            QStringList valores;
            for (const Coluna &c : colunas())
                valores.append(c.valor(fila, item));
            t.Adicionar(std::move(valores));
        }
    return t;
}

QString nomePacote(const TFilasDoDia &ADia)
{
    // An unset day gives just "fila-pagamentos-".
    return QStringLiteral("fila-pagamentos-") + dataIso(ADia.Dia);
}

QString tituloPacote(const TFilasDoDia &ADia)
{
    // The entity is appended after a dash only when it is set.
    return ADia.Titulo() + (ADia.Entidade.isEmpty() ? QString() : QStringLiteral(" — ") + ADia.Entidade);
}

QString descricaoPacote(const TFilasDoDia &ADia)
{
    QString texto = QStringLiteral("Itens liquidados e ainda não pagos no dia, por fila, na ordem cronológica de "
                                   "pagamentos (art. 141 da Lei 14.133/2021). Critério: %1.")
                        .arg(ADia.TextoCriterio());
    // The deadline sentence is added only when the entity sets one.
    if (ADia.PrazoDias)
        texto += QStringLiteral(" Prazo de pagamento: %1 dias após a liquidação.").arg(*ADia.PrazoDias);
    return texto;
}

} // namespace

QByteArray FilaPagamentosDadosAbertos::Csv(const TFilasDoDia &ADia)
{
    // Every public call builds the table again from ADia, so asking for the CSV and then its
    // datapackage builds it twice.
    return tabela(ADia).Csv();
}

QByteArray FilaPagamentosDadosAbertos::Json(const TFilasDoDia &ADia)
{
    return tabela(ADia).Json();
}

QByteArray FilaPagamentosDadosAbertos::DataPackage(const TFilasDoDia &ADia, const QString &ANomeCsv)
{
    return tabela(ADia).DataPackage(nomePacote(ADia), tituloPacote(ADia), descricaoPacote(ADia), ANomeCsv);
}

void FilaPagamentosDadosAbertos::SalvarCsv(const TFilasDoDia &ADia, const QString &ACaminho)
{
    // SalvarCsv is given the package's name, title and description because it also writes
    // datapackage.json. SalvarJson takes none of them.
    tabela(ADia).SalvarCsv(ACaminho, nomePacote(ADia), tituloPacote(ADia), descricaoPacote(ADia));
}

void FilaPagamentosDadosAbertos::SalvarJson(const TFilasDoDia &ADia, const QString &ACaminho)
{
    tabela(ADia).SalvarJson(ACaminho);
}

} // namespace vediv::ordemcronologica
