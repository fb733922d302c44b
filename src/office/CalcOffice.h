#pragma once

#include <QString>
#include <QStringList>

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <memory>

class QProcess;
class QTemporaryDir;

namespace vediv::office {

// A LibreOffice process this program talks to through a UNO pipe of its own.
//
// Headless (batch runs and tests): the office runs with a private profile, is ours alone, and is shut
// down when this object goes. Visible (the clerk): the office runs with the clerk's own profile, shows its
// windows, and stays running when this object goes, because the workbook handed over is the clerk's now.
class CalcOffice
{
public:
    struct Options
    {
        bool visible = false;
        // Headless only: the profile folder; empty gives a temporary one, removed at the end.
        QString profileDir;
        // How long to wait for the office to answer before giving up with a message.
        int startSeconds = 60;
    };

    // Starts the office and connects to it; throws vediv::Exception with the clerk's message when
    // LibreOffice is not installed, does not start or does not answer in time.
    static std::unique_ptr<CalcOffice> start(const Options &options);
    // Connects to an office already listening on that pipe (started by someone else, who also stops it).
    static std::unique_ptr<CalcOffice> attach(const QString &pipeName, int waitSeconds);
    ~CalcOffice();

    CalcOffice(const CalcOffice &) = delete;
    CalcOffice &operator=(const CalcOffice &) = delete;

    bool visible() const { return m_options.visible; }
    const css::uno::Reference<css::uno::XComponentContext> &context() const { return m_context; }
    const css::uno::Reference<css::frame::XDesktop2> &desktop() const { return m_desktop; }

    // The switches of a headless office listening on that pipe with that profile folder.
    static QStringList headlessArguments(const QString &pipeName, const QString &profileDir);

    // LibreOffice's program folder: VEDIV_LIBREOFFICE_PROGRAM when set, else where the build found it.
    static QString programDir();

private:
    explicit CalcOffice(const Options &options);
    void launch(const QString &pipeName);
    void connect(const QString &pipeName);
    void shutDown();

    Options m_options;
    std::unique_ptr<QTemporaryDir> m_profile;
    std::unique_ptr<QProcess> m_process; // headless only: the office we own
    css::uno::Reference<css::uno::XComponentContext> m_context;
    css::uno::Reference<css::frame::XDesktop2> m_desktop;
};

} // namespace vediv::office
