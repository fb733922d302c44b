/*
 * Checks TextFileWriter, which writes lines as CP1252 with a CRLF after each one, or writes bytes
 * as given, and replaces a target file whole. Every way of writing is held to one rule: a failing
 * producer, a full disk or a stop request leaves the earlier file unchanged and no other file in
 * the folder. The tests also check the Portuguese cause put in EFileError messages. Full-disk
 * cases run inside a vediv::testing::FileSizeLimit scope of 4096. Stop requests go through
 * vediv::Cancellation, which is reset before the next write.
 */
#include "core/TextFileWriter.h"
#include "FileSizeLimit.h"
#include "TestFiles.h"
#include "core/Cancellation.h"
#include "core/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using vediv::EFileError;
using vediv::TextFileWriter;

using vediv::testing::readAll;
using vediv::testing::writeBytes;

namespace {

// Each test gets a fresh temporary folder; path names a file inside it.
class TextFileWriterTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
};

TEST_F(TextFileWriterTest, WritesCp1252WithCrLfAfterEveryLineAndNoBom)
{
    TextFileWriter::write(path(QStringLiteral("a.txt")), {QStringLiteral("São"), QString(), QStringLiteral("fim")});
    // ã becomes the single byte E3 and the empty line is a bare CRLF. The last line ends in CRLF
    // too, and no byte order mark comes first.
    EXPECT_EQ(readAll(path(QStringLiteral("a.txt"))), QByteArray("S\xE3o\r\n\r\nfim\r\n"));
}

TEST_F(TextFileWriterTest, NoLinesGivesAnEmptyFile)
{
    TextFileWriter::write(path(QStringLiteral("e.txt")), {});
    // Even with no lines the file is made, with zero bytes.
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("e.txt"))));
    EXPECT_EQ(readAll(path(QStringLiteral("e.txt"))), QByteArray());
}

TEST_F(TextFileWriterTest, ReplacesALongerFileInsteadOfAppending)
{
    const QString target = path(QStringLiteral("r.txt"));
    writeBytes(target, QByteArray(5000, 'x'));
    TextFileWriter::write(target, {QStringLiteral("novo")});
    // The 5000 earlier bytes are gone, not left after the six new ones.
    EXPECT_EQ(readAll(target), QByteArray("novo\r\n"));
}

TEST_F(TextFileWriterTest, LargeOutputCrossesTheBufferIntact)
{
    QStringList lines;
    for (int i = 0; i < 20000; ++i)
        lines << QStringLiteral("linha %1 ção").arg(i);
    // The 20000 lines make a file large enough to cross the writer's buffer. The CRLF count and
    // the last line show that nothing was lost or encoded wrongly at the joins.
    TextFileWriter::write(path(QStringLiteral("big.txt")), lines);
    const QByteArray bytes = readAll(path(QStringLiteral("big.txt")));
    EXPECT_EQ(bytes.count("\r\n"), 20000);
    EXPECT_TRUE(bytes.endsWith("linha 19999 \xE7\xE3o\r\n"));
}

TEST_F(TextFileWriterTest, MissingFolderFailsAndCreatesNothing)
{
    const QString target = path(QStringLiteral("falta/x.txt"));
    // The writer does not make missing folders: it throws EFileError and leaves neither file nor
    // folder.
    EXPECT_THROW(TextFileWriter::write(target, {QStringLiteral("a")}), EFileError);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(QDir(path(QStringLiteral("falta"))).exists());
}

TEST_F(TextFileWriterTest, FullDiskLeavesTheEarlierFileAsItWasAndNoLeftovers)
{
    const QString target = path(QStringLiteral("keep.txt"));
    writeBytes(target, QByteArray("antigo\r\n"));
    QStringList lines;
    for (int i = 0; i < 5000; ++i)
        lines << QStringLiteral("linha %1").arg(i);
    {
        vediv::testing::FileSizeLimit limit(4096);
        // The 5000 lines are far over the 4096 limit, so the write fails part way.
        EXPECT_THROW(TextFileWriter::write(target, lines), EFileError);
    }
    EXPECT_EQ(readAll(target), QByteArray("antigo\r\n"));
    // Listing hidden files as well shows that no temporary file was left beside keep.txt.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("keep.txt")});
}

TEST_F(TextFileWriterTest, ASmallFileThatDoesNotFitIsNotReportedAsWritten)
{
    // Under 16 KiB a write lands in Qt's own buffer; its failure must still reach the caller.
    const QString target = path(QStringLiteral("small.txt"));
    writeBytes(target, QByteArray("antigo\r\n"));
    {
        vediv::testing::FileSizeLimit limit(4096);
        // 10000 bytes plus a CRLF are over the 4096 limit but under 16 KiB.
        EXPECT_THROW(TextFileWriter::write(target, {QString(10000, QLatin1Char('x'))}), EFileError);
    }
    EXPECT_EQ(readAll(target), QByteArray("antigo\r\n"));
}

