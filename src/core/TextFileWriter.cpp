#include "core/TextFileWriter.h"

#include "core/Cancellation.h"
#include "core/Cp1252.h"
#include "core/Exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <memory>

namespace vediv {

namespace {

[[noreturn]] void fail(const QString &path, const QString &reason)
{
    throw EFileError(
        QStringLiteral("Não foi possível gravar o arquivo \"%1\". %2").arg(QDir::toNativeSeparators(path), reason));
}

// The failed call's cause: errno is read at once, before anything else can change it.
[[noreturn]] void failWith(const QString &path, const QFileDevice &file)
{
    const int systemError = errno;
    fail(path, TextFileWriter::causeOf(systemError, file.errorString()));
}

} // namespace

QString TextFileWriter::causeOf(int systemError, const QString &systemText)
{
    switch (systemError) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
        return QStringLiteral("Não há espaço livre no disco. Libere espaço ou grave em outro disco.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Sem permissão para gravar nessa pasta ou nesse arquivo. Escolha outra pasta ou "
                              "peça acesso ao responsável pela rede.");
    case EROFS:
        return QStringLiteral("O disco é somente leitura. Escolha outra pasta.");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("A pasta não existe. Verifique o caminho.");
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        return QStringLiteral("O arquivo está em uso por outro programa. Feche-o e tente de novo.");
    default:
        return systemText.isEmpty() ? QStringLiteral("Erro do sistema %1.").arg(systemError)
                                    : QStringLiteral("Erro do sistema: %1").arg(systemText);
    }
}

namespace {

// Opens the temporary file that replaces the target only on commit.
void openTarget(QSaveFile &file, const QString &path)
{
    if (path.isEmpty())
        fail(path, QStringLiteral("Informe o nome do arquivo."));
    if (QFileInfo(path).isDir())
        fail(path, QStringLiteral("O caminho indicado é uma pasta."));

    const QFileInfo target(path);
    if (!target.absoluteDir().exists())
        fail(path, QStringLiteral("A pasta \"%1\" não existe. Verifique o caminho.")
                       .arg(QDir::toNativeSeparators(target.absolutePath())));

    // Never fall back to writing the target in place: that is what leaves half files behind.
    file.setDirectWriteFallback(false);
    // Unbuffered: a write that fails inside Qt's buffer would otherwise be lost and commit()
    // would still report success with a cut-off file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        failWith(path, file);
}

} // namespace

void TextFileWriter::write(const QString &path, const QStringList &lines)
{
    writeLines(path, [&lines](const LineSink &sink) {
        for (const QString &line : lines)
            sink(line);
    });
}

void TextFileWriter::writeLines(const QString &path, const std::function<void(const LineSink &)> &produce)
{
    QSaveFile file(path);
    openTarget(file, path);

    static const QByteArray lineEnd("\r\n", 2);
    QByteArray buffer;
    buffer.reserve(64 * 1024);
    produce([&](const QString &line) {
        cp1252::appendEncoded(buffer, line);
        buffer += lineEnd;
        if (buffer.size() >= 60 * 1024) {
            if (file.write(buffer) != buffer.size())
                failWith(path, file);
            buffer.clear();
        }
    });
    if (!buffer.isEmpty() && file.write(buffer) != buffer.size())
        failWith(path, file);
    // The last moment a stop request can leave the earlier file as it was: the temporary file
    // goes away with the QSaveFile.
    Cancellation::throwIfRequested();
    if (!file.commit())
        failWith(path, file);
}

void TextFileWriter::writeBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    openTarget(file, path);
    if (file.write(bytes) != bytes.size())
        failWith(path, file);
    Cancellation::throwIfRequested();
    if (!file.commit())
        failWith(path, file);
}

void TextFileWriter::writeFiles(const std::vector<std::pair<QString, QByteArray>> &files)
{
    // Every file in its temporary file first: a failure here leaves every target as it was.
    std::vector<std::unique_ptr<QSaveFile>> novos;
    for (const auto &[path, bytes] : files) {
        novos.push_back(std::make_unique<QSaveFile>(path));
        QSaveFile &file = *novos.back();
        openTarget(file, path);
        if (file.write(bytes) != bytes.size())
            failWith(path, file);
    }
    Cancellation::throwIfRequested();

    // The earlier files moved aside under free names in their own folders, so that a replacement
    // that fails can put them back.
    std::vector<QString> antigos(files.size());
    std::size_t trocados = 0;
    const auto desfazer = [&]() {
        for (std::size_t i = 0; i < trocados; ++i)
            QFile::remove(files[i].first);
        for (std::size_t i = 0; i < files.size(); ++i)
            if (!antigos[i].isEmpty())
                QFile::rename(antigos[i], files[i].first);
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        const QString &path = files[i].first;
        if (!QFileInfo::exists(path))
            continue;
        QTemporaryFile reserva(path + QStringLiteral(".anterior-XXXXXX"));
        if (!reserva.open()) {
            const int systemError = errno;
            desfazer();
            fail(path, causeOf(systemError, reserva.errorString()));
        }
        reserva.setAutoRemove(false);
        const QString nome = reserva.fileName();
        reserva.close();
        QFile::remove(nome);
        if (!QFile::rename(path, nome)) {
            desfazer();
            fail(path, QStringLiteral("O arquivo está em uso ou sem permissão de escrita. Feche-o e grave de novo."));
        }
        antigos[i] = nome;
    }
    for (; trocados < files.size(); ++trocados) {
        QSaveFile &file = *novos[trocados];
        if (!file.commit()) {
            const int systemError = errno;
            const QString texto = file.errorString();
            desfazer();
            fail(files[trocados].first, causeOf(systemError, texto));
        }
    }
    for (const QString &antigo : antigos)
        if (!antigo.isEmpty())
            QFile::remove(antigo);
}

} // namespace vediv
