#include "sisadi/VerificarEmpenhoComErroCommand.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace vediv;
using namespace vediv::sisadi;
using Outcome = VerificarEmpenhoComErroCommand::Outcome;

namespace {

// Records the messages and how the input box was asked, and gives the one answer the test set.
// The command uses nothing else of the host.
class Host : public ICommandHost
{
public:
    struct Message
    {
        QString text;
        QString caption;
        MessageIcon icon;
    };
    struct Question
    {
        QString caption;
        QString prompt;
        QString initial;
    };
    std::vector<Message> messages;
    std::vector<Question> questions;
    std::optional<QString> answer; // no value: the clerk cancels
    int otherCalls = 0;

    MessageAnswer showMessage(const QString &text, const QString &caption, MessageIcon icon,
                              MessageButtons buttons) override
    {
        EXPECT_EQ(buttons, MessageButtons::Ok);
        messages.push_back({text, caption, icon});
        return MessageAnswer::Ok;
    }
    std::optional<QString> askText(const QString &caption, const QString &prompt, const QString &initial) override
    {
        questions.push_back({caption, prompt, initial});
        return answer;
    }
    void focusControl(const QString &) override { ++otherCalls; }
    void dropDownControl(const QString &) override { ++otherCalls; }
    void setBusy(bool) override { ++otherCalls; }
    void reportProgress(int, int) override { ++otherCalls; }
    void showErrorList(const QStringList &) override { ++otherCalls; }
};

const QByteArray sisAdiFile("PM,2026,E,R,3,30.00,05/01/2027,SisAdi\r\n"
                            "101,101,339030,12345678000190,Posto,10.00,10/02,10/02\r\n"
                            "\r\n"
                            "215,215,339014,12345678909,Maria,20.00,01/06,01/06\r\n");

class VerificarEmpenhoComErroCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.path() + QStringLiteral("/SisAdi_QALO.txt");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sisAdiFile);
    }

    Outcome run(std::optional<QString> answer, const QString &path)
    {
        host = Host();
        host.answer = std::move(answer);
        VerificarEmpenhoComErroCommand command(host);
        const Outcome outcome = command.run(path);
        found = command.empenho();
        return outcome;
    }

    Outcome run(std::optional<QString> answer) { return run(std::move(answer), file); }

    QTemporaryDir dir;
    QString file;
    Host host;
    QString found;
};

TEST_F(VerificarEmpenhoComErroCommandTest, MissingFileIsToldBeforeAsking)
{
    for (const QString &path : {QString(), dir.path() + QStringLiteral("/falta.txt"), dir.path()}) {
        SCOPED_TRACE(qPrintable(path));
        EXPECT_EQ(run(QStringLiteral("2"), path), Outcome::FileMissing);
        EXPECT_TRUE(host.questions.empty());
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, QStringLiteral("Arquivo informado não existe!"));
        EXPECT_EQ(host.messages[0].caption, QStringLiteral("Atenção"));
        EXPECT_EQ(host.messages[0].icon, MessageIcon::Warning);
    }
}

TEST_F(VerificarEmpenhoComErroCommandTest, AsksForTheLine)
{
    run(QStringLiteral("2"));
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0].caption, QStringLiteral("Informe a linha do erro"));
    EXPECT_EQ(host.questions[0].prompt, QStringLiteral("Linha:"));
    EXPECT_TRUE(host.questions[0].initial.isEmpty());
}

TEST_F(VerificarEmpenhoComErroCommandTest, CancelOrEmptyAnswerStopsSilently)
{
    for (const std::optional<QString> &answer : {std::optional<QString>(), std::optional<QString>(QString())}) {
        EXPECT_EQ(run(answer), Outcome::Cancelled);
        EXPECT_TRUE(host.messages.empty());
    }
}

struct AnswerCase
{
    const char *answer;
    Outcome outcome;
    const char *message;
    MessageIcon icon;
};

TEST_F(VerificarEmpenhoComErroCommandTest, Answers)
{
    const char *invalid = "Nº de Linha inválido! Deve ser um número maior que 1.";
    const char *notFound = "Nº de Linha não encontrado no arquivo especificado!";
    const AnswerCase cases[] = {
        {"2", Outcome::Found, "Verifique o Empenho Nº 101", MessageIcon::Information},
        {" 4 ", Outcome::Found, "Verifique o Empenho Nº 215", MessageIcon::Information},
        {"1", Outcome::InvalidLine, invalid, MessageIcon::Warning},
        {"0", Outcome::InvalidLine, invalid, MessageIcon::Warning},
        {"-3", Outcome::InvalidLine, invalid, MessageIcon::Warning},
        {"abc", Outcome::InvalidLine, invalid, MessageIcon::Warning},
        {"2.5", Outcome::InvalidLine, invalid, MessageIcon::Warning},
        {"   ", Outcome::InvalidLine, invalid, MessageIcon::Warning},
        {"99999999999", Outcome::InvalidLine, invalid, MessageIcon::Warning},
        {"3", Outcome::NotFound, notFound, MessageIcon::Error},  // an empty line
        {"5", Outcome::NotFound, notFound, MessageIcon::Error},  // beyond the last line
        {"2147483647", Outcome::NotFound, notFound, MessageIcon::Error},
    };
    for (const AnswerCase &c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(run(QString::fromUtf8(c.answer)), c.outcome);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(host.messages[0].caption, QStringLiteral("Atenção"));
        EXPECT_EQ(host.messages[0].icon, c.icon);
        EXPECT_EQ(found.isEmpty(), c.outcome != Outcome::Found);
        EXPECT_EQ(host.otherCalls, 0);
    }
}

TEST_F(VerificarEmpenhoComErroCommandTest, PathTypedWithBackslashes)
{
    QString typed = file;
    typed.replace(QLatin1Char('/'), QLatin1Char('\\'));
    EXPECT_EQ(run(QStringLiteral("2"), typed), Outcome::Found);
    EXPECT_EQ(found, QStringLiteral("101"));
}

} // namespace
