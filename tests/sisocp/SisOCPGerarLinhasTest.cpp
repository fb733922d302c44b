/*
 * Tests of TSisOCPArquivo::GerarLinhasArquivo. Each GroupCase builds its items from paidItem,
 * overriding only the fields that decide grouping. It then compares the produced lines, reduced by
 * describe to short tags, against the expected record sequence. The cases cover when a group
 * record (type 2) is written, how items are dropped, and how each group is keyed by linked code or
 * by expense category. Two plain tests check the width of each record and that an amount too wide
 * for its field throws and leaves no lines.
 */
#include "SisOCPTestItems.h"

#include "core/Exceptions.h"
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

// One item of a case: only what decides the records; the rest comes from paidItem.
struct ItemSpec
{
    int nempg;
    int ti;
    const char16_t *vi = u"N";
    const char16_t *balco = u"01.110";
    const char16_t *catec = u"3.3.90.39";
    const char16_t *nome = u"Papelaria Central Ltda";
    const char16_t *licit = u"PREGAO PRESENCIAL";
    const char16_t *cnpj = u"12345678000195";
};

struct GroupCase
{
    const char *name;
    std::vector<ItemSpec> items;
    // "1" header; "2:kind/code" group; "3:process" item.
    std::vector<const char16_t *> records;
};

// Used by gtest to print the parameter in failure messages; it shows only the item count, because
// the test name already carries the case name.
void PrintTo(const GroupCase &c, std::ostream *os)
{
    *os << c.items.size() << " items";
}

// Parses the fixed columns of each record. A type 2 line yields its kind from columns 6–26 and its
// code from column 27 onward, e.g. "2:Não vinculado/3390". A type 3 line yields columns 10–39. Any
// other line, such as the header, yields only its first character.
QString describe(const QString &line)
{
    switch (line.at(0).unicode()) {
    case u'2':
        return QStringLiteral("2:") + line.mid(6, 21).trimmed() + u'/' + line.mid(27).trimmed();
    case u'3':
        return QStringLiteral("3:") + line.mid(10, 30).trimmed();
    default:
        return line.left(1);
    }
}

class GerarLinhasArquivoTest : public ::testing::TestWithParam<GroupCase>
{ };

TEST_P(GerarLinhasArquivoTest, WritesGroupAndItemRecordsByTheRules)
{
    TSisOCPItemList items;
    for (const ItemSpec &s : GetParam().items) {
        auto item = paidItem(s.nempg);
        item->TI = s.ti;
        item->VI = QStringView(s.vi).toString();
        item->Balco = QStringView(s.balco).toString();
        item->Catec = QStringView(s.catec).toString();
        item->Nome = QStringView(s.nome).toString();
        item->Licit = QStringView(s.licit).toString();
        item->Cnpj = QStringView(s.cnpj).toString();
        items.push_back(std::move(item));
    }

    // The list starts with a stale entry that no expected sequence contains, so the run must
    // replace the list's contents rather than append to them.
    QStringList lines{QStringLiteral("linha antiga")};
    TSisOCPArquivo::GerarLinhasArquivo(items, secondSemester2026(), lines);

    QStringList described;
    for (const QString &line : lines)
        described << describe(line);
    QStringList expected;
    for (const char16_t *record : GetParam().records)
        expected << QStringView(record).toString();
    EXPECT_EQ(described, expected);
    ASSERT_FALSE(lines.isEmpty());
    // The header must be exactly LinhaCabecalho for the same period, not just any line starting
    // with "1".
    EXPECT_EQ(lines.first(), TSisOCPArquivo::LinhaCabecalho(secondSemester2026()));
}

const QString Free = QStringLiteral("Não vinculado");

