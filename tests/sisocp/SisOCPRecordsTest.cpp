/*
 * Tests build the three kinds of SisOCP record line from TSisOCPParametros and TSisOCPItem and
 * check every field's position, width and content. The header is the constant "10000000000"
 * followed by the cleaned name of the body in 60 characters, 71 in all. A group line is "2", a
 * semester digit and the year, then the kind in 21 and the code in 30, 57 in all. The item line
 * comes from goldenItem, whose fields each hold a distinct value, and is checked against a
 * position table, the rounding and overflow of its amount, and the padding helpers its text fields
 * must match.
 */
#include "SisOCPTestItems.h"

#include "ParamNames.h"
#include "core/Cp1252.h"
#include "core/Exceptions.h"
#include "core/Money.h"
#include "sisocp/SisOCPArquivo.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace vediv;
using namespace vediv::sisocp;
using vediv::sisocp::test::paidItem;
using vediv::sisocp::test::secondSemester2026;

namespace {

// A run of n blanks, used to spell out the padding expected in fixed-width fields.
QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// ---- header record ----

struct HeaderCase
{
    const char16_t *orgao;
    // The text expected after the trim and the quote cleaning, before LinhaCabecalho pads it to
    // 60.
    const char16_t *field; // positions 12 to 71, before padding
};

void PrintTo(const HeaderCase &c, std::ostream *os)
{
    *os << '"' << QStringView(c.orgao).toString().toStdString() << '"';
}

class LinhaCabecalhoTest : public ::testing::TestWithParam<HeaderCase>
{ };

TEST_P(LinhaCabecalhoTest, IsTheConstantAndTheCleanedNameIn60)
{
    // Only the name of the body changes from the shared parameters, so every other character of
    // the header stays the same across the cases.
    TSisOCPParametros p = secondSemester2026();
    p.OrgaoNome = QStringView(GetParam().orgao).toString();
    const QString line = TSisOCPArquivo::LinhaCabecalho(p);
    // Eleven constant characters plus 60 for the name make the 71 that HeaderWidth must equal.
    EXPECT_EQ(line, QStringLiteral("10000000000") + QStringView(GetParam().field).toString().leftJustified(60));
    EXPECT_EQ(line.size(), TSisOCPArquivo::HeaderWidth);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinhaCabecalhoTest,
    ::testing::Values(HeaderCase{u"PREFEITURA MUNICIPAL DE SAO PAULO", u"PREFEITURA MUNICIPAL DE SAO PAULO"},
                      HeaderCase{u"Prefeitura Municipal de Santa Bárbara d'Oeste",
                                 u"Prefeitura Municipal de Santa Bárbara d Oeste"},
                      HeaderCase{u"  \"Câmara Municipal\"  ", u"Câmara Municipal"}, HeaderCase{u"", u""},
                      // 70 characters: only the first 60 stay.
                      HeaderCase{u"Prefeitura da Estância Turística de Nome Muito Comprido do Interior SP",
                                 u"Prefeitura da Estância Turística de Nome Muito Comprido do I"}),
    vediv::testing::numberedBy([](const HeaderCase &c) { return c.orgao; }));

// ---- group record ----

TEST(LinhaGrupo, FreeGroupOfTheSecondSemester)
{
    const QString line =
        TSisOCPArquivo::LinhaGrupo(secondSemester2026(), QStringLiteral("Não vinculado"), QStringLiteral("3390"));
    // "2", the semester plus 1, the year, the kind in 21, the category code in 30.
    EXPECT_EQ(line, QStringLiteral("222026Não vinculado") + blanks(8) + QStringLiteral("3390") + blanks(26));
    // "Não vinculado" has 13 characters plus 8 blanks to fill 21, and "3390" plus 26 blanks fill
    // 30, so 6 + 21 + 30 = 57.
    EXPECT_EQ(line.size(), 57);
}

TEST(LinhaGrupo, LinkedGroupOfTheFirstSemester)
{
    // The default parameters with year 2025 give "1" after the leading "2"; "Vinculado" takes 12
    // blanks to reach 21, and "01.500" takes 24 to reach 30.
    TSisOCPParametros p = TSisOCPParametros::CriarPadrao();
    p.Exercicio = 2025;
    const QString line = TSisOCPArquivo::LinhaGrupo(p, QStringLiteral("Vinculado"), QStringLiteral("01.500"));
    EXPECT_EQ(line, QStringLiteral("212025Vinculado") + blanks(12) + QStringLiteral("01.500") + blanks(24));
}

TEST(LinhaGrupo, ALongCodeIsCutAt30)
{
    const QString line = TSisOCPArquivo::LinhaGrupo(secondSemester2026(), QStringLiteral("Vinculado"),
                                                    QStringLiteral("0123456789012345678901234567890123"));
    // The code field starts at index 27 (6 + 21); of the 34 characters given, only the first 30
    // remain.
    EXPECT_EQ(line.mid(27), QStringLiteral("012345678901234567890123456789"));
    EXPECT_EQ(line.size(), 57);
}

// ---- item record ----

// Every field of the item record filled with a value that tells it apart from its neighbours.
std::unique_ptr<TSisOCPItem> goldenItem()
{
    // Proc is emptied so that the process field at position 11 shows ProcLic, trimmed and padded.
    auto item = paidItem(315);
    item->Tipo = QStringLiteral("Licitação");
    item->Proc = QString();
    item->ProcLic = QStringLiteral("  PL 12/2026 ");
    item->NumLicMod = QStringLiteral("9");
    item->NumLic = QStringLiteral("3");
    item->Nome = QStringLiteral("Construtora \"Boa Obra\" Ltda");
    item->Cnpj = QStringLiteral("11222333000144");
    item->Documento = QStringLiteral("FATURA");
    item->Documento2 = QStringLiteral("F-77");
    item->Datae = Date::fromYmd(2026, 3, 5);
    item->Vadem = Money::fromRaw(12345678); // 1234.5678
    item->Venci = Date::fromYmd(2026, 4, 10);
    item->DtPag = Date::fromYmd(2026, 4, 8);
    item->DataPagamento = QStringLiteral("08/04/2026");
    item->Pagamento = QStringLiteral("   ");
    item->Parcela = QStringLiteral("0003\\0005       ");
    return item;
}

struct FieldCase
{
    // The width must equal the length of content; the test asserts this for every row.
    int position; // 1-based, as the court's layout counts
    int width;
    const char16_t *content;
};

// Rows follow the line from left to right. The amount 1234.5678 shows as "00000001234,57", each of
// the two double quotes in the name becomes a blank next to an existing space, and Parcela is
// copied as it stands.
const FieldCase GoldenFields[] = {
    {1, 1, u"3"},
    {2, 9, u"Licitação"},
    {11, 30, u"PL 12/2026                    "},
    {41, 60, u"Construtora  Boa Obra  Ltda                                 "},
    {101, 14, u"11222333000144"},
    {115, 12, u"FATURA      "},
    {127, 16, u"F-77            "},
    {143, 10, u"05/03/2026"},
    {153, 14, u"00000001234,57"},
    {167, 10, u"10/04/2026"},
    {177, 10, u"08/04/2026"},
    {187, 3, u"   "},
    {190, 16, u"0003\\0005       "},
    {206, 30, u"João D Ávila                  "},
    {236, 3, u"NAO"},
    {239, 10, u"          "},
    {249, 12, u"            "},
};

TEST(LinhaItem, GoldenLineHasEveryFieldInPlace)
{
    const QString line = TSisOCPArquivo::LinhaItem(*goldenItem(), secondSemester2026());
    // Asserted first, so a short line stops the test before the mid() checks report misleading
    // field mismatches.
    ASSERT_EQ(line.size(), TSisOCPArquivo::ItemWidth);

    QString expected;
    int next = 1;
    // Each row must start where the previous one ended, so a gap or an overlap in the table fails;
    // the pieces are also joined and compared with the whole line, which catches a field that
    // matches in place while the line holds something else.
    for (const FieldCase &f : GoldenFields) {
        const QString content = QStringView(f.content).toString();
        ASSERT_EQ(content.size(), f.width) << "table row at " << f.position;
        ASSERT_EQ(f.position, next) << "the table must cover the line without gaps";
        EXPECT_EQ(line.mid(f.position - 1, f.width), content) << "field at position " << f.position;
        expected += content;
        next = f.position + f.width;
    }
    // The last field ends at 260, so the next free position is ItemWidth + 1.
    EXPECT_EQ(next, TSisOCPArquivo::ItemWidth + 1);
    EXPECT_EQ(line, expected);
    // Every character must encode to one byte, or the byte width of the record would drift from
    // ItemWidth.
    EXPECT_EQ(cp1252::encode(line).size(), TSisOCPArquivo::ItemWidth);
}

TEST(LinhaItem, DespesaWithoutAnyProcessNumberShowsTheCommitment)
{
    auto item = goldenItem();
    item->Tipo = QStringLiteral("Despesa");
    item->ProcLic.clear();
    item->NumLicMod.clear();
    // With ProcLic, NumLicMod and Proc all empty and NumLic "0", the process field shows the
    // commitment number 230, left-justified in 30.
    item->NumLic = QStringLiteral("0");
    item->Nempg = 230;
    const QString line = TSisOCPArquivo::LinhaItem(*item, secondSemester2026());
    EXPECT_EQ(line.mid(1, 9), QStringLiteral("Despesa  "));
    EXPECT_EQ(line.mid(10, 30), QStringLiteral("230").leftJustified(30));
}

TEST(LinhaItem, UnpaidWithoutDueDateHasBlanksAndNao)
{
    auto item = goldenItem();
    item->Venci = Date();
    item->DtPag = Date();
    item->DataPagamento = blanks(10);
    item->Pagamento = QStringLiteral("NAO");
    const QString line = TSisOCPArquivo::LinhaItem(*item, secondSemester2026());
    // Indexes 166, 176 and 186 are positions 167, 177 and 187: due date, payment date and the
    // "NAO" flag.
    EXPECT_EQ(line.mid(166, 10), blanks(10));
    EXPECT_EQ(line.mid(176, 10), blanks(10));
    EXPECT_EQ(line.mid(186, 3), QStringLiteral("NAO"));
    EXPECT_EQ(line.size(), TSisOCPArquivo::ItemWidth);
}

TEST(LinhaItem, LongNameIsCutAt60)
{
    auto item = goldenItem();
    // 62 characters: the field keeps 59 "N" and the "X", and the CNPJ that follows at index 100
    // does not move.
    item->Nome = QString(59, QLatin1Char('N')) + QStringLiteral("XYZ");
    const QString line = TSisOCPArquivo::LinhaItem(*item, secondSemester2026());
    EXPECT_EQ(line.mid(40, 60), QString(59, QLatin1Char('N')) + QStringLiteral("X"));
    EXPECT_EQ(line.mid(100, 14), QStringLiteral("11222333000144"));
}

TEST(LinhaItem, CharactersOutsideTheCodePageKeepTheWidthInBytes)
{
    auto item = goldenItem();
    item->Nome = QStringLiteral("Łódź Comércio \U0001F600 Ltda\r\nFilial");
    const QString line = TSisOCPArquivo::LinhaItem(*item, secondSemester2026());
    // Ł and the emoji each become one "?", ź becomes z, and CR and LF become two blanks, so the
    // name still takes 60 characters and 60 bytes.
    EXPECT_EQ(line.mid(40, 60), QStringLiteral("?ódz Comércio ? Ltda  Filial").leftJustified(60));
    const QByteArray bytes = cp1252::encode(line);
    EXPECT_EQ(bytes.size(), TSisOCPArquivo::ItemWidth);
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_FALSE(bytes.contains('\n'));
}

// What the encoder makes of a character is what the record must be checked for: a fullwidth
// apostrophe is an apostrophe in the file, cleaned like one; a fullwidth comma is harmless here.
TEST(LinhaItem, CharactersTheEncoderTurnsIntoQuotesAreCleaned)
{
    auto item = goldenItem();
    item->Nome = QStringLiteral("Santa B\u00e1rbara d\uFF07Oeste \uFF02Obras\uFF02\uFF0C Ltda");
    const QString line = TSisOCPArquivo::LinhaItem(*item, secondSemester2026());
    // U+FF07 and each U+FF02 become blanks, and U+FF0C is kept as a plain comma; no quote byte
    // reaches the file.
    EXPECT_EQ(line.mid(40, 60), QStringLiteral("Santa B\u00e1rbara d Oeste  Obras , Ltda").leftJustified(60));
    const QByteArray bytes = cp1252::encode(line);
    EXPECT_EQ(bytes.size(), TSisOCPArquivo::ItemWidth);
    EXPECT_FALSE(bytes.contains('\''));
    EXPECT_FALSE(bytes.contains('"'));
}

struct AmountCase
{
    // Money's raw value, so 12345678 is 1234.5678.
    std::int64_t raw; // ten-thousandths
    const char16_t *field;
};

void PrintTo(const AmountCase &c, std::ostream *os)
{
    *os << c.raw;
}

class LinhaItemAmountTest : public ::testing::TestWithParam<AmountCase>
{ };

TEST_P(LinhaItemAmountTest, IsRoundedToCentsWithCommaAndZeroPaddedTo14)
{
    auto item = goldenItem();
    item->Vadem = Money::fromRaw(GetParam().raw);
    const QString line = TSisOCPArquivo::LinhaItem(*item, secondSemester2026());
    // The amount field is at index 152. Raw 50 (0.005) rounds half up to "0,01", while 49 stays
    // "0,00"; 999999999999900 gives eleven integer digits, a comma and two decimals, which exactly
    // fill 14.
    EXPECT_EQ(line.mid(152, 14), QStringView(GetParam().field).toString());
    EXPECT_EQ(line.size(), TSisOCPArquivo::ItemWidth);
}

INSTANTIATE_TEST_SUITE_P(Cases, LinhaItemAmountTest,
                         ::testing::Values(AmountCase{12345678, u"00000001234,57"}, AmountCase{0, u"00000000000,00"},
                                           AmountCase{50, u"00000000000,01"}, // half a cent rounds up
                                           AmountCase{49, u"00000000000,00"}, AmountCase{80000000, u"00000008000,00"},
                                           AmountCase{999999999999900, u"99999999999,99"}), // widest that fits
                         vediv::testing::describedBy([](const AmountCase &c) {
                             // Test names are built from the raw amount, such as "Raw12345678".
                             return "Raw" + std::to_string(c.raw);
                         }));

TEST(LinhaItem, AnAmountWiderThanItsFieldIsRefusedNamingTheCommitment)
{
    auto item = goldenItem();
    item->Nempg = 4711;
    item->Sub = 0;
    // 100000000000 units make 15 characters with the cents, one more than the field; LinhaItem
    // throws instead of cutting, and with Sub 0 the message names only the commitment.
    item->Vadem = Money::fromUnits(100000000000); // "100000000000,00": 15 characters
    try {
        TSisOCPArquivo::LinhaItem(*item, secondSemester2026());
        FAIL() << "an amount that does not fit must not be cut";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("O valor do empenho 4711 (100000000000,00) excede o tamanho do campo de "
                                              "valor do arquivo SisOCP (14 caracteres). Confira o valor do empenho e "
                                              "gere o arquivo novamente."));
    }
}

