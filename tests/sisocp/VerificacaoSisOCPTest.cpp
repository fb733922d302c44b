// The pre-flight check of the SisOCP file on a fixture semester that holds every problem it knows,
// its list, and the list saved as CSV (byte for byte).
#include "sisocp/VerificacaoSisOCP.h"
#include "SisOCPDatabaseRows.h"
#include "TestFiles.h"
#include "sisocp/PendenciasCsv.h"
#include "sisocp/SisOCPService.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vediv;
using namespace vediv::sisocp;
using namespace vediv::sisocp::test;

using vediv::testing::readAll;

namespace {

// Builds a paid commitment of 10 000 inside the first semester of 2026: committed 1 February,
// liquidated 1 March, due 5 March and paid 10 March. pkemp is also used as nempg, so findings name
// the commitment by that number. codif picks a supplier from SetUp and is 10 unless given.
Commitment paid(int pkemp, int codif = 10)
{
    Commitment c;
    c.pkemp = pkemp;
    c.nempg = pkemp;
    c.codif = codif;
    c.datae = Date::fromYmd(2026, 2, 1);
    c.vadem = Money::fromUnits(10000);
    c.vapag = Money::fromUnits(10000);
    c.venci = Date::fromYmd(2026, 3, 5);
    c.dtliq = Date::fromYmd(2026, 3, 1);
    c.dtpag = Date::fromYmd(2026, 3, 10);
    return c;
}

// A first semester with one sound payment and one payment for each problem the check knows.
class VerificacaoSisOCPTest : public ::testing::Test
{
protected:
    // Suppliers are inserted before the commitments that point to them. The expected list in the
    // first test follows the same pkemp order as the rows added here.
    void SetUp() override
    {
        // Each supplier row uses its codif as its primary key too. Required columns that are not
        // given are filled by FixtureDatabase::insert.
        auto supplier = [this](int codif, const char *nome, const char *insmf) {
            fixture.db.insert("DESFOR", {{"PK_DESFOR", codif},
                                         {"CODIF", codif},
                                         {"NOME", QString::fromUtf8(nome)},
                                         {"INSMF", QString::fromUtf8(insmf)}});
        };
        supplier(10, "Papelaria Sã", "12.345.678/0001-95");
        // "ISENTO" holds no digit at all, which the check reports as a payment left out of the
        // file.
        supplier(11, "Sem Documento", "ISENTO");
        supplier(12, "Dígito Errado", "98.765.432/0001-10");
        // A CPF made of one repeated digit is listed as rejected.
        supplier(14, "CPF Repetido", "111.111.111-11");

        fixture.add(paid(101));     // nothing to say
        fixture.add(paid(102, 11)); // no tax-number digit
        fixture.add(paid(103, 12)); // wrong check digits
        Commitment noModality = paid(104);
        noModality.licit = "";
        fixture.add(noModality); // empty modality
        Commitment zero = paid(106);
        // With no process and numlic 0, the process number falls back to the commitment. So 106 is
        // only a warning and counts once in QtdFallbackProcesso.
        zero.proc = nullptr;
        zero.numlic = 0;
        fixture.add(zero); // no process number: the fallback fills it
        Commitment huge = paid(107);
        // Written as 1000000000000,00 the amount takes 16 characters, more than the field's 14,
        // and this stops the whole file.
        huge.vadem = Money::fromUnits(1000000000000LL);
        huge.vapag = Money::fromUnits(1000000000000LL);
        fixture.add(huge);          // amount wider than its field
        fixture.add(paid(109, 14)); // one digit repeated
        // It is committed and paid in July, so it lies outside January to June. It gives no
        // finding even though supplier 11 has no digits.
        Commitment later = paid(110, 11);
        later.dtpag = Date::fromYmd(2026, 7, 2);
        later.datae = Date::fromYmd(2026, 7, 1);
        fixture.add(later); // another semester: not checked
    }

    Pendencias verificar()
    {
        // Semester 0 of 2026 with a cut-off of 8 000, the same period and value the golden tests
        // use.
        const std::optional<TSisOCPParametros> params = VerificacaoSisOCP::Parametros(2026, 0, Money::fromUnits(8000));
        EXPECT_TRUE(params.has_value());
        return VerificacaoSisOCP::Verificar(fixture.db.database(), *params);
    }

