#include "sisocp/SisOCPService.h"

#include "core/Cancellation.h"
#include "core/Exceptions.h"
#include "core/FormatSettings.h"
#include "core/Text.h"
#include "core/TextFileWriter.h"
#include "db/firebird/Database.h"
#include "db/firebird/Query.h"
#include "db/firebird/TextPool.h"
#include "ordemcronologica/OrdemCronologicaService.h"
#include "sisocp/MontarSQLSisOCP.h"
#include "sisocp/SisOCPArquivo.h"
#include "sisocp/SisOCPAuxiliaryQueries.h"
#include "sisocp/SisOCPUtils.h"

#include <algorithm>
#include <climits>
#include <map>
#include <optional>

namespace vediv::sisocp {

namespace {

const QString CriterioLiquidacao = QStringLiteral("I");

// Shared by every item that carries them.
const QString ParcelaUnica = QLatin1Char('1') + QString(15, QLatin1Char(' '));
const QString Paid = QString(3, QLatin1Char(' '));
const QString NoPaymentDate = QString(10, QLatin1Char(' '));
const QString InstallmentTail = QString(7, QLatin1Char(' '));

// The extraction's columns, found once: the required ones raise the row set's "Field 'X' not
// found" when missing, the optional ones are -1.
struct ExtractionColumns
{
    explicit ExtractionColumns(const firebird::Query &rows)
        : recurso(required(rows, u"RECURSO")), licit(required(rows, u"licit")), numLic(required(rows, u"numlic")),
          proc(required(rows, u"PROC")), balco(required(rows, u"BALCO")), nome(required(rows, u"nome")),
          insmf(required(rows, u"INSMF")), docum(required(rows, u"docum")), nempg(required(rows, u"nempg")),
          datae(required(rows, u"datae")), vadem(required(rows, u"VADEM")), venci(required(rows, u"venci")),
          dtPag(required(rows, u"DTPAG")), subem(required(rows, u"SUBEM")), sub(required(rows, u"sub")),
          catec(required(rows, u"catec")), dtJus(required(rows, u"DTJUS")), pkemp(required(rows, u"pkemp")),
          procLic(rows.fieldIndex(u"proclic")), numLicMod(rows.fieldIndex(u"numlicmod")),
          pkViewLiq(rows.fieldIndex(u"PK_VIEWLIQ")), dtLiq(rows.fieldIndex(u"DTLIQ"))
    {
    }

    static int required(const firebird::Query &rows, QStringView name)
    {
        const int index = rows.fieldIndex(name);
        if (index < 0)
            rows.field(name); // raises the row set's own error
        return index;
    }

