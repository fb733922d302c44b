#include "core/TextFileWriter.h"

#include "core/Cp1252.h"
#include "core/Exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace vediv {

namespace {

[[noreturn]] void fail(const QString &path, const QString &reason)
{
    throw EFileError(QStringLiteral("Não foi possível gravar o arquivo \"%1\". %2")
                         .arg(QDir::toNativeSeparators(path), reason));
}

// Opens the temporary file that replaces the target only on commit.
void openTarget(QSaveFile &file, const QString &path)
{
    if (path.isEmpty())
        fail(path, QStringLiteral("Informe o nome do arquivo."));
    if (QFileInfo(path).isDir())
        fail(path, QStringLiteral("O caminho indicado é uma pasta."));
    // Never fall back to writing the target in place: that is what leaves half files behind.
    file.setDirectWriteFallback(false);
    // Unbuffered: a write that fails inside Qt's buffer would otherwise be lost and commit()
    // would still report success with a cut-off file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(path, file.errorString());
}

} // namespace

void TextFileWriter::write(const QString &path, const QStringList &lines)
{
    QSaveFile file(path);
    openTarget(file, path);

    static const QByteArray lineEnd("\r\n", 2);
    QByteArray buffer;
    buffer.reserve(64 * 1024);
    for (const QString &line : lines) {
        cp1252::appendEncoded(buffer, line);
        buffer += lineEnd;
        if (buffer.size() >= 60 * 1024) {
            if (file.write(buffer) != buffer.size())
                fail(path, file.errorString());
            buffer.clear();
        }
    }
    if (!buffer.isEmpty() && file.write(buffer) != buffer.size())
        fail(path, file.errorString());
    if (!file.commit())
        fail(path, file.errorString());
}

void TextFileWriter::writeBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    openTarget(file, path);
    if (file.write(bytes) != bytes.size() || !file.commit())
        fail(path, file.errorString());
}

} // namespace vediv