    SisOCPDatabase fixture;
};

// The amount of every ordinary payment in the fixture: 10 000 units.
const Money Dez = Money::fromUnits(10000);

TEST_F(VerificacaoSisOCPTest, ListsEveryProblemOfTheSemesterByCommitment)
{
    const Pendencias expected = {
        {Gravidade::ForaDoArquivo,
         QStringLiteral("Fornecedor sem CPF/CNPJ (nenhum dígito no cadastro): o pagamento fica fora do arquivo."),
         QStringLiteral("102"), QStringLiteral("Sem Documento"), Dez},
        {Gravidade::Rejeitado,
         QStringLiteral("CPF/CNPJ 98765432000110 inválido (dígitos verificadores ou tamanho errados)."),
         QStringLiteral("103"), QStringLiteral("Dígito Errado"), Dez},
        {Gravidade::ForaDoArquivo, QStringLiteral("Modalidade de licitação vazia: o pagamento fica fora do arquivo."),
         QStringLiteral("104"), QStringLiteral("Papelaria Sã"), Dez},
        {Gravidade::Aviso, QStringLiteral("Sem número de processo no cadastro: o arquivo leva 106."),
         QStringLiteral("106"), QStringLiteral("Papelaria Sã"), Dez},
        {Gravidade::ForaDoArquivo,
         QStringLiteral("Valor 1000000000000,00 maior que o campo do arquivo (14 caracteres): o arquivo não pode ser "
                        "gerado."),
         QStringLiteral("107"), QStringLiteral("Papelaria Sã"), Money::fromUnits(1000000000000LL)},
        {Gravidade::Rejeitado,
         QStringLiteral("CPF/CNPJ 11111111111 inválido (dígitos verificadores ou tamanho errados)."),
         QStringLiteral("109"), QStringLiteral("CPF Repetido"), Dez},
    };
    const Pendencias found = verificar();
    ASSERT_EQ(found.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        // Severities are compared through TextoGravidade, so a mismatch prints as readable words.
        EXPECT_EQ(TextoGravidade(found[i].gravidade), TextoGravidade(expected[i].gravidade));
        EXPECT_EQ(found[i].motivo, expected[i].motivo);
        EXPECT_EQ(found[i].empenho, expected[i].empenho);
        EXPECT_EQ(found[i].fornecedor, expected[i].fornecedor);
        EXPECT_EQ(found[i].valor, expected[i].valor);
    }
    // At least one finding here blocks the file. The list of only Aviso findings in the item test
    // below does not.
    EXPECT_TRUE(HaBloqueio(found));
}

// The check says what the generation does: the payments it lists as left out are the ones the
// file leaves out.
TEST_F(VerificacaoSisOCPTest, AgreesWithTheGenerationOnWhatIsLeftOut)
{
    // An amount too wide stops the whole generation: without it, the file is made.
    fixture.db.execute(QStringLiteral("DELETE FROM DESPES WHERE PKEMP = 107"));
    // Uses the same year, semester and cut-off that verificar() already checks are accepted.
    TSisOCPParametros params = *VerificacaoSisOCP::Parametros(2026, 0, Money::fromUnits(8000));
    TSisOCPService service(&fixture.db.database());
    const auto result = service.Processar(params, {});
    ASSERT_TRUE(result->Sucesso) << qPrintable(result->MensagemErro);

    // Only ForaDoArquivo findings are kept, in the check's order, so they can be compared with the
    // items the generation left out.
    Pendencias checked;
    for (const Pendencia &p : VerificacaoSisOCP::Verificar(fixture.db.database(), params))
        if (p.gravidade == Gravidade::ForaDoArquivo)
            checked.push_back(p);
    EXPECT_EQ(VerificacaoSisOCP::ItensForaDoArquivo(result->Itens()), checked);
    // With 107 deleted, 102 (no digits) and 104 (empty modality) are the two payments left out.
    EXPECT_EQ(VerificacaoSisOCP::QuantidadeForaDoArquivo(result->Itens()), 2);
    // Only 106 takes its commitment number as its process number.
    EXPECT_EQ(result->QtdFallbackProcesso, 1);
}

TEST_F(VerificacaoSisOCPTest, CsvOfTheListIsTheGoldenFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("pendencias.csv"));
    // Saves the same six findings the first test lists, in the same order.
    PendenciasCsv::Salvar(path, verificar());
    QFile golden(QStringLiteral(VEDIV_TEST_DATA_DIR "/sisocp/verificacao_semestre1_2026.csv"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(readAll(path), golden.readAll());
}

// A WIN1252 database holds no such character; a text that reaches the item another way (another
// column character set, a typed field) is told, naming the field and the characters once each.
TEST(VerificacaoSisOCPItem, CharactersTheCodePageCannotHoldAreToldByField)
{
    TSisOCPItem item;
    item.Nempg = 7;
    item.Sub = 3;
    item.Licit = QStringLiteral("PREGAO");
    item.Insmf = QStringLiteral("123.456.789-09");
    // ó fits the code page but Ł, ź and the emoji do not. Ł appears twice yet is named once in the
    // finding.
    item.Nome = QStringLiteral("\u0141\u00f3d\u017a \u0141da \U0001F600");
    // º fits the code page and № does not, so only № is named.
    item.Proc = QStringLiteral("N\u00ba 5 \u2116 6");
    // The full-width comma is the only character here the code page cannot hold.
    item.Documento2 = QStringLiteral("12\uFF0C3");
    item.Vadem = Money::fromUnits(10);
    Pendencias found;
    VerificacaoSisOCP::VerificarItem(item, false, found);
    const auto motivo = [](const char16_t *campo, const QString &chars) {
        return QStringLiteral("Campo %1 com caractere que o arquivo não comporta (%2): sai trocado por outro.")
            .arg(QStringView(campo), chars);
    };
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].motivo, motivo(u"Fornecedor", QStringLiteral("\u0141\u017a\U0001F600")));
    EXPECT_EQ(found[1].motivo, motivo(u"Processo", QStringLiteral("\u2116")));
    EXPECT_EQ(found[2].motivo, motivo(u"Nota fiscal", QStringLiteral("\uFF0C")));
    for (const Pendencia &p : found) {
        EXPECT_EQ(p.gravidade, Gravidade::Aviso);
        // The commitment is written as Nempg/Sub, so 7 and 3 give "7/3".
        EXPECT_EQ(p.empenho, QStringLiteral("7/3"));
    }
    EXPECT_FALSE(HaBloqueio(found));
}

