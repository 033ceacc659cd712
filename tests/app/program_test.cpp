// The built programs from outside: --help, --version, and --data-dir with an existing, a new and
// an impossible folder; the station program starts from nothing off screen on the simulated
// transceiver.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "support/run_program.h"

namespace {

using namespace std::chrono_literals;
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

TEST(Programs, MaintenanceFromTheCommandLineLeavesConfigDatAsItWas) {
    TempDir dir;
    ASSERT_EQ(runProgram(startStation("--data-dir " + quoted(dir.path()))).status, 0);
    const std::string config = readFile(dir / "Config.DAT");
    ASSERT_EQ(config.substr(0, 1), "P");
    ASSERT_FALSE(std::filesystem::exists(dir / "CONTACTOS.DAT"));
    // (Nothing listens for digital-mode programs here: another test may have that port.)
    testing_support::writeFile(dir / "TSFREC.INI", "DIGITAL=off\r\n");
    auto run = runProgram(startStation("--data-dir " + quoted(dir.path()) + " --maintenance"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "shown\n");
    // The maintenance mode's files were made: the log and the reference data.
    for (const char* file : {"CONTACTOS.DAT", "CONTACTOS.EXT", "INDICATIVOS.DAT", "PAISES.DAT",
                             "PREFIJOS.DAT", "CIUDADES.DAT"})
        EXPECT_TRUE(std::filesystem::exists(dir / file)) << file;
    EXPECT_EQ(readFile(dir / "Config.DAT"), config);
    auto help = runProgram("'" + kStation + "' --help");
    EXPECT_NE(help.out.find("--maintenance    run in maintenance mode"), std::string::npos);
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

// A station program left running in `dir` (off screen on the simulated transceiver) until it
// is killed; its output goes nowhere.
class RunningStation {
  public:
    explicit RunningStation(const std::filesystem::path& dir) {
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setenv("TSFREC_COM1", "sim", 1);
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl(kStation.c_str(), kStation.c_str(), "--data-dir", dir.c_str(), nullptr);
            ::_exit(127);
        }
    }
    ~RunningStation() { kill(); }
    pid_t pid() const { return pid_; }
    // Ends it as a crash or "kill -9" would: nothing of its own runs.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
};

// Waits until `done` holds, for at most 20 seconds.
template <typename Condition>
bool waitFor(Condition done) {
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (!done() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(20ms);
    return done();
}

// One program per data directory: a second start says so in the operator's language and ends
// with status 1; the data command's writers are refused beside it, its readers run; once the
// first is killed a new start works, as the system released its lock.
TEST(Programs, ASecondCopyOnTheSameDataDirRefusesToStart) {
    TempDir dir;
    RunningStation first(dir.path());
    ASSERT_GT(first.pid(), 0);
    const std::string pid = std::to_string(first.pid());
    // Up once the menu file is made, the last file of its start.
    ASSERT_TRUE(waitFor([&] {
        return readFile(dir / "TSFREC.LCK") == pid + "\n" &&
               std::filesystem::exists(dir / "Menus.DAT") &&
               std::filesystem::file_size(dir / "Menus.DAT") >= 159;
    }));

    auto second = runProgram(startStation("--data-dir " + quoted(dir.path())));
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.out, "");
    // (The window system may add lines of its own.)
    EXPECT_NE(second.err.find("tsfrec: La carpeta de datos est\xC3\xA1 en uso por otra copia del "
                              "programa (proceso " +
                              pid + "). Cierre esa copia o use otra carpeta.\n"),
              std::string::npos)
        << second.err;

    testing_support::writeFile(dir / "in.adi", "<CALL:5>EA7XY<QSO_DATE:8>20240105<EOR>\n");
    auto import = runProgram("'" + kData + "' --data-dir " + quoted(dir.path()) + " import ADIF " +
                             quoted(dir / "in.adi"));
    EXPECT_EQ(import.status, 2);
    EXPECT_EQ(import.err,
              "tsfrec-data: the data directory is in use by another copy of the "
              "program (process " +
                  pid + ")\n");
    auto check = runProgram("'" + kData + "' --data-dir " + quoted(dir.path()) + " check");
    EXPECT_EQ(check.status, 0) << check.out << check.err;

    first.kill();
    auto third = runProgram(startStation("--data-dir " + quoted(dir.path())));
    EXPECT_EQ(third.status, 0) << third.err;
    EXPECT_EQ(third.out, "shown\n");
}

}  // namespace
