#include "sisadi/CadSiops.h"
#include "FixtureDatabase.h"
#include "QStringPrinter.h"
#include "core/Exceptions.h"

#include <gtest/gtest.h>

#include <ibase.h>

#include <functional>

using namespace vediv;
using sisadi::CadSiops;
using sisadi::SiopsLinha;

namespace {

SiopsLinha linha(std::initializer_list<std::pair<const char *, QString>> valores)
{
    SiopsLinha l;
    for (const auto &[coluna, valor] : valores)
        l.definir(QString::fromLatin1(coluna), valor);
    return l;
}

const QString sp = QStringLiteral("São Paulo");

class CadSiopsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fixture.execute(QStringLiteral("insert into PARSIOPS (UF, MUNICIPIO, NOMEREC, FONEREC) values "
                                       "('São Paulo', 'São Paulo', 'ANA', '(11) 3333-4444')"));
        fixture.execute(QStringLiteral("insert into PARSIOPS (UF, MUNICIPIO, NOMEREC) values "
                                       "('São Paulo', 'Americana', 'RUI')"));
        fixture.execute(QStringLiteral("insert into PARSIOPSREL (UF, MUNICIPIO, INSTITUICAO, TIPO) values "
                                       "('São Paulo', 'São Paulo', 'FUNDO DE SAÚDE', 'Saúde')"));
        fixture.execute(QStringLiteral("insert into PARSIOPSREL (UF, MUNICIPIO, INSTITUICAO, TIPO) values "
                                       "('São Paulo', 'Americana', 'SAAE', 'Saneamento')"));
        cad.reabrir();
    }

    QStringList ler(const QString &sql) { return fixture.rowsSeenElsewhere(sql); }
    QStringList mestres()
    {
        return ler(QStringLiteral("select UF, MUNICIPIO, NOMEREC, FONEREC from PARSIOPS order by 1, 2"));
    }
    QStringList detalhes()
    {
        return ler(
            QStringLiteral("select UF, MUNICIPIO, INSTITUICAO, EMAIL, FONE, TIPO from PARSIOPSREL order by 1, 2, 3"));
    }

    test::FixtureDatabase fixture;
    CadSiops cad{fixture.database()};
};

TEST_F(CadSiopsTest, LoadsBothTablesInKeyOrderAndTheDetailOfOneMaster)
{
    ASSERT_EQ(cad.parsiops().size(), 2u);
    EXPECT_EQ(cad.parsiops()[0].valor(QStringLiteral("MUNICIPIO")), QStringLiteral("Americana"));
    EXPECT_EQ(cad.parsiops()[1].valor(QStringLiteral("FONEREC")), QStringLiteral("(11) 3333-4444"));
    EXPECT_TRUE(cad.parsiops()[1].valor(QStringLiteral("EMAILREC")).isEmpty());
    const auto rel = cad.parsiopsRel(cad.parsiops()[1]);
    ASSERT_EQ(rel.size(), 1u);
    EXPECT_EQ(rel[0].valor(QStringLiteral("INSTITUICAO")), QStringLiteral("FUNDO DE SAÚDE"));
    EXPECT_EQ(CadSiops::sqlParsiops(), QStringLiteral("select * \nfrom PARSIOPS\norder by UF, MUNICIPIO"));
    EXPECT_EQ(CadSiops::sqlParsiopsRel(), QStringLiteral("select * \nfrom PARSIOPSREL\norder by UF, MUNICIPIO"));
}

