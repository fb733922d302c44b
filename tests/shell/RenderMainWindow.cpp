// Draws the main window as the clerk sees it on the SisOCP page, for the README:
//   render_main_window OUTPUT.png [PAGE] [verificar]
// PAGE is the caption of a menu button ("SisOCP" unless given); with "verificar" the picture is the
// list that the page's "Verificar" button shows (a sample list). Runs on the offscreen platform
// with a settings file and a database stand-in of its own; nothing is read from the installation.
#include "PictureWindow.h"

#include "shell/TFrmPendencias.h"
#include "shell/VedivApplication.h"

#include <QComboBox>
#include <QLineEdit>

#include <cstdio>

namespace {

// Five rows with three severities (two ForaDoArquivo, one Rejeitado, two Aviso), so the list
// picture shows every kind of row the page can report.
vediv::Pendencias samplePendencias()
{
    using vediv::Gravidade;
    using vediv::Money;
    return vediv::Pendencias{
        {Gravidade::ForaDoArquivo,
         QStringLiteral("Fornecedor sem CPF/CNPJ (nenhum dígito no cadastro): o pagamento fica fora do arquivo."),
         QStringLiteral("412"), QStringLiteral("Auto Posto Santa Rosa"), Money::fromRaw(1254000000)},
        {Gravidade::ForaDoArquivo, QStringLiteral("Modalidade de licitação vazia: o pagamento fica fora do arquivo."),
         QStringLiteral("538/2"), QStringLiteral("Construtora Ipê Ltda"), Money::fromRaw(9820050000)},
        {Gravidade::Rejeitado,
         QStringLiteral("CPF/CNPJ 98765432000110 inválido (dígitos verificadores ou tamanho errados)."),
         QStringLiteral("610"), QStringLiteral("Papelaria Central"), Money::fromRaw(830000000)},
        {Gravidade::Aviso,
         QStringLiteral("Campo Fornecedor com caractere que o arquivo não comporta (Ł): sai trocado por outro."),
         QStringLiteral("702"), QStringLiteral("Łukasz Serviços Médicos"), Money::fromRaw(1500000000)},
        {Gravidade::Aviso, QStringLiteral("Sem número de processo no cadastro: o arquivo leva 815."),
         QStringLiteral("815"), QStringLiteral("Gráfica Ação"), Money::fromRaw(870000000)}};
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is set before the application object exists, because Qt picks its
    // platform when it is constructed. A caller's own QT_QPA_PLATFORM is left alone.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    vediv::shell::VedivApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("8.0.0"));
    const QStringList args = QCoreApplication::arguments();
    // The output path is the only required argument, since args[0] is the program itself. A usage
    // error exits with 2, and a failed write exits with 1.
    if (args.size() < 2) {
        std::fprintf(stderr, "uso: render_main_window SAIDA.png [PAGINA] [verificar]\n");
        return 2;
    }
    const QString page = args.size() > 2 ? args.at(2) : QStringLiteral("SisOCP");
    // "verificar" counts only as the third argument, for example "render_main_window out.png
    // SisOCP verificar". Given as the second argument, it would be taken as the page caption.
    const bool verificar = args.size() > 3 && args.at(3) == QLatin1String("verificar");

    vediv::shell::pictures::PictureWindow picture(QSize(1280, 800), page,
                                                  [](vediv::shell::MainWindowServices &services) {
                                                      // The generic lambda ignores its argument, so the
                                                      // same sample fits both services whatever they are
                                                      // passed.
                                                      const auto sample = [](auto &&) { return samplePendencias(); };
                                                      services.verificarSisOCP = sample;
                                                      services.verificarSisADI = sample;
                                                  });
    vediv::shell::TFrmPrincipalSP &window = picture.window();
    if (auto *semester = window.findChild<QComboBox *>(QStringLiteral("cbSemestre")))
        semester->setCurrentIndex(0);
    // Focus is taken from the path field and given to the window, so the picture has no caret or
    // focused edit.
    if (auto *path = window.findChild<QLineEdit *>(QStringLiteral("edDirSISOCP")))
        path->clearFocus();
    window.setFocus();
    QCoreApplication::processEvents();

    QWidget *shown = &window;
    if (verificar) {
        // The '&' is stripped so a caption with a mnemonic, such as "&Verificar", still matches.
        // Only visible buttons are clicked, which leaves the hidden pages' buttons alone.
        for (QPushButton *button : window.findChildren<QPushButton *>())
            if (button->isVisible() && button->text().remove(QLatin1Char('&')) == QStringLiteral("Verificar"))
                button->click();
        QCoreApplication::processEvents();
        // If no list opened, the picture falls back to the whole window.
        if (auto *list = window.findChild<vediv::shell::TFrmPendencias *>()) {
            list->resize(1180, 300);
            QCoreApplication::processEvents();
            shown = list;
        }
    }
    // grab() paints the widget into a pixmap, so this works on the offscreen platform without a
    // screen.
    if (!shown->grab().save(args.at(1), "PNG")) {
        std::fprintf(stderr, "nao foi possivel gravar %s\n", qPrintable(args.at(1)));
        return 1;
    }
    return 0;
}
