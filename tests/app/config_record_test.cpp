// The configuration record against its bytes, and the port settings text.
#include "app/config_record.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

using testing_support::readFile;
using testing_support::TempDir;

// The two little-endian bytes of v, low byte first: 2 gives "\x02\x00".
std::string le16(int v) {
    return {char(v & 0xFF), char((v >> 8) & 0xFF)};
}

// The record is "P", the two-character language, a six-character call sign, then five 16-bit
// little-endian numbers: port, speed, parity and two zero fields. That makes 1 + 2 + 6 + 10 = 19
// bytes. A longer call sign is cut to six, which are bytes 3 to 8.
TEST(ConfigRecordTest, RecordBytes) {
    TempDir dir;
    app::Config c;
    c.language = "01";
    c.callSign = "EA4ABC";
    c.port = 2;
    c.speed = 3;
    c.parity = 1;
    ASSERT_TRUE(app::writeConfig(dir.path(), c));
    EXPECT_EQ(readFile(dir / "Config.DAT"),
              "P01EA4ABC" + le16(2) + le16(3) + le16(1) + le16(0) + le16(0));
    auto back = app::readConfig(dir.path());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, c);

    c.callSign = "EA4ABCDE";  // cut to six
    ASSERT_TRUE(app::writeConfig(dir.path(), c));
    EXPECT_EQ(readFile(dir / "Config.DAT").substr(3, 6), "EA4ABC");
}

// Speed indexes 1200 to 57600, and parity 1 gives "s" while other values give "n". Zero data bits
// reads as 8 and zero stop bits as 1, while negative ones leave blanks. The text is 11 characters,
// so "9600,n,8,1 " carries a trailing blank that "19200,n,8,1" does not need.
TEST(ConfigRecordTest, SettingsText) {
    struct Case {
        int speed, parity, dataBits, stopBits;
        std::string text;
    } cases[] = {
        {0, 0, 0, 0, "1200,n,8,1 "},  {1, 0, 0, 0, "2400,n,8,1 "},  {2, 0, 0, 0, "4800,n,8,1 "},
        {3, 0, 0, 0, "9600,n,8,1 "},  {4, 0, 0, 0, "19200,n,8,1"},  {5, 0, 0, 0, "38400,n,8,1"},
        {6, 0, 0, 0, "57600,n,8,1"},  {6, 1, 0, 0, "57600,s,8,1"},  {3, -1, 0, 0, "9600,n,8,1 "},
        {4, 0, -1, 0, "19200,n,  1"}, {4, 0, 0, -1, "19200,n,8, "},
    };
    for (const Case& c : cases) {
        app::Config config;
        config.speed = c.speed;
        config.parity = c.parity;
        config.dataBits = c.dataBits;
        config.stopBits = c.stopBits;
        EXPECT_EQ(app::portSettingsText(config), c.text);
    }
}

// Each error names Config.DAT and the failed check. The cases are a 6-byte file against the
// 19-byte record, language 07, speed position 9 and port 0.
TEST(ConfigRecordTest, BrokenFilesAreNamed) {
    struct Case {
        std::string bytes;
        std::string error;
    } cases[] = {
        {"P00EA4", "Config.DAT: the file holds 6 bytes; the configuration record has 19"},
        {"P07EA4ABC" + le16(1) + le16(3) + le16(0) + le16(0) + le16(0),
         "Config.DAT: the language code \"07\" is neither 00 (Spanish) nor 01 (English)"},
        {"P00EA4ABC" + le16(1) + le16(9) + le16(0) + le16(0) + le16(0),
         "Config.DAT: the speed position 9 is outside 0 to 6"},
        {"P00EA4ABC" + le16(0) + le16(3) + le16(0) + le16(0) + le16(0),
         "Config.DAT: the port number 0 is below 1"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        testing_support::writeFile(dir / "Config.DAT", c.bytes);
        auto read = app::readConfig(dir.path());
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().text(), c.error);
    }
}

}  // namespace
