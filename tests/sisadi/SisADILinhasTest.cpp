/*
 * Checks the two line builders of the SisADI file against tables of inputs: LinhaCabecalhoSisADI
 * for the header and LinhaItemSisADI for one advance. Both read the process-wide formatSettings().
 * The fixture therefore copies those settings when it is built and writes them back in TearDown,
 * so the last two tests can change separators without affecting others. Amounts always use a
 * point, two decimals and no grouping, while dates follow the process-wide date separator.
 */
#include "core/FormatSettings.h"
#include "sisadi/SisADIUtils.h"

#include <gtest/gtest.h>

using namespace vediv;
using namespace vediv::sisadi;

namespace {

// Restores the process-wide settings a test changes.
class SisADILinhasTest : public ::testing::Test
{
protected:
    void TearDown() override { formatSettings() = saved; }
    // Copied when the fixture is constructed, before the test body changes anything.
    FormatSettings saved = formatSettings();
};

struct HeaderCase
{
    const char *name;
    const char *orgao;
    const char *exercicio;
    const char *elaborador;
    const char *responsavel;
    int quantidade;
    Money total;
    const char *expected;
};

TEST_F(SisADILinhasTest, HeaderLine)
{
    const Date day = Date::fromYmd(2027, 1, 5);
    // The fields are organ, year, preparer, responsible, count, total and day, then the constant
    // SisAdi. Raw Money is in ten-thousandths: 12345000 prints as 1234.50, and 12345678950 is
    // 1234567.895, which rounds to 1234567.90. A comma inside a name becomes one blank, so "Itu,
    // SP" gives two blanks and the field count stays at eight.
    const HeaderCase cases[] = {
        {"no advances", "Prefeitura Municipal de Itu", "2026", "José", "Ana", 0, Money(),
         "Prefeitura Municipal de Itu,2026,José,Ana,0,0.00,05/01/2027,SisAdi"},
        {"texts trimmed of blanks and controls", "  PM Itu\t", " 2025 ", " Elaborador ", "\r\nResponsável ", 12,
         Money::fromRaw(12345000), "PM Itu,2025,Elaborador,Responsável,12,1234.50,05/01/2027,SisAdi"},
        {"empty names", "", "2026", "", "", 1, Money::fromUnits(10), ",2026,,,1,10.00,05/01/2027,SisAdi"},
        {"no grouping, cents rounded half away from zero", "PM", "2026", "E", "R", 3, Money::fromRaw(12345678950),
         "PM,2026,E,R,3,1234567.90,05/01/2027,SisAdi"},
        {"a comma inside a name would add a field", "Prefeitura de Itu, SP", "2026", "Silva, José", "R", 2,
         Money::fromUnits(1), "Prefeitura de Itu  SP,2026,Silva  José,R,2,1.00,05/01/2027,SisAdi"},
        // The code page has no fullwidth or small comma: the encoder writes a comma for each.
        {"a fullwidth comma in the preparer's name", "PM", "2026", "Silva\xEF\xBC\x8C José", "Souza\xEF\xB9\x90 Ana", 1,
         Money::fromUnits(1), "PM,2026,Silva  José,Souza  Ana,1,1.00,05/01/2027,SisAdi"},
    };
    for (const HeaderCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LinhaCabecalhoSisADI(QString::fromUtf8(c.orgao), QString::fromUtf8(c.exercicio),
                                       QString::fromUtf8(c.elaborador), QString::fromUtf8(c.responsavel), c.quantidade,
                                       c.total, day),
                  QString::fromUtf8(c.expected));
    }
}

struct ItemCase
{
    const char *name;
    const char *nempg;
    const char *catec;
    const char *insmf;
    const char *nome;
    Money vadem;
    Date dtpag;
    Date ate;
    bool ok;
    const char *expected;
};