    int recurso, licit, numLic, proc, balco, nome, insmf, docum, nempg, datae, vadem, venci, dtPag, subem, sub, catec,
        dtJus, pkemp;
    int procLic, numLicMod, pkViewLiq, dtLiq;
};

// The commitments of the rows that pay sub-commitments, so that their auxiliary data can be read
// together. A row whose values cannot be read is left out here: the item loop reports it.
// Leaves the row set after its last row.
QStringList commitmentsWithSubCommitments(firebird::Query &rows)
{
    QStringList keys;
    const int sub = rows.fieldIndex(u"sub");
    const int pkemp = rows.fieldIndex(u"pkemp");
    if (sub < 0 || pkemp < 0)
        return keys;
    for (rows.first(); !rows.eof(); rows.next()) {
        int value = 0;
        if (text::toInt(text::trim(rows.fieldAt(sub).asText()), value) && value > 0)
            keys << rows.fieldAt(pkemp).asText();
    }
    return keys;
}

// Commitment keys in number order (the order of the ranges the auxiliary data is read by); keys
// that are no plain number after them, in text order.
std::pair<qint64, QString> commitmentOrder(const QString &pkemp)
{
    bool number = false;
    const qint64 value = pkemp.toLongLong(&number);
    return number ? std::pair<qint64, QString>{value, QString()} : std::pair<qint64, QString>{LLONG_MAX, pkemp};
}

// The count as four digits: zeros on the left, or its last four digits when longer.
QString quatroDigitos(int count)
{
    const QString digits = text::trim(QString::number(count));
    if (digits.size() > 4)
        return digits.right(4);
    return digits.rightJustified(4, QLatin1Char('0'));
}

QString messageOf(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const Exception *>(&error))
        return own->message();
    return QString::fromLocal8Bit(error.what());
}

// The process number the query gave is the procurement number 0, with nothing before it.
bool procurementZeroOnly(const TSisOCPItem &item)
{
    return text::trimmedView(item.Proc) == u"0" && text::trimmedView(item.NumLic) == u"0" && text::isBlank(item.ProcLic)
           && text::isBlank(item.NumLicMod);
}

bool isFree(const TSisOCPItem &item, int exercicio)
{
    if (exercicio <= 2005)
        return text::sameTextAscii(QStringView(item.Balco).left(3), u"001");
    return text::sameTextAscii(item.Recurso, u"R") || text::isBlank(item.Recurso);
}

// Inside a group: due date, then payment date, commitment date and commitment number.
bool porVencimentoNoGrupo(const TSisOCPItem &a, const TSisOCPItem &b)
{
    if (a.Venci != b.Venci)
        return a.Venci < b.Venci;
    if (a.DtPag != b.DtPag)
        return a.DtPag < b.DtPag;
    if (a.Datae != b.Datae)
        return a.Datae < b.Datae;
    return a.Nempg < b.Nempg;
}

bool porLiquidacao(const TSisOCPItem &a, const TSisOCPItem &b)
{
    if (a.TI != b.TI)
        return a.TI < b.TI;
    if (a.PkViewLiq > 0 && b.PkViewLiq > 0 && a.PkViewLiq != b.PkViewLiq)
        return a.PkViewLiq < b.PkViewLiq;
    if (a.DtLiq.isSet() && b.DtLiq.isSet() && a.DtLiq != b.DtLiq)
        return a.DtLiq < b.DtLiq;
    return porVencimentoNoGrupo(a, b);
}

bool porVencimento(const TSisOCPItem &a, const TSisOCPItem &b)
{
    if (a.TI != b.TI)
        return a.TI < b.TI;
    return porVencimentoNoGrupo(a, b);
}

} // namespace

