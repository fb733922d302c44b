// Draws the numeric field for the README: the SisOCP page with the threshold field focused, and
// the field's calculator open over the window:
//   render_controls FOCUSED.png CALCULATOR.png
// Runs on the offscreen platform with a settings file and a database stand-in of its own.
#include "PictureWindow.h"

#include "controls/TEvNumEdit.h"
#include "controls/TFrmNumEdCalc.h"
#include "shell/VedivApplication.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    vediv::shell::VedivApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "uso: render_controls CAMPO.png CALCULADORA.png\n");
        return 2;
    }

    vediv::shell::pictures::PictureWindow picture(QSize(1024, 640), QStringLiteral("SisOCP"));
    vediv::shell::TFrmPrincipalSP &window = picture.window();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        std::fprintf(stderr, "a janela nao ficou ativa\n");
    window.findChild<QComboBox *>(QStringLiteral("cbSemestre"))->setCurrentIndex(0);
    auto *field = window.findChild<vediv::controls::TEvNumEdit *>(QStringLiteral("edtAcima"));
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field, QStringLiteral("80000,01"));
    QCoreApplication::processEvents();

    QWidget *parameters = window.findChild<QGroupBox *>(QStringLiteral("GroupBoxParametros"));
    if (!parameters->grab().save(args.at(1), "PNG")) {
        std::fprintf(stderr, "nao foi possivel gravar %s\n", qPrintable(args.at(1)));
        return 1;
    }

    bool saved = false;
    QTimer::singleShot(0, field, [&] {
        vediv::controls::TFrmNumEdCalc *calculator = field->calculator();
        QTest::keyClicks(calculator, QStringLiteral("+5"));
        QCoreApplication::processEvents();
        QPixmap shot = window.grab();
        QPainter painter(&shot);
        const QPoint at = calculator->pos() - window.mapToGlobal(QPoint(0, 0));
        // The window's title bar, as the desktop would draw it for a tool window.
        painter.fillRect(QRect(at - QPoint(0, 18), QSize(calculator->width(), 18)), QColor(0x0b, 0x4f, 0x55));
        painter.setPen(Qt::white);
        painter.drawText(QRect(at - QPoint(-4, 18), QSize(calculator->width() - 4, 18)), Qt::AlignVCenter,
                         calculator->windowTitle());
        painter.drawPixmap(at, calculator->grab());
        painter.end();
        saved = shot.save(args.at(2), "PNG");
        calculator->reject();
    });
    field->ShowCalculator();
    if (!saved) {
        std::fprintf(stderr, "nao foi possivel gravar %s\n", qPrintable(args.at(2)));
        return 1;
    }
    return 0;
}