TEST(PendenciasCsv, QuotesFieldsThatHoldTheSeparatorAQuoteOrALineBreak)
{
    const Pendencias list = {{Gravidade::Aviso, QStringLiteral("a;b"), QStringLiteral("1"), QStringLiteral("Diz \"X\""),
                              Money::fromRaw(12345)},
                             {Gravidade::Rejeitado, QStringLiteral("linha\r\nnova"), QStringLiteral("2/3"),
                              QStringLiteral("Simples"), Money()}};
    // Fields holding ';', a double quote or a line break are wrapped in quotes, with inner quotes
    // doubled. Lines end in CRLF, and money has two decimals after a comma, so raw 12345 gives
    // "1,23" and a default Money gives "0,00".
    EXPECT_EQ(PendenciasCsv::Conteudo(list),
              QByteArray("\xEF\xBB\xBFSitua\xC3\xA7\xC3\xA3o;Motivo;Empenho;Fornecedor;Valor\r\n"
                         "Aviso;\"a;b\";1;\"Diz \"\"X\"\"\";1,23\r\n"
                         "Rejeitado pelo TCE;\"linha\r\nnova\";2/3;Simples;0,00\r\n"));
    // An empty list still produces the header line.
    EXPECT_EQ(PendenciasCsv::Conteudo({}),
              QByteArray("\xEF\xBB\xBFSitua\xC3\xA7\xC3\xA3o;Motivo;Empenho;Fornecedor;Valor\r\n"));
}

} // namespace