TEST_F(CadSiopsTest, InsertsChangesAndDeletesAMaster)
{
    cad.incluirParsiops(linha({{"UF", sp},
                               {"MUNICIPIO", QStringLiteral("Campinas")},
                               {"NOMEREC", QStringLiteral("O'BRIEN")},
                               {"FONEREC", QStringLiteral("(19) 3232-1000")}}));
    cad.reabrir();
    EXPECT_EQ(mestres(), (QStringList{QStringLiteral("São Paulo|Americana|RUI|<null>"),
                                      QStringLiteral("São Paulo|Campinas|O'BRIEN|(19) 3232-1000"),
                                      QStringLiteral("São Paulo|São Paulo|ANA|(11) 3333-4444")}));
    ASSERT_EQ(cad.parsiops().size(), 3u);

    SiopsLinha nova = cad.parsiops()[1];
    nova.definir(QStringLiteral("NOMEREC"), QStringLiteral("BEATRIZ"));
    nova.definir(QStringLiteral("FONEREC"), QString());
    cad.alterarParsiops(cad.parsiops()[1], nova);
    EXPECT_EQ(mestres()[1], QStringLiteral("São Paulo|Campinas|BEATRIZ|<null>"));

    cad.excluirParsiops(cad.parsiops()[1]);
    cad.reabrir();
    EXPECT_EQ(mestres().size(), 2u);
    EXPECT_EQ(cad.parsiops().size(), 2u);
}

TEST_F(CadSiopsTest, AChangedMasterKeyCarriesItsDetailRowsAlong)
{
    SiopsLinha nova = cad.parsiops()[0];
    nova.definir(QStringLiteral("MUNICIPIO"), QStringLiteral("Americana do Sul"));
    cad.alterarParsiops(cad.parsiops()[0], nova);
    cad.reabrir();
    EXPECT_EQ(detalhes(), (QStringList{QStringLiteral("São Paulo|Americana do Sul|SAAE|<null>|<null>|Saneamento"),
                                       QStringLiteral("São Paulo|São Paulo|FUNDO DE SAÚDE|<null>|<null>|Saúde")}));
    EXPECT_EQ(cad.parsiopsRel(cad.parsiops()[0]).size(), 1u);
}

TEST_F(CadSiopsTest, AMasterWithDetailRowsIsNotDeleted)
{
    try {
        cad.excluirParsiops(cad.parsiops()[1]);
        FAIL() << "deleted";
    } catch (const EIBInterBaseError &e) {
        EXPECT_EQ(e.errorCode(), isc_foreign_key);
    }
    EXPECT_EQ(mestres().size(), 2u);
    EXPECT_EQ(detalhes().size(), 2u);
}

TEST_F(CadSiopsTest, InsertsChangesAndDeletesOneDetailRowOfIdenticalOnes)
{
    const SiopsLinha saae = cad.parsiopsRel(cad.parsiops()[0])[0];
    cad.incluirParsiopsRel(saae);
    cad.reabrir();
    ASSERT_EQ(cad.parsiopsRel(cad.parsiops()[0]).size(), 2u);
    EXPECT_EQ(detalhes().size(), 3u);

    SiopsLinha nova = saae;
    nova.definir(QStringLiteral("EMAIL"), QStringLiteral("saae@americana.example"));
    nova.definir(QStringLiteral("FONE"), QStringLiteral("(19) 3471-0000"));
    cad.alterarParsiopsRel(saae, nova);
    // Rows of equal keys come in the database's order: compare them sorted.
    QStringList lidas = detalhes();
    lidas.sort();
    QStringList esperadas = {
        QStringLiteral("São Paulo|Americana|SAAE|<null>|<null>|Saneamento"),
        QStringLiteral("São Paulo|Americana|SAAE|saae@americana.example|(19) 3471-0000|Saneamento"),
        QStringLiteral("São Paulo|São Paulo|FUNDO DE SAÚDE|<null>|<null>|Saúde")};
    esperadas.sort();
    EXPECT_EQ(lidas, esperadas);

    cad.excluirParsiopsRel(saae);
    lidas = detalhes();
    lidas.sort();
    esperadas.removeAt(esperadas.indexOf(QStringLiteral("São Paulo|Americana|SAAE|<null>|<null>|Saneamento")));
    EXPECT_EQ(lidas, esperadas);

    // Now the master has no detail rows left but the changed one; delete it and then the master.
    cad.excluirParsiopsRel(nova);
    cad.reabrir();
    cad.excluirParsiops(cad.parsiops()[0]);
    EXPECT_EQ(mestres(), QStringList{QStringLiteral("São Paulo|São Paulo|ANA|(11) 3333-4444")});
}

