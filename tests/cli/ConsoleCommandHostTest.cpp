#include "cli/ConsoleCommandHost.h"
#include "cli/Console.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstdio>

using vediv::CommandInput;
using vediv::MessageAnswer;
using vediv::MessageButtons;
using vediv::MessageIcon;
using vediv::cli::Console;
using vediv::cli::ConsoleCommandHost;

namespace {

QByteArray contents(std::FILE *file)
{
    std::rewind(file);
    QByteArray bytes;
    char buffer[256];
    while (const size_t n = std::fread(buffer, 1, sizeof buffer, file))
        bytes.append(buffer, qsizetype(n));
    return bytes;
}

class ConsoleCommandHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        out = std::tmpfile();
        err = std::tmpfile();
        ASSERT_TRUE(out && err);
    }
    void TearDown() override
    {
        std::fclose(out);
        std::fclose(err);
    }
    std::FILE *out = nullptr;
    std::FILE *err = nullptr;
};

TEST_F(ConsoleCommandHostTest, LineBreaksBecomeNewlines)
{
    const struct
    {
        const char16_t *text;
        const char16_t *printed;
    } cases[] = {
        {u"Uma linha", u"Uma linha\n"},
        {u"Primeira\r\nSegunda", u"Primeira\nSegunda\n"},
        {u"Primeira\rSegunda\rTerceira", u"Primeira\nSegunda\nTerceira\n"},
        {u"Fim com quebra\r\n", u"Fim com quebra\n"},
        {u"\r\r\n", u"\n\n"},
        {u"", u"\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ConsoleCommandHost::consoleLines(QString::fromUtf16(c.text)), QString::fromUtf16(c.printed));
}

TEST_F(ConsoleCommandHostTest, WarningsAndErrorsGoToStandardErrorAndQuestionsAreAnsweredYesUnprinted)
{
    Console console(out, err);
    ConsoleCommandHost host(console);
    // The batch tool asks nothing: commands say what they did instead.
    EXPECT_FALSE(host.canAsk());
    EXPECT_EQ(host.showMessage(QStringLiteral("Informação"), QStringLiteral("Sucesso"), MessageIcon::Information),
              MessageAnswer::Ok);
    EXPECT_EQ(host.showMessage(QStringLiteral("Criar?"), QStringLiteral("Atenção"), MessageIcon::Question,
                               MessageButtons::YesNo),
              MessageAnswer::Yes);
    EXPECT_EQ(host.showMessage(QStringLiteral("Aviso"), QStringLiteral("Atenção"), MessageIcon::Warning),
              MessageAnswer::Ok);
    EXPECT_EQ(host.showMessage(QStringLiteral("Erro"), QStringLiteral("Erro"), MessageIcon::Error), MessageAnswer::Ok);
    host.showErrorList({QStringLiteral("Cabeçalho"), QString(), QStringLiteral("Empenho: 2")});
    host.setBusy(true);
    host.reportProgress(5, 10);
    host.refuseInput(CommandInput::OutputPath); // no option named: nothing printed

    EXPECT_EQ(contents(out), QByteArray("Informa\xC3\xA7\xC3\xA3o\nCabe\xC3\xA7"
                                        "alho\n\nEmpenho: 2\n"));
    EXPECT_EQ(contents(err), QByteArray("Aviso\nErro\n"));
}

TEST_F(ConsoleCommandHostTest, TheInputBoxGetsTheGivenAnswerOrIsCancelled)
{
    Console console(out, err);
    EXPECT_EQ(ConsoleCommandHost(console, QStringLiteral("12")).askText(QString(), QString(), QString()),
              std::optional<QString>(QStringLiteral("12")));
    EXPECT_EQ(ConsoleCommandHost(console).askText(QString(), QString(), QString()), std::nullopt);
    EXPECT_TRUE(contents(out).isEmpty());
}

} // namespace
