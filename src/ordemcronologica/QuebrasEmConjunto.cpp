#include "ordemcronologica/QuebrasEmConjunto.h"

#include "ordemcronologica/OrdemCronologicaService.h"

#include <algorithm>
#include <numeric>

namespace vediv::ordemcronologica {

namespace {

// The candidate that the break query's ORDER BY puts first: the latest payment (unpaid last),
// then the earliest in the order, then the lowest key.
struct Melhor
{
    int indice = -1;
    DateTime dtPag;
    std::int64_t chave = 0;
    std::int64_t pk = 0;

    bool vazio() const { return indice < 0; }
    bool melhorQue(const Melhor &outro) const
    {
        if (outro.vazio())
            return !vazio();
        if (vazio())
            return false;
        if (dtPag != outro.dtPag)
            return dtPag > outro.dtPag;
        if (chave != outro.chave)
            return chave < outro.chave;
        return pk < outro.pk;
    }
};

// Prefix maximum ("best") over positions 0..n-1, with positions only ever improved.
class ArvoreMelhor
{
public:
    explicit ArvoreMelhor(size_t n) : m_nos(n + 1) { }

    void inserir(size_t posicao, const Melhor &valor)
    {
        for (size_t i = posicao + 1; i < m_nos.size(); i += i & (~i + 1))
            if (valor.melhorQue(m_nos[i]))
                m_nos[i] = valor;
    }

