/*
 * Runs the service's row processing over in-memory row sets, with no database. ProcessarComDataSet
 * reads a MemoryDataSet through DataSetRowSource and returns a TSisADIResultado holding the file
 * lines, the items, the totals, the error list and the progress calls. OfflineService passes
 * goldenDay() to the base for the header day and answers Processar with the no-connection message.
 * The fixture builds row sets from Adiantamento values with dataSetOf and takes the header texts
 * from goldenParams().
 */
#include "MemoryDataSet.h"
#include "SisADITestRows.h"

#include "TestFiles.h"
#include "core/Exceptions.h"
#include "sisadi/DataSetRowSource.h"
#include "sisadi/SisADIServiceBase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace vediv;
using namespace vediv::sisadi;
using namespace vediv::sisadi::test;

using vediv::testing::readAll;

namespace {

// The service without its database part: what the tests run is ProcessarComDataSet and SalvarArquivo.
class OfflineService : public TSisADIServiceBase
{
public:
    OfflineService() : TSisADIServiceBase([] { return goldenDay(); }) { }

    // Never touches a database: it returns a result carrying MensagemSemConexao() as its error.
    // The tests call ProcessarComDataSet directly.
    std::unique_ptr<TSisADIResultado> Processar(const TSisADIParametros &, const TProgressoSisADIEvent &) override
    {
        auto result = std::make_unique<TSisADIResultado>();
        result->MensagemErro = MensagemSemConexao();
        return result;
    }
};

class SisADIProcessarTest : public ::testing::Test
{
protected:
    // When no progress callback is given, an empty TProgressoSisADIEvent is passed, and the
    // processing has to run without reporting.
    std::unique_ptr<TSisADIResultado> process(MemoryDataSet &dataSet, const TProgressoSisADIEvent &progress = {})
    {
        DataSetRowSource rows(dataSet);
        return service.ProcessarComDataSet(&rows, params, progress);
    }

    // Builds the set in this frame so it stays alive while the processing reads it.
    std::unique_ptr<TSisADIResultado> process(const std::vector<Adiantamento> &advances)
    {
        MemoryDataSet dataSet = dataSetOf(advances);
        return process(dataSet);
    }

