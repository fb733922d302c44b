#include "sisadi/SisADIServiceBase.h"

#include "core/Exceptions.h"
#include "core/MissingFolder.h"
#include "core/TextFileWriter.h"
#include "sisadi/SisADIUtils.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <utility>

namespace vediv::sisadi {

namespace {

const QString ColNempg = QStringLiteral("nempg");
const QString ColNumsub = QStringLiteral("numsub");
const QString ColNome = QStringLiteral("nome");
const QString ColInsmf = QStringLiteral("insmf");
const QString ColInest = QStringLiteral("inest");
const QString ColVadem = QStringLiteral("vadem");
const QString ColDtpag = QStringLiteral("dtpag");
const QString ColCatec = QStringLiteral("catec");
const QString ColAte = QStringLiteral("ate");

struct OptionalColumns
{
    bool numsub = false;
    bool inest = false;
    bool ate = false;
};

std::unique_ptr<TSisADIItem> readItem(const ISisADIRowSource &rows, const OptionalColumns &optional)
{
    auto item = std::make_unique<TSisADIItem>();
    item->Nempg = rows.readText(ColNempg);
    if (optional.numsub)
        item->Numsub = rows.readInt(ColNumsub);
    item->Nome = rows.readText(ColNome);
    item->Insmf = rows.readText(ColInsmf);
    if (optional.inest)
        item->Inest = rows.readText(ColInest);
    item->Vadem = rows.readMoney(ColVadem);
    item->DtPag = rows.readDate(ColDtpag);
    item->Catec = rows.readText(ColCatec);
    item->Ate = optional.ate && !rows.isNull(ColAte) ? rows.readDate(ColAte) : item->DtPag;
    return item;
}

OptionalColumns optionalColumnsOf(const ISisADIRowSource &rows)
{
    OptionalColumns optional;
    optional.numsub = rows.hasColumn(ColNumsub);
    optional.inest = rows.hasColumn(ColInest);
    optional.ate = rows.hasColumn(ColAte);
    return optional;
}

// The item's line, or its entry in the error list when its supplier has no CPF/CNPJ digits.
void completar(TSisADIItem &item, TSisADIResultado &result, QStringList &linhas)
{
    QString linha;
    if (LinhaItemSisADI(item.Nempg, item.Catec, item.Insmf, item.Nome, item.Vadem, item.DtPag, item.Ate, linha)) {
        item.LinhaFormatada = linha;
        item.Valido = true;
        linhas += linha;
        ++result.TotalRegistros;
    } else {
        item.Valido = false;
        result.ListaErros() += QStringLiteral("Empenho: ") + item.Nempg + QStringLiteral(" - Fornecedor ") + item.Nome;
        ++result.TotalInconsistencias;
    }
}

QString messageOf(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const Exception *>(&error))
        return own->message();
    return QString::fromUtf8(error.what());
}

} // namespace

QString TSisADIServiceBase::MensagemSemConexao()
{
    return QStringLiteral("Conexão com o banco de dados não informada para o serviço SisADI.");
}

QString TSisADIServiceBase::MensagemDataSetInativo()
{
    return QStringLiteral("DataSet não fornecido ou inativo para o serviço SisADI.");
}

QString TSisADIServiceBase::MensagemConsultando()
{
    return QStringLiteral("Consultando adiantamentos no banco de dados...");
}

QString TSisADIServiceBase::MensagemProcessando()
{
    return QStringLiteral("Processando adiantamentos...");
}

TSisADIServiceBase::TSisADIServiceBase(Clock AHoje) : m_hoje(std::move(AHoje)) { }

Date TSisADIServiceBase::hoje() const
{
    return m_hoje ? m_hoje() : Date::fromQDate(QDate::currentDate());
}

