#pragma once

#include <QString>

#include <cstdio>

namespace vediv::cli {

// Standard output and standard error of the batch tool, always in UTF-8.
class Console
{
public:
    Console(std::FILE *out, std::FILE *err);

    void out(const QString &text);
    void err(const QString &text);

private:
    std::FILE *m_out;
    std::FILE *m_err;
};

} // namespace vediv::cli
