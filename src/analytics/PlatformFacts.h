#pragma once

#include <QString>

namespace vediv::analytics {

// The primary screen as the window side sees it; all zero when there is no screen (the batch
// tool, a service), so that this library needs no window system.
struct ScreenFacts
{
    int width = 0;  // pixels
    int height = 0; // pixels
    int depth = 0;  // bits per pixel
};

// What the requests tell about the machine.
struct PlatformFacts
{
    QString systemPlatform;   // the operating system's product name
    QString osBuild;          // its build number
    QString architecture;     // "arIntelX86", "arIntelX64", "arARM32", "arARM64"; empty for others
    QString screenResolution; // width "x" height; empty without a screen
    QString colourDepth;      // bits per pixel + "-bits"; empty without a screen

    static PlatformFacts current(const ScreenFacts &screen);

    // The architecture's name for Qt's name of the processor architecture.
    static QString architectureName(const QString &qtArchitecture);
    // Windows reports "10.0.19045": the build is the third number. Elsewhere the kernel's
    // version stands in for it.
    static QString buildNumber(const QString &productType, const QString &kernelVersion);
    static QString resolution(const ScreenFacts &screen);
    static QString depth(const ScreenFacts &screen);
};

} // namespace vediv::analytics
