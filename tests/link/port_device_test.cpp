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

    std::optional<std::string> device(int port) const {
        return portDevice(port, directory_, environment());
    }

    static inline int counter_ = 0;
    std::filesystem::path directory_;
    std::map<std::string, std::string> variables_;
};

TEST_F(PortDeviceTest, WithoutSettingsIsThePlatformsNthPort) {
    EXPECT_EQ(device(1), "/dev/ttyS0");
    EXPECT_EQ(device(2), "/dev/ttyS1");
    EXPECT_EQ(device(0), std::nullopt);
    EXPECT_EQ(device(-3), std::nullopt);
}

TEST_F(PortDeviceTest, EnvironmentNamesTheDeviceAndWinsOverTheIniFile) {
    writeFile("TSFREC.INI", "COM1=/dev/ttyUSB7\n");
    variables_["TSFREC_COM1"] = "/dev/ttyUSB0";
    EXPECT_EQ(device(1), "/dev/ttyUSB0");
    variables_["TSFREC_COM1"] = "  ";  // blank counts as unset
    EXPECT_EQ(device(1), "/dev/ttyUSB7");
}

TEST_F(PortDeviceTest, IniFileIsReadWhateverTheCaseOfNameKeyAndLineEnds) {
    writeFile("tsfrec.ini",
              "; station line\r\n[line]\r\ncom2 = /dev/ttyACM0 \r\nCOM1=\r\nCom3=sim\r\nnoise\r\n");
    EXPECT_EQ(device(2), "/dev/ttyACM0");
    EXPECT_EQ(device(3), "sim");
    EXPECT_EQ(device(1), "/dev/ttyS0") << "an empty value leaves the default";
    EXPECT_EQ(device(4), "/dev/ttyS3");
}

TEST_F(PortDeviceTest, MissingDirectoryOrEmptyLookupFallsBackToTheDefault) {
    EXPECT_EQ(portDevice(1, directory_ / "missing", environment()), "/dev/ttyS0");
    EXPECT_EQ(portDevice(2, directory_, EnvironmentLookup{}), "/dev/ttyS1");
}

TEST_F(PortDeviceTest, ProcessEnvironmentIsConsulted) {
    ::setenv("TSFREC_COM9", "/dev/pts/42", 1);
    EXPECT_EQ(portDevice(9, directory_, processEnvironment()), "/dev/pts/42");
    ::unsetenv("TSFREC_COM9");
    EXPECT_EQ(portDevice(9, directory_, processEnvironment()), "/dev/ttyS8");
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
