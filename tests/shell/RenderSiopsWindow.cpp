// Draws the SIOPS registration window on a small database of its own, for the README:
//   render_siops_window OUTPUT.png
#include "FixtureDatabase.h"
#include "shell/QtMessageBoxes.h"
#include "shell/TFParam.h"
#include "shell/VedivApplication.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    vediv::shell::VedivApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "uso: render_siops_window SAIDA.png\n");
        return 2;
    }
    // The fixture database has one PARSIOPS row and one PARSIOPSREL row for the same UF and
    // MUNICIPIO, which gives the window data to show.
    vediv::test::FixtureDatabase fixture;
    fixture.execute(
        QStringLiteral("insert into PARSIOPS (UF, MUNICIPIO, NOMEREC, EMAILREC, FONEREC, CPFREC) values ('São Paulo', "
                       "'São Paulo', 'JOSÉ CARLOS PEREIRA', 'contabilidade@santaaurora.example', '(18) 3555-0100', "
                       "'123.456.789-09')"));
    fixture.execute(QStringLiteral("insert into PARSIOPSREL (UF, MUNICIPIO, INSTITUICAO, RESPONSAVEL, FONE, TIPO) "
                                   "values ('São Paulo', 'São Paulo', 'FUNDO MUNICIPAL DE SAÚDE', "
                                   "'RENATA DE OLIVEIRA', '(18) 3555-0200', 'Saúde')"));
    vediv::shell::QtMessageBoxes boxes;
    int result = 0;
    {
        vediv::shell::TFParam window(nullptr, fixture.database(), boxes);
        window.abrir();
        window.resize(640, 460);
        window.show();
        // Pending events are handled so the shown and resized window is laid out and painted
        // before it is grabbed.
        QCoreApplication::processEvents();
        if (!window.grab().save(args.at(1), "PNG")) {
            std::fprintf(stderr, "nao foi possivel gravar %s\n", qPrintable(args.at(1)));
            result = 1;
        }
    }
    return result;
}
