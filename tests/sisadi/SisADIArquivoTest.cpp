/*
 * Covers the file side of the base service: SalvarArquivo writing lines to disk, and
 * ObterEmpenhoDaLinha reading the commitment number back from a given line of a file. FileService
 * stubs Processar so that the abstract base can be built. Each test works under its own temporary
 * directory. The expected bytes fix the output format named in the test names: code page 1252, CR
 * LF after every line including the last, and no byte order mark.
 */
#include "SisADITestRows.h"

#include "FileSizeLimit.h"
#include "TestFiles.h"
#include "core/Exceptions.h"
#include "sisadi/SisADIServiceBase.h"
#include "sisadi/SisADIUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vediv;
using namespace vediv::sisadi;

using vediv::testing::readAll;
using vediv::testing::writeBytes;

namespace {

class FileService : public TSisADIServiceBase
{
public:
    // Returns null; nothing here calls it.
    std::unique_ptr<TSisADIResultado> Processar(const TSisADIParametros &, const TProgressoSisADIEvent &) override
    {
        return nullptr;
    }
};

class SisADIArquivoTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const QString &relative) const { return dir.path() + QLatin1Char('/') + relative; }

    QTemporaryDir dir;
    FileService service;
};

// The same header kept twice, as text and as the bytes SalvarArquivo must write for it.
const QStringList headerAlone{QStringLiteral("PM Itu,2026,Elaborador,Responsável,0,0.00,05/01/2027,SisAdi")};
const QByteArray headerAloneBytes("PM Itu,2026,Elaborador,Respons\xe1vel,0,0.00,05/01/2027,SisAdi\r\n");

TEST_F(SisADIArquivoTest, HeaderAloneIsOneCp1252LineWithCrLfAndNoBom)
{
    const QString target = path(QStringLiteral("SisAdi_QALO.txt"));
    service.SalvarArquivo(headerAlone, target);
    EXPECT_EQ(readAll(target), headerAloneBytes);
}

TEST_F(SisADIArquivoTest, CreatesTheMissingChainOfFolders)
{
    const QString target = path(QStringLiteral("SisAdi/2026/dez/SisAdi_QALO.txt"));
    service.SalvarArquivo(headerAlone, target);
    EXPECT_TRUE(QFileInfo(target).isFile());
}

// The earlier file is 4000 bytes, far longer than the header. Any leftover tail would make the
// read differ, so the target must be replaced or truncated, not overwritten in place.
TEST_F(SisADIArquivoTest, ReplacesAnEarlierLongerFile)
{
    const QString target = path(QStringLiteral("SisAdi_QALO.txt"));
    writeBytes(target, QByteArray(4000, 'x'));
    service.SalvarArquivo(headerAlone, target);
    EXPECT_EQ(readAll(target), headerAloneBytes);
}

// The parent path runs through a regular file, so creating the folder fails before any file
// exists. Both the message prefix and the untouched blocking file are checked.
TEST_F(SisADIArquivoTest, AFileWhereAFolderShouldBeFailsAndCreatesNothing)
{
    writeBytes(path(QStringLiteral("ocupado")), QByteArray("x"));
    const QString target = path(QStringLiteral("ocupado/sub/SisAdi_QALO.txt"));
    try {
        service.SalvarArquivo(headerAlone, target);
        FAIL() << "no failure";
    } catch (const EFileError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível criar a pasta")))
            << qPrintable(e.message());
    }
    EXPECT_EQ(readAll(path(QStringLiteral("ocupado"))), QByteArray("x"));
}

// A directory at the target path makes the write fail, and the directory must survive it.
TEST_F(SisADIArquivoTest, AFolderInPlaceOfTheFileFails)
{
    const QString target = path(QStringLiteral("SisAdi_QALO.txt"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("SisAdi_QALO.txt")));
    EXPECT_THROW(service.SalvarArquivo(headerAlone, target), EFileError);
    EXPECT_TRUE(QFileInfo(target).isDir());
}