std::unique_ptr<TSisADIResultado> TSisADIServiceBase::ProcessarComDataSet(ISisADIRowSource *ADataSet,
                                                                          const TSisADIParametros &AParams,
                                                                          const TProgressoSisADIEvent &AOnProgresso)
{
    auto result = std::make_unique<TSisADIResultado>();
    if (!ADataSet || !ADataSet->isOpen()) {
        result->MensagemErro = MensagemDataSetInativo();
        return result;
    }
    ISisADIRowSource &rows = *ADataSet;

    try {
        const int total = rows.recordCount();

        // The header counts and sums every row, also those that get no line of their own.
        Money soma;
        for (rows.first(); !rows.eof(); rows.next())
            soma += rows.readMoney(ColVadem);
        result->ValorTotal = soma;

        // Lines are collected apart and handed over only at the end: a failed run has none.
        QStringList linhas;
        linhas += LinhaCabecalhoSisADI(AParams.OrgaoCodigo, QString::number(AParams.Exercicio), AParams.Elaborador,
                                       AParams.Responsavel, total, soma, hoje());

        const OptionalColumns optional = optionalColumnsOf(rows);

        const QString processando = MensagemProcessando();
        int position = 0;
        for (rows.first(); !rows.eof(); rows.next()) {
            ++position;
            if (AOnProgresso && total > 0)
                AOnProgresso(position, total, processando);

            std::unique_ptr<TSisADIItem> item = readItem(rows, optional);
            completar(*item, *result, linhas);
            result->Itens().push_back(std::move(item));
        }

        result->LinhasArquivo() = std::move(linhas);
        result->Sucesso = true;
    } catch (const EFDException &) {
        // The database's own failure (a lost connection, a cancelled call) is no fault of the rows:
        // it goes on to the caller, whose handler tells the clerk in the suite's words.
        throw;
    } catch (const Exception &e) {
        result->MensagemErro = e.message();
    } catch (const std::exception &e) {
        result->MensagemErro = QString::fromUtf8(e.what());
    }
    return result;
}

std::unique_ptr<TSisADIItem> TSisADIServiceBase::LerItem(const ISisADIRowSource &ARows)
{
    return readItem(ARows, optionalColumnsOf(ARows));
}

std::unique_ptr<TSisADIResultado> TSisADIServiceBase::ProcessarItens(TSisADIItemList AItens,
                                                                     const TSisADIParametros &AParams,
                                                                     const TProgressoSisADIEvent &AOnProgresso)
{
    auto result = std::make_unique<TSisADIResultado>();
    try {
        const int total = int(AItens.size());
        Money soma;
        for (const auto &item : AItens)
            soma += item->Vadem;
        result->ValorTotal = soma;

        QStringList linhas;
        linhas += LinhaCabecalhoSisADI(AParams.OrgaoCodigo, QString::number(AParams.Exercicio), AParams.Elaborador,
                                       AParams.Responsavel, total, soma, hoje());

        const QString processando = MensagemProcessando();
        result->Itens().reserve(AItens.size());
        int position = 0;
        for (auto &item : AItens) {
            ++position;
            if (AOnProgresso && total > 0)
                AOnProgresso(position, total, processando);
            completar(*item, *result, linhas);
            result->Itens().push_back(std::move(item));
        }

        result->LinhasArquivo() = std::move(linhas);
        result->Sucesso = true;
    } catch (const std::exception &e) {
        result->MensagemErro = messageOf(e);
        // The items not reached stay with the result, as the rows read before a failure do.
        for (auto &item : AItens)
            if (item)
                result->Itens().push_back(std::move(item));
    }
    return result;
}

void TSisADIServiceBase::SalvarArquivo(const QStringList &ALinhas, const QString &ACaminhoArquivo)
{
    const QString pasta = QFileInfo(ACaminhoArquivo).path();
    if (!ACaminhoArquivo.isEmpty() && !makeFolder(pasta))
        throw EFileError(QStringLiteral("Não foi possível criar a pasta \"%1\" do arquivo SisAdi. Verifique o "
                                        "caminho informado e as permissões da pasta.")
                             .arg(QDir::toNativeSeparators(pasta)));
    TextFileWriter::write(ACaminhoArquivo, ALinhas);
}

} // namespace vediv::sisadi
