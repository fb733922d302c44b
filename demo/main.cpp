// vediv-demo: creates a fictional municipality's installation for trying the program.
#include "DemoGenerator.h"
#include "core/Exceptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// Converted to the local 8-bit encoding so that accented messages show correctly in the terminal,
// with a newline added after each one.
void print(FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

} // namespace

int main(int argc, char **argv)
{
    // The parser reads its arguments from the application object, so the application object must
    // exist before process().
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vediv-demo"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Cria numa pasta a instalação de demonstração de um município fictício: QALO_8/ARQ<ano>/QALO<ano>.FDB, "
        "as bases dos exercícios anteriores, QALO_8/TABDEF/TCE_PCASP.FDB e Qalo.ini (modo local)."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("pasta"), QStringLiteral("Pasta da instalação."));
    const QCommandLineOption payments(QStringLiteral("pagamentos"),
                                      QStringLiteral("Número de pagamentos (padrão 1000)."), QStringLiteral("n"),
                                      QStringLiteral("1000"));
    const QCommandLineOption year(QStringLiteral("ano"), QStringLiteral("Exercício (padrão 2026)."),
                                  QStringLiteral("ano"), QStringLiteral("2026"));
    const QCommandLineOption seed(QStringLiteral("semente"), QStringLiteral("Semente dos dados (padrão 20260101)."),
                                  QStringLiteral("n"), QStringLiteral("20260101"));
    const QCommandLineOption replace(QStringLiteral("substituir"), QStringLiteral("Substitui bases existentes."));
    const QCommandLineOption previousYears(
        QStringLiteral("anos-anteriores"),
        QStringLiteral("Exercícios anteriores, cada um na sua base QALO_8/ARQ<ano>/QALO<ano>.FDB (padrão 3)."),
        QStringLiteral("n"), QStringLiteral("3"));
    const QCommandLineOption previousPayments(
        QStringLiteral("pagamentos-anteriores"),
        QStringLiteral("Número de pagamentos de cada exercício anterior (padrão: um décimo dos do exercício, de 1000 "
                       "a 20000)."),
        QStringLiteral("n"));
    parser.addOptions({payments, year, seed, replace, previousYears, previousPayments});
    // Handles --help and unknown options itself, ending the program before the checks below.
    parser.process(app);

    // Exit code 2 means bad usage, 1 means generation failed, and 0 means success.
    if (parser.positionalArguments().size() != 1) {
        print(stderr, QStringLiteral("Informe a pasta da instalação. Veja --help."));
        return 2;
    }

    vediv::demo::DemoGenerator::Options options;
    options.folder = parser.positionalArguments().constFirst();
    bool ok = false;
    // ok turns false on text that is not a number, such as "abc", and also on an empty value.
    options.payments = parser.value(payments).toInt(&ok);
    if (!ok || options.payments < 1) {
        print(stderr, QStringLiteral("Número de pagamentos inválido: %1").arg(parser.value(payments)));
        return 2;
    }
    // Only the number format is checked here; generate rejects years outside 1901 to 2099, which
    // ends in exit code 1.
    options.year = parser.value(year).toInt(&ok);
    if (!ok) {
        print(stderr, QStringLiteral("Exercício inválido: %1").arg(parser.value(year)));
        return 2;
    }
    // toUInt also rejects negative seeds.
    options.seed = parser.value(seed).toUInt(&ok);
    if (!ok) {
        print(stderr, QStringLiteral("Semente inválida: %1").arg(parser.value(seed)));
        return 2;
    }
    options.replace = parser.isSet(replace);
    options.previousYears = parser.value(previousYears).toInt(&ok);
    // Repeats generate's range check so that a bad count is a usage error (exit code 2); the check
    // against year 1901 is left to generate.
    if (!ok || options.previousYears < 0 || options.previousYears > 10) {
        print(stderr, QStringLiteral("Número de exercícios anteriores inválido: %1. Informe de 0 a 10.")
                          .arg(parser.value(previousYears)));
        return 2;
    }
    if (parser.isSet(previousPayments)) {
        options.previousYearPayments = parser.value(previousPayments).toInt(&ok);
        // An explicit 0 is refused here, although Options treats 0 as "use the default".
        if (!ok || options.previousYearPayments < 1) {
            print(stderr, QStringLiteral("Número de pagamentos dos exercícios anteriores inválido: %1")
                              .arg(parser.value(previousPayments)));
            return 2;
        }
    }

    try {
        QElapsedTimer timer;
        timer.start();
        const vediv::demo::DemoGenerator::Summary s = vediv::demo::DemoGenerator::generate(options);
        print(stdout, QStringLiteral("Base do exercício: %1").arg(s.yearlyDatabase));
        for (const QString &earlier : s.previousYearlyDatabases)
            print(stdout, QStringLiteral("Base de exercício anterior: %1").arg(earlier));
        print(stdout, QStringLiteral("Base TABDEF: %1").arg(s.pcaspDatabase));
        print(stdout, QStringLiteral("Configuração: %1").arg(s.settingsFile));
        // The counts cover the current year only, since the earlier years' summaries are not
        // returned.
        print(stdout, QStringLiteral("%1 fornecedores, %2 empenhos, %3 subempenhos, %4 liquidações, %5 notas fiscais, "
                                     "%6 pagamentos, %7 adiantamentos (%8 s)")
                          .arg(s.suppliers)
                          .arg(s.commitments)
                          .arg(s.subCommitments)
                          .arg(s.liquidations)
                          .arg(s.invoices)
                          .arg(s.payments)
                          .arg(s.advances)
                          .arg(double(timer.elapsed()) / 1000.0, 0, 'f', 1));
        return 0;
    } catch (const vediv::Exception &e) {
        print(stderr, e.message());
        return 1;
    }
}
