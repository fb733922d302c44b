#pragma once

#include <QPageLayout>
#include <QString>

#include <functional>

class QPagedPaintDevice;

namespace vediv::report {

// Writes a report as a PDF file, whole or not at all: the pages go to a temporary file that replaces the
// earlier one only once every page is drawn. Throws vediv::Exception with the clerk's message.
void gravarPdf(const QString &caminho, const QPageLayout &layout, const QString &titulo,
               const std::function<void(QPagedPaintDevice &)> &desenhar);

} // namespace vediv::report
