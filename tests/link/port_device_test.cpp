// The order in which a port number finds its device, without files: environment, the configured
// setting, the platform default; and the name "sim".
#include "link/port_device.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace catlink {
namespace {

// Renders a lookup result as one string to compare: the device when found() holds, otherwise
// "refused: " followed by the refusal text. One EXPECT_EQ then checks both outcomes.
std::string shown(const PortDevice& found) {
    return found.found() ? found.device : "refused: " + found.refusal;
}

TEST(PortDeviceOrder, EnvironmentThenConfiguredThenPlatform) {
    // Stands in for the process environment. Each case clears it and sets at most one variable
    // before the lookup.
    std::map<std::string, std::string> variables;
    // Captures variables by reference, so the lambda sees whatever each loop pass has just put in
    // the map.
    const EnvironmentLookup environment = [&](const std::string& name) {
        const auto found = variables.find(name);
        return found == variables.end() ? std::nullopt : std::optional(found->second);
    };
    // The blanks around the configured value must be gone from the found device. The second case
    // expects "/dev/ttyACM0".
    const NamedSetting configured{" /dev/ttyACM0 ", "TSFREC.INI: COM2"};
    const NamedSetting empty{"", "TSFREC.INI: COM2"};
    struct Case {
        int port;
        const char* variable;  // TSFREC_COM<port>; nullptr: not set
        const NamedSetting* setting;
        std::string expected;
        PortSource source;
    } cases[] = {
        {2, nullptr, nullptr, "/dev/ttyS1", PortSource::Platform},
        {2, nullptr, &configured, "/dev/ttyACM0", PortSource::IniFile},
        {2, "/dev/ttyUSB0\n", &configured, "/dev/ttyUSB0", PortSource::Environment},
        {2, nullptr, &empty, "refused: TSFREC.INI: COM2 is empty: it names no device",
         PortSource::IniFile},
        {2, "/dev/ttyUSB0", &empty, "/dev/ttyUSB0", PortSource::Environment},
        {0, "/dev/ttyUSB0", &configured, "refused: Invalid port number", PortSource::Platform},
    };
    // The cases fix the order. A set variable wins even over an empty setting. An empty setting
    // with no variable refuses rather than falling back to the platform default. Port 0 is refused
    // even though its variable is set, and reports source Platform.
    for (const Case& c : cases) {
        variables.clear();
        // The variable name is built from the case's port, so port 2 sets TSFREC_COM2 and port 0
        // sets TSFREC_COM0.
        if (c.variable) variables["TSFREC_COM" + std::to_string(c.port)] = c.variable;
        const PortDevice found =
            portDevice(c.port, environment, c.setting ? std::optional(*c.setting) : std::nullopt);
        EXPECT_EQ(shown(found), c.expected) << c.expected;
        EXPECT_EQ(found.source, c.source) << c.expected;
    }
    // A default-constructed EnvironmentLookup and no setting leave only the platform default. Port
    // 3 gives /dev/ttyS2, just as port 2 gives /dev/ttyS1 above.
    EXPECT_EQ(shown(portDevice(3, EnvironmentLookup{}, std::nullopt)), "/dev/ttyS2");
    // The key has no padding: port 12 gives "COM12".
    EXPECT_EQ(portKey(12), "COM12");
}

TEST(SimulatedDeviceName, IsSimInAnyCase) {
    EXPECT_TRUE(isSimulatedDevice("sim"));
    EXPECT_TRUE(isSimulatedDevice("SIM"));
    // Only the bare name counts, in any letter case; a suffix, a path prefix or the empty string
    // do not.
    EXPECT_FALSE(isSimulatedDevice("sim0"));
    EXPECT_FALSE(isSimulatedDevice("/dev/sim"));
    EXPECT_FALSE(isSimulatedDevice(""));
}

}  // namespace
}  // namespace catlink
