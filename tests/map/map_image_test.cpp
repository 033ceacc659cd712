// The map of a small log drawn by `tsfrec-data map` into PNG files and read back: each station's
// point has its band's colour at its place, a station placed by its entity is a ring, and the
// places were worked out by hand (in Python, unit vectors from Madrid, the default home; the
// world view's pixels straight from longitude and latitude) from the fixture's cities: Sevilla
// 37 23 N 5 59 W, Barcelona 41 23 N 2 10 E, France's position 46 N 2 E.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "../log/log_fixture.h"
#include "map/band_colours.h"
#include "support/run_program.h"

namespace {

class MapImageTest : public log_testing::LogFixture {
  protected:
    QImage draw(const std::string& options) {
        const std::filesystem::path file = dir / "map.png";
        const auto run = testing_support::runProgram(
            std::string(TSFREC_DATA_BINARY) + " --data-dir " + testing_support::quoted(dir.path()) +
            " map " + testing_support::quoted(file) + " " + options);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "3 stations drawn\n");
        return QImage(QString::fromStdString(file.string()));
    }
    void SetUp() override {
        LogFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(addStation("EA7ABC", "ESP", "AN", "SE", "Sevilla"));
        ASSERT_NO_FATAL_FAILURE(addStation("EA3QQ", "ESP", "CT", "B", "Barcelona"));
        ASSERT_NO_FATAL_FAILURE(addContact("EA7ABC", "02/03/2024", "1200", "14200"));
        ASSERT_NO_FATAL_FAILURE(addContact("F5ABC", "03/03/2024", "1200", "7020"));
    }
};

QColor colourOf(std::string_view band, bool worked = true) {
    const std::uint32_t c = map::bandColour(band, worked);
    return QColor((c >> 16) & 0xff, (c >> 8) & 0xff, c & 0xff);
}

// The colour at the pixel nearest (x, y).
QColor at(const QImage& image, double x, double y) {
    return image.pixelColor(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

TEST_F(MapImageTest, TheBeamHeadingMapHasEachPointOnItsBearingAndDistance) {
    const QImage image = draw("--size 2000");
    ASSERT_EQ(image.size(), QSize(2000, 2000));
    // The disc's centre is the image's; its radius, 1000 less the 24 pixels of the bearings'
    // labels, is 20,011.95 km. Sevilla: 390.81 km at 211.09 degrees; Barcelona (never
    // worked, grey): 504.47 km at 75.79.
    EXPECT_EQ(at(image, 990.16, 1016.32), colourOf("20m"));
    EXPECT_EQ(at(image, 1023.85, 993.96), colourOf("", false));
    // F5ABC, placed by its entity (773.28 km at 34.73 degrees): a ring of the 40 m colour
    // round a light centre.
    const QColor centre = at(image, 1021.49, 969.01);
    EXPECT_GT(centre.blue(), 180) << centre.name().toStdString();
    bool ringSeen = false;
    for (int dx = 2; dx <= 5; ++dx) {
        const QColor ring = at(image, 1021.49 + dx, 969.01);
        ringSeen = ringSeen || (ring.red() > 200 && ring.blue() < 120);
    }
    EXPECT_TRUE(ringSeen);
    // Open sea away from the points keeps the ocean's colour: no point drawn where none is.
    EXPECT_EQ(at(image, 1000, 1400), at(image, 1000, 1420));
}

TEST_F(MapImageTest, TheWorldMapHasEachPointAtItsLongitudeAndLatitude) {
    const QImage image = draw("--size 1600 --world");
    ASSERT_EQ(image.size(), QSize(1600, 800));
    // x = (longitude + 180) / 360 * 1600, y = (90 - latitude) / 180 * 800.
    EXPECT_EQ(at(image, 773.41, 233.85), colourOf("20m"));
    EXPECT_EQ(at(image, 809.63, 216.07), colourOf("", false));
    EXPECT_GT(at(image, 808.89, 195.56).blue(), 180);
}

TEST_F(MapImageTest, ACommandLineItCannotUseIsRefused) {
    const struct {
        const char* options;
        const char* said;
    } cases[] = {
        {"--size 50", "--size takes a number of pixels from 100 to 8000"},
        {"--size", "usage: tsfrec-data map FILE.png"},
        {"--colour red", "usage: tsfrec-data map FILE.png"},
    };
    for (const auto& c : cases) {
        const auto run = testing_support::runProgram(
            std::string(TSFREC_DATA_BINARY) + " --data-dir " + testing_support::quoted(dir.path()) +
            " map x.png " + c.options);
        EXPECT_EQ(run.status, 2) << c.options;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << c.options << ": " << run.err;
    }
}

}  // namespace
