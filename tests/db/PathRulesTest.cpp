/*
 * Checks the path helpers from PathRules one rule per test: cutting a folder at its installation
 * root, adding a trailing separator, recognising an .FDB name, telling absolute folders apart
 * under a given separator, strict integer parsing, creating folder chains and finding a file
 * whatever its letter case. Most tests call one helper with literal input and compare the text it
 * returns. The file-system tests work inside a QTemporaryDir and seed their files with writeBytes,
 * so nothing outlives the test.
 */
#include "db/PathRules.h"
#include "ParamNames.h"
#include "SettingsTestFiles.h"
#include "core/Exceptions.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

using namespace vediv::db::pathrules;
using settings_test::writeBytes;

namespace {

// Pairs a folder given to installationRoot with the root it must return; both are raw UTF-16
// literals so the parameter table can hold them as constants.
struct RootCase
{
    const char16_t *folder;
    const char16_t *root;
};

// gtest finds this PrintTo by argument-dependent lookup and shows a failing case by its folder
// text instead of raw bytes.
void PrintTo(const RootCase &c, std::ostream *out)
{
    *out << '"' << QString::fromUtf16(c.folder).toStdString() << '"';
}

class InstallationRoot : public ::testing::TestWithParam<RootCase>
{ };

TEST_P(InstallationRoot, CutsAtTheFirstQalo8InAnyCase)
{
    // The folder is cut after the first folder name starting with qalo_8 in any letter case, that
    // name comes back as QALO_8, and the rest and the trailing separator are dropped:
    // "d:\Sistemas\qalo_8\ARQ2024\" gives "d:\Sistemas\QALO_8".
    EXPECT_EQ(installationRoot(QStringView(GetParam().folder)), QString::fromUtf16(GetParam().root));
}

// With no match the input comes back untouched, trailing backslash included ("D:\Dados\");
// "D:\QALO_80\" gives "D:\QALO_8", so the match is on the start of the name and not the whole
// name; of two matches the first wins; empty gives empty.
INSTANTIATE_TEST_SUITE_P(Folders, InstallationRoot,
                         ::testing::Values(RootCase{u"d:\\Sistemas\\qalo_8\\ARQ2024\\", u"d:\\Sistemas\\QALO_8"},
                                           RootCase{u"C:\\QALO_8\\", u"C:\\QALO_8"},
                                           RootCase{u"\\\\srv\\Qalo_8\\x\\qalo_8\\", u"\\\\srv\\QALO_8"},
                                           RootCase{u"/srv/qalo_8/dados/", u"/srv/QALO_8"},
                                           RootCase{u"D:\\Dados\\", u"D:\\Dados\\"},
                                           RootCase{u"D:\\QALO_80\\", u"D:\\QALO_8"}, RootCase{u"", u""}),
                         vediv::testing::describedBy([](const RootCase &c) { return c.folder; }));

TEST(PathRules, WithTrailingAddsTheCharacterOnlyWhenMissing)
{
    // Only a missing final character is appended, so a path that already ends in it is returned as
    // it is.
    EXPECT_EQ(withTrailing(u"C:\\A", QLatin1Char('\\')), QStringLiteral("C:\\A\\"));
    EXPECT_EQ(withTrailing(u"C:\\A\\", QLatin1Char('\\')), QStringLiteral("C:\\A\\"));
    // Empty input still gets the character, giving just "/".
    EXPECT_EQ(withTrailing(u"", QLatin1Char('/')), QStringLiteral("/"));
    // Only the requested character counts: a path ending in '/' still gets a backslash appended.
    EXPECT_EQ(withTrailing(u"srv:/a/", QLatin1Char('\\')), QStringLiteral("srv:/a/\\"));
}

// isFdb takes the text from the last dot, trims trailing blanks and compares it in upper case with
// ".FDB", so "x.Fdb  " passes while "E:\Fotos.fdb\" fails because its last dot is followed by
// "fdb\".
TEST(PathRules, FdbLooksAtTheTextFromTheLastDotTrimmedInUpperCase)
{
    EXPECT_TRUE(isFdb(u"E:\\Fotos\\QALOFOTOS.FDB"));
    EXPECT_TRUE(isFdb(u"/srv/fotos/qalofotos.fdb"));
    EXPECT_TRUE(isFdb(u"x.Fdb  "));
    EXPECT_FALSE(isFdb(u"E:\\Fotos\\"));
    EXPECT_FALSE(isFdb(u"E:\\Fotos.fdb\\"));
    EXPECT_FALSE(isFdb(u"x.fdb.bak"));
    EXPECT_FALSE(isFdb(u"x.FDBX"));
    EXPECT_FALSE(isFdb(u""));
}

// A drive letter and colon make a folder absolute even with no separator after it ("d:perfis"),
// but a digit before the colon does not; a UNC path needs both server and share.
TEST(PathRules, AbsoluteFolderForms)
{
    const QChar windows = QLatin1Char('\\');
    const QChar native = QLatin1Char('/');
    EXPECT_TRUE(isAbsoluteFolder(u"C:\\Perfis", windows));
    EXPECT_TRUE(isAbsoluteFolder(u"d:perfis", windows));
    EXPECT_TRUE(isAbsoluteFolder(u"\\\\srv\\share\\perfis", windows));
    EXPECT_TRUE(isAbsoluteFolder(u"\\\\srv\\share", windows));
    EXPECT_FALSE(isAbsoluteFolder(u"\\\\srv", windows));
    EXPECT_FALSE(isAbsoluteFolder(u"\\\\srv\\", windows));
    EXPECT_FALSE(isAbsoluteFolder(u"perfis\\a", windows));
    EXPECT_FALSE(isAbsoluteFolder(u"\\perfis", windows));
    EXPECT_FALSE(isAbsoluteFolder(u"1:\\perfis", windows));
    // A path from the root counts only where '/' is this computer's separator.
    EXPECT_FALSE(isAbsoluteFolder(u"/perfis", windows));
    // With '/' as this computer's separator a leading slash is absolute, and the drive-letter form
    // still counts too.
    EXPECT_TRUE(isAbsoluteFolder(u"/perfis", native));
    EXPECT_TRUE(isAbsoluteFolder(u"C:\\Perfis", native));
    EXPECT_FALSE(isAbsoluteFolder(u"perfis/a", native));
    EXPECT_FALSE(isAbsoluteFolder(u"../perfis", native));
}

// Leading blanks, a sign and leading zeros are accepted, and the whole 32-bit range converts.
TEST(PathRules, StrToIntAcceptsLeadingBlanksAndASign)
{
    EXPECT_EQ(strToInt(QStringLiteral("2024")), 2024);
    EXPECT_EQ(strToInt(QStringLiteral("  2024")), 2024);
    EXPECT_EQ(strToInt(QStringLiteral("-3")), -3);
    EXPECT_EQ(strToInt(QStringLiteral("+3")), 3);
    EXPECT_EQ(strToInt(QStringLiteral("007")), 7);
    EXPECT_EQ(strToInt(QStringLiteral("2147483647")), 2147483647);
    // The minimum is written as -2147483647 - 1 so the expression stays an int literal.
    EXPECT_EQ(strToInt(QStringLiteral("-2147483648")), -2147483647 - 1);
}

TEST(PathRules, StrToIntFailsWithTheConversionText)
{
    // Rejected are empty or blank text, trailing and inner blanks, a lone sign, a decimal point,
    // one past the largest int and a non-ASCII digit.
    const char16_t *bad[] = {u"abc", u"", u" ", u"2024 ", u"20 24", u"-", u"1.5", u"2147483648", u"X", u"\u0662"};
    for (const char16_t *text : bad) {
        const QString value = QString::fromUtf16(text);
        try {
            strToInt(value);
            ADD_FAILURE() << "no error for '" << value.toStdString() << "'";
        } catch (const vediv::EConvertError &e) {
            // The message is the input in single quotes followed by the fixed text, for every
            // rejected input.
            EXPECT_EQ(e.message(), QLatin1Char('\'') + value + QStringLiteral("' is not a valid integer value"));
        }
    }
}

TEST(PathRules, EnsureFolderCreatesEveryMissingParent)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("a/b/c/"));
    // One call creates the whole chain a/b/c.
    ensureFolder(folder);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // The second call passes only if it raises nothing on an existing folder.
    ensureFolder(folder); // already there: nothing to do
}