TEST_F(CadSiopsTest, AChangeWritesOnlyTheColumnsItAltersAndFindsRowsHoldingBlanks)
{
    fixture.execute(QStringLiteral("create table CONTA_UPDATES (TABELA varchar(20))"));
    fixture.execute(QStringLiteral("create trigger PARSIOPS_CONTA for PARSIOPS after update as begin "
                                   "insert into CONTA_UPDATES values ('PARSIOPS'); end"));
    fixture.execute(QStringLiteral("create trigger PARSIOPSREL_CONTA for PARSIOPSREL after update as begin "
                                   "insert into CONTA_UPDATES values ('PARSIOPSREL'); end"));
    fixture.execute(QStringLiteral("insert into PARSIOPSREL (UF, MUNICIPIO, INSTITUICAO, EMAIL, TIPO) values "
                                   "('São Paulo', 'Americana', 'DAE', '   ', 'Outro')"));
    fixture.execute(QStringLiteral("update PARSIOPS set EMAILREC = '  ' where MUNICIPIO = 'Americana'"));
    fixture.execute(QStringLiteral("delete from CONTA_UPDATES"));
    cad.reabrir();
    const auto updates = [&] { return ler(QStringLiteral("select TABELA from CONTA_UPDATES")); };

    // Nothing altered, or only blanks made empty: nothing is written.
    const SiopsLinha americana = cad.parsiops()[0];
    SiopsLinha mesma = americana;
    mesma.definir(QStringLiteral("EMAILREC"), QString());
    mesma.definir(QStringLiteral("CPFREC"), QString());
    cad.alterarParsiops(americana, mesma);
    // Rows of equal keys come in the database's order: the institution tells them apart.
    const auto daeDe = [&](const SiopsLinha &mestre) {
        for (const SiopsLinha &l : cad.parsiopsRel(mestre))
            if (l.valor(QStringLiteral("INSTITUICAO")) == QStringLiteral("DAE"))
                return l;
        return SiopsLinha{};
    };
    const SiopsLinha dae = daeDe(americana);
    ASSERT_EQ(dae.valor(QStringLiteral("EMAIL")), QStringLiteral("   "));
    cad.alterarParsiopsRel(dae, dae);
    EXPECT_TRUE(updates().isEmpty());

    // A row holding blanks is found; the columns the change does not alter keep their values as they were.
    SiopsLinha nova = dae;
    nova.definir(QStringLiteral("RESPONSAVEL"), QStringLiteral("JOÃO"));
    cad.alterarParsiopsRel(dae, nova);
    EXPECT_EQ(updates(), QStringList{QStringLiteral("PARSIOPSREL")});
    EXPECT_EQ(ler(QStringLiteral("select INSTITUICAO, '[' || EMAIL || ']', RESPONSAVEL, TIPO from PARSIOPSREL "
                                 "where INSTITUICAO = 'DAE'")),
              QStringList{QStringLiteral("DAE|[   ]|JOÃO|Outro")});
    SiopsLinha nomeNovo = americana;
    nomeNovo.definir(QStringLiteral("NOMEREC"), QStringLiteral("RUI BARBOSA"));
    cad.alterarParsiops(americana, nomeNovo);
    EXPECT_EQ(ler(QStringLiteral("select NOMEREC, '[' || EMAILREC || ']' from PARSIOPS where MUNICIPIO = 'Americana'")),
              QStringList{QStringLiteral("RUI BARBOSA|[  ]")});

    cad.reabrir();
    cad.excluirParsiopsRel(daeDe(cad.parsiops()[0]));
    EXPECT_EQ(ler(QStringLiteral("select count(*) from PARSIOPSREL where INSTITUICAO = 'DAE'")),
              QStringList{QStringLiteral("0")});
}

