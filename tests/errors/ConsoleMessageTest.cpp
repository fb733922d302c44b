/*
 * Checks consoleMessage, the plain-text form of a failure written to a console. Each case stores a
 * thrown exception, and the test passes it with fixed settings and two secrets, then compares the
 * whole printed string. The expected strings show that \r becomes \n and a trailing \n is added.
 * They also show that an empty text is replaced by a fixed phrase, a failure that shows no window
 * is still printed, and secrets are masked.
 */
#include "errors/ConsoleMessage.h"
#include "core/Exceptions.h"

#include <gtest/gtest.h>

using namespace vediv;
using namespace vediv::errors;

namespace {

struct ConsoleCase
{
    const char *name;
    // Held as an exception_ptr so consoleMessage receives a real exception of each type, not a
    // prepared failure record.
    std::exception_ptr failure;
    QString expected;
};

class ConsoleMessageTable : public ::testing::TestWithParam<ConsoleCase>
{ };

TEST_P(ConsoleMessageTable, PrintsWhatTheClerkWouldSee)
{
    TranslationSettings settings;
    settings.supportContact = QStringLiteral("o suporte.");
    // The braced list holds the two strings to hide; the PasswordsNeverPrinted case shows each one
    // replaced by the same eleven asterisks, whatever its length.
    EXPECT_EQ(consoleMessage(GetParam().failure, settings, {QStringLiteral("QALOADM8"), QStringLiteral("hvbn")}),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ConsoleMessageTable,
    ::testing::Values(
        ConsoleCase{
            "CarriageReturnsBecomeLineBreaks",
            std::make_exception_ptr(EIBInterBaseError(QStringLiteral("x"), 335544466)),
            QStringLiteral(
                "Este registro não pode ser excluído porque\nExistem outros que dependem dele e que não foram excluídos\n")},
        ConsoleCase{"ConversionFailure",
                    std::make_exception_ptr(EConvertError(QStringLiteral("'abc' is not a valid integer value"))),
                    QStringLiteral(
                        "Data ou Número Inválido.\n Verifique se os dados digitados estão dentro da faixa permitida! "
                        "O seguinte Erro Ocorreu:'abc' is not a valid integer value\n")},
        ConsoleCase{"AFailureTheWindowDropsStillSaysSomething",
                    std::make_exception_ptr(EIBInterBaseError(QStringLiteral("lock conflict on no wait transaction"),
                                                              335544345)),
                    QStringLiteral("lock conflict on no wait transaction\n")},
        ConsoleCase{"AnEmptyOneToo", std::make_exception_ptr(EDatabaseError(QString())),
                    QStringLiteral("Erro sem descrição.\n")},
        ConsoleCase{"PasswordsNeverPrinted",
                    std::make_exception_ptr(Exception(QStringLiteral("login QALOADM8/hvbn refused"))),
                    QStringLiteral("O seguinte erro ocorreu...\nErro:login ***********/*********** refused\n")}),
    [](const ::testing::TestParamInfo<ConsoleCase> &info) { return std::string(info.param.name); });

} // namespace
