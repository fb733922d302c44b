#pragma once

#include <QChar>
#include <QString>

namespace vediv::db {

class IniFile;

// Section "QALO" of the suite's settings file as the path codes read it: every key with the
// defaults of RetornaCaminho already applied.
struct QaloSettings
{
    QString ano;                     // A
    QString servidor;                // S
    QString servidorFotos;           // SF
    QString servidorTabdef;          // ST: empty, then "Servidor"
    QString soServidor;              // "SO_Servidor", default "WINDOWS"
    QString caminhoBaseDados;        // CBD
    QString caminhoBaseFotos;        // CBF
    QString caminhoBaseDadosTabdef;  // CBT: empty, then the installation root of CBD
    QString diretorioServidor;       // DIR
    QString diretorioServidorTabdef; // DIRT: blank, then DIR
    QString diretorioServidorFotos;  // DIRF: blank, then DIR

    // The separator of the server's paths: "/" only for "SO_Servidor" exactly "LINUX".
    QChar serverSeparator() const;
    bool serverMode() const { return !servidor.isEmpty(); }

    static QaloSettings read(const IniFile &file);
    static QaloSettings read(const QString &path);
};

} // namespace vediv::db
