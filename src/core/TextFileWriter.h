#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace vediv {

// Writes the court's text files: Windows-1252, no byte-order mark, CR LF after every line
// (the last one too), created or replaced, never appended.
// Whole or nothing: the lines go to a temporary file in the target folder, which replaces the
// target only when everything was written; on any failure the target is left as it was and
// EFileError reaches the caller.
class TextFileWriter
{
public:
    static void write(const QString &path, const QStringList &lines);
    // The same file from lines handed over one by one while they are made: `produce` calls the
    // sink it is given once per line, in order, and nothing is kept after a line is encoded. What
    // `produce` raises leaves the target as it was and reaches the caller.
    using LineSink = std::function<void(const QString &line)>;
    static void writeLines(const QString &path, const std::function<void(const LineSink &)> &produce);
    // The same whole-or-nothing writing for bytes already encoded (a list saved as CSV).
    static void writeBytes(const QString &path, const QByteArray &bytes);
    // Several files whole or none of them: every one written to its temporary file first, then
    // put in its target's place; when one fails, those already replaced get their earlier bytes
    // back (or are removed when there were none) and EFileError reaches the caller.
    static void writeFiles(const std::vector<std::pair<QString, QByteArray>> &files);

    // The clerk's words for an operating-system error number of a failed write (disk full, no
    // permission, folder missing, file in use); the system's own text for any other.
    static QString causeOf(int systemError, const QString &systemText = QString());
};

} // namespace vediv
