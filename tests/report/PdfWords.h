#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <vector>

namespace vediv::report::testing {

// One word of a PDF page as pdftotext -bbox finds it, in millimetres from the printable area's top
// left corner (the report's own coordinates).
struct PdfWord
{
    QString text;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

using PdfPage = std::vector<PdfWord>;

// Reads every page's words; fails the calling test through an empty result when pdftotext fails.
inline std::vector<PdfPage> readPdfWords(const QString &pdf, double margin)
{
    QProcess process;
    process.start(QStringLiteral(PDFTOTEXT_PROGRAM), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    const auto mm = [margin](const QStringView pt) { return pt.toDouble() * 25.4 / 72 - margin; };
    std::vector<PdfPage> pages;
    QXmlStreamReader xml(process.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QStringLiteral("page")) {
            pages.emplace_back();
        } else if (xml.name() == QStringLiteral("word") && !pages.empty()) {
            const QXmlStreamAttributes a = xml.attributes();
            PdfWord w;
            w.left = mm(a.value(QStringLiteral("xMin")));
            w.top = mm(a.value(QStringLiteral("yMin")));
            w.right = mm(a.value(QStringLiteral("xMax")));
            w.bottom = mm(a.value(QStringLiteral("yMax")));
            w.text = xml.readElementText();
            pages.back().push_back(w);
        }
    }
    return pages;
}

inline QStringList texts(const PdfPage &page)
{
    QStringList out;
    for (const PdfWord &w : page)
        out << w.text;
    return out;
}

// The words of the page, in reading order, as one text.
inline QString pageText(const PdfPage &page)
{
    return texts(page).join(QLatin1Char(' '));
}

} // namespace vediv::report::testing
