#include "sisocp/VerificacaoSisOCP.h"

#include "core/CpfCnpj.h"
#include "core/Text.h"
#include "db/firebird/Database.h"
#include "db/firebird/Query.h"
#include "sisocp/MontarSQLSisOCP.h"
#include "sisocp/SisOCPArquivo.h"
#include "sisocp/SisOCPService.h"
#include "sisocp/SisOCPUtils.h"

#include <algorithm>

namespace vediv::sisocp {

namespace {

const QString NoPaymentSupplier = QStringLiteral("NENHUM PGTO NO PERIODO");

QString empenhoDe(const TSisOCPItem &item)
{
    if (item.Sub > 0)
        return QStringLiteral("%1/%2").arg(item.Nempg).arg(item.Sub);
    return QString::number(item.Nempg);
}

Pendencia pendencia(const TSisOCPItem &item, Gravidade gravidade, QString motivo)
{
    return Pendencia{gravidade, std::move(motivo), empenhoDe(item), item.Nome, item.Vadem};
}

QString semDocumento()
{
    return QStringLiteral("Fornecedor sem CPF/CNPJ (nenhum dígito no cadastro): o pagamento fica fora do arquivo.");
}

QString modalidadeVazia()
{
    return QStringLiteral("Modalidade de licitação vazia: o pagamento fica fora do arquivo.");
}

void verificarCaracteres(const TSisOCPItem &item, QStringView campo, QStringView valor, Pendencias &destino)
{
    const QString fora = CaracteresForaDoCp1252(valor);
    if (fora.isEmpty())
        return;
    destino.push_back(pendencia(item, Gravidade::Aviso, MotivoCaractere(campo, fora)));
}

bool semNumeroDePagamento(const TSisOCPItem &item)
{
    return text::sameTextAscii(item.Nome, NoPaymentSupplier);
}

} // namespace

void VerificacaoSisOCP::VerificarItem(const TSisOCPItem &AItem, bool semProcesso, Pendencias &ADestino)
{
    if (semNumeroDePagamento(AItem))
        return;
    const QString cnpj = text::SomenteDigitos(AItem.Insmf);
    if (cnpj.isEmpty())
        ADestino.push_back(pendencia(AItem, Gravidade::ForaDoArquivo, semDocumento()));
    else if (!CpfCnpjValido(cnpj))
        ADestino.push_back(
            pendencia(AItem, Gravidade::Rejeitado,
                      QStringLiteral("CPF/CNPJ %1 inválido (dígitos verificadores ou tamanho errados).").arg(cnpj)));
    // As the file decides: an empty modality, not a blank one, leaves the payment out.
    if (AItem.Licit.isEmpty())
        ADestino.push_back(pendencia(AItem, Gravidade::ForaDoArquivo, modalidadeVazia()));
    const QString valor = AItem.Vadem.toFixed2(QLatin1Char(','));
    if (valor.size() > TSisOCPArquivo::AmountWidth)
        ADestino.push_back(pendencia(AItem, Gravidade::ForaDoArquivo,
                                     QStringLiteral("Valor %1 maior que o campo do arquivo (%2 caracteres): o arquivo "
                                                    "não pode ser gerado.")
                                         .arg(valor)
                                         .arg(TSisOCPArquivo::AmountWidth)));
    verificarCaracteres(AItem, u"Fornecedor", AItem.Nome, ADestino);
    verificarCaracteres(AItem, u"Processo", AItem.Proc, ADestino);
    verificarCaracteres(AItem, u"Nota fiscal", AItem.Documento2, ADestino);
    if (semProcesso)
        ADestino.push_back(
            pendencia(AItem, Gravidade::Aviso,
                      QStringLiteral("Sem número de processo no cadastro: o arquivo leva %1.").arg(AItem.Proc)));
}

Pendencias VerificacaoSisOCP::ItensForaDoArquivo(const TSisOCPItemList &AItens)
{
    Pendencias out;
    for (const auto &entry : AItens) {
        if (!entry || semNumeroDePagamento(*entry))
            continue;
        if (entry->Cnpj.isEmpty())
            out.push_back(pendencia(*entry, Gravidade::ForaDoArquivo, semDocumento()));
        if (entry->Licit.isEmpty())
            out.push_back(pendencia(*entry, Gravidade::ForaDoArquivo, modalidadeVazia()));
    }
    return out;
}

int VerificacaoSisOCP::QuantidadeForaDoArquivo(const TSisOCPItemList &AItens)
{
    return int(std::count_if(AItens.begin(), AItens.end(), [](const auto &entry) {
        return entry && !semNumeroDePagamento(*entry) && (entry->Cnpj.isEmpty() || entry->Licit.isEmpty());
    }));
}

std::optional<TSisOCPParametros> VerificacaoSisOCP::Parametros(int AAno, int ASemestreIndex, Money AValorCorte)
{
    TSisOCPParametros params = TSisOCPParametros::CriarPadrao();
    if (!ObterPeriodoSemestre(AAno, ASemestreIndex, params.DataInicial, params.DataFinal))
        return std::nullopt;
    params.Exercicio = AAno;
    params.Semestre = ASemestreIndex;
    params.ValorCorte = AValorCorte;
    return params;
}

Pendencias VerificacaoSisOCP::Verificar(firebird::Database &AConexao, const TSisOCPParametros &AParams)
{
    firebird::Query query(AConexao, MontarSQLSisOCP(AParams.FiltroEmpresa));
    query.setName(QStringLiteral("Verificação do SisOCP"));
    TSisOCPService::VincularParametros(query, AParams);
    query.open();

    const int licit = query.fieldIndex(u"licit");
    const int numLic = query.fieldIndex(u"numlic");
    const int proc = query.fieldIndex(u"PROC");
    const int procLic = query.fieldIndex(u"proclic");
    const int numLicMod = query.fieldIndex(u"numlicmod");
    const int nome = query.fieldIndex(u"nome");
    const int insmf = query.fieldIndex(u"INSMF");
    const int nempg = query.fieldIndex(u"nempg");
    const int vadem = query.fieldIndex(u"VADEM");
    const int sub = query.fieldIndex(u"sub");

    Pendencias out;
    TSisOCPItem item; // one row at a time: the check keeps no items
    for (query.first(); !query.eof(); query.next()) {
        item.Licit = query.fieldAt(licit).asText();
        item.NumLic = query.fieldAt(numLic).asText();
        item.Proc = query.fieldAt(proc).asText();
        item.ProcLic = query.fieldAt(procLic).asText();
        item.NumLicMod = query.fieldAt(numLicMod).asText();
        item.Nome = query.fieldAt(nome).asText();
        item.Insmf = query.fieldAt(insmf).asText();
        item.Nempg = query.fieldAt(nempg).asInt();
        item.Vadem = query.fieldAt(vadem).asMoney();
        item.Sub = query.fieldAt(sub).asInt();
        const bool semProcesso = TSisOCPService::ResolverProcesso(item);
        VerificarItem(item, semProcesso, out);
    }
    // The union's order is the engine's: the clerk reads the list by commitment.
    std::stable_sort(out.begin(), out.end(), [](const Pendencia &a, const Pendencia &b) {
        const auto chave = [](const QString &empenho) {
            const qsizetype barra = empenho.indexOf(QLatin1Char('/'));
            return std::pair{empenho.left(barra).toLongLong(), barra < 0 ? 0 : empenho.mid(barra + 1).toInt()};
        };
        return chave(a.empenho) < chave(b.empenho);
    });
    return out;
}

} // namespace vediv::sisocp
