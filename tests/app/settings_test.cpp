// TSFREC.INI read in one place: each setting from its key, the default without it, a refused
// value kept as written beside the default.
#include "app/settings.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

TEST(Settings, EachKeyOfTheIniFileOrItsDefault) {
    testing_support::TempDir dir;
    app::Settings none = app::readSettings(dir.path());
    EXPECT_TRUE(none.control.enabled);
    EXPECT_EQ(none.control.address, "127.0.0.1");
    EXPECT_EQ(none.control.port, 4532);
    EXPECT_EQ(none.logTime, stationlog::LogTime::Utc);
    EXPECT_TRUE(none.digital.listen.valid);
    EXPECT_EQ(none.digital.listen.port, 2237);

    // "rigctl = 4533" matches in any case and with spaces, and sets only the port while the
    // address stays at its default. DIGITAL=off turns listening off, and HOME is split into
    // degrees, minutes and hemisphere.
    testing_support::writeFile(dir.path() / "TSFREC.INI",
                               "COM1=/dev/ttyUSB0\r\nrigctl = 4533\r\nLOGTIME=LOCAL\r\n"
                               "DIGITAL=off\r\nHOME=40 25 N 3 42 W\r\n");
    app::Settings set = app::readSettings(dir.path());
    EXPECT_TRUE(set.control.valid);
    EXPECT_EQ(set.control.port, 4533);
    EXPECT_EQ(set.control.address, "127.0.0.1");
    EXPECT_EQ(set.logTime, stationlog::LogTime::Local);
    EXPECT_FALSE(set.digital.listen.enabled);
    EXPECT_EQ(set.home, (stationlog::HomeStation{40, 25, 'N', 3, 42, 'W'}));

    // A value naming a host is refused: valid becomes false and written keeps the text exactly as
    // it stood in the file.
    testing_support::writeFile(dir.path() / "TSFREC.INI", "RIGCTL=radio.example:4532\n");
    app::Settings refused = app::readSettings(dir.path());
    EXPECT_FALSE(refused.control.valid);
    EXPECT_EQ(refused.control.written, "radio.example:4532");
}

}  // namespace