    OfflineService service;
    TSisADIParametros params = goldenParams();
    const Date feb10 = Date::fromYmd(2026, 2, 10);
};

// With no rows the result is still a success: just the header, count 0 and total 0.00, and
// progress is never reported.
TEST_F(SisADIProcessarTest, NoAdvancesGiveTheHeaderAlone)
{
    std::vector<std::tuple<int, int>> calls;
    MemoryDataSet empty = dataSetOf({});

    const auto result =
        process(empty, [&](int position, int total, const QString &) { calls.emplace_back(position, total); });

    ASSERT_TRUE(result->Sucesso);
    EXPECT_TRUE(result->MensagemErro.isEmpty());
    EXPECT_EQ(result->LinhasArquivo(),
              QStringList{QStringLiteral("Prefeitura Municipal de Itu,2026,José Elaborador,Ana Responsável,0,0.00,"
                                         "05/01/2027,SisAdi")});
    EXPECT_EQ(result->TotalRegistros, 0);
    EXPECT_EQ(result->TotalInconsistencias, 0);
    EXPECT_TRUE(result->ValorTotal.isZero());
    EXPECT_TRUE(result->Itens().empty());
    EXPECT_TRUE(calls.empty());
}

// A null source and a set marked closed give the same fixed message and no lines, so nothing can
// be saved from either.
TEST_F(SisADIProcessarTest, MissingOrClosedRowSetIsAFailedResult)
{
    const auto missing = service.ProcessarComDataSet(nullptr, params, {});
    EXPECT_FALSE(missing->Sucesso);
    EXPECT_EQ(missing->MensagemErro, QStringLiteral("DataSet não fornecido ou inativo para o serviço SisADI."));
    EXPECT_TRUE(missing->LinhasArquivo().isEmpty());

    MemoryDataSet closed =
        dataSetOf({adiantamento(1, QStringLiteral("N"), QStringLiteral("1"), Money::fromUnits(1), feb10)});
    closed.setOpen(false);
    const auto result = process(closed);
    EXPECT_FALSE(result->Sucesso);
    EXPECT_EQ(result->MensagemErro, QStringLiteral("DataSet não fornecido ou inativo para o serviço SisADI."));
    EXPECT_TRUE(result->LinhasArquivo().isEmpty());
}

struct SupplierCase
{
    const char *name;
    std::optional<QString> nome;
    std::optional<QString> insmf;
    bool valid;
    const char *expected; // the line, or the entry of ListaErros
};

// Advances whose supplier has no usable CPF/CNPJ are listed and counted in the header, with no line.
TEST_F(SisADIProcessarTest, SupplierDocument)
{
    // Error entries read "Empenho: <number> - Fornecedor <name>". The name is not trimmed and is
    // empty when the supplier row is missing. A document of one blank has no digit and fails like
    // an empty one.
    const SupplierCase cases[] = {
        {"CNPJ with punctuation", QStringLiteral("Posto"), QStringLiteral("12.345.678/0001-90"), true,
         "55,55,339030,12345678000190,Posto,1234.50,10/02,10/02"},
        {"empty document", QStringLiteral("Fornecedor Sem CPF"), QStringLiteral(""), false,
         "Empenho: 55 - Fornecedor Fornecedor Sem CPF"},
        {"document without digits", QStringLiteral("Isento"), QStringLiteral("ISENTO"), false,
         "Empenho: 55 - Fornecedor Isento"},
        {"no supplier row", std::nullopt, std::nullopt, false, "Empenho: 55 - Fornecedor "},
        {"name listed as read, untrimmed", QStringLiteral("  Padded  "), QStringLiteral(" "), false,
         "Empenho: 55 - Fornecedor   Padded  "},
    };
    for (const SupplierCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The advance is built with an empty name and document, and both are then set from the
        // case; nullopt leaves the column NULL.
        Adiantamento a = adiantamento(55, QString(), QString(), Money::fromRaw(12345000), feb10);
        a.nome = c.nome;
        a.insmf = c.insmf;

        const auto result = process({a});

        ASSERT_TRUE(result->Sucesso);
        ASSERT_EQ(result->LinhasArquivo().size(), c.valid ? 2 : 1);
        // The header counts 1 advance worth 1234.50 in every case, invalid ones included, while
        // TotalRegistros counts only the lines actually written.
        EXPECT_TRUE(result->LinhasArquivo().first().contains(QStringLiteral(",1,1234.50,05/01/2027,SisAdi")))
            << qPrintable(result->LinhasArquivo().first());
        EXPECT_EQ(result->ValorTotal, Money::fromRaw(12345000));
        EXPECT_EQ(result->TotalRegistros, c.valid ? 1 : 0);
        EXPECT_EQ(result->TotalInconsistencias, c.valid ? 0 : 1);
        ASSERT_EQ(result->Itens().size(), 1u);
        EXPECT_EQ(result->Itens()[0]->Valido, c.valid);
        if (c.valid) {
            EXPECT_EQ(result->LinhasArquivo()[1], QString::fromUtf8(c.expected));
            EXPECT_EQ(result->Itens()[0]->LinhaFormatada, QString::fromUtf8(c.expected));
            EXPECT_TRUE(result->ListaErros().isEmpty());
        } else {
            EXPECT_TRUE(result->Itens()[0]->LinhaFormatada.isEmpty());
            EXPECT_EQ(result->ListaErros(), QStringList{QString::fromUtf8(c.expected)});
        }
    }
}

TEST_F(SisADIProcessarTest, HeaderCountsAndSumsEveryRowAndLinesFollowRowOrder)
{
    const auto result = process(goldenAdvances());

    ASSERT_TRUE(result->Sucesso) << qPrintable(result->MensagemErro);
    // Raw 138596250 is 13859.625, printed as 13859.63 in the header. The header counts all 5
    // advances, but only the 3 valid ones get lines, so there are 4 lines in all.
    EXPECT_EQ(result->ValorTotal, Money::fromRaw(138596250));
    EXPECT_EQ(result->TotalRegistros, 3);
    EXPECT_EQ(result->TotalInconsistencias, 2);
    EXPECT_EQ(result->LinhasArquivo().size(), 4);
    EXPECT_EQ(result->LinhasArquivo()[0],
              QStringLiteral("Prefeitura Municipal de Itu,2026,José Elaborador,Ana Responsável,5,13859.63,05/01/2027,"
                             "SisAdi"));
    EXPECT_EQ(result->ListaErros(), (QStringList{QStringLiteral("Empenho: 102 - Fornecedor Fornecedor Sem Documento"),
                                                 QStringLiteral("Empenho: 330 - Fornecedor ")}));

    // Items follow row order and include the invalid advances 102 and 330, which have no line.
    ASSERT_EQ(result->Itens().size(), 5u);
    std::vector<QString> numbers;
    std::vector<bool> valid;
    for (const auto &item : result->Itens()) {
        numbers.push_back(item->Nempg);
        valid.push_back(item->Valido);
    }
    EXPECT_EQ(numbers, (std::vector<QString>{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("215"),
                                             QStringLiteral("330"), QStringLiteral("412")}));
    EXPECT_EQ(valid, (std::vector<bool>{true, false, true, false, true}));
}

TEST_F(SisADIProcessarTest, OptionalColumns)
{
    Adiantamento withAll = adiantamento(7, QStringLiteral("N"), QStringLiteral("1"), Money::fromUnits(5), feb10);
    withAll.numsub = 3;
    withAll.inest = QStringLiteral("123.456");
    withAll.ate = Date::fromYmd(2026, 4, 1);
    // The same advance under another number with a NULL ATE, showing that a NULL date falls back
    // to DTPAG just as a missing column does.
    Adiantamento nullAte = withAll;
    nullAte.nempg = 8;
    nullAte.ate.reset();

    {
        SCOPED_TRACE("columns present");
        MemoryDataSet dataSet = dataSetOf({withAll, nullAte});
        const auto result = process(dataSet);
        ASSERT_TRUE(result->Sucesso) << qPrintable(result->MensagemErro);
        const TSisADIItem &first = *result->Itens()[0];
        EXPECT_EQ(first.Numsub, 3);
        EXPECT_EQ(first.Inest, QStringLiteral("123.456"));
        EXPECT_EQ(first.Ate, Date::fromYmd(2026, 4, 1));
        EXPECT_EQ(first.LinhaFormatada, QStringLiteral("7,7,339030,1,N,5.00,10/02,01/04"));
        const TSisADIItem &second = *result->Itens()[1];
        EXPECT_EQ(second.Ate, feb10);
        EXPECT_EQ(second.LinhaFormatada, QStringLiteral("8,8,339030,1,N,5.00,10/02,10/02"));
    }
    {
        SCOPED_TRACE("columns missing");
        // With NUMSUB, INEST and ATE dropped, reading goes on with 0, empty text and the payment
        // date instead of failing, unlike the required columns below.
        MemoryDataSet dataSet = dataSetOf(
            {withAll}, columnsWithout({QStringLiteral("NUMSUB"), QStringLiteral("INEST"), QStringLiteral("ATE")}));
        const auto result = process(dataSet);
        ASSERT_TRUE(result->Sucesso) << qPrintable(result->MensagemErro);
        const TSisADIItem &item = *result->Itens()[0];
        EXPECT_EQ(item.Numsub, 0);
        EXPECT_TRUE(item.Inest.isEmpty());
        EXPECT_EQ(item.Ate, feb10);
        EXPECT_EQ(item.LinhaFormatada, QStringLiteral("7,7,339030,1,N,5.00,10/02,10/02"));
    }
}

struct FailureCase
{
    const char *name;
    QStringList columns;
    const char *message;
    size_t itemsKept;
};

// A failure while the rows are read is a failed result with the failure's own message and no file
// lines, so nothing partial can be saved; the items read before it are kept.
TEST_F(SisADIProcessarTest, FailureWhileReadingRows)
{
    Adiantamento good = adiantamento(1, QStringLiteral("N"), QStringLiteral("1"), Money::fromUnits(1), feb10);
    // A missing required column fails on the first row, so no item is kept. The data set's own
    // message is passed through unchanged.
    const FailureCase cases[] = {
        {"amount column missing", columnsWithout({QStringLiteral("VADEM")}), "qrAdiantamentos: Field 'VADEM' not found",
         0},
        {"category column missing", columnsWithout({QStringLiteral("CATEC")}),
         "qrAdiantamentos: Field 'CATEC' not found", 0},
    };
    for (const FailureCase &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryDataSet dataSet = dataSetOf({good, good}, c.columns);
        const auto result = process(dataSet);
        EXPECT_FALSE(result->Sucesso);
        EXPECT_EQ(result->MensagemErro, QString::fromUtf8(c.message));
        EXPECT_TRUE(result->LinhasArquivo().isEmpty());
        EXPECT_EQ(result->Itens().size(), c.itemsKept);
    }

    SCOPED_TRACE("value that cannot be converted in the second row");
    // The second row's NUMSUB is text that asInt cannot convert. The first row's item is kept, but
    // all file lines are dropped.
    MemoryDataSet dataSet(
        QStringList{QStringLiteral("NEMPG"), QStringLiteral("NUMSUB"), QStringLiteral("NOME"), QStringLiteral("INSMF"),
                    QStringLiteral("VADEM"), QStringLiteral("DTPAG"), QStringLiteral("CATEC")},
        {{1, 0, QStringLiteral("N"), QStringLiteral("1"), Money::fromUnits(1), feb10, QString()},
         {2, QStringLiteral("abc"), QStringLiteral("N"), QStringLiteral("1"), Money::fromUnits(1), feb10, QString()}});
    const auto result = process(dataSet);
    EXPECT_FALSE(result->Sucesso);
    EXPECT_EQ(result->MensagemErro, QStringLiteral("'abc' is not a valid integer value"));
    EXPECT_TRUE(result->LinhasArquivo().isEmpty());
    ASSERT_EQ(result->Itens().size(), 1u);
    EXPECT_EQ(result->Itens()[0]->Nempg, QStringLiteral("1"));
}

// Progress is reported once per row, before that row is read, counting from 1 up to the row total:
// 5 rows give 1/5 through 5/5, each with the same message.
TEST_F(SisADIProcessarTest, ProgressCountsRowsBeforeEachIsRead)
{
    std::vector<std::tuple<int, int, QString>> calls;
    MemoryDataSet dataSet = dataSetOf(goldenAdvances());

    const auto result = process(dataSet, [&](int position, int total, const QString &message) {
        calls.emplace_back(position, total, message);
    });

    ASSERT_TRUE(result->Sucesso);
    const QString message = QStringLiteral("Processando adiantamentos...");
    EXPECT_EQ(calls, (std::vector<std::tuple<int, int, QString>>{
                         {1, 5, message}, {2, 5, message}, {3, 5, message}, {4, 5, message}, {5, 5, message}}));
}

// Saving the processed golden advances must reproduce the stored golden file exactly, which ties
// processing and SalvarArquivo together to the reference output.
TEST_F(SisADIProcessarTest, GoldenFileByteForByte)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.path() + QStringLiteral("/SisAdi_QALO.txt");

