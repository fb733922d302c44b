#pragma once

#include "shell/MainWindowServices.h"
#include "shell/TFrmPrincipalSP.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace vediv::shell::pictures {

// The main window as the README's pictures show it: a settings file and a database stand-in of
// its own in a temporary folder (Param.ini goes there too, not anywhere the clerk would look),
// not maximised, on the page of the given menu button.
class PictureWindow
{
public:
    PictureWindow(QSize size, const QString &page, const std::function<void(MainWindowServices &)> &customise = {})
    {
        const QString programFolder = m_temp.path() + QStringLiteral("/programa/");
        QDir().mkpath(programFolder);
        QFile ini(programFolder + QStringLiteral("Qalo.ini"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write(QByteArrayLiteral("[QALO]\r\nano=2026\r\nDiretorio_Servidor=") + m_temp.path().toUtf8()
                      + QByteArrayLiteral("/\r\n"));
        ini.close();

        db::PathEnvironment environment;
        environment.programPath = programFolder + QStringLiteral("vediv");
        environment.separator = QLatin1Char('/');
        // The path fields as a Linux clerk sees them, under a documents folder of the picture's own.
        environment.documentsFolder = QStringLiteral("/home/ana/Documentos");

        MainWindowServices services;
        services.testDatabase = [](const QString &, const QString &) { return true; };
        services.readEntity = [] {
            return db::EntityValues{QStringLiteral("46.523.015/0001-35"),
                                    QStringLiteral("PREFEITURA MUNICIPAL DE SANTA ROSA"),
                                    QStringLiteral("JOSÉ DA SILVA"), QStringLiteral("2026")};
        };

        if (customise)
            customise(services);
        m_window = std::make_unique<TFrmPrincipalSP>(std::move(services), environment);
        m_window->setWindowState(Qt::WindowNoState);
        m_window->resize(size);
        m_window->show();
        for (QPushButton *button : m_window->findChildren<QPushButton *>())
            if (button->text() == page && button->property("role").toString() == QStringLiteral("menuItem"))
                button->click();
    }

    ~PictureWindow()
    {
        if (m_window)
            m_window->close();
    }

    TFrmPrincipalSP &window() { return *m_window; }

private:
    QTemporaryDir m_temp;
    std::unique_ptr<TFrmPrincipalSP> m_window;
};

} // namespace vediv::shell::pictures
