#pragma once

#include <QProcess>
#include <QString>

namespace cli_export_test {

// The text of a PDF as pdftotext reads it; empty when pdftotext fails.
inline QString pdfText(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral(PDFTOTEXT_PROGRAM), {pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace cli_export_test
