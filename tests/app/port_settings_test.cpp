// The ports' devices in the program's settings: environment, TSFREC.INI, the platform default,
// and the binding the configuration window writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "app/settings.h"

namespace app {
namespace {

using catlink::EnvironmentLookup;
using catlink::PortDevice;
using catlink::PortSource;
using catlink::processEnvironment;

// Gives each case its own temporary folder as the settings directory, and a map that stands in for
// the environment, so no case reads the real process environment or the folder it was started in.
class PortDeviceTest : public testing::Test {
  protected:
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be writable;
    // std::string::data() is writable since C++17.
    void SetUp() override {
        // A folder of this test's own: ctest runs the cases as separate processes side by side.
        std::string pattern =
            (std::filesystem::path(testing::TempDir()) / "port_device_XXXXXX").string();
        // If this assertion fails, SetUp stops and directory_ stays empty, so no case runs against
        // an unnamed folder.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // The pattern now holds the folder name that mkdtemp filled in.
        directory_ = pattern;
    }
    // Removes the folder and every file a case wrote into it.
    void TearDown() override { std::filesystem::remove_all(directory_); }

    void writeFile(const std::string& name, const std::string& content) {
        // Binary mode writes the bytes unchanged, including \r\n and embedded NULs. The temporary
        // stream is closed and flushed at the end of the statement, before any later read.
        std::ofstream(directory_ / name, std::ios::binary) << content;
    }

    EnvironmentLookup environment() const {
        // The lookup captures this and reads variables_ on each call, so later changes are seen.
        // An absent name gives nullopt, which is not the same as a present empty value "": the
        // empty-value cases depend on this.
        return [this](const std::string& name) -> std::optional<std::string> {
            const auto found = variables_.find(name);
            if (found == variables_.end()) return std::nullopt;
            return found->second;
        };
    }

    // The device, or "refused: " and the reason.
    std::string device(int port) const {
        // Reads the folder and the environment on every call and caches nothing, so a file written
        // between two calls changes the result.
        return shown(portDevice(port, directory_, environment()));
    }
    static std::string shown(const PortDevice& found) {
        // Chooses between the device and the refusal by found(), and prefixes the refusal so one
        // string comparison covers both outcomes.
        return found.found() ? found.device : "refused: " + found.refusal;
    }

