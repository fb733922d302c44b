/*
 * Tests for writing the SisOCP file: GerarLinhasArquivo turns a list of items and the semester
 * parameters into lines, and SalvarArquivo writes them in code page 1252, with CRLF after every
 * line and no byte order mark. The main test compares the whole output, byte for byte, with a
 * golden file from the test data folder. The failure tests check that a missing folder, a folder
 * in place of the file, or a size limit hit partway through the write each throw EFileError. In
 * each of those cases the file already at the target is left as it was, and no other file is left
 * behind.
 */
#include "SisOCPTestItems.h"

#include "FileSizeLimit.h"
#include "TestFiles.h"
#include "core/Exceptions.h"
#include "sisocp/SisOCPArquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vediv;
using namespace vediv::sisocp;
using vediv::sisocp::test::paidItem;
using vediv::sisocp::test::secondSemester2026;

using vediv::testing::readAll;
using vediv::testing::writeBytes;

namespace {

QString golden(const char *name)
{
    // VEDIV_TEST_DATA_DIR is a string macro, so it joins the literal at compile time.
    return QStringLiteral(VEDIV_TEST_DATA_DIR "/sisocp/") + QString::fromUtf8(name);
}

// The run of the golden file: three groups of the second semester of 2026, one item left out
// because its supplier's tax number has no digit.
TSisOCPItemList goldenRun()
{
    // Four items: 102 carries ErroCnpj and an "ISENTO" tax number, 230 is a capital expense with
    // sub-commitment 2 that is unpaid and has no due date, and 315 is a linked item with resource
    // "01.500".
    TSisOCPItemList items;

    items.push_back(paidItem(101));
    items.back()->Proc = QStringLiteral("45/2026");

    auto noTaxNumber = paidItem(102);
    noTaxNumber->Nome = QStringLiteral("Fornecedor Sem Documento");
    noTaxNumber->Insmf = QStringLiteral("ISENTO");
    noTaxNumber->Cnpj.clear();
    noTaxNumber->ErroCnpj = true;
    items.push_back(std::move(noTaxNumber));

    auto capital = paidItem(230);
    capital->TI = 2;
    capital->Catec = QStringLiteral("4.4.90.52");
    capital->Tipo = QStringLiteral("Despesa");
    capital->Licit = QStringLiteral("DISPENSA");
    capital->Proc.clear();
    capital->NumLic = QStringLiteral("0");
    capital->Nome = QStringLiteral("Comércio de Máquinas São José");
    capital->Cnpj = QStringLiteral("98765432000110");
    capital->Documento = QStringLiteral("OUTROS");
    capital->Documento2.clear();
    capital->Datae = Date::fromYmd(2026, 9, 15);
    capital->Vadem = Money::fromRaw(80000050); // 8000.005 rounds to 8000,01
    capital->Venci = Date();
    capital->DtPag = Date();
    capital->DataPagamento = QString(10, QLatin1Char(' '));
    capital->Pagamento = QStringLiteral("NAO");
    capital->Sub = 2;
    capital->Parcela = QStringLiteral("0002\\0003       ");
    items.push_back(std::move(capital));

    auto linked = paidItem(315);
    linked->TI = 3;
    linked->VI = QStringLiteral("S");
    linked->Balco = QStringLiteral("01.500");
    linked->Licit = QStringLiteral("CONCORRENCIA");
    linked->Proc = QStringLiteral("  PA 7/2026 ");
    linked->Nome = QStringLiteral("Construtora \"Boa Obra\" Ltda");
    linked->Cnpj = QStringLiteral("11222333000144");
    linked->Documento = QStringLiteral("FATURA");
    linked->Documento2 = QStringLiteral("F-77");
    linked->Datae = Date::fromYmd(2026, 10, 1);
    linked->Vadem = Money::fromUnits(250000);
    linked->Venci = Date::fromYmd(2026, 11, 30);
    linked->DtPag = Date::fromYmd(2026, 12, 1);
    linked->DataPagamento = QStringLiteral("01/12/2026");
    items.push_back(std::move(linked));

    return items;
}

class SalvarArquivoTest : public ::testing::Test
{
protected:
    // Each test gets a fresh folder, which is removed with its contents when the fixture is
    // destroyed.
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
};

TEST_F(SalvarArquivoTest, WritesTheGoldenFileByteForByte)
{
    QStringList lines;
    TSisOCPArquivo::GerarLinhasArquivo(goldenRun(), secondSemester2026(), lines);
    const QString target = path(QStringLiteral("SISOCP.txt"));
    TSisOCPArquivo::SalvarArquivo(lines, target);

    const QByteArray expected = readAll(golden("semestre2_2026.txt"));
    // 1036 bytes: the 71-character header, three group lines of 57 and three item lines of 260,
    // and CRLF after each of these seven lines.
    ASSERT_EQ(expected.size(), 71 + 3 * 57 + 3 * 260 + 7 * 2) << "golden file damaged";
    EXPECT_EQ(readAll(target), expected);
}

TEST_F(SalvarArquivoTest, HeaderAloneEndsWithCrLfAndHasNoBom)
{
    QStringList lines;
    // An empty item list gives only the header: 71 characters plus CRLF, with á written as the
    // single byte E1.
    TSisOCPArquivo::GerarLinhasArquivo({}, secondSemester2026(), lines);
    const QString target = path(QStringLiteral("vazio.txt"));
    TSisOCPArquivo::SalvarArquivo(lines, target);
    const QByteArray bytes = readAll(target);
    EXPECT_EQ(bytes.size(), 73);
    EXPECT_TRUE(bytes.startsWith("10000000000Prefeitura Municipal de Santa B\xE1rbara d Oeste "));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 1);
}

