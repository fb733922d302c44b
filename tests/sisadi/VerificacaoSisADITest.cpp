// The pre-flight check of the SisADI file on a fixture year that holds every problem it knows.
#include "AdvanceFixture.h"
#include "QStringPrinter.h"

#include "FixtureDatabase.h"
#include "sisadi/VerificacaoSisADI.h"

#include <gtest/gtest.h>

using namespace vediv;
using namespace vediv::sisadi;
using vediv::Gravidade;
using vediv::Pendencia;
using vediv::sisadi::test::AdvanceFixture;
using vediv::test::FixtureDatabase;

namespace {

TEST(VerificacaoSisADI, ListsEveryProblemOfTheYearInFileOrder)
{
    FixtureDatabase db;
    AdvanceFixture rows(db);
    rows.advance(1, 100, AdvanceFixture::at(2026, 2, 1)); // nothing to say
    const auto advance = [&rows](int nempg, const char *nome, const char *insmf, double vapag, int month) {
        rows.supplier(2000 + nempg, QString::fromUtf8(nome), QString::fromUtf8(insmf));
        rows.commitment(nempg, 2000 + nempg);
        rows.payment({nempg, 0, vapag, AdvanceFixture::at(2026, month, 1)});
    };
    advance(2, "Sem CPF", "ISENTO", 20, 3);
    advance(3, "CPF Errado", "123.456.789-00", 30.5, 4);
    advance(4, "Ação, Comércio", "123.456.789-09", 40, 5); // nothing to say: the comma is blanked as always
    advance(5, "Ano Seguinte", "", 50, 1);
    db.execute(QStringLiteral("UPDATE VIEWVAPAG SET DTPAG = '2027-01-01' WHERE NEMPG = 5"));
    // Two accountability records: still one advance, one problem.
    advance(6, "Duas Prestações", "", 60, 6);
    rows.accountability(6, AdvanceFixture::at(2026, 7, 1));
    rows.accountability(6, AdvanceFixture::at(2026, 8, 1));

    TSisADIParametros params = VerificacaoSisADI::Parametros(2026);
    params.OrgaoCodigo = QStringLiteral("PM Itu");
    params.Elaborador = QStringLiteral("Silva\uFF0C Jos\u00e9");
    params.Responsavel = QStringLiteral("\u0141ucja \u0141");
    const vediv::Pendencias found = VerificacaoSisADI::Verificar(db.database(), params);

    const QString semCpf = QStringLiteral("Fornecedor sem CPF/CNPJ (nenhum dígito no cadastro): o adiantamento fica "
                                          "fora do arquivo e deve ser inserido manualmente no SisAdi.");
    const vediv::Pendencias expected = {
        {Gravidade::Aviso,
         QStringLiteral("Campo Elaborador com caractere que o arquivo não comporta (\uFF0C): sai trocado por outro."),
         QString(), QString(), Money()},
        {Gravidade::Aviso,
         QStringLiteral("Campo Responsável com caractere que o arquivo não comporta (\u0141): sai trocado por outro."),
         QString(), QString(), Money()},
        {Gravidade::ForaDoArquivo, semCpf, QStringLiteral("2"), QStringLiteral("Sem CPF"), Money::fromUnits(20)},
        {Gravidade::Rejeitado,
         QStringLiteral("CPF/CNPJ 12345678900 inválido (dígitos verificadores ou tamanho errados)."),
         QStringLiteral("3"), QStringLiteral("CPF Errado"), Money::fromRaw(305000)},
        {Gravidade::ForaDoArquivo, semCpf, QStringLiteral("6"), QStringLiteral("Duas Prestações"),
         Money::fromUnits(60)},
    };
    ASSERT_EQ(found.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(found[i].motivo, expected[i].motivo);
        EXPECT_EQ(found[i].empenho, expected[i].empenho);
        EXPECT_EQ(found[i].fornecedor, expected[i].fornecedor);
        EXPECT_EQ(found[i].valor, expected[i].valor);
        EXPECT_EQ(found[i], expected[i]);
    }
    EXPECT_TRUE(vediv::HaBloqueio(found));
}

TEST(VerificacaoSisADI, AYearWithoutProblemsGivesAnEmptyList)
{
    FixtureDatabase db;
    AdvanceFixture rows(db);
    rows.advance(1, 100, AdvanceFixture::at(2026, 2, 1));
    const vediv::Pendencias found = VerificacaoSisADI::Verificar(db.database(), VerificacaoSisADI::Parametros(2026));
    EXPECT_TRUE(found.empty());
    EXPECT_FALSE(vediv::HaBloqueio(found));
}

} // namespace
