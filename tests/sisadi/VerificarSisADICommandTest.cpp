// The SisADI page's "Verificar" without a database: the year as the generation takes it, the typed
// header names handed to the check, the refusal when no year is usable, the wait feedback undone.
#include "QStringPrinter.h"

#include "sisadi/VerificarSisADICommand.h"
#include "support/RecordingCommandHost.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vediv;
using namespace vediv::sisadi;
using vediv::testing::RecordingCommandHost;

namespace {

struct CheckRun
{
    RecordingCommandHost host;
    std::optional<TSisADIParametros> asked;
    std::optional<vediv::Pendencias> list;
};

void run(CheckRun &r, const char *mexer, const char *statusBar)
{
    const auto loadEntity = [mexer] {
        return GerarSisADICommand::Entity{QString::fromUtf8(mexer), QStringLiteral("PM Itu")};
    };
    const auto runner = [&r](const TSisADIParametros &params) {
        r.asked = params;
        return vediv::Pendencias{
            {vediv::Gravidade::Aviso, QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("F"), Money()}};
    };
    VerificarSisADICommand::Inputs inputs;
    inputs.exercicio = vediv::Exercicio(QString::fromUtf8(statusBar));
    inputs.elaborador = QStringLiteral("Ana");
    inputs.responsavel = QStringLiteral("Rui");
    r.list = VerificarSisADICommand(r.host, loadEntity, runner).run(inputs);
}

TEST(VerificarSisADICommand, ChecksTheYearOfMexerThenTheStatusBarWithTheTypedNames)
{
    CheckRun r;
    run(r, "", "2024");
    ASSERT_TRUE(r.list.has_value());
    EXPECT_EQ(r.list->size(), 1u);
    ASSERT_TRUE(r.asked.has_value());
    EXPECT_EQ(r.asked->Exercicio, 2024);
    EXPECT_EQ(r.asked->DataInicial, Date::fromYmd(2024, 1, 1));
    EXPECT_EQ(r.asked->DataFinal, Date::fromYmd(2024, 12, 31));
    EXPECT_EQ(r.asked->OrgaoCodigo, QStringLiteral("PM Itu"));
    EXPECT_EQ(r.asked->Elaborador, QStringLiteral("Ana"));
    EXPECT_EQ(r.asked->Responsavel, QStringLiteral("Rui"));
    EXPECT_TRUE(r.host.messages.empty());
    EXPECT_EQ(r.host.busyChanges, (std::vector<bool>{true, false}));
}

TEST(VerificarSisADICommand, WithoutAUsableYearNothingIsChecked)
{
    CheckRun r;
    run(r, "abc", "");
    EXPECT_FALSE(r.list.has_value());
    EXPECT_FALSE(r.asked.has_value());
    ASSERT_EQ(r.host.messages.size(), 1u);
    EXPECT_EQ(r.host.messages[0].text, GerarSisADICommand::MensagemSemExercicio());
    EXPECT_EQ(r.host.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(r.host.busyChanges, (std::vector<bool>{true, false}));
}

} // namespace
