#include "ShellTestFixture.h"

#include "shell/RadioGroup.h"

#include <QLineEdit>
#include <QStackedWidget>

using namespace vediv;
using namespace vediv::shell;
using namespace vediv::shell::testing;

namespace {

class ParamIniTest : public ShellTest
{
protected:
    QString paramIni() const { return serverFolder + QStringLiteral("Param.ini"); }

    QString text(const QWidget &window, const char16_t *name)
    {
        return child<QLineEdit>(window, QString::fromUtf16(name))->text();
    }
    void setText(const QWidget &window, const char16_t *name, const QString &value)
    {
        child<QLineEdit>(window, QString::fromUtf16(name))->setText(value);
    }
};

TEST_F(ParamIniTest, ValuesOfTheEntitysSectionReplaceTheDefaults)
{
    writeBytes(paramIni(), QByteArrayLiteral("[VEDIV-11.111.111/0001-11]\r\n"
                                             "Caminho_Planilha=/outra/planilha.xls\r\n"
                                             "SISOCP_Diretorio=/outra/ocp.txt\r\n"
                                             "[VEDIV-46.523.015/0001-35]\r\n"
                                             "Caminho_Planilha=/dados/adiantamentos.xls\r\n"
                                             "Limpar_Planilha=1\r\n"
                                             "SISOCP_Diretorio=/dados/sisocp/Imp_QALO.txt\r\n"
                                             "SISADI_Diretorio=/dados/sisadi/SisAdi_QALO.txt\r\n"
                                             "SISADI_Elaborador=Maria Contadora\r\n"
                                             "SISADI_Responsavel=Jo\xe3o Prefeito\r\n"));
    const auto window = openWindow();
    EXPECT_EQ(text(*window, u"edPlanAD"), QStringLiteral("/dados/adiantamentos.xls"));
    EXPECT_EQ(text(*window, u"edDirSISOCP"), QStringLiteral("/dados/sisocp/Imp_QALO.txt"));
    EXPECT_EQ(text(*window, u"edDirSisadi"), QStringLiteral("/dados/sisadi/SisAdi_QALO.txt"));
    EXPECT_EQ(text(*window, u"edElaborador"), QStringLiteral("Maria Contadora"));
    EXPECT_EQ(text(*window, u"edResponsavel"), QStringLiteral("João Prefeito"));
    EXPECT_EQ(child<RadioGroup>(*window, QStringLiteral("rgLimpar"))->itemIndex(), 1);
}

TEST_F(ParamIniTest, EmptyValuesLeaveTheDefaultsOfTheLayout)
{
    writeBytes(paramIni(), QByteArrayLiteral("[VEDIV-46.523.015/0001-35]\r\n"
                                             "Caminho_Planilha=\r\n"
                                             "SISOCP_Diretorio=\r\n"
                                             "SISADI_Diretorio=  \r\n"));
    const auto window = openWindow();
    EXPECT_EQ(text(*window, u"edPlanAD"), QString());
    EXPECT_EQ(text(*window, u"edDirSISOCP"), QStringLiteral("c:\\Arquivos de programas\\SisOcp\\Imp_QALO.txt"));
    EXPECT_EQ(text(*window, u"edDirSisadi"), QStringLiteral("C:\\Arquivos de programas\\SisAdi\\SisAdi_QALO.txt"));
}

TEST_F(ParamIniTest, LimparPlanilhaChoosesOnlyByAPartOfZeroOne)
{
    const struct
    {
        const char *line; // nullptr: no key at all
        int expected;
    } cases[] = {
        {"Limpar_Planilha=1", 1},  {"Limpar_Planilha=01", 1},  {"Limpar_Planilha=0", 0},
        {"Limpar_Planilha=2", 0},  {"Limpar_Planilha=x", 0},   {"Limpar_Planilha=", 0},
        {"Limpar_Planilha=10", 0}, {"Limpar_Planilha=001", 0}, {nullptr, 0},
    };
    for (const auto &c : cases) {
        const QByteArray line = c.line ? QByteArray(c.line) + QByteArrayLiteral("\r\n") : QByteArray();
        writeBytes(paramIni(), QByteArrayLiteral("[VEDIV-46.523.015/0001-35]\r\n") + line);
        const auto window = openWindow();
        EXPECT_EQ(child<RadioGroup>(*window, QStringLiteral("rgLimpar"))->itemIndex(), c.expected)
            << (c.line ? c.line : "(no key)");
    }
}

TEST_F(ParamIniTest, MissingFileReadsAsDefaultsAndClosingCreatesIt)
{
    const auto window = openWindow();
    EXPECT_EQ(text(*window, u"edDirSISOCP"), QStringLiteral("c:\\Arquivos de programas\\SisOcp\\Imp_QALO.txt"));
    EXPECT_EQ(child<RadioGroup>(*window, QStringLiteral("rgLimpar"))->itemIndex(), 0);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(readBytes(paramIni()),
              QByteArrayLiteral("[VEDIV-46.523.015/0001-35]\r\n"
                                "Caminho_Planilha=\r\n"
                                "Limpar_Planilha=0\r\n"
                                "SISOCP_Diretorio=c:\\Arquivos de programas\\SisOcp\\Imp_QALO.txt\r\n"
                                "SISADI_Diretorio=C:\\Arquivos de programas\\SisAdi\\SisAdi_QALO.txt\r\n"
                                "SISADI_Elaborador=\r\n"
                                "SISADI_Responsavel=\r\n"));
}

TEST_F(ParamIniTest, ClosingWritesTheControlsAndKeepsTheRestOfTheFile)
{
    writeBytes(paramIni(), QByteArrayLiteral("; configuracoes por entidade\r\n"
                                             "[OUTRO-MODULO]\r\n"
                                             "Chave=Valor\r\n"
                                             "[VEDIV-46.523.015/0001-35]\r\n"
                                             "SISADI_Elaborador=Antigo\r\n"));
    const auto window = openWindow();
    setText(*window, u"edPlanAD", QStringLiteral("/dados/planilha.xls"));
    setText(*window, u"edDirSISOCP", QStringLiteral("/dados/Imp_QALO.txt"));
    setText(*window, u"edDirSisadi", QStringLiteral("/dados/SisAdi_QALO.txt"));
    setText(*window, u"edElaborador", QStringLiteral("Maria Contadora"));
    setText(*window, u"edResponsavel", QString());
    child<RadioGroup>(*window, QStringLiteral("rgLimpar"))->setItemIndex(1);
    EXPECT_TRUE(window->close());

    // Code page 1252 like the rest of the suite's settings files.
    EXPECT_EQ(readBytes(paramIni()), QByteArrayLiteral("; configuracoes por entidade\r\n"
                                                       "[OUTRO-MODULO]\r\n"
                                                       "Chave=Valor\r\n"
                                                       "[VEDIV-46.523.015/0001-35]\r\n"
                                                       "SISADI_Elaborador=Maria Contadora\r\n"
                                                       "Caminho_Planilha=/dados/planilha.xls\r\n"
                                                       "Limpar_Planilha=1\r\n"
                                                       "SISOCP_Diretorio=/dados/Imp_QALO.txt\r\n"
                                                       "SISADI_Diretorio=/dados/SisAdi_QALO.txt\r\n"
                                                       "SISADI_Responsavel=\r\n"));
}

TEST_F(ParamIniTest, TwoEntitiesKeepTheirOwnSections)
{
    {
        const auto window = openWindow();
        setText(*window, u"edDirSISOCP", QStringLiteral("/prefeitura/Imp_QALO.txt"));
        setText(*window, u"edElaborador", QStringLiteral("Contadora da Prefeitura"));
        EXPECT_TRUE(window->close());
    }
    entity.cgc = QStringLiteral("11.222.333/0001-44");
    {
        const auto window = openWindow();
        // Nothing stored yet for the second entity.
        EXPECT_EQ(text(*window, u"edDirSISOCP"), QStringLiteral("c:\\Arquivos de programas\\SisOcp\\Imp_QALO.txt"));
        EXPECT_EQ(text(*window, u"edElaborador"), QString());
        setText(*window, u"edDirSISOCP", QStringLiteral("/camara/Imp_QALO.txt"));
        setText(*window, u"edElaborador", QStringLiteral("Contador da Câmara"));
        child<RadioGroup>(*window, QStringLiteral("rgLimpar"))->setItemIndex(1);
        EXPECT_TRUE(window->close());
    }
    entity.cgc = QStringLiteral("46.523.015/0001-35");
    {
        const auto window = openWindow();
        EXPECT_EQ(text(*window, u"edDirSISOCP"), QStringLiteral("/prefeitura/Imp_QALO.txt"));
        EXPECT_EQ(text(*window, u"edElaborador"), QStringLiteral("Contadora da Prefeitura"));
        EXPECT_EQ(child<RadioGroup>(*window, QStringLiteral("rgLimpar"))->itemIndex(), 0);
    }
    entity.cgc = QStringLiteral("11.222.333/0001-44");
    {
        const auto window = openWindow();
        EXPECT_EQ(text(*window, u"edDirSISOCP"), QStringLiteral("/camara/Imp_QALO.txt"));
        EXPECT_EQ(text(*window, u"edElaborador"), QStringLiteral("Contador da Câmara"));
        EXPECT_EQ(child<RadioGroup>(*window, QStringLiteral("rgLimpar"))->itemIndex(), 1);
    }
    const QByteArray file = readBytes(paramIni());
    EXPECT_TRUE(file.contains(QByteArrayLiteral("[VEDIV-46.523.015/0001-35]\r\n")));
    EXPECT_TRUE(file.contains(QByteArrayLiteral("[VEDIV-11.222.333/0001-44]\r\n")));
    // "Câmara" in code page 1252.
    EXPECT_TRUE(file.contains(QByteArrayLiteral("SISADI_Elaborador=Contador da C\xe2mara\r\n")));
}

TEST_F(ParamIniTest, EmptyServerFolderUsesParamIniOfTheWorkingFolder)
{
    writeQaloIni(QStringLiteral("2024"), QString());
    const QString previous = QDir::currentPath();
    const QString work = temp.path() + QStringLiteral("/trabalho");
    QDir().mkpath(work);
    ASSERT_TRUE(QDir::setCurrent(work));
    {
        const auto window = openWindow();
        EXPECT_EQ(window->paramIniPath(), QStringLiteral("Param.ini"));
        setText(*window, u"edElaborador", QStringLiteral("Maria"));
        EXPECT_TRUE(window->close());
    }
    QDir::setCurrent(previous);
    EXPECT_TRUE(
        readBytes(work + QStringLiteral("/Param.ini")).contains(QByteArrayLiteral("SISADI_Elaborador=Maria\r\n")));
}

TEST_F(ParamIniTest, ServerFolderThatDoesNotExistIsReportedAndTheWindowStillCloses)
{
    writeQaloIni(QStringLiteral("2024"), temp.path() + QStringLiteral("/nao-existe/"));
    const auto window = openWindow();
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(failures.size(), 1);
    EXPECT_FALSE(failures[0].isEmpty());
    EXPECT_FALSE(QFileInfo::exists(temp.path() + QStringLiteral("/nao-existe")));
}

TEST_F(ParamIniTest, EntityThatCannotBeReadIsReportedAndNothingIsWritten)
{
    writeBytes(paramIni(), QByteArrayLiteral("[VEDIV-46.523.015/0001-35]\r\nSISADI_Elaborador=Guardado\r\n"));
    entityFails = true;
    const auto window = openWindow();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0], QStringLiteral("unable to complete network request to host \"servidor\""));
    // The page opens all the same.
    EXPECT_EQ(child<QStackedWidget>(*window, QStringLiteral("PageControl1"))->currentWidget()->objectName(),
              QStringLiteral("tsAnexos"));

    // Even when the entity reads again by the time the window closes, the layout's defaults must
    // not replace what was saved.
    entityFails = false;
    EXPECT_TRUE(window->close());
    EXPECT_EQ(readBytes(paramIni()), QByteArrayLiteral("[VEDIV-46.523.015/0001-35]\r\nSISADI_Elaborador=Guardado\r\n"));
}

TEST_F(ParamIniTest, EntityThatCannotBeReadAtCloseIsReported)
{
    const auto window = openWindow();
    entityFails = true;
    EXPECT_TRUE(window->close());
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(readBytes(paramIni()), QByteArrayLiteral("<missing>"));
}

} // namespace