// Changes the database refuses: each leaves both tables and the loaded rows as they were.
struct Recusa
{
    const char *nome;
    std::function<void(CadSiops &)> mudanca;
};

class CadSiopsRecusaTest : public CadSiopsTest, public ::testing::WithParamInterface<Recusa>
{ };

TEST_P(CadSiopsRecusaTest, RollsBackAndReachesTheCaller)
{
    const QStringList antesMestres = mestres();
    const QStringList antesDetalhes = detalhes();
    const auto carregados = cad.parsiops();
    EXPECT_THROW(GetParam().mudanca(cad), EDatabaseError);
    EXPECT_EQ(mestres(), antesMestres);
    EXPECT_EQ(detalhes(), antesDetalhes);
    EXPECT_EQ(cad.parsiops(), carregados);
}

const QString longo61 = QString(61, QLatin1Char('a'));

INSTANTIATE_TEST_SUITE_P(
    Refused, CadSiopsRecusaTest,
    ::testing::Values(Recusa{"DuplicateUfAndMunicipality",
                             [](CadSiops &c) {
                                 c.incluirParsiops(linha({{"UF", sp}, {"MUNICIPIO", QStringLiteral("Americana")}}));
                             }},
                      Recusa{"MunicipalityEmpty",
                             [](CadSiops &c) {
                                 c.incluirParsiops(linha({{"UF", sp}, {"MUNICIPIO", QStringLiteral(" ")}}));
                             }},
                      Recusa{"TelephoneTooLong",
                             [](CadSiops &c) {
                                 c.incluirParsiops(linha({{"UF", sp},
                                                          {"MUNICIPIO", QStringLiteral("Campinas")},
                                                          {"FONESAU", QStringLiteral("(19) 3232-100000")}}));
                             }},
                      Recusa{"ChangeToAnExistingKey",
                             [](CadSiops &c) {
                                 SiopsLinha nova = c.parsiops()[0];
                                 nova.definir(QStringLiteral("MUNICIPIO"), sp);
                                 c.alterarParsiops(c.parsiops()[0], nova);
                             }},
                      Recusa{"ChangedEmailTooLong",
                             [](CadSiops &c) {
                                 SiopsLinha nova = c.parsiops()[0];
                                 nova.definir(QStringLiteral("EMAILDPSAN"), longo61);
                                 c.alterarParsiops(c.parsiops()[0], nova);
                             }},
                      Recusa{"DetailEmailTooLong",
                             [](CadSiops &c) {
                                 c.incluirParsiopsRel(linha({{"UF", sp}, {"MUNICIPIO", sp}, {"EMAIL", longo61}}));
                             }},
                      Recusa{"DetailTelephoneChangedTooLong",
                             [](CadSiops &c) {
                                 const SiopsLinha antiga = c.parsiopsRel(c.parsiops()[0])[0];
                                 SiopsLinha nova = antiga;
                                 nova.definir(QStringLiteral("FONE"), QStringLiteral("(19) 3471-000000"));
                                 c.alterarParsiopsRel(antiga, nova);
                             }},
                      Recusa{"DetailDeletedMeanwhile",
                             [](CadSiops &c) {
                                 c.excluirParsiopsRel(linha({{"UF", sp}, {"INSTITUICAO", QStringLiteral("NENHUMA")}}));
                             }}),
    [](const ::testing::TestParamInfo<Recusa> &info) { return std::string(info.param.nome); });

TEST_F(CadSiopsTest, ADuplicateKeyIsReportedWithTheDatabaseCode)
{
    try {
        cad.incluirParsiops(linha({{"UF", sp}, {"MUNICIPIO", sp}}));
        FAIL() << "inserted";
    } catch (const EFDException &e) {
        EXPECT_EQ(e.statusCode(), isc_unique_key_violation);
        EXPECT_FALSE(QString::fromUtf8(e.what()).isEmpty());
    }
}

} // namespace