TEST(LinhaItem, AnAmountTooWideOfASubCommitmentNamesBoth)
{
    auto item = goldenItem();
    item->Nempg = 4711;
    item->Sub = 2;
    // The rounding happens before the width check: 9999999999.9995 rounds to 100000000000,00,
    // which no longer fits. With Sub 2, the message also names the sub-commitment.
    item->Vadem = Money::fromRaw(999999999999950); // rounds to 100000000000,00
    try {
        TSisOCPArquivo::LinhaItem(*item, secondSemester2026());
        FAIL() << "an amount that does not fit must not be cut";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("O valor do empenho 4711, subempenho 2 (100000000000,00)")))
            << e.what();
    }
}

} // namespace

// The item record's text fields are exactly what the published padding helpers give, whatever the
// characters: plain text takes a shorter way through the record builder than the rest.
TEST(LinhaItem, TextFieldsAreWhatThePaddingHelpersGive)
{
    // The inputs cover blanks at the ends, quotes, tabs, no-break spaces, a decomposed letter, the
    // euro sign and an en dash, control characters 7F and 80, CRLF, a value longer than every
    // field, one that still exceeds 60 after its trim, a null string and blanks alone.
    const std::vector<QString> values = {
        QStringLiteral("  Comércio Ltda  "),
        QStringLiteral("O'Brien \"Irmãos\""),
        QStringLiteral("\tTabulação\t"),
        QStringLiteral("Espaço\u00A0duro\u00A0"),
        QStringLiteral("Decomposta A\u0301gua"),
        QStringLiteral("Euro € e traço – fim"),
        QStringLiteral("Controle \u007F e \u0080 dentro"),
        QStringLiteral("Linha\r\nquebrada"),
        QString(70, QLatin1Char('x')),
        QStringLiteral("  ") + QString(61, QLatin1Char('y')),
        QString(),
        QStringLiteral("   "),
    };
    for (const QString &value : values) {
        auto item = goldenItem();
        item->Tipo = value;
        // Each value goes into five text fields at once: Tipo at index 1 (9), Nome at 40 (60,
        // after LimparAspas), Cnpj at 100 (14), Documento at 114 (12) and Documento2 at 126 (16).
        item->Nome = value;
        item->Cnpj = value;
        item->Documento = value;
        item->Documento2 = value;
        const QString line = TSisOCPArquivo::LinhaItem(*item, secondSemester2026());
        const std::string shown = value.toStdString();
        EXPECT_EQ(line.mid(1, 9), TSisOCPArquivo::CompletarDireita(value, 9)) << shown;
        EXPECT_EQ(line.mid(40, 60), TSisOCPArquivo::CompletarDireita(TSisOCPArquivo::LimparAspas(value), 60)) << shown;
        EXPECT_EQ(line.mid(100, 14), TSisOCPArquivo::CompletarDireita(value, 14)) << shown;
        EXPECT_EQ(line.mid(114, 12), TSisOCPArquivo::CompletarDireita(value, 12)) << shown;
        EXPECT_EQ(line.mid(126, 16), TSisOCPArquivo::CompletarDireita(value, 16)) << shown;
        // Whatever the input, the encoded line must still be exactly ItemWidth bytes.
        EXPECT_EQ(cp1252::encode(line).size(), TSisOCPArquivo::ItemWidth) << shown;
    }
}
