#include "sisadi/AnexoIService.h"

#include "db/firebird/Query.h"
#include "sisadi/AdvancesPeriod.h"
#include "sisadi/SQLAdiantamentos.h"

namespace vediv::sisadi {

TAnexoIService::TAnexoIService(firebird::Database &AConexao) : FConexao(AConexao) { }

TAnexoIEntidade TAnexoIService::LerEntidade()
{
    firebird::Query qrCliente(FConexao, QStringLiteral("select * from cadcli"));
    qrCliente.setName(QStringLiteral("qrCliente"));
    qrCliente.open();
    TAnexoIEntidade entidade;
    if (qrCliente.isEmpty())
        return entidade;
    const auto texto = [&qrCliente](const char16_t *coluna) {
        return qrCliente.hasField(coluna) ? qrCliente.field(coluna).asText() : QString();
    };
    entidade.Mexer = texto(u"MEXER");
    entidade.Clnt1 = texto(u"CLNT1");
    entidade.Conn = texto(u"CONN");
    entidade.Con = texto(u"CON");
    entidade.Pren = texto(u"PREN");
    entidade.Pre = texto(u"PRE");
    entidade.Tesn = texto(u"TESN");
    entidade.Tes = texto(u"TES");
    return entidade;
}

std::vector<TAnexoIAdiantamento> TAnexoIService::LerAdiantamentos(Date ADataInicial, Date ADataFinal)
{
    firebird::Query query(FConexao, SQLAdiantamentos());
    query.setName(QStringLiteral("relatorio"));
    bindAdvancesPeriod(query, ADataInicial, ADataFinal);
    query.open();

    // Column positions once; the rows are then read by index.
    const int nempg = query.fieldIndex(u"NEMPG");
    const int nome = query.fieldIndex(u"NOME");
    const int insmf = query.fieldIndex(u"INSMF");
    const int inest = query.fieldIndex(u"INEST");
    const int catec = query.fieldIndex(u"CATEC");
    const int vadem = query.fieldIndex(u"VADEM");
    const int dtpag = query.fieldIndex(u"DTPAG");
    const int ate = query.fieldIndex(u"ATE");
    const auto campo = [&query](int index, const char16_t *name) {
        // An unknown column raises the data layer's own "Field 'NAME' not found".
        return index >= 0 ? query.fieldAt(index) : query.field(name);
    };

    std::vector<TAnexoIAdiantamento> linhas;
    linhas.reserve(size_t(query.recordCount()));
    for (query.first(); !query.eof(); query.next()) {
        TAnexoIAdiantamento linha;
        linha.Nempg = campo(nempg, u"NEMPG").asInt();
        linha.Nome = campo(nome, u"NOME").asText();
        linha.Insmf = campo(insmf, u"INSMF").asText();
        linha.Inest = campo(inest, u"INEST").asText();
        linha.Catec = campo(catec, u"CATEC").asText();
        linha.Vadem = campo(vadem, u"VADEM").asMoney();
        linha.DtPag = campo(dtpag, u"DTPAG").asDateTime();
        linha.Ate = campo(ate, u"ATE").asDateTime();
        linhas.push_back(std::move(linha));
    }
    return linhas;
}

} // namespace vediv::sisadi