    std::filesystem::path directory_;
    std::map<std::string, std::string> variables_;
};

// Port n maps to /dev/ttyS(n-1): 1 gives ttyS0 and 2 gives ttyS1, as 4 gives ttyS3 and 9 gives
// ttyS8 further down. Zero and negative ports are refused.
TEST_F(PortDeviceTest, WithoutSettingsIsThePlatformsNthPort) {
    EXPECT_EQ(device(1), "/dev/ttyS0");
    EXPECT_EQ(device(2), "/dev/ttyS1");
    EXPECT_EQ(device(0), "refused: Invalid port number");
    EXPECT_EQ(device(-3), "refused: Invalid port number");
}

TEST_F(PortDeviceTest, EnvironmentNamesTheDeviceAndWinsOverTheIniFile) {
    writeFile("TSFREC.INI", "COM1=/dev/ttyUSB7\n");
    variables_["TSFREC_COM1"] = "/dev/ttyUSB0";
    EXPECT_EQ(device(1), "/dev/ttyUSB0");
    // Whitespace around an environment value is trimmed: " /dev/ttyUSB1\t" is read as
    // "/dev/ttyUSB1".
    variables_["TSFREC_COM1"] = " /dev/ttyUSB1\t";
    EXPECT_EQ(device(1), "/dev/ttyUSB1");
}

// A setting that names no device is refused, saying where it came from, instead of being
// opened (a NUL in the name once left the port's lock file behind) or silently passed over.
TEST_F(PortDeviceTest, EmptyOrControlCharacterSettingsAreRefusedNamingTheirSource) {
    // The explicit length of 61 covers the whole literal, so the std::string keeps COM1's embedded
    // NUL and every line after it. The mixed-case file name is quoted in each refusal exactly as
    // written.
    writeFile(
        "Tsfrec.ini",
        std::string("COM1=/dev/tty\0USB0\r\nCOM2=\r\nCOM3=/dev/tty\x1bX\nCOM4=/dev/ttyUSB4\n", 61));
    struct Case {
        int port;
        // nullopt means the variable is unset; "" means it is set but empty.
        std::optional<std::string> environment;
        std::string expected;
    };
    // Whitespace only at the ends is trimmed, so "   " counts as empty, while an inner tab or a
    // DEL (0x7f) is refused as a control character.
    const Case cases[] = {
        {1, std::nullopt,
         "refused: Tsfrec.ini: COM1 holds a control character: it names no device"},
        {2, std::nullopt, "refused: Tsfrec.ini: COM2 is empty: it names no device"},
        {3, std::nullopt,
         "refused: Tsfrec.ini: COM3 holds a control character: it names no device"},
        {4, std::nullopt, "/dev/ttyUSB4"},
        {4, "", "refused: TSFREC_COM4 in the environment is empty: it names no device"},
        {4, "   ", "refused: TSFREC_COM4 in the environment is empty: it names no device"},
        {4, "/dev/tty\x7fUSB0",
         "refused: TSFREC_COM4 in the environment holds a control character: it names no device"},
        {4, "/dev/tty\tUSB0",
         "refused: TSFREC_COM4 in the environment holds a control character: it names no device"},
        {1, "/dev/ttyUSB9", "/dev/ttyUSB9"},  // the environment wins over a bad INI value
    };
    for (const Case& c : cases) {
        // Clears the map so each case sees only its own variable; the INI file is shared by every
        // case.
        variables_.clear();
        if (c.environment) variables_["TSFREC_COM" + std::to_string(c.port)] = *c.environment;
        EXPECT_EQ(device(c.port), c.expected) << c.port;
    }
}

// Lines starting with ';', section headers and lines without '=' are passed over. Keys match in
// any case, spaces around '=' and '\r' are dropped, an empty COM1 is refused rather than
// defaulted, and the absent COM4 falls back to ttyS3.
TEST_F(PortDeviceTest, IniFileIsReadWhateverTheCaseOfNameKeyAndLineEnds) {
    writeFile("tsfrec.ini",
              "; station line\r\n[line]\r\ncom2 = /dev/ttyACM0 \r\nCOM1=\r\nCom3=sim\r\nnoise\r\n");
    EXPECT_EQ(device(2), "/dev/ttyACM0");
    EXPECT_EQ(device(3), "sim");
    EXPECT_EQ(device(1), "refused: tsfrec.ini: COM1 is empty: it names no device");
    EXPECT_EQ(device(4), "/dev/ttyS3");
}

TEST_F(PortDeviceTest, MissingDirectoryOrEmptyLookupFallsBackToTheDefault) {
    // A missing folder behaves as if there were no INI file, and a default-constructed
    // EnvironmentLookup behaves as if there were no variables.
    EXPECT_EQ(shown(portDevice(1, directory_ / "missing", environment())), "/dev/ttyS0");
    EXPECT_EQ(shown(portDevice(2, directory_, EnvironmentLookup{})), "/dev/ttyS1");
}

TEST_F(PortDeviceTest, ProcessEnvironmentIsConsulted) {
    ::setenv("TSFREC_COM9", "/dev/pts/42", 1);
    // setenv's last argument of 1 overwrites any earlier value. After unsetenv the port falls back
    // to ttyS8, because this folder holds no INI file.
    EXPECT_EQ(shown(portDevice(9, directory_, processEnvironment())), "/dev/pts/42");
    ::unsetenv("TSFREC_COM9");
    EXPECT_EQ(shown(portDevice(9, directory_, processEnvironment())), "/dev/ttyS8");
}

TEST_F(PortDeviceTest, SourceSaysWhereTheDeviceCameFrom) {
    // Each added source is of higher priority, so the reported source moves from Platform to
    // IniFile to Environment.
    EXPECT_EQ(portDevice(2, directory_, environment()).source, PortSource::Platform);
    writeFile("TSFREC.INI", "COM2=/dev/ttyUSB0\n");
    EXPECT_EQ(portDevice(2, directory_, environment()).source, PortSource::IniFile);
    variables_["TSFREC_COM2"] = "sim";
    EXPECT_EQ(portDevice(2, directory_, environment()).source, PortSource::Environment);
}

TEST_F(PortDeviceTest, BindingWritesTheKeyAndKeepsEveryOtherLine) {
    struct Case {
        const char* name;  // of the file before; nullptr: no file
        std::string before;
        int port;
        std::string device;
        const char* after;  // file name afterwards
        std::string expected;
        const char* shown;  // the port's device read back
    } cases[] = {
        {nullptr, "", 1, "/dev/ttyUSB0", "TSFREC.INI", "COM1=/dev/ttyUSB0\n", "/dev/ttyUSB0"},
        {"TSFREC.INI", "; my station\r\nCOM2=/dev/ttyS1\r\n", 1, "sim", "TSFREC.INI",
         "; my station\r\nCOM2=/dev/ttyS1\r\nCOM1=sim\n", "sim"},
        {"tsfrec.ini", "[ports]\r\n com2 = /dev/ttyS1\r\ncom2=/dev/old\r\n", 2, " /dev/ttyACM0 ",
         "tsfrec.ini", "[ports]\r\nCOM2=/dev/ttyACM0\r\ncom2=/dev/old\r\n", "/dev/ttyACM0"},
        {"TSFREC.INI", "# COM1=/dev/commented\nCOM1=/dev/ttyS0", 1, "/dev/ttyUSB1", "TSFREC.INI",
         "# COM1=/dev/commented\nCOM1=/dev/ttyUSB1\n", "/dev/ttyUSB1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Recreates the folder so that a file from the previous case, which may have a name in a
        // different case, cannot remain.
        std::filesystem::remove_all(directory_);
        std::filesystem::create_directories(directory_);
        if (c.name) writeFile(c.name, c.before);
        // An empty string means success; any other value is the reason for refusal.
        EXPECT_EQ(bindPortDevice(directory_, c.port, c.device), "");
        // An existing file keeps the case of its name (tsfrec.ini stays lower case), and a new
        // file is named TSFREC.INI.
        std::ifstream in(directory_ / c.after, std::ios::binary);
        const std::string written((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
        // The first matching key, even " com2 = ", is rewritten as "COM2=" with the trimmed device
        // and keeps its \r\n, and a later duplicate is left alone. A key that is not yet present
        // is appended with "\n". A '#' comment line is not matched, and a last line without an
        // ending gets "\n".
        EXPECT_EQ(written, c.expected);
        // Read back as the port's device, from the file.
        const PortDevice found = portDevice(c.port, directory_, environment());
        EXPECT_EQ(found.device, c.shown);
        EXPECT_EQ(found.source, PortSource::IniFile);
        // Nothing is left beside it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory_),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

TEST_F(PortDeviceTest, BindingRefusesWhatPortDeviceWouldRefuse) {
    writeFile("TSFREC.INI", "COM1=/dev/ttyS0\n");
    EXPECT_EQ(bindPortDevice(directory_, 0, "/dev/ttyUSB0"), "Invalid port number");
    EXPECT_NE(bindPortDevice(directory_, 1, "  "), "");
    EXPECT_NE(bindPortDevice(directory_, 1, std::string("/dev/tty\0S1", 11)), "");
    // A missing folder is refused rather than created.
    EXPECT_NE(bindPortDevice(directory_ / "missing", 1, "/dev/ttyUSB0"), "");
    // After every refusal the file still gives the device it held before.
    EXPECT_EQ(device(1), "/dev/ttyS0");
}

}  // namespace
}  // namespace app
