/*
 * Gathers the machine's description from QSysInfo and the given screen. Each part comes from a
 * static helper that either maps the raw value or leaves the part empty.
 */
#include "analytics/PlatformFacts.h"

#include <QStringList>
#include <QSysInfo>

namespace vediv::analytics {

PlatformFacts PlatformFacts::current(const ScreenFacts &screen)
{
    PlatformFacts facts;
    facts.systemPlatform = QSysInfo::prettyProductName();
    facts.osBuild = buildNumber(QSysInfo::productType(), QSysInfo::kernelVersion());
    facts.architecture = architectureName(QSysInfo::currentCpuArchitecture());
    facts.screenResolution = resolution(screen);
    facts.colourDepth = depth(screen);
    return facts;
}

QString PlatformFacts::architectureName(const QString &qtArchitecture)
{
    // Any name not listed here, such as "riscv64", gives an empty architecture.
    if (qtArchitecture == QLatin1String("i386"))
        return QStringLiteral("arIntelX86");
    if (qtArchitecture == QLatin1String("x86_64"))
        return QStringLiteral("arIntelX64");
    if (qtArchitecture == QLatin1String("arm"))
        return QStringLiteral("arARM32");
    if (qtArchitecture == QLatin1String("arm64"))
        return QStringLiteral("arARM64");
    return QString();
}

QString PlatformFacts::buildNumber(const QString &productType, const QString &kernelVersion)
{
    if (productType == QLatin1String("windows")) {
        // For "10.0.19045" the parts are "10", "0" and "19045", which gives "19045"; fewer than
        // three parts give an empty build.
        const QStringList parts = kernelVersion.split(QLatin1Char('.'));
        return parts.size() >= 3 ? parts.at(2) : QString();
    }
    return kernelVersion;
}

QString PlatformFacts::resolution(const ScreenFacts &screen)
{
    // A zero or negative side on either axis, as with no screen, leaves the resolution empty; 1920
    // by 1080 gives "1920x1080".
    if (screen.width <= 0 || screen.height <= 0)
        return QString();
    return QString::number(screen.width) + QLatin1Char('x') + QString::number(screen.height);
}

QString PlatformFacts::depth(const ScreenFacts &screen)
{
    // A depth of 24 gives "24-bits"; zero, the value without a screen, gives an empty string.
    if (screen.depth <= 0)
        return QString();
    return QString::number(screen.depth) + QStringLiteral("-bits");
}

} // namespace vediv::analytics
