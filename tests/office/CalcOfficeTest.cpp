#include "CalcTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

using vediv::Exception;
using vediv::office::CalcOffice;

namespace {

// Points the office lookup at another program folder for one test.
class ProgramDir
{
public:
    explicit ProgramDir(const QString &dir) { qputenv("VEDIV_LIBREOFFICE_PROGRAM", dir.toLocal8Bit()); }
    ~ProgramDir() { qunsetenv("VEDIV_LIBREOFFICE_PROGRAM"); }
};

// A program folder that is the real one but for soffice.bin, which runs the given shell line instead.
QString fakeOffice(const QTemporaryDir &dir, const char *shellLine)
{
    calctest::office(); // the local side of the bridge comes from the real installation, once per process
    const QDir real(CalcOffice::programDir());
    for (const QString &entry : real.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (entry != QStringLiteral("soffice.bin"))
            QFile::link(real.filePath(entry), dir.filePath(entry));
    QFile fake(dir.filePath(QStringLiteral("soffice.bin")));
    EXPECT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("#!/bin/sh\n");
    fake.write(shellLine);
    fake.write("\n");
    fake.close();
    fake.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return dir.path();
}

QString startFailure(int seconds)
{
    CalcOffice::Options options;
    options.startSeconds = seconds;
    try {
        CalcOffice::start(options);
    } catch (const Exception &e) {
        return e.message();
    }
    ADD_FAILURE() << "the office started";
    return {};
}

TEST(CalcOfficeTest, NotInstalledSaysWhatToInstall)
{
    const ProgramDir missing(QStringLiteral("/nonexistent/libreoffice/program"));
    EXPECT_EQ(startFailure(5), QStringLiteral("O LibreOffice Calc não está instalado neste computador (falta "
                                              "/nonexistent/libreoffice/program/soffice.bin).\rInstale o pacote "
                                              "libreoffice-calc e tente de novo."));
}

TEST(CalcOfficeTest, AWindowlessOfficeCannotShowTheClerkTheWorkbook)
{
    // The real installation without its window system plugins, as libreoffice-calc-nogui installs it.
    QTemporaryDir dir;
    const QDir real(CalcOffice::programDir());
    for (const QString &entry : real.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (!entry.startsWith(QStringLiteral("libvclplug_")))
            QFile::link(real.filePath(entry), dir.filePath(entry));
    const ProgramDir windowless(dir.path());
    CalcOffice::Options options;
    options.visible = true;
    try {
        CalcOffice::start(options);
        ADD_FAILURE() << "the office started";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("O LibreOffice instalado neste computador não abre janelas "
                                              "(libreoffice-calc-nogui).\rInstale o pacote libreoffice-calc e "
                                              "tente de novo."));
    }
}

// An office that starts but never listens: the wait ends at its bound and the process is stopped.
TEST(CalcOfficeTest, AnOfficeThatDoesNotAnswerEndsInAMessageNotAHang)
{
    QTemporaryDir dir;
    const ProgramDir hanging(fakeOffice(dir, "exec sleep 60"));
    EXPECT_EQ(startFailure(2), QStringLiteral("O LibreOffice Calc não respondeu em 2 segundos.\rFeche as janelas do "
                                              "LibreOffice que estiverem abertas e tente de novo."));
}

TEST(CalcOfficeTest, AnOfficeThatQuitsAtStartIsReported)
{
    QTemporaryDir dir;
    const ProgramDir quitting(fakeOffice(dir, "exit 3"));
    EXPECT_TRUE(startFailure(30).startsWith(QStringLiteral("O LibreOffice Calc fechou ao iniciar (código 3)")));
}

// The office quits while this process still talks to it (the batch tool stops its office after saving the
// workbook): the bridge's write to the closed pipe must come back as an exception, not end the program.
TEST(CalcOfficeTest, AnOfficeThatQuitsUnderTheBridgeEndsInAnExceptionNotInSigpipe)
{
    std::unique_ptr<CalcOffice> office = CalcOffice::start(CalcOffice::Options{});
    const auto desktop = office->desktop();
    try {
        desktop->terminate();
    } catch (const css::uno::Exception &) {
        // The answer may not come back before the bridge goes down.
    }
    bool failed = false;
    for (int i = 0; i < 50 && !failed; ++i) {
        try {
            desktop->getComponents();
            QThread::msleep(100);
        } catch (const css::uno::Exception &) {
            failed = true;
        }
    }
    EXPECT_TRUE(failed) << "the office answered after it was told to quit";
    office.reset(); // stopping an office that is gone is no failure either
}

} // namespace
