// The window's static pictures come from the library's resources: a picture missing from the
// resource file would draw as an empty, transparent square without any error, so each is checked
// for its size and for a few of its colours.
#include "shell/ShellPictures.h"

#include <QImage>

#include <gtest/gtest.h>

namespace vediv::shell {
namespace {

struct PictureSample
{
    const char *picture;
    QPoint where;
    QRgb colour; // with its alpha
};

QImage pictureImage(const std::string &name)
{
    if (name == "annexSheet")
        return ShellPictures::annexSheet().pixmap(32, 32).toImage();
    if (name == "annexSheetUsed")
        return ShellPictures::annexSheetUsed().pixmap(32, 32).toImage();
    if (name == "hourglass")
        return ShellPictures::hourglass().toImage();
    if (name == "folder")
        return ShellPictures::folder().pixmap(16, 16).toImage();
    return QImage();
}

class PicturesTest : public ::testing::TestWithParam<PictureSample>
{ };

TEST_P(PicturesTest, PictureHasItsColourAtThePoint)
{
    const PictureSample &sample = GetParam();
    const QImage image = pictureImage(sample.picture).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(image.isNull());
    ASSERT_TRUE(image.rect().contains(sample.where));
    EXPECT_EQ(image.pixel(sample.where), sample.colour)
        << sample.picture << " at " << sample.where.x() << "," << sample.where.y() << ": " << std::hex
        << image.pixel(sample.where);
}

INSTANTIATE_TEST_SUITE_P(
    Resources, PicturesTest,
    ::testing::Values(PictureSample{"annexSheet", {0, 0}, 0x00000000u},       // transparent around the sheet
                      PictureSample{"annexSheet", {8, 28}, 0xfffcfdfdu},      // the page
                      PictureSample{"annexSheetUsed", {8, 28}, 0xfffcfdfdu},  // the same page
                      PictureSample{"annexSheetUsed", {18, 22}, 0xff21a121u}, // the state mark
                      PictureSample{"hourglass", {24, 6}, 0xffffffffu},       // the top rule
                      PictureSample{"hourglass", {24, 36}, 0xfff2c04bu},      // the sand below
                      PictureSample{"hourglass", {2, 24}, 0x00000000u},       // transparent beside it
                      PictureSample{"folder", {8, 10}, 0xfff8db86u},          // the front
                      PictureSample{"folder", {3, 4}, 0xfff2c95cu}));         // the tab

TEST(PicturesSizeTest, EachPictureHasItsSize)
{
    EXPECT_EQ(ShellPictures::annexSheet().availableSizes(), QList<QSize>{QSize(32, 32)});
    EXPECT_EQ(ShellPictures::annexSheetUsed().availableSizes(), QList<QSize>{QSize(32, 32)});
    EXPECT_EQ(ShellPictures::hourglass().size(), QSize(48, 48));
    EXPECT_EQ(ShellPictures::folder().availableSizes(), QList<QSize>{QSize(16, 16)});
}

} // namespace
} // namespace vediv::shell
