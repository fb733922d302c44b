#include "sisadi/VerificacaoSisADI.h"

#include "core/CpfCnpj.h"
#include "core/Text.h"
#include "db/firebird/Database.h"
#include "db/firebird/Query.h"
#include "sisadi/AdvancesPeriod.h"
#include "sisadi/SQLAdiantamentos.h"

#include <utility>

namespace vediv::sisadi {

void VerificacaoSisADI::VerificarAdiantamento(const QString &ANempg, const QString &ANome, const QString &AInsmf,
                                              Money AVadem, Pendencias &ADestino)
{
    const auto add = [&](Gravidade gravidade, QString motivo) {
        ADestino.push_back(Pendencia{gravidade, std::move(motivo), text::trim(ANempg), ANome, AVadem});
    };
    const QString documento = text::SomenteDigitos(AInsmf);
    if (documento.isEmpty())
        add(Gravidade::ForaDoArquivo, QStringLiteral("Fornecedor sem CPF/CNPJ (nenhum dígito no cadastro): o "
                                                     "adiantamento fica fora do arquivo e deve ser inserido "
                                                     "manualmente no SisAdi."));
    else if (!CpfCnpjValido(documento))
        add(Gravidade::Rejeitado,
            QStringLiteral("CPF/CNPJ %1 inválido (dígitos verificadores ou tamanho errados).").arg(documento));
    const QString fora = CaracteresForaDoCp1252(ANome);
    if (!fora.isEmpty())
        add(Gravidade::Aviso, MotivoCaractere(u"Fornecedor", fora));
}

TSisADIParametros VerificacaoSisADI::Parametros(int AAno)
{
    TSisADIParametros params = TSisADIParametros::CriarPadrao();
    params.Exercicio = AAno;
    params.DataInicial = Date::fromYmd(AAno, 1, 1);
    params.DataFinal = Date::fromYmd(AAno, 12, 31);
    return params;
}

Pendencias VerificacaoSisADI::Verificar(firebird::Database &AConexao, const TSisADIParametros &AParams)
{
    firebird::Query query(AConexao, SQLAdiantamentos());
    query.setName(QStringLiteral("Verificação do SisADI"));
    bindAdvancesPeriod(query, AParams.DataInicial, AParams.DataFinal);
    query.open();

    const int nempg = query.fieldIndex(u"nempg");
    const int nome = query.fieldIndex(u"nome");
    const int insmf = query.fieldIndex(u"insmf");
    const int vadem = query.fieldIndex(u"vadem");

    Pendencias out;
    // Typed on the page, not read from the WIN1252 database: the one place such characters come from.
    const std::pair<QStringView, const QString *> header[] = {
        {u"Órgão", &AParams.OrgaoCodigo}, {u"Elaborador", &AParams.Elaborador}, {u"Responsável", &AParams.Responsavel}};
    for (const auto &[campo, valor] : header) {
        const QString fora = CaracteresForaDoCp1252(*valor);
        if (!fora.isEmpty())
            out.push_back(Pendencia{Gravidade::Aviso, MotivoCaractere(campo, fora), QString(), QString(), Money()});
    }
    for (query.first(); !query.eof(); query.next())
        VerificarAdiantamento(query.fieldAt(nempg).asText(), query.fieldAt(nome).asText(),
                              query.fieldAt(insmf).asText(), query.fieldAt(vadem).asMoney(), out);
    return out;
}

} // namespace vediv::sisadi
