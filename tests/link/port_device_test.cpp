// Mapping of port numbers to devices: environment, TSFREC.INI, the platform default, "sim".
#include "link/port_device.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace catlink {
namespace {

class PortDeviceTest : public testing::Test {
  protected:
    void SetUp() override {
        directory_ = std::filesystem::path(testing::TempDir()) /
                     ("port_device_" + std::to_string(counter_++));
        std::filesystem::remove_all(directory_);
        std::filesystem::create_directories(directory_);
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    void writeFile(const std::string& name, const std::string& content) {
        std::ofstream(directory_ / name, std::ios::binary) << content;
    }

    EnvironmentLookup environment() const {
        return [this](const std::string& name) -> std::optional<std::string> {
            const auto found = variables_.find(name);
            if (found == variables_.end()) return std::nullopt;
            return found->second;
        };
    }

    // The device, or "refused: " and the reason.
    std::string device(int port) const {
        return shown(portDevice(port, directory_, environment()));
    }
    static std::string shown(const PortDevice& found) {
        return found.found() ? found.device : "refused: " + found.refusal;
    }

    static inline int counter_ = 0;
    std::filesystem::path directory_;
    std::map<std::string, std::string> variables_;
};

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
    variables_["TSFREC_COM1"] = " /dev/ttyUSB1\t";
    EXPECT_EQ(device(1), "/dev/ttyUSB1");
}

// A setting that names no device is refused, saying where it came from, instead of being
// opened (a NUL in the name once left the port's lock file behind) or silently passed over.
TEST_F(PortDeviceTest, EmptyOrControlCharacterSettingsAreRefusedNamingTheirSource) {
    writeFile(
        "Tsfrec.ini",
        std::string("COM1=/dev/tty\0USB0\r\nCOM2=\r\nCOM3=/dev/tty\x1bX\nCOM4=/dev/ttyUSB4\n", 61));
    struct Case {
        int port;
        std::optional<std::string> environment;
        std::string expected;
    };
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
        variables_.clear();
        if (c.environment) variables_["TSFREC_COM" + std::to_string(c.port)] = *c.environment;
        EXPECT_EQ(device(c.port), c.expected) << c.port;
    }
}

TEST_F(PortDeviceTest, IniFileIsReadWhateverTheCaseOfNameKeyAndLineEnds) {
    writeFile("tsfrec.ini",
              "; station line\r\n[line]\r\ncom2 = /dev/ttyACM0 \r\nCOM1=\r\nCom3=sim\r\nnoise\r\n");
    EXPECT_EQ(device(2), "/dev/ttyACM0");
    EXPECT_EQ(device(3), "sim");
    EXPECT_EQ(device(1), "refused: tsfrec.ini: COM1 is empty: it names no device");
    EXPECT_EQ(device(4), "/dev/ttyS3");
}

TEST_F(PortDeviceTest, MissingDirectoryOrEmptyLookupFallsBackToTheDefault) {
    EXPECT_EQ(shown(portDevice(1, directory_ / "missing", environment())), "/dev/ttyS0");
    EXPECT_EQ(shown(portDevice(2, directory_, EnvironmentLookup{})), "/dev/ttyS1");
}

TEST_F(PortDeviceTest, ProcessEnvironmentIsConsulted) {
    ::setenv("TSFREC_COM9", "/dev/pts/42", 1);
    EXPECT_EQ(shown(portDevice(9, directory_, processEnvironment())), "/dev/pts/42");
    ::unsetenv("TSFREC_COM9");
    EXPECT_EQ(shown(portDevice(9, directory_, processEnvironment())), "/dev/ttyS8");
}

TEST(SimulatedDeviceName, IsSimInAnyCase) {
    EXPECT_TRUE(isSimulatedDevice("sim"));
    EXPECT_TRUE(isSimulatedDevice("SIM"));
    EXPECT_FALSE(isSimulatedDevice("sim0"));
    EXPECT_FALSE(isSimulatedDevice("/dev/sim"));
    EXPECT_FALSE(isSimulatedDevice(""));
}

}  // namespace
}  // namespace catlink
