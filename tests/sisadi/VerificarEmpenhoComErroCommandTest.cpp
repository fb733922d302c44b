#include "sisadi/VerificarEmpenhoComErroCommand.h"
#include "RecordingCommandHost.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace vediv;
using namespace vediv::sisadi;
using Outcome = VerificarEmpenhoComErroCommand::Outcome;
using vediv::testing::RecordingCommandHost;

namespace {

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
        host = RecordingCommandHost();
        if (answer) // none: the clerk cancels
            host.textAnswers.push_back(*answer);
        VerificarEmpenhoComErroCommand command(host);
        const Outcome outcome = command.run(path);
        found = command.empenho();
        // The command only tells; it never asks a Yes/No question.
        for (const RecordingCommandHost::Message &message : host.messages)
            EXPECT_EQ(message.buttons, MessageButtons::Ok);
        return outcome;
    }

    Outcome run(std::optional<QString> answer) { return run(std::move(answer), file); }

    QTemporaryDir dir;
    QString file;
    RecordingCommandHost host;
    QString found;
};

TEST_F(VerificarEmpenhoComErroCommandTest, MissingFileIsToldBeforeAsking)
{
    for (const QString &path : {QString(), dir.path() + QStringLiteral("/falta.txt"), dir.path()}) {
        SCOPED_TRACE(qPrintable(path));
        EXPECT_EQ(run(QStringLiteral("2"), path), Outcome::FileMissing);
        EXPECT_TRUE(host.textQuestions.empty());
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, QStringLiteral("Arquivo informado não existe!"));
        EXPECT_EQ(host.messages[0].caption, QStringLiteral("Atenção"));
        EXPECT_EQ(host.messages[0].icon, MessageIcon::Warning);
    }
}

TEST_F(VerificarEmpenhoComErroCommandTest, AsksForTheLine)
{
    run(QStringLiteral("2"));
    ASSERT_EQ(host.textQuestions.size(), 1u);
    EXPECT_EQ(host.textQuestions[0].caption, QStringLiteral("Informe a linha do erro"));
    EXPECT_EQ(host.textQuestions[0].prompt, QStringLiteral("Linha:"));
    EXPECT_TRUE(host.textQuestions[0].initial.isEmpty());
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
        {"3", Outcome::NotFound, notFound, MessageIcon::Error}, // an empty line
        {"5", Outcome::NotFound, notFound, MessageIcon::Error}, // beyond the last line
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
        EXPECT_FALSE(host.usedMoreThanBoxes());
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