TEST(PathRules, EnsureFolderUnderAFileFailsWithTheSuitesText)
{
    QTemporaryDir dir;
    // A regular file in the middle of the path makes the folder impossible to create.
    writeBytes(dir.filePath(QStringLiteral("afile")), "x");
    const QString folder = dir.filePath(QStringLiteral("afile/sub/"));
    try {
        ensureFolder(folder);
        FAIL() << "no error";
    } catch (const vediv::Exception &e) {
        // The message is the fixed text followed by the folder exactly as passed.
        EXPECT_EQ(e.message(), QStringLiteral("Não é possível criar o diretório: ") + folder);
    }
}

TEST(PathRules, FileIgnoringCaseFindsTheSpellingOnDisk)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    writeBytes(folder + QStringLiteral("Qalo.ini"), "x");
    // When a file differs from the requested name only in case, the folder is joined with the
    // spelling on disk.
    EXPECT_EQ(fileIgnoringCase(folder, QStringLiteral("QALO.INI")), folder + QStringLiteral("Qalo.ini"));
    EXPECT_EQ(fileIgnoringCase(folder, QStringLiteral("Qalo.ini")), folder + QStringLiteral("Qalo.ini"));
    // With no match, the requested name is used unchanged, also when the folder itself does not
    // exist.
    EXPECT_EQ(fileIgnoringCase(folder, QStringLiteral("Param.ini")), folder + QStringLiteral("Param.ini"));
    EXPECT_EQ(fileIgnoringCase(folder + QStringLiteral("nada/"), QStringLiteral("QALO.INI")),
              folder + QStringLiteral("nada/QALO.INI"));
    // An exact spelling wins over one that differs only in case.
    writeBytes(folder + QStringLiteral("QALO.INI"), "y");
    EXPECT_EQ(fileIgnoringCase(folder, QStringLiteral("QALO.INI")), folder + QStringLiteral("QALO.INI"));
}

} // namespace