    // The best of positions 0..quantidade-1.
    Melhor prefixo(size_t quantidade) const
    {
        Melhor melhor;
        for (size_t i = quantidade; i > 0; i -= i & (~i + 1))
            if (m_nos[i].melhorQue(melhor))
                melhor = m_nos[i];
        return melhor;
    }

private:
    std::vector<Melhor> m_nos;
};

} // namespace

std::int64_t QuebrasEmConjunto::ChaveData(DateTime valor)
{
    return std::int64_t(valor.date().serial()) * DateTime::TicksPerDay + valor.ticksOfDay();
}

std::vector<TQuebraResultado> QuebrasEmConjunto::Verificar(const std::vector<TQuebraCandidato> &candidatos,
                                                           const std::vector<TQuebraPagamento> &pagamentos)
{
    std::vector<TQuebraResultado> resultados;
    resultados.reserve(pagamentos.size());
    for (TQuebraDoPagamento &r : VerificarPagamentos(candidatos, pagamentos))
        resultados.push_back(std::move(r.Quebra));
    return resultados;
}

std::vector<TQuebraDoPagamento> QuebrasEmConjunto::VerificarPagamentos(const std::vector<TQuebraCandidato> &candidatos,
                                                                       const std::vector<TQuebraPagamento> &pagamentos)
{
    std::vector<TQuebraDoPagamento> resultados(pagamentos.size(),
                                               TQuebraDoPagamento{TQuebraResultado::CriarSemQuebra(), false});

    // Candidates without an order key or a liquidation date are never compared (NULL in SQL).
    std::vector<int> validos;
    for (int i = 0; i < int(candidatos.size()); ++i)
        if (candidatos[size_t(i)].Chave && candidatos[size_t(i)].DtLiq.isSet())
            validos.push_back(i);

    std::vector<std::int64_t> chaves;
    chaves.reserve(validos.size());
    for (int i : validos)
        chaves.push_back(*candidatos[size_t(i)].Chave);
    std::sort(chaves.begin(), chaves.end());
    chaves.erase(std::unique(chaves.begin(), chaves.end()), chaves.end());
    const auto posicaoDe = [&chaves](std::int64_t chave) {
        return size_t(std::lower_bound(chaves.begin(), chaves.end(), chave) - chaves.begin());
    };

    // When each candidate starts to count, as the day of the payment: liquidated by the end of that
    // day (antecipação); also paid strictly before its first instant (atraso).
    struct Evento
    {
        std::int32_t dia;
        int candidato;
    };
    std::vector<Evento> porLiquidacao;
    std::vector<Evento> pagosAntes;
    for (int i : validos) {
        const TQuebraCandidato &c = candidatos[size_t(i)];
        porLiquidacao.push_back({c.DtLiq.date().serial(), i});
        if (c.DtPag.isSet())
            pagosAntes.push_back({std::max(c.DtPag.date().serial() + 1, c.DtLiq.date().serial()), i});
    }
    const auto porDia = [](const Evento &a, const Evento &b) { return a.dia < b.dia; };
    std::sort(porLiquidacao.begin(), porLiquidacao.end(), porDia);
    std::sort(pagosAntes.begin(), pagosAntes.end(), porDia);

    std::vector<size_t> ordem(pagamentos.size());
    std::iota(ordem.begin(), ordem.end(), size_t(0));
    std::sort(ordem.begin(), ordem.end(),
              [&pagamentos](size_t a, size_t b) { return pagamentos[a].DiaPagamento < pagamentos[b].DiaPagamento; });

    const size_t n = chaves.size();
    ArvoreMelhor anteriores(n);  // paid candidates by key, for "earlier item paid after this payment"
    ArvoreMelhor posteriores(n); // candidates paid before, by key reversed, for "later item paid before"
    Melhor pendenteMaisAntigo;   // the unpaid candidate first in the order
    size_t proxLiquidacao = 0;
    size_t proxPagoAntes = 0;

    const auto melhorDe = [&candidatos](int i) {
        const TQuebraCandidato &c = candidatos[size_t(i)];
        return Melhor{i, c.DtPag, *c.Chave, c.PkDessub};
    };

    for (size_t p : ordem) {
        const TQuebraPagamento &pagamento = pagamentos[p];
        if (!pagamento.Chave || !pagamento.DiaPagamento.isSet())
            continue;
        const std::int32_t dia = pagamento.DiaPagamento.serial();
        for (; proxLiquidacao < porLiquidacao.size() && porLiquidacao[proxLiquidacao].dia <= dia; ++proxLiquidacao) {
            const int i = porLiquidacao[proxLiquidacao].candidato;
            const Melhor m = melhorDe(i);
            if (candidatos[size_t(i)].DtPag.isSet())
                anteriores.inserir(posicaoDe(m.chave), m);
            else if (m.melhorQue(pendenteMaisAntigo))
                pendenteMaisAntigo = m;
        }
        for (; proxPagoAntes < pagosAntes.size() && pagosAntes[proxPagoAntes].dia <= dia; ++proxPagoAntes) {
            const Melhor m = melhorDe(pagosAntes[proxPagoAntes].candidato);
            posteriores.inserir(n - 1 - posicaoDe(m.chave), m);
        }

        const std::int64_t chave = *pagamento.Chave;
        const DateTime inicioDoDia(pagamento.DiaPagamento);
        const size_t menores = posicaoDe(chave);
        const size_t maiores = n - size_t(std::upper_bound(chaves.begin(), chaves.end(), chave) - chaves.begin());

        // An earlier item paid after this payment's day, or one still unpaid: either way this payment
        // went ahead of it, whichever candidate the break query shows first.
        const Melhor pagoDepois = anteriores.prefixo(menores);
        const bool antesPagoDepois = !pagoDepois.vazio() && pagoDepois.dtPag > inicioDoDia;
        const bool antesPendente = !pendenteMaisAntigo.vazio() && pendenteMaisAntigo.chave < chave;
        resultados[p].PassouAFrente = antesPagoDepois || antesPendente;

        int escolhido = -1;
        int tipo = 1;
        if (antesPagoDepois) {
            escolhido = pagoDepois.indice;
        } else if (const Melhor b = posteriores.prefixo(maiores); !b.vazio()) {
            escolhido = b.indice;
            tipo = 2;
        } else if (antesPendente) {
            escolhido = pendenteMaisAntigo.indice;
        }
        if (escolhido < 0)
            continue;
        const TQuebraCandidato &c = candidatos[size_t(escolhido)];
        resultados[p].Quebra =
            TOrdemCronologicaService::QuebraDaLinha(tipo, c.Nempg, c.NumLiq, c.NumSub, c.DtPag.date());
    }
    return resultados;
}

} // namespace vediv::ordemcronologica