    const auto result = process(goldenAdvances());
    ASSERT_TRUE(result->Sucesso) << qPrintable(result->MensagemErro);
    service.SalvarArquivo(result->LinhasArquivo(), target);

    EXPECT_EQ(readAll(target), readAll(golden("SisAdi_QALO.txt")));
}

TEST_F(SisADIProcessarTest, HeaderDateIsTodayUnlessGiven)
{
    // Built with the base's default constructor, so the header day comes from the clock rather
    // than from goldenDay().
    class TodayService : public TSisADIServiceBase
    {
    public:
        std::unique_ptr<TSisADIResultado> Processar(const TSisADIParametros &, const TProgressoSisADIEvent &) override
        {
            return nullptr;
        }
    } today;
    MemoryDataSet empty = dataSetOf({});
    DataSetRowSource rows(empty);
    // The day may turn while the run goes.
    const QString before = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const auto result = today.ProcessarComDataSet(&rows, params, {});
    const QString after = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    ASSERT_TRUE(result->Sucesso);
    const QString line = result->LinhasArquivo().first();
    // Either the day read before the run or the day read after it is accepted, so a run that
    // crosses midnight still passes.
    EXPECT_TRUE(line.endsWith(QLatin1Char(',') + before + QStringLiteral(",SisAdi"))
                || line.endsWith(QLatin1Char(',') + after + QStringLiteral(",SisAdi")))
        << qPrintable(line);
}

} // namespace