TEST_F(SisADILinhasTest, ItemLine)
{
    const Date feb10 = Date::fromYmd(2026, 2, 10);
    const Date mar12 = Date::fromYmd(2026, 3, 12);
    const Money amount = Money::fromRaw(12345000); // 1234.5
    // Only the category's digits are kept, cut to six, so 3.3.90.30.01 gives 339030. The document
    // also keeps only its digits. When Date() is passed for the last date, the payment date is
    // repeated. Raw 3501250 is 350.125 and rounds to 350.13; raw 40 is 0.004 and gives 0.00. A
    // document with no digit makes the call return false with an empty line.
    const ItemCase cases[] = {
        {"CNPJ with punctuation, dotted category cut to six digits", "101", "3.3.90.30.01", "12.345.678/0001-90",
         "Auto Posto", amount, feb10, mar12, true, "101,101,339030,12345678000190,Auto Posto,1234.50,10/02,12/03"},
        {"CPF with dots and dash", "7", "3.3.90.30", "123.456.789-09", "Maria", amount, feb10, mar12, true,
         "7,7,339030,12345678909,Maria,1234.50,10/02,12/03"},
        {"no accountability date: the payment date twice", "101", "3.3.90.30", "12345678909", "Maria", amount, feb10,
         Date(), true, "101,101,339030,12345678909,Maria,1234.50,10/02,10/02"},
        {"category with fewer than six digits", "101", "3.3.9", "1", "N", amount, feb10, mar12, true,
         "101,101,339,1,N,1234.50,10/02,12/03"},
        {"undotted category longer than six digits", "101", "33903901", "1", "N", amount, feb10, mar12, true,
         "101,101,339039,1,N,1234.50,10/02,12/03"},
        {"no category", "101", "", "1", "N", amount, feb10, mar12, true, "101,101,,1,N,1234.50,10/02,12/03"},
        {"commitment and name trimmed", " 215 ", "3.3.90.14", "1", "  Maria José Gonçalves\t ", amount, feb10, mar12,
         true, "215,215,339014,1,Maria José Gonçalves,1234.50,10/02,12/03"},
        {"comma inside the name", "9", "3.3.90.39", "1", "Gráfica Ação, Comércio", amount, feb10, mar12, true,
         "9,9,339039,1,Gráfica Ação  Comércio,1234.50,10/02,12/03"},
        {"line break inside the name", "9", "3.3.90.39", "1", "Linha1\r\nLinha2", amount, feb10, mar12, true,
         "9,9,339039,1,Linha1  Linha2,1234.50,10/02,12/03"},
        {"small and fullwidth commas inside the name", "9", "3.3.90.39", "1",
         "Ação\xEF\xB9\x90 Comércio\xEF\xBC\x8C SP", amount, feb10, mar12, true,
         "9,9,339039,1,Ação  Comércio  SP,1234.50,10/02,12/03"},
        {"fraction of a cent rounds half away from zero", "9", "", "1", "N", Money::fromRaw(3501250), feb10, Date(),
         true, "9,9,,1,N,350.13,10/02,10/02"},
        {"below half a cent", "9", "", "1", "N", Money::fromRaw(40), feb10, Date(), true, "9,9,,1,N,0.00,10/02,10/02"},
        {"no thousands separator", "9", "", "1", "N", Money::fromRaw(12345678000), feb10, Date(), true,
         "9,9,,1,N,1234567.80,10/02,10/02"},
        {"document without digits", "102", "3.3.90.39", "ISENTO", "Sem Documento", amount, feb10, mar12, false, ""},
        {"empty document", "102", "3.3.90.39", "", "Sem Documento", amount, feb10, mar12, false, ""},
        {"document of blanks and punctuation", "102", "3.3.90.39", " ./- ", "N", amount, feb10, mar12, false, ""},
    };
    for (const ItemCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Seeded with text, so each case shows that the call overwrites its output and clears it
        // when it returns false.
        QString line = QStringLiteral("left over from an earlier call");
        EXPECT_EQ(LinhaItemSisADI(QString::fromUtf8(c.nempg), QString::fromUtf8(c.catec), QString::fromUtf8(c.insmf),
                                  QString::fromUtf8(c.nome), c.vadem, c.dtpag, c.ate, line),
                  c.ok);
        EXPECT_EQ(line, QString::fromUtf8(c.expected));
    }
}

// A comma decimal separator and point grouping in formatSettings() do not reach the file amounts:
// 1234.5 still prints as 1234.50 in both lines.
TEST_F(SisADILinhasTest, AmountsKeepThePointWhateverTheDecimalSeparator)
{
    formatSettings().decimalSeparator = QLatin1Char(',');
    formatSettings().thousandSeparator = QLatin1Char('.');
    QString line;
    ASSERT_TRUE(
        LinhaItemSisADI(u"1", u"", u"1", u"N", Money::fromRaw(12345000), Date::fromYmd(2026, 2, 10), Date(), line));
    EXPECT_EQ(line, QStringLiteral("1,1,,1,N,1234.50,10/02,10/02"));
    EXPECT_EQ(LinhaCabecalhoSisADI(u"PM", u"2026", u"E", u"R", 1, Money::fromRaw(12345000), Date::fromYmd(2027, 1, 5)),
              QStringLiteral("PM,2026,E,R,1,1234.50,05/01/2027,SisAdi"));
}

// The date separator does reach the file: 10/02 becomes 10-02 in the item line, and the header's
// day becomes 05-01-2027.
TEST_F(SisADILinhasTest, DatesTakeTheProcessWideSeparator)
{
    formatSettings().dateSeparator = QLatin1Char('-');
    QString line;
    ASSERT_TRUE(LinhaItemSisADI(u"1", u"", u"1", u"N", Money::fromUnits(1), Date::fromYmd(2026, 2, 10),
                                Date::fromYmd(2026, 3, 12), line));
    EXPECT_EQ(line, QStringLiteral("1,1,,1,N,1.00,10-02,12-03"));
    EXPECT_EQ(LinhaCabecalhoSisADI(u"PM", u"2026", u"E", u"R", 1, Money::fromUnits(1), Date::fromYmd(2027, 1, 5)),
              QStringLiteral("PM,2026,E,R,1,1.00,05-01-2027,SisAdi"));
}

} // namespace
