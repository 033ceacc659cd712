// The built programs from outside: --help, --version, and --data-dir with an existing, a new and
// an impossible folder; the station program starts from nothing off screen on the simulated
// transceiver.
#include <gtest/gtest.h>

#include <fstream>

#include "support/run_program.h"

namespace {

using testing_support::quoted;
using testing_support::readFile;
using testing_support::runProgram;
using testing_support::TempDir;

const std::string kStation = TSFREC_BINARY;
const std::string kData = TSFREC_DATA_BINARY;

// The station program off screen on the built-in simulated transceiver, leaving once its
// window is up.
std::string startStation(const std::string& options) {
    return "TSFREC_COM1=sim QT_QPA_PLATFORM=offscreen '" + kStation + "' " + options +
           " --exit-when-shown";
}

TEST(Programs, HelpAndVersion) {
    for (const std::string& program : {kStation, kData}) {
        const std::string name = std::filesystem::path(program).filename().string();
        SCOPED_TRACE(name);
        auto version = runProgram("'" + program + "' --version");
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.out, name + " " + TSFREC_VERSION_TEXT + "\n");
        auto help = runProgram("'" + program + "' --help");
        EXPECT_EQ(help.status, 0);
        EXPECT_NE(help.out.find("usage: " + name), std::string::npos) << help.out;
        EXPECT_NE(help.out.find("--data-dir DIR"), std::string::npos) << help.out;
    }
    auto unknown = runProgram("'" + kStation + "' --colour");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err, "tsfrec: unknown option --colour (see tsfrec --help)\n");
}

TEST(Programs, StationStartsFromNothingInANewDataDir) {
    TempDir dir;
    const auto data = dir.path() / "radio" / "data";
    auto run = runProgram("cd " + quoted(dir.path()) + " && " +
                          startStation("--data-dir " + quoted(data)));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "shown\n");
    for (const char* file : {"Config.DAT", "Frecs.DAT", "IDIOMAS.DAT", "Menus.DAT"}) {
        EXPECT_TRUE(std::filesystem::exists(data / file)) << file;
    }
    // Nothing was scattered where it was started.
    EXPECT_FALSE(std::filesystem::exists(dir / "Config.DAT"));
}

TEST(Programs, StationKeepsWhatAnExistingDataDirHolds) {
    TempDir dir;
    ASSERT_EQ(runProgram(startStation("--data-dir " + quoted(dir.path()))).status, 0);
    const std::string config = readFile(dir / "Config.DAT");
    ASSERT_EQ(config.size(), 19u);
    auto again = runProgram(startStation("--data-dir=" + quoted(dir.path())));
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(readFile(dir / "Config.DAT"), config);
}

TEST(Programs, AnImpossibleDataDirIsRefusedWithStatus2) {
    TempDir dir;
    {
        std::ofstream file(dir / "plain");
        file << "a file";
    }
    for (const std::string& program : {kStation, kData}) {
        const std::string name = std::filesystem::path(program).filename().string();
        auto run = runProgram("QT_QPA_PLATFORM=offscreen '" + program + "' --data-dir " +
                              quoted(dir / "plain") + " check");
        EXPECT_EQ(run.status, 2) << name;
        EXPECT_EQ(run.err.rfind(name + ": cannot use the data directory", 0), 0u) << run.err;
        run = runProgram("'" + program + "' --data-dir " + quoted(dir.path() / "plain" / "sub"));
        EXPECT_EQ(run.status, 2) << name;
        EXPECT_EQ(run.err.rfind(name + ": cannot make the data directory", 0), 0u) << run.err;
    }
}

TEST(Programs, DataCommandWorksInTheNamedFolder) {
    TempDir dir;
    auto run =
        runProgram("cd " + quoted(dir.path()) + " && '" + kData + "' --data-dir new init MEMORIAS");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "new" / "MEMORIAS.DAT"));
    EXPECT_FALSE(std::filesystem::exists(dir / "MEMORIAS.DAT"));
}

}  // namespace