// Each line is about 57 bytes plus CR LF, so the 2000 lines come to roughly 118 000 bytes, well
// past the 16 KiB limit. The write therefore fails partway. The earlier golden content must
// remain, and entryList shows that no temporary or partial file was left beside it.
TEST_F(SisADIArquivoTest, AFailedWriteLeavesTheEarlierFileUntouched)
{
    const QString target = path(QStringLiteral("SisAdi_QALO.txt"));
    const QByteArray earlier = readAll(test::golden("SisAdi_QALO.txt"));
    writeBytes(target, earlier);

    QStringList many;
    for (int i = 0; i < 2000; ++i)
        many << QStringLiteral("%1,%1,339030,12345678909,Fornecedor,10.00,10/02,10/02").arg(1000 + i);
    {
        // The limit holds only inside these braces, so the reads after the block are not capped.
        const vediv::testing::FileSizeLimit limit(16 * 1024);
        EXPECT_THROW(service.SalvarArquivo(many, target), EFileError);
    }

    EXPECT_EQ(readAll(target), earlier);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("SisAdi_QALO.txt")});
}

struct LineCase
{
    const char *name;
    int line;
    const char *expected;
};

// Lines: 1 header, 2 advance, 3 empty, 4 no comma, 5 blanks and a tab around, 6 a cp1252 letter.
TEST_F(SisADIArquivoTest, ObterEmpenhoDaLinha)
{
    // '@' stands for the line break and is replaced below by each kind of ending. No field
    // contains '@', so the replace touches only the breaks.
    const QByteArray body = QByteArray("PM,2026,E,R,3,30.00,05/01/2027,SisAdi") + "@"
                            + "101,101,339030,12345678000190,Posto,10.00,10/02,10/02" + "@" + "@" + "  215  " + "@"
                            + " \t 330 ,330,x" + "@" + "Empenho n\xba 7,x";
    // Lines are numbered from 1. The header, an empty line, zero, negative and out-of-range
    // numbers all give an empty result.
    const LineCase cases[] = {
        {"advance line", 2, "101"},
        {"empty line", 3, ""},
        {"line without a comma: the whole line, trimmed", 4, "215"},
        {"text before the first comma, trimmed", 5, "330"},
        {"decoded as code page 1252", 6, "Empenho nº 7"},
        {"beyond the last line", 7, ""},
        {"far beyond", 1000000, ""},
        {"the header names no commitment", 1, ""},
        {"zero", 0, ""},
        {"negative", -2, ""},
    };
    // Every case runs with CR LF, LF and lone CR endings, each with and without a break after the
    // last line: six variants that must give the same results.
    const std::pair<const char *, QByteArray> endings[] = {
        {"CR LF", QByteArray("\r\n")}, {"LF", QByteArray("\n")}, {"CR", QByteArray("\r")}};
    for (const auto &[endingName, ending] : endings) {
        for (const bool endsWithLineBreak : {true, false}) {
            SCOPED_TRACE(endingName);
            SCOPED_TRACE(endsWithLineBreak ? "last line ended" : "last line not ended");
            QByteArray bytes = body;
            bytes.replace('@', ending);
            if (endsWithLineBreak)
                bytes += ending;
            const QString target = path(QStringLiteral("SisAdi_QALO.txt"));
            writeBytes(target, bytes);
            for (const LineCase &c : cases) {
                SCOPED_TRACE(c.name);
                EXPECT_EQ(ObterEmpenhoDaLinha(target, c.line), QString::fromUtf8(c.expected));
            }
        }
    }
}

// An empty or blank path, an absent file, a directory and a zero-byte file all read as no
// commitment instead of throwing.
TEST_F(SisADIArquivoTest, ObterEmpenhoDaLinhaWithoutAFile)
{
    EXPECT_EQ(ObterEmpenhoDaLinha(QString(), 2), QString());
    EXPECT_EQ(ObterEmpenhoDaLinha(QStringLiteral("   "), 2), QString());
    EXPECT_EQ(ObterEmpenhoDaLinha(path(QStringLiteral("falta.txt")), 2), QString());
    EXPECT_EQ(ObterEmpenhoDaLinha(dir.path(), 2), QString());
    writeBytes(path(QStringLiteral("vazio.txt")), QByteArray());
    EXPECT_EQ(ObterEmpenhoDaLinha(path(QStringLiteral("vazio.txt")), 2), QString());
}

TEST_F(SisADIArquivoTest, ObterEmpenhoDaLinhaOnTheGoldenFile)
{
    const QString file = test::golden("SisAdi_QALO.txt");
    EXPECT_EQ(ObterEmpenhoDaLinha(file, 2), QStringLiteral("101"));
    EXPECT_EQ(ObterEmpenhoDaLinha(file, 3), QStringLiteral("215"));
    EXPECT_EQ(ObterEmpenhoDaLinha(file, 4), QStringLiteral("412"));
    EXPECT_EQ(ObterEmpenhoDaLinha(file, 5), QString());
}

} // namespace
