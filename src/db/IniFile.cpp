/*
 * Holds an INI file as a list of lines, each with its original bytes, its own line break and its
 * decoded text. Writing a key re-encodes only the line it touches, and every other line is saved
 * back byte for byte. reload resolves the path ignoring case, splits the file, and records why an
 * existing file could not be read. find scans the lines once for a section and key, and all
 * readers and writeString build on it. writeString validates its arguments, rereads the disk,
 * edits or adds lines, then saves through a temporary file, rereading again if the save fails.
 */
#include "db/IniFile.h"

#include "core/Cp1252.h"
#include "core/Exceptions.h"
#include "core/Text.h"
#include "db/PathRules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#include <optional>

namespace vediv::db {

namespace {

// Why a file could not be read, in the clerk's words; errno is taken right after the failed call.
QString readFailure(int systemError, const QString &systemText)
{
    // Common errors map to fixed phrases; any other falls back to Qt's error text, so ENOSPC gives
    // "erro do sistema: " followed by that text.
    switch (systemError) {
    case EACCES:
    case EPERM:
        return QStringLiteral("sem permissão de leitura");
    case EIO:
        return QStringLiteral("erro de leitura no disco");
    case EISDIR:
        return QStringLiteral("o caminho é uma pasta, não um arquivo");
    default:
        return QStringLiteral("erro do sistema: %1").arg(systemText);
    }
}

const QByteArray utf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// The name of a section header line, or nullopt when the line is none.
std::optional<QString> sectionName(const QString &line)
{
    // Blanks may precede "[", and anything after "]" is ignored. For example, "  [ Geral ] x"
    // names "Geral".
    const QString rest = text::trimLeft(line);
    if (!rest.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = rest.indexOf(QLatin1Char(']'));
    // A "[" without a closing "]" is an ordinary line, not a header.
    if (close < 0)
        return std::nullopt;
    return text::trim(QStringView(rest).mid(1, close - 1));
}

// Splits a key line at its first "="; false for lines that set no key.
bool keyAndValue(const QString &line, QString &key, QString &value)
{
    // Split at the first "=", so "a=b=c" gives key "a" and value "b=c". A line without "=", or
    // like "=x" with an empty key, sets nothing.
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    key = text::trim(QStringView(line).left(eq));
    if (key.isEmpty())
        return false;
    value = text::trim(QStringView(line).mid(eq + 1));
    return true;
}

bool hasLineBreak(const QString &s)
{
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n'));
}

QString resolvedPath(const QString &path)
{
    // On Windows either separator ends the folder part; elsewhere only "/" does. Without any
    // separator at is -1, so the folder is empty and the whole path is the name.
    qsizetype at = path.lastIndexOf(QLatin1Char('/'));
#ifdef Q_OS_WIN
    at = qMax(at, path.lastIndexOf(QLatin1Char('\\')));
#endif
    return pathrules::fileIgnoringCase(path.left(at + 1), path.mid(at + 1));
}

[[noreturn]] void fail(const QString &path, const QString &reason)
{
    throw EFileError(QStringLiteral("Não foi possível gravar o arquivo de configuração \"%1\". %2")
                         .arg(QDir::toNativeSeparators(path), reason));
}

} // namespace

IniFile::IniFile(const QString &path) : m_requestedPath(path)
{
    reload();
}

void IniFile::reload()
{
    // Resolved again on each reload, since a file differing only in case may have appeared since
    // the last read.
    m_path = resolvedPath(m_requestedPath);
    m_lines.clear();
    m_utf8 = false;
    m_unreadable = false;
    // CR LF is used for added lines unless the file shows another break; it stays so when the file
    // has no break at all.
    m_lineEnding = QByteArrayLiteral("\r\n");

    m_unreadableReason.clear();

    QFile file(m_path);
    // A missing file is not unreadable: it reads as empty, and writeString creates it.
    if (!file.exists())
        return;
    if (QFileInfo(m_path).isDir()) {
        m_unreadable = true;
        m_unreadableReason = QStringLiteral("o caminho é uma pasta, não um arquivo");
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        m_unreadable = true;
        m_unreadableReason = readFailure(errno, file.errorString());
        return;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_unreadable = true;
        m_unreadableReason = readFailure(errno, file.errorString());
        return;
    }
    // The byte-order mark picks the encoding for reading and for writing back; it is stripped here
    // and put back by save.
    if (bytes.startsWith(utf8Bom)) {
        m_utf8 = true;
        bytes.remove(0, utf8Bom.size());
    }

    bool endingKnown = false;
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    // Splits on CR LF, LF or a lone CR, keeping each line's own break. For example, "a\r\nb\nc"
    // gives a (CR LF), b (LF) and c (no break). The first break found becomes the one used for
    // added lines.
    while (start < size) {
        qsizetype end = start;
        while (end < size && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        Line line;
        line.content = bytes.mid(start, end - start);
        qsizetype next = end;
        if (end < size) {
            // CR followed by LF is one break. A CR as the last byte is a break of its own, and no
            // empty line follows it.
            next = (bytes[end] == '\r' && end + 1 < size && bytes[end + 1] == '\n') ? end + 2 : end + 1;
            line.ending = bytes.mid(end, next - end);
            if (!endingKnown) {
                m_lineEnding = line.ending;
                endingKnown = true;
            }
        }
        line.text = m_utf8 ? QString::fromUtf8(line.content) : cp1252::decode(line.content);
        m_lines.append(std::move(line));
        start = next;
    }
}

IniFile::Found IniFile::find(QStringView section, QStringView key) const
{
    Found found;
    bool inSection = false;
    // The first header with a matching name opens the section, and the next header of any name
    // closes it. Later sections with the same name are never entered. Only the first matching key
    // counts, and sectionEnd stays -1 when the section is absent.
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString &text = m_lines[i].text;
        if (const auto name = sectionName(text)) {
            // Stopping here gives sectionEnd; without a later header, the loop's end sets it to
            // the line count.
            if (inSection) {
                found.sectionEnd = i;
                return found;
            }
            if (found.sectionLine < 0 && text::sameTextAscii(*name, section)) {
                inSection = true;
                found.sectionLine = i;
            }
            continue;
        }
        if (!inSection || found.keyLine >= 0 || key.isEmpty())
            continue;
        QString name;
        QString value;
        if (keyAndValue(text, name, value) && text::sameTextAscii(name, key)) {
            found.keyLine = i;
            found.keyName = name;
            found.value = value;
        }
    }
    if (inSection)
        found.sectionEnd = m_lines.size();
    return found;
}

QString IniFile::readString(QStringView section, QStringView key, const QString &defaultValue) const
{
    const Found found = find(section, key);
    return found.keyLine >= 0 ? found.value : defaultValue;
}

bool IniFile::valueExists(QStringView section, QStringView key) const
{
    return find(section, key).keyLine >= 0;
}

bool IniFile::sectionExists(QStringView section) const
{
    // An empty key skips key matching, so only the header is looked for.
    return find(section, QStringView()).sectionLine >= 0;
}

QByteArray IniFile::encode(const QString &text) const
{
    return m_utf8 ? text.toUtf8() : cp1252::encode(text);
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // Names that would not read back unchanged are refused. A "]" would cut the header short, and
    // outer blanks are trimmed on reading. A key with "=" would split elsewhere, and one starting
    // with "[" would parse as a header.
    if (section.isEmpty() || hasLineBreak(section) || section.contains(QLatin1Char(']'))
        || section != text::trim(section))
        fail(m_requestedPath, QStringLiteral("Nome de seção inválido: \"%1\".").arg(section));
    if (key.isEmpty() || hasLineBreak(key) || key.contains(QLatin1Char('=')) || key.startsWith(QLatin1Char('['))
        || key != text::trim(key))
        fail(m_requestedPath, QStringLiteral("Nome de chave inválido: \"%1\".").arg(key));
    if (hasLineBreak(value))
        fail(m_requestedPath, QStringLiteral("O valor da chave \"%1\" não pode ter quebra de linha.").arg(key));

    // Another writer may have changed the file since it was read: start from what is on disk.
    reload();
    // An unreadable file loads no lines, so saving would replace its content; the write is refused
    // before any change.
    if (m_unreadable)
        fail(m_path, QStringLiteral("O arquivo existe mas não pode ser lido; nada foi alterado."));

    const Found found = find(section, key);
    const auto makeLine = [this](const QString &text) {
        Line line;
        line.text = text;
        line.content = encode(text);
        line.ending = m_lineEnding;
        return line;
    };
    const auto terminateLastLine = [this]() {
        if (!m_lines.isEmpty() && m_lines.last().ending.isEmpty())
            m_lines.last().ending = m_lineEnding;
    };

    // An existing key keeps the file's spelling of the name and the line's own break. Its text
    // becomes name + "=" + value, so blanks that stood around "=" are not kept.
    if (found.keyLine >= 0) {
        Line &line = m_lines[found.keyLine];
        line.text = found.keyName + QLatin1Char('=') + value;
        line.content = encode(line.text);
    } else if (found.sectionLine >= 0) {
        // Right after the section's last key (or its header), so that blank lines and comments
        // that lead into the next section stay with it.
        qsizetype at = found.sectionLine + 1;
        // For example, a header at 3, keys at 4 and 5, a blank line at 6 and the next header at 7
        // give at = 6: the new key goes between the last key and the blank line.
        for (qsizetype i = found.sectionLine + 1; i < found.sectionEnd; ++i) {
            QString name;
            QString unused;
            if (keyAndValue(m_lines[i].text, name, unused))
                at = i + 1;
        }
        // The line before the insertion point must end with a break, or the new key would join it.
        // at equal to the line count means appending after a last line that may lack one.
        if (at == m_lines.size())
            terminateLastLine();
        else if (m_lines[at - 1].ending.isEmpty())
            m_lines[at - 1].ending = m_lineEnding;
        m_lines.insert(at, makeLine(key + QLatin1Char('=') + value));
    } else {
        // A new section goes at the end, after one blank line unless the file is empty or already
        // ends with a blank line.
        terminateLastLine();
        if (!m_lines.isEmpty() && !text::trim(m_lines.last().text).isEmpty())
            m_lines.append(makeLine(QString()));
        m_lines.append(makeLine(QLatin1Char('[') + section + QLatin1Char(']')));
        m_lines.append(makeLine(key + QLatin1Char('=') + value));
    }
    try {
        save();
    } catch (...) {
        reload(); // the file kept its old content; so does this object
        throw;
    }
}

void IniFile::save() const
{
    // A folder at the path is refused with its own message before any temporary file is made.
    if (QFileInfo(m_path).isDir())
        fail(m_path, QStringLiteral("O caminho indicado é uma pasta."));
    QByteArray bytes;
    if (m_utf8)
        bytes += utf8Bom;
    for (const Line &line : m_lines) {
        bytes += line.content;
        bytes += line.ending;
    }
    QSaveFile file(m_path);
    // Never write the target in place: a crash then would leave half a settings file.
    file.setDirectWriteFallback(false);
    // Unbuffered, so that a short write (full disk, size limit) shows here and not as a flush
    // error that commit() could let pass with a truncated file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(m_path, file.errorString());
    if (file.write(bytes) != bytes.size())
        fail(m_path, file.errorString());
    // commit puts the temporary file in place of the target. Any failure before it leaves the old
    // file untouched.
    if (!file.commit())
        fail(m_path, file.errorString());
}

} // namespace vediv::db
