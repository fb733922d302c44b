/*
 * Checks that a path's missing folder is reported in the spelling the user typed. The folder is
 * made when possible, with either slash as separator, and is named in the message when it cannot
 * be made.
 */
#include "core/MissingFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vediv::folderNotMadeText;
using vediv::FolderOfPath;
using vediv::makeFolderOf;
using vediv::missingFolderOf;

TEST(MissingFolder, TheMissingFolderIsNamedAsTypedAndMadeWithEitherSeparator)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("existe")));
    const QString root = dir.path();
    const struct
    {
        QString typedPath;
        QString typedFolder;
        FolderOfPath outcome;
    } cases[] = {
        {QStringLiteral("arquivo.txt"), QString(), FolderOfPath::Present},
        {root + QStringLiteral("/existe/arquivo.txt"), QString(), FolderOfPath::Present},
        {root + QStringLiteral("/nova/sub/arquivo.txt"), root + QStringLiteral("/nova/sub/"), FolderOfPath::Made},
        {root + QStringLiteral("\\barra\\arquivo.txt"), root + QStringLiteral("\\barra\\"), FolderOfPath::Made},
    };
    // A bare file name or an existing folder gives an empty folder and Present; a missing folder
    // gives the typed folder with its trailing separator, then Made.
    for (const auto &c : cases) {
        EXPECT_EQ(missingFolderOf(c.typedPath), c.typedFolder) << c.typedPath.toStdString();
        // Starting from a non-empty value shows that makeFolderOf overwrites it, with an empty
        // text when nothing was made.
        QString typedFolder = QStringLiteral("antes");
        EXPECT_EQ(makeFolderOf(c.typedPath, typedFolder), c.outcome) << c.typedPath.toStdString();
        EXPECT_EQ(typedFolder, c.typedFolder);
        // Once made, the folder is no longer missing.
        EXPECT_TRUE(missingFolderOf(c.typedPath).isEmpty()) << c.typedPath.toStdString();
    }
    // The path with backslashes made a real folder named barra under root.
    EXPECT_TRUE(QDir(root + QStringLiteral("/barra")).exists());
}

TEST(MissingFolder, AFolderThatCannotBeMadeIsSaidWithItsTypedName)
{
    QTemporaryDir dir;
    // A plain file where a folder must go makes the creation fail.
    QFile occupied(dir.filePath(QStringLiteral("ocupado")));
    ASSERT_TRUE(occupied.open(QIODevice::WriteOnly));
    occupied.close();
    const QString typedPath = dir.filePath(QStringLiteral("ocupado/sub/arquivo.txt"));
    QString typedFolder;
    EXPECT_EQ(makeFolderOf(typedPath, typedFolder), FolderOfPath::NotMade);
    EXPECT_EQ(typedFolder, dir.filePath(QStringLiteral("ocupado/sub/")));
    EXPECT_EQ(folderNotMadeText(typedFolder), QStringLiteral("Não foi possível criar a pasta \"")
                                                  + dir.filePath(QStringLiteral("ocupado/sub/"))
                                                  + QStringLiteral("\". Verifique o caminho informado e as "
                                                                   "permissões da pasta."));
}