namespace {

// What a run shares between its items: one copy of each repeated text.
struct RunTexts
{
    firebird::TextPool pool;
    QChar separator = formatSettings().dateSeparator;
};

std::unique_ptr<TSisOCPItem> lerItem(const firebird::Query &ARows, const ExtractionColumns &c, RunTexts &ATexts)
{
    firebird::TextPool &pool = ATexts.pool;
    auto item = std::make_unique<TSisOCPItem>();
    item->Recurso = pool.text(ARows.fieldAt(c.recurso));
    item->Licit = pool.text(ARows.fieldAt(c.licit));
    item->NumLic = pool.text(ARows.fieldAt(c.numLic));
    item->Proc = pool.text(ARows.fieldAt(c.proc));
    item->Balco = pool.text(ARows.fieldAt(c.balco));
    item->Nome = pool.text(ARows.fieldAt(c.nome));
    item->Insmf = pool.text(ARows.fieldAt(c.insmf));
    item->Docum = pool.text(ARows.fieldAt(c.docum));
    item->Nempg = ARows.fieldAt(c.nempg).asInt();
    item->Datae = ARows.fieldAt(c.datae).asTimestamp();
    item->Vadem = ARows.fieldAt(c.vadem).asMoney();
    item->Venci = ARows.fieldAt(c.venci).asTimestamp();
    item->DtPag = ARows.fieldAt(c.dtPag).asTimestamp();
    item->Subem = ARows.fieldAt(c.subem).asInt();
    item->Sub = ARows.fieldAt(c.sub).asInt();
    item->Catec = pool.text(ARows.fieldAt(c.catec));
    item->DtJus = ARows.fieldAt(c.dtJus).asTimestamp();
    item->Pkemp = pool.text(ARows.fieldAt(c.pkemp));
    if (c.procLic >= 0)
        item->ProcLic = pool.text(ARows.fieldAt(c.procLic));
    if (c.numLicMod >= 0)
        item->NumLicMod = pool.text(ARows.fieldAt(c.numLicMod));
    if (c.pkViewLiq >= 0)
        item->PkViewLiq = ARows.fieldAt(c.pkViewLiq).asInt64();
    if (c.dtLiq >= 0)
        item->DtLiq = ARows.fieldAt(c.dtLiq).asTimestamp();
    return item;
}

// The fields made from what was read: process number, tax-number digits, contract type, payment
// texts, installment and invoice, document kind. Texts that repeat are shared through the run's pool.
void completarItem(TSisOCPService &AService, TSisOCPItem &AItem, TSisOCPResultado &AResult,
                   SisOCPAuxiliaryQueries *AAux, RunTexts &ATexts)
{
    firebird::TextPool &pool = ATexts.pool;
    if (TSisOCPService::ResolverProcesso(AItem))
        ++AResult.QtdFallbackProcesso;
    AItem.Proc = pool.shared(AItem.Proc);

    AItem.Cnpj = pool.shared(text::SomenteDigitos(AItem.Insmf));
    if (AItem.Cnpj.isEmpty()) {
        AItem.ErroCnpj = true;
        ++AResult.QtdErrosCnpj;
    }

    AItem.Tipo = text::containsAscii(AItem.Licit, u"DISPENSA") ? QStringLiteral("Despesa")
                                                               : QStringLiteral("Licitação");

    if (AItem.DtPag.isSet()) {
        AItem.DataPagamento = pool.shared(AItem.DtPag.toText(ATexts.separator));
        AItem.Pagamento = Paid;
    } else {
        AItem.DataPagamento = NoPaymentDate;
        AItem.Pagamento = QStringLiteral("NAO");
    }

    AService.CarregarDadosAuxiliares(AItem, AAux);
    AItem.Parcela = pool.shared(AItem.Parcela);

    // The file's document kind follows the commitment's own description.
    AItem.Documento = TSisOCPService::TipoDocumento(AItem.Docum);
}

// With ARows, each row is read and completed in turn; without, the items the fetch made are
// completed. Then they are classified and numbered, and their lines checked.
void concluir(TSisOCPService &AService, TSisOCPResultado &AResult, const TSisOCPParametros &AParams,
              const TProgressoSisOCPEvent &AOnProgresso, RunTexts &ATexts, firebird::Query *ARows)
{
    TSisOCPItemList &itens = AResult.Itens();
    try {
        std::unique_ptr<SisOCPAuxiliaryQueries> aux;
        if (AService.Conexao())
            aux = std::make_unique<SisOCPAuxiliaryQueries>(*AService.Conexao());

        if (ARows) {
            if (aux)
                aux->load(commitmentsWithSubCommitments(*ARows));
            const int total = ARows->recordCount();
            itens.reserve(size_t(total));
            std::optional<ExtractionColumns> columns;
            int n = 0;
            for (ARows->first(); !ARows->eof(); ARows->next()) {
                ++n;
                if (AOnProgresso && total > 0)
                    AOnProgresso(n, total, TSisOCPService::MensagemCarregando());
                if (!columns)
                    columns.emplace(*ARows);
                std::unique_ptr<TSisOCPItem> item = lerItem(*ARows, *columns, ATexts);
                completarItem(AService, *item, AResult, aux.get(), ATexts);
                itens.push_back(std::move(item));
            }
        } else {
            // The sub-commitments first, their commitments loaded a part at a time in key order,
            // so that the auxiliary data of the whole semester is never held at once; then the
            // others, which need none. Each item is reported once, whatever its turn.
            const int total = int(itens.size());
            int n = 0;
            const auto complete = [&](TSisOCPItem &item) {
                ++n;
                if (AOnProgresso && total > 0)
                    AOnProgresso(n, total, TSisOCPService::MensagemCarregando());
                completarItem(AService, item, AResult, aux.get(), ATexts);
            };
            std::vector<std::pair<std::pair<qint64, QString>, TSisOCPItem *>> subs;
            for (const auto &item : itens)
                if (item->Sub > 0)
                    subs.emplace_back(commitmentOrder(item->Pkemp), item.get());
            std::stable_sort(subs.begin(), subs.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
            size_t begin = 0;
            while (begin < subs.size()) {
                QStringList part;
                size_t end = begin;
                while (end < subs.size()
                       && (part.size() < AService.CommitmentsPerPart() || part.last() == subs[end].second->Pkemp)) {
                    if (part.isEmpty() || part.last() != subs[end].second->Pkemp)
                        part << subs[end].second->Pkemp;
                    ++end;
                }
                if (aux)
                    aux->load(part);
                for (size_t i = begin; i < end; ++i)
                    complete(*subs[i].second);
                if (aux)
                    aux->forget();
                begin = end;
            }
            for (const auto &item : itens)
                if (item->Sub <= 0)
                    complete(*item);
        }

        // A stop request (the batch tool got a signal) is obeyed between the steps that call no
        // progress callback.
        Cancellation::throwIfRequested();
        TSisOCPService::ClassificarESequenciar(itens, AParams.Exercicio, AParams.CronoOrdem);
        Cancellation::throwIfRequested();
        // The lines are made when the file is written (or when they are asked for): checked here,
        // so that an amount too wide for its field still fails the run.
        TSisOCPArquivo::VerificarLinhas(itens);
        AResult.AdiarLinhas(AParams);
        AResult.Sucesso = true;
    } catch (const EFDException &) {
        // The database's own failure (a lost connection, a cancelled call) is no fault of the rows:
        // it goes on to the caller, whose handler tells the clerk in the suite's words.
        throw;
    } catch (const std::exception &error) {
        AResult.Sucesso = false;
        AResult.MensagemErro = messageOf(error);
        AResult.LinhasArquivo().clear();
    }
}

} // namespace

TSisOCPService::TSisOCPService(firebird::Database *AConexao) : m_conexao(AConexao) { }

QString TSisOCPService::MensagemSemConexao()
{
    return QStringLiteral("Conexão com o banco de dados não configurada no serviço SisOCP.");
}

QString TSisOCPService::MensagemDataSetInativo()
{
    return QStringLiteral("DataSet não fornecido ou inativo.");
}

QString TSisOCPService::MensagemConsultando()
{
    return QStringLiteral("Executando consulta do SisOCP no banco de dados...");
}

QString TSisOCPService::MensagemCarregando()
{
    return QStringLiteral("Carregando itens extraídos...");
}

QString TSisOCPService::TipoDocumento(const QString &ADocum)
{
    const QStringView docum = text::trimmedView(ADocum);
    if (text::containsAscii(docum, u"NF") || text::sameTextAscii(docum, u"NOTA FISCAL"))
        return QStringLiteral("NOTA FISCAL");
    if (text::sameTextAscii(docum, u"FATURA"))
        return QStringLiteral("FATURA");
    return QStringLiteral("OUTROS");
}

std::unique_ptr<TSisOCPResultado> TSisOCPService::Processar(const TSisOCPParametros &AParams,
                                                            const TProgressoSisOCPEvent &AOnProgresso)
{
    TSisOCPParametros params = AParams;
    if (!m_conexao) {
        auto result = std::make_unique<TSisOCPResultado>();
        result->MensagemErro = MensagemSemConexao();
        return result;
    }

    if (text::trim(params.CronoOrdem).isEmpty())
        params.CronoOrdem = ordemcronologica::TOrdemCronologicaService(m_conexao).ObterCronoOrdem();

    firebird::Query query(*m_conexao, MontarSQLSisOCP(params.FiltroEmpresa));
    query.setName(QStringLiteral("SisOCP"));
    VincularParametros(query, params);

    if (AOnProgresso)
        AOnProgresso(0, 0, MensagemConsultando());

    // Each row becomes an item as it is fetched, so that the semester is never held twice (rows
    // and items). A row that cannot be read stops the fetch and fails the run; what the engine
    // raises (opening, fetching) passes to the caller.
    auto result = std::make_unique<TSisOCPResultado>();
    RunTexts texts;
    std::optional<ExtractionColumns> columns;
    struct RowFailed
    { };
    try {
        query.forEachRow([&] {
            // The fetch is where most of the time goes: a stop request is obeyed here too.
            Cancellation::throwIfRequested();
            try {
                if (!columns)
                    columns.emplace(query);
                result->Itens().push_back(lerItem(query, *columns, texts));
            } catch (const std::exception &error) {
                result->MensagemErro = messageOf(error);
                throw RowFailed{};
            }
        });
    } catch (const RowFailed &) {
        return result;
    }
    concluir(*this, *result, params, AOnProgresso, texts, nullptr);
    return result;
}

std::unique_ptr<TSisOCPResultado> TSisOCPService::ProcessarComDataSet(firebird::Query *ADataSet,
                                                                      const TSisOCPParametros &AParams,
                                                                      const TProgressoSisOCPEvent &AOnProgresso)
{
    auto result = std::make_unique<TSisOCPResultado>();
    if (!ADataSet || !ADataSet->isOpen()) {
        result->MensagemErro = MensagemDataSetInativo();
        return result;
    }
    RunTexts texts;
    concluir(*this, *result, AParams, AOnProgresso, texts, ADataSet);
    return result;
}

void TSisOCPService::VincularParametros(firebird::Statement &AQuery, const TSisOCPParametros &AParams)
{
    AQuery.setDate(u"DATAI", AParams.DataInicial);
    // The payment and commitment dates are date-times: a DATE parameter would stand for the last
    // day's midnight and leave out whatever happened later that day. Bound as the day's last
    // ten-thousandth of a second, the finest a TIMESTAMP holds.
    AQuery.setTimestamp(u"DATAF", DateTime::endOfDay(AParams.DataFinal));
    AQuery.setMoney(u"VALOR", AParams.ValorCorte);
}

bool TSisOCPService::ResolverProcesso(TSisOCPItem &AItem)
{
    // The query's last fallback is the procurement number, and the suite records "no
    // procurement" as 0: that 0 is no process number, so the commitment's number fills it.
    if (procurementZeroOnly(AItem))
        AItem.Proc.clear();
    const bool fallback = text::isBlank(AItem.Proc);
    AItem.Proc = ResolverNumeroProcesso(AItem.Proc, AItem.ProcLic, AItem.NumLicMod, AItem.NumLic, AItem.Nempg);
    return fallback;
}

void TSisOCPService::CarregarDadosAuxiliares(TSisOCPItem &AItem, SisOCPAuxiliaryQueries *AAuxQuery)
{
    if (!m_conexao) {
        if (AItem.Parcela.isEmpty())
            AItem.Parcela = ParcelaUnica;
        return;
    }
    if (AItem.Sub <= 0) {
        AItem.Parcela = ParcelaUnica;
        return;
    }

    std::optional<SisOCPAuxiliaryQueries> own;
    if (!AAuxQuery)
        AAuxQuery = &own.emplace(*m_conexao);

    AItem.Parcela = quatroDigitos(AAuxQuery->ParcelaAte(AItem.Pkemp, AItem.Sub));
    AItem.Parcela += QLatin1Char('\\') + quatroDigitos(AAuxQuery->TotalParcelas(AItem.Pkemp)) + InstallmentTail;

    const SisOCPAuxiliaryQueries::Liquidacao liquidacao = AAuxQuery->LiquidacaoComNota(AItem.Pkemp, AItem.Sub);
    if (liquidacao.Pkemp.isEmpty())
        return;

    int numsub = 0;
    if (!text::toInt(liquidacao.NumSub, numsub))
        numsub = 0;
    if (const std::optional<QString> nota = AAuxQuery->NumeroNota(liquidacao.Pkemp, numsub)) {
        AItem.Documento = QStringLiteral("NOTA FISCAL");
        AItem.Documento2 = *nota;
    } else {
        AItem.Documento = QStringLiteral("OUTROS");
        AItem.Documento2.clear();
    }
}

void TSisOCPService::ClassificarESequenciar(TSisOCPItemList &AItens, int AExercicio, const QString &ACronoOrdem)
{
    std::vector<TSisOCPItem *> livresCorrentes;
    std::vector<TSisOCPItem *> livresCapital;
    std::vector<TSisOCPItem *> vinculados;
    // Upper-case code -> group number; sorted, so the numbers follow the codes' order.
    std::map<QString, int> codigos;

    for (const auto &entry : AItens) {
        TSisOCPItem *item = entry.get();
        if (!item)
            continue;
        if (isFree(*item, AExercicio)) {
            if (item->Catec.startsWith(QLatin1Char('4')))
                livresCapital.push_back(item);
            else
                livresCorrentes.push_back(item);
        } else {
            vinculados.push_back(item);
            const QString codigo = text::trim(item->Balco);
            if (!codigo.isEmpty())
                codigos.emplace(text::upperAscii(codigo), 0);
        }
    }

    for (TSisOCPItem *item : livresCorrentes) {
        item->TI = 1;
        item->VI = QStringLiteral("N");
    }
    for (TSisOCPItem *item : livresCapital) {
        item->TI = 2;
        item->VI = QStringLiteral("N");
    }

    int numero = 3;
    for (auto &codigo : codigos)
        codigo.second = numero++;
    for (TSisOCPItem *item : vinculados) {
        const QString codigo = text::trim(item->Balco);
        if (codigo.isEmpty())
            continue;
        item->TI = codigos.at(text::upperAscii(codigo));
        item->VI = QStringLiteral("S");
    }

    // Stable: two runs over the same rows give the same file.
    const bool liquidacao = text::sameTextAscii(ACronoOrdem, CriterioLiquidacao);
    std::stable_sort(AItens.begin(), AItens.end(),
                     [liquidacao](const std::unique_ptr<TSisOCPItem> &a, const std::unique_ptr<TSisOCPItem> &b) {
                         if (!a || !b)
                             return bool(a) && !b;
                         return liquidacao ? porLiquidacao(*a, *b) : porVencimento(*a, *b);
                     });

    int contador = 0;
    int grupoAnterior = 0;
    bool primeiro = true;
    for (const auto &entry : AItens) {
        if (!entry)
            continue;
        if (primeiro || entry->TI != grupoAnterior)
            contador = 1;
        else
            ++contador;
        primeiro = false;
        grupoAnterior = entry->TI;
        entry->SE = contador;
        entry->SEQ = contador;
    }
}

void TSisOCPService::GerarLinhasArquivo(const TSisOCPItemList &AItens, const TSisOCPParametros &AParams,
                                        QStringList &ADestino)
{
    TSisOCPArquivo::GerarLinhasArquivo(AItens, AParams, ADestino);
}

void TSisOCPService::SalvarArquivo(const QStringList &ALinhas, const QString &ACaminhoArquivo)
{
    TSisOCPArquivo::SalvarArquivo(ALinhas, ACaminhoArquivo);
}

void TSisOCPService::SalvarResultado(const TSisOCPResultado &AResultado, const QString &ACaminhoArquivo)
{
    TextFileWriter::writeLines(ACaminhoArquivo,
                               [&AResultado](const TextFileWriter::LineSink &sink) { AResultado.EmitirLinhas(sink); });
}

} // namespace vediv::sisocp