TEST_F(SalvarArquivoTest, ReplacesAnEarlierLongerFile)
{
    const QString target = path(QStringLiteral("SISOCP.txt"));
    // The earlier file is longer than the new content, so the check proves that the file is
    // truncated; "Não" gives 3 bytes plus CRLF.
    writeBytes(target, QByteArray(4000, 'x'));
    TSisOCPArquivo::SalvarArquivo({QStringLiteral("Não")}, target);
    EXPECT_EQ(readAll(target), QByteArray("N\xE3o\r\n"));
}

TEST_F(SalvarArquivoTest, MissingFolderFailsAndCreatesNothing)
{
    // The missing parent folder must not be created in order to write the file.
    const QString target = path(QStringLiteral("falta/SISOCP.txt"));
    EXPECT_THROW(TSisOCPArquivo::SalvarArquivo({QStringLiteral("1")}, target), EFileError);
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("falta"))));
}

TEST_F(SalvarArquivoTest, AFolderInPlaceOfTheFileFailsAndStays)
{
    const QString target = path(QStringLiteral("SISOCP.txt"));
    // A directory takes the target name, so the write must fail, leave the directory in place and
    // leave no file, hidden ones included.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("SISOCP.txt")));
    EXPECT_THROW(TSisOCPArquivo::SalvarArquivo({QStringLiteral("1")}, target), EFileError);
    EXPECT_TRUE(QFileInfo(target).isDir());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(SalvarArquivoTest, AFailedWriteLeavesTheEarlierFileUntouched)
{
    const QString target = path(QStringLiteral("SISOCP.txt"));
    // The golden bytes are the earlier content. 400 item lines of 260 characters exceed the
    // 8192-byte limit by far, so the write fails partway through.
    const QByteArray earlier = readAll(golden("semestre2_2026.txt"));
    writeBytes(target, earlier);

    // Enough item lines to pass the limit part-way through.
    TSisOCPItemList items;
    for (int n = 1; n <= 400; ++n)
        items.push_back(paidItem(n));
    QStringList lines;
    TSisOCPArquivo::GerarLinhasArquivo(items, secondSemester2026(), lines);
    {
        // The limit holds only inside this block, so the later reads work normally.
        vediv::testing::FileSizeLimit limit(8192);
        EXPECT_THROW(TSisOCPArquivo::SalvarArquivo(lines, target), EFileError);
    }
    EXPECT_EQ(readAll(target), earlier);
    // Apart from the target, no file is left in the folder, hidden ones included.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("SISOCP.txt")});
}

} // namespace
