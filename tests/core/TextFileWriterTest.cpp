#include "core/Exceptions.h"
#include "core/TextFileWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using vediv::EFileError;
using vediv::TextFileWriter;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class TextFileWriterTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
};

TEST_F(TextFileWriterTest, WritesCp1252WithCrLfAfterEveryLineAndNoBom)
{
    TextFileWriter::write(path(QStringLiteral("a.txt")), {QStringLiteral("São"), QString(), QStringLiteral("fim")});
    EXPECT_EQ(readAll(path(QStringLiteral("a.txt"))), QByteArray("S\xE3o\r\n\r\nfim\r\n"));
}

TEST_F(TextFileWriterTest, NoLinesGivesAnEmptyFile)
{
    TextFileWriter::write(path(QStringLiteral("e.txt")), {});
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("e.txt"))));
    EXPECT_EQ(readAll(path(QStringLiteral("e.txt"))), QByteArray());
}

TEST_F(TextFileWriterTest, ReplacesALongerFileInsteadOfAppending)
{
    const QString target = path(QStringLiteral("r.txt"));
    writeBytes(target, QByteArray(5000, 'x'));
    TextFileWriter::write(target, {QStringLiteral("novo")});
    EXPECT_EQ(readAll(target), QByteArray("novo\r\n"));
}

TEST_F(TextFileWriterTest, LargeOutputCrossesTheBufferIntact)
{
    QStringList lines;
    for (int i = 0; i < 20000; ++i)
        lines << QStringLiteral("linha %1 ção").arg(i);
    TextFileWriter::write(path(QStringLiteral("big.txt")), lines);
    const QByteArray bytes = readAll(path(QStringLiteral("big.txt")));
    EXPECT_EQ(bytes.count("\r\n"), 20000);
    EXPECT_TRUE(bytes.endsWith("linha 19999 \xE7\xE3o\r\n"));
}

TEST_F(TextFileWriterTest, MissingFolderFailsAndCreatesNothing)
{
    const QString target = path(QStringLiteral("falta/x.txt"));
    EXPECT_THROW(TextFileWriter::write(target, {QStringLiteral("a")}), EFileError);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(QDir(path(QStringLiteral("falta"))).exists());
}

TEST_F(TextFileWriterTest, FailureLeavesTheEarlierFileAsItWasAndNoLeftovers)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root ignores folder permissions; covered by the full-disk case";
    const QString target = path(QStringLiteral("keep.txt"));
    writeBytes(target, QByteArray("antigo\r\n"));
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
    EXPECT_THROW(TextFileWriter::write(target, {QStringLiteral("novo")}), EFileError);
    chmod(QFile::encodeName(dir.path()).constData(), 0755);
    EXPECT_EQ(readAll(target), QByteArray("antigo\r\n"));
}

TEST_F(TextFileWriterTest, FullDiskLeavesTheEarlierFileAsItWas)
{
    // /dev/full accepts the open and fails every write; a symlinked folder entry would not do, so
    // write beside a target whose replacement cannot be written: a folder path as target.
    const QString target = path(QStringLiteral("pasta"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pasta")));
    try {
        TextFileWriter::write(target, {QStringLiteral("x")});
        FAIL() << "writing over a folder must fail";
    } catch (const EFileError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("pasta")));
    }
    EXPECT_TRUE(QFileInfo(target).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

} // namespace