TEST_F(TextFileWriterTest, AFolderInPlaceOfTheFileIsReportedAndKept)
{
    const QString target = path(QStringLiteral("pasta"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pasta")));
    try {
        TextFileWriter::write(target, {QStringLiteral("x")});
        FAIL() << "writing over a folder must fail";
    } catch (const EFileError &e) {
        // The message names the folder that stands in the file's place.
        EXPECT_TRUE(e.message().contains(QStringLiteral("pasta")));
    }
    EXPECT_TRUE(QFileInfo(target).isDir());
    // No file, temporary or other, was made beside the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

} // namespace

// A stop request (the batch tool got SIGTERM) that comes while the lines are written leaves the
// earlier file as it was and no temporary file behind.
TEST_F(TextFileWriterTest, AStopRequestLeavesTheEarlierFileAsItWas)
{
    const QString target = path(QStringLiteral("keep.txt"));
    writeBytes(target, QByteArray("antigo\r\n"));
    // With the request pending, the write throws OperationCancelled and the earlier file is not
    // replaced.
    vediv::Cancellation::request(SIGTERM);
    EXPECT_THROW(TextFileWriter::write(target, {QStringLiteral("novo")}), vediv::OperationCancelled);
    // reset clears the request so that the write below can finish.
    vediv::Cancellation::reset();
    EXPECT_EQ(readAll(target), QByteArray("antigo\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("keep.txt")});

    TextFileWriter::write(target, {QStringLiteral("novo")});
    EXPECT_EQ(readAll(target), QByteArray("novo\r\n"));
}

// The cause of a failed write in the clerk's words, with what to do next.
TEST(TextFileWriterCauseTest, SaysTheCauseInPortuguese)
{
    struct Case
    {
        int error;
        const char *start;
    };
    const Case cases[] = {
        {ENOSPC, "Não há espaço livre no disco."},
        {EFBIG, "Não há espaço livre no disco."},
        {EDQUOT, "Não há espaço livre no disco."},
        {EACCES, "Sem permissão para gravar"},
        {EPERM, "Sem permissão para gravar"},
        {EROFS, "O disco é somente leitura."},
        {ENOENT, "A pasta não existe."},
        {EBUSY, "O arquivo está em uso por outro programa."},
        {ETXTBSY, "O arquivo está em uso por outro programa."},
        {EIO, "Erro do sistema: Input/output error"},
    };
    // Known codes start with their own Portuguese cause, and several codes share one. An unlisted
    // code such as EIO falls back to "Erro do sistema: " followed by the system text passed in.
    for (const Case &c : cases)
        EXPECT_TRUE(TextFileWriter::causeOf(c.error, QStringLiteral("Input/output error"))
                        .startsWith(QString::fromUtf8(c.start)))
            << c.error;
}

TEST_F(TextFileWriterTest, AFullDiskIsSaidInPortugueseWithThePath)
{
    const QString target = path(QStringLiteral("cheio.txt"));
    QStringList lines;
    for (int i = 0; i < 5000; ++i)
        lines << QStringLiteral("linha %1").arg(i);
    // The limit stays in scope for the whole test, so the write runs into it.
    vediv::testing::FileSizeLimit limit(4096);
    try {
        TextFileWriter::write(target, lines);
        FAIL() << "the write must fail";
    } catch (const EFileError &e) {
        // The message quotes the path with native separators, then gives the cause, then says what
        // to do.
        EXPECT_EQ(e.message(), QStringLiteral("Não foi possível gravar o arquivo \"%1\". Não há espaço livre no disco. "
                                              "Libere espaço ou grave em outro disco.")
                                   .arg(QDir::toNativeSeparators(target)));
    }
}

TEST_F(TextFileWriterTest, AMissingFolderIsNamed)
{
    const QString target = path(QStringLiteral("falta/x.txt"));
    try {
        TextFileWriter::write(target, {QStringLiteral("a")});
        FAIL() << "the write must fail";
    } catch (const EFileError &e) {
        // The cause names the missing folder, falta, and not the file inside it.
        EXPECT_TRUE(e.message().contains(
            QStringLiteral("A pasta \"%1\" não existe.").arg(QDir::toNativeSeparators(path(QStringLiteral("falta"))))))
            << e.message().toStdString();
    }
}

namespace {

// Lines handed over one by one give the file a list gives; a producer that fails half way, or a
// stop request, leaves the earlier file as it was.
TEST_F(TextFileWriterTest, LinesHandedOverOneByOneAreWrittenWholeOrNotAtAll)
{
    const QString target = path(QStringLiteral("linhas.txt"));
    const QStringList lines{QStringLiteral("São"), QString(), QString(70000, QLatin1Char('x'))};
    // writeLines hands the producer a sink, and each call to it is one line; here one line has
    // 70000 characters.
    TextFileWriter::writeLines(target, [&lines](const TextFileWriter::LineSink &sink) {
        for (const QString &line : lines)
            sink(line);
    });
    const QByteArray whole = readAll(target);
    TextFileWriter::write(path(QStringLiteral("lista.txt")), lines);
    // The same lines give the same bytes whether they go through the sink or through the list.
    EXPECT_EQ(whole, readAll(path(QStringLiteral("lista.txt"))));

    struct ProducerFailed
    { };
    const auto halfThenFail = [](const TextFileWriter::LineSink &sink) {
        sink(QString(70000, QLatin1Char('y')));
        throw ProducerFailed{};
    };
    // The producer's own exception passes through unchanged, and the earlier file stays.
    EXPECT_THROW(TextFileWriter::writeLines(target, halfThenFail), ProducerFailed);
    EXPECT_EQ(readAll(target), whole);

    // A stop request cancels the write even when the producer gives only one short line.
    vediv::Cancellation::request(15);
    EXPECT_THROW(
        TextFileWriter::writeLines(target, [](const TextFileWriter::LineSink &sink) { sink(QStringLiteral("z")); }),
        vediv::OperationCancelled);
    vediv::Cancellation::reset();
    EXPECT_EQ(readAll(target), whole);
    // Only linhas.txt and lista.txt remain.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

} // namespace

namespace {

// Every way of writing (a list of lines, lines handed over one by one, bytes already encoded such
// as the open-data files) is held to the same rule: a stop request or a full disk, with a small or
// a large content, leaves the earlier file as it was and no temporary file behind; and once
// nothing stops it, the new content replaces the earlier file.
TEST_F(TextFileWriterTest, EveryWayOfWritingLeavesTheEarlierFileAsItWasOnAStopOrAFullDisk)
{
    // Each writer pairs a way of writing one line with the bytes a finished write leaves;
    // writeBytes adds no CRLF.
    struct Writer
    {
        const char *name;
        std::function<void(const QString &target, const QString &line)> write;
        std::function<QByteArray(const QString &line)> bytes; // what a finished write leaves
    };
    const Writer writers[] = {
        {"write", [](const QString &target, const QString &line) { TextFileWriter::write(target, {line}); },
         [](const QString &line) { return line.toLatin1() + "\r\n"; }},
        {"writeLines",
         [](const QString &target, const QString &line) {
             TextFileWriter::writeLines(target, [&line](const TextFileWriter::LineSink &sink) { sink(line); });
         },
         [](const QString &line) { return line.toLatin1() + "\r\n"; }},
        {"writeBytes",
         [](const QString &target, const QString &line) { TextFileWriter::writeBytes(target, line.toLatin1()); },
         [](const QString &line) { return line.toLatin1(); }},
    };
    // One fault to inject: a stop request, or a full disk through the 4096 limit, with content of
    // the given size.
    struct Fault
    {
        const char *name;
        bool stop; // else a full disk
        qsizetype size;
    };
    const Fault faults[] = {
        {"stop request, small content", true, 10},
        {"stop request, large content", true, 200000},
        {"full disk, small content", false, 10000},
        {"full disk, large content", false, 200000},
    };
    const QString target = path(QStringLiteral("keep.txt"));
    const QByteArray earlier("antigo\r\n");
    for (const Writer &w : writers) {
        for (const Fault &f : faults) {
            // Each case starts from the same earlier file, so no case can pass on what the case
            // before it left.
            writeBytes(target, earlier);
            const QString content(f.size, QLatin1Char('n'));
            // The full-disk sizes, 10000 and 200000, are both over the 4096 limit; the stop cases
            // need no limit.
            if (f.stop) {
                vediv::Cancellation::request(SIGTERM);
                EXPECT_THROW(w.write(target, content), vediv::OperationCancelled) << w.name << ", " << f.name;
                vediv::Cancellation::reset();
            } else {
                vediv::testing::FileSizeLimit limit(4096);
                EXPECT_THROW(w.write(target, content), EFileError) << w.name << ", " << f.name;
            }
            EXPECT_EQ(readAll(target), earlier) << w.name << ", " << f.name;
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("keep.txt")})
                << w.name << ", " << f.name;
        }
        // 5000 characters, over 4096, are written after the limit's scope has closed and the
        // request has been reset, so the same writer must now succeed.
        const QString content(5000, QLatin1Char('z'));
        w.write(target, content);
        EXPECT_EQ(readAll(target), w.bytes(content)) << w.name;
    }
}

} // namespace
