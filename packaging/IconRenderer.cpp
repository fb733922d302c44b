// vediv-icon-render FOLDER SIZE...: writes the program's icon for the desktop, drawn by the same
// code as the window's own pictures: FOLDER/scalable/apps/vediv.svg and, for each size,
// FOLDER/SIZExSIZE/apps/vediv.png (the icon theme's layout). Runs at build time.
#include "shell/ShellPictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>

namespace {

bool writePng(const QString &folder, int size)
{
    const QString dir = folder + QStringLiteral("/%1x%1/apps").arg(size);
    QDir().mkpath(dir);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    vediv::shell::ShellPictures::paintProgramIcon(p, QRectF(0, 0, size, size));
    p.end();
    return image.save(dir + QStringLiteral("/vediv.png"), "PNG");
}

bool writeSvg(const QString &folder)
{
    const QString dir = folder + QStringLiteral("/scalable/apps");
    QDir().mkpath(dir);
    constexpr int side = 256;
    QSvgGenerator svg;
    svg.setFileName(dir + QStringLiteral("/vediv.svg"));
    svg.setSize(QSize(side, side));
    svg.setViewBox(QRect(0, 0, side, side));
    svg.setTitle(QStringLiteral("VEDIV"));
    svg.setDescription(QStringLiteral("Ícone do VEDIV"));
    QPainter p;
    if (!p.begin(&svg))
        return false;
    vediv::shell::ShellPictures::paintProgramIcon(p, QRectF(0, 0, side, side));
    return p.end();
}

} // namespace

int main(int argc, char **argv)
{
    // Fonts come from the platform; the offscreen one needs no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QList<int> sizes;
    for (const QString &argument : arguments.mid(2)) {
        bool number = false;
        sizes << argument.toInt(&number);
        if (!number || sizes.last() < 1 || sizes.last() > 1024)
            sizes.clear();
        if (sizes.isEmpty())
            break;
    }
    if (arguments.size() < 3 || sizes.isEmpty()) {
        std::fputs("uso: vediv-icon-render PASTA TAMANHO...\n", stderr);
        return 2;
    }
    const QString folder = arguments.at(1);
    bool ok = writeSvg(folder);
    for (const int size : sizes)
        ok = writePng(folder, size) && ok;
    if (!ok) {
        std::fprintf(stderr, "não foi possível escrever o ícone em %s\n", qPrintable(folder));
        return 1;
    }
    return 0;
}
