#include "report/PdfArquivo.h"

#include "core/Exceptions.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>

namespace vediv::report {

void gravarPdf(const QString &caminho, const QPageLayout &layout, const QString &titulo,
               const std::function<void(QPagedPaintDevice &)> &desenhar)
{
    const QString nome = QFileInfo(caminho).absoluteFilePath();
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Não foi possível criar o arquivo PDF \"%1\": %2.\rVerifique a pasta e as "
                                       "permissões e tente novamente.")
                            .arg(nome, arquivo.errorString()));
    {
        QPdfWriter pdf(&arquivo);
        pdf.setPageLayout(layout);
        pdf.setTitle(titulo);
        pdf.setCreator(QStringLiteral("VEDIV"));
        desenhar(pdf);
    }
    if (!arquivo.commit())
        throw Exception(
            QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\": %2.\rVerifique o espaço em disco e "
                           "as permissões e tente novamente.")
                .arg(nome, arquivo.errorString()));
}

} // namespace vediv::report