INSTANTIATE_TEST_SUITE_P(
    Rules, GerarLinhasArquivoTest,
    ::testing::Values(
        GroupCase{"NoItemsGivesTheHeaderAlone", {}, {u"1"}},
        GroupCase{
            "EachNewGroupGetsItsRecord",
            {{1, 1}, {2, 1}, {3, 2, u"N", u"01.110", u"4.4.90.52"}, {4, 3, u"S", u"01.500"}, {5, 3, u"S", u"01.500"}},
            {u"1", u"2:Não vinculado/3390", u"3:1", u"3:2", u"2:Não vinculado/4490", u"3:3", u"2:Vinculado/01.500",
             u"3:4", u"3:5"}},
        GroupCase{"TheFirstItemAloneDecidesTheGroupRecord",
                  {{1, 1, u"N", u"01.110", u"3.1.90.11"}, {2, 1, u"S", u"02.100", u"4.4.90.52"}},
                  {u"1", u"2:Não vinculado/3190", u"3:1", u"3:2"}},
        GroupCase{
            "AGroupSeenAgainAfterAnotherOpensAgain",
            {{1, 1}, {2, 2, u"N", u"01.110", u"4.4.90.52"}, {3, 1}},
            {u"1", u"2:Não vinculado/3390", u"3:1", u"2:Não vinculado/4490", u"3:2", u"2:Não vinculado/3390", u"3:3"}},
        GroupCase{"NoPaymentSupplierFirstLeavesTheGroupWithoutRecord",
                  {{1, 1, u"N", u"01.110", u"3.3.90.39", u"nenhum pgto no periodo"}, {2, 1}},
                  {u"1", u"3:2"}},
        GroupCase{"NoPaymentSupplierLaterIsOnlyLeftOut",
                  {{1, 1}, {2, 1, u"N", u"01.110", u"3.3.90.39", u"NENHUM PGTO NO PERIODO"}, {3, 1}},
                  {u"1", u"2:Não vinculado/3390", u"3:1", u"3:3"}},
        GroupCase{"EmptyCnpjFirstStillOpensTheGroup",
                  {{1, 1, u"N", u"01.110", u"3.3.90.39", u"Sem Documento", u"CONVITE", u""}, {2, 1}},
                  {u"1", u"2:Não vinculado/3390", u"3:2"}},
        GroupCase{"EmptyLicitFirstStillOpensTheGroup",
                  {{1, 3, u"S", u"01.500", u"3.3.90.39", u"Sem Modalidade", u""}, {2, 3, u"S", u"01.500"}},
                  {u"1", u"2:Vinculado/01.500", u"3:2"}},
        GroupCase{"LinkedGroupWithoutCodeHasNoRecordButItsItems",
                  {{1, 3, u"S", u""}, {2, 3, u"S", u""}},
                  {u"1", u"3:1", u"3:2"}},
        GroupCase{"LinkedFlagIgnoresCase", {{1, 4, u"s", u"02.100"}}, {u"1", u"2:Vinculado/02.100", u"3:1"}},
        GroupCase{"UnclassifiedItemOpensAFreeGroupWithItsCategory",
                  {{1, 0, u"", u"", u"4.4.90.52"}},
                  {u"1", u"2:Não vinculado/4490", u"3:1"}},
        GroupCase{"OnlyTheNoPaymentSupplierGivesTheHeaderAlone",
                  {{1, 1, u"N", u"01.110", u"3.3.90.39", u"Nenhum Pgto No Periodo"}},
                  {u"1"}}),
    [](const ::testing::TestParamInfo<GroupCase> &info) { return std::string(info.param.name); });

// One item gives three lines: the header, a group record of 57 characters and the item record.
TEST(GerarLinhasArquivo, TheHeaderComesFirstAndItemsKeepTheirWidth)
{
    TSisOCPItemList items;
    items.push_back(paidItem(1));
    QStringList lines;
    TSisOCPArquivo::GerarLinhasArquivo(items, secondSemester2026(), lines);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].size(), TSisOCPArquivo::HeaderWidth);
    EXPECT_EQ(lines[1].size(), 57);
    EXPECT_EQ(lines[2].size(), TSisOCPArquivo::ItemWidth);
}

// 123456789012 units does not fit its field. The error message must name the commitment number
// with the formatted amount and mention the 14-character limit.
TEST(GerarLinhasArquivo, AnAmountTooWideFailsAndLeavesNoLines)
{
    TSisOCPItemList items;
    items.push_back(paidItem(1));
    items.push_back(paidItem(2));
    items.back()->Vadem = Money::fromUnits(123456789012);
    // The stale line must be gone after the failure, so a caught exception leaves an empty list
    // rather than old or partial content.
    QStringList lines{QStringLiteral("linha antiga")};
    try {
        TSisOCPArquivo::GerarLinhasArquivo(items, secondSemester2026(), lines);
        FAIL() << "the run must fail rather than cut the amount";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("empenho 2 (123456789012,00)"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("14 caracteres"))) << e.what();
    }
    // Nothing half-built is left for SalvarArquivo to write.
    EXPECT_TRUE(lines.isEmpty());
}

} // namespace
