#include "cli/Console.h"

#include <QByteArray>

namespace vediv::cli {

namespace {
void writeUtf8(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}
} // namespace

Console::Console(std::FILE *out, std::FILE *err) : m_out(out), m_err(err) { }

void Console::out(const QString &text)
{
    writeUtf8(m_out, text);
}

void Console::err(const QString &text)
{
    writeUtf8(m_err, text);
}

} // namespace vediv::cli
