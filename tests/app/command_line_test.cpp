// The shared command line: the options as a table, the per-user data folder, and entering an
// existing, a new and an impossible data directory.
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "support/temp_dir.h"

namespace {

using app::CommandLine;
using testing_support::TempDir;

// Only HOME is set here, so --user-data-dir falls back to HOME/.local/share/tsfrec.
const std::map<std::string, std::string> kHome = {{"HOME", "/home/op"}};

// `own` chooses between the station program's options and the data command's. With own false,
// "--maintenance" is passed on in rest for the command to refuse, while "-h" still asks for help.
// Help wins over version whatever their order. A missing or empty directory value, a second
// directory option or an unknown "--" option is refused.
TEST(CommandLine, Options) {
    using A = CommandLine::Action;
    struct Case {
        std::vector<std::string> args;
        bool own;
        A action;
        std::optional<std::string> dir;
        std::vector<std::string> rest;
        bool maintenance = false;
    } cases[] = {
        {{}, true, A::Run, std::nullopt, {}},
        {{"--help"}, true, A::Help, std::nullopt, {}},
        {{"-h"}, false, A::Help, std::nullopt, {}},
        {{"--version"}, true, A::Version, std::nullopt, {}},
        {{"--version", "--help"}, true, A::Help, std::nullopt, {}},
        {{"--data-dir", "/srv/radio"}, true, A::Run, "/srv/radio", {}},
        {{"--data-dir=rel/dir", "-platform", "offscreen"},
         true,
         A::Run,
         "rel/dir",
         {"-platform", "offscreen"}},
        {{"--user-data-dir"}, true, A::Run, "/home/op/.local/share/tsfrec", {}},
        {{"--data-dir", "d", "dump", "PAISES"}, false, A::Run, "d", {"dump", "PAISES"}},
        {{"find", "--other"}, false, A::Run, std::nullopt, {"find", "--other"}},
        {{"--data-dir"}, true, A::Refused, std::nullopt, {}},
        {{"--data-dir="}, true, A::Refused, std::nullopt, {}},
        {{"--data-dir", "a", "--data-dir", "b"}, true, A::Refused, std::nullopt, {}},
        {{"--data-dir", "a", "--user-data-dir"}, true, A::Refused, std::nullopt, {}},
        {{"--colour"}, true, A::Refused, std::nullopt, {}},
        // The station program's own: this run in maintenance mode.
        {{"--user-data-dir", "--maintenance"},
         true,
         A::Run,
         "/home/op/.local/share/tsfrec",
         {},
         true},
        {{"--maintenance", "-platform", "offscreen"},
         true,
         A::Run,
         std::nullopt,
         {"-platform", "offscreen"},
         true},
        // The data command has no such option: it is left for the command to refuse.
        {{"--maintenance", "check"}, false, A::Run, std::nullopt, {"--maintenance", "check"}},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const std::string& a : c.args) trace += a + " ";
        SCOPED_TRACE(trace);
        const CommandLine line = app::parseCommandLine(c.args, c.own, kHome);
        EXPECT_EQ(line.action, c.action);
        // A refused line is checked only for carrying a reason; its other fields are not compared.
        if (c.action == A::Refused) {
            EXPECT_FALSE(line.refusal.empty());
            continue;
        }
        // dataDir is compared as text, so a relative path such as "rel/dir" must stay exactly as
        // typed.
        EXPECT_EQ(line.dataDir ? std::optional<std::string>(line.dataDir->string()) : std::nullopt,
                  c.dir);
        EXPECT_EQ(line.rest, c.rest);
        EXPECT_EQ(line.maintenance, c.maintenance);
    }
    // The refusal text names the offending option.
    EXPECT_EQ(app::parseCommandLine({"--colour"}, true, kHome).refusal, "unknown option --colour");
}

// XDG_DATA_HOME is used only when it is absolute; otherwise the folder is
// HOME/.local/share/tsfrec. A relative or missing HOME gives no folder, and --user-data-dir is
// then refused.
TEST(CommandLine, UserDataDirFollowsTheDesktopConventions) {
    using Env = std::map<std::string, std::string>;
    EXPECT_EQ(app::userDataDir(Env{{"HOME", "/home/op"}, {"XDG_DATA_HOME", "/data/op"}}),
              std::filesystem::path("/data/op/tsfrec"));
    // A relative XDG_DATA_HOME is ignored.
    EXPECT_EQ(app::userDataDir(Env{{"HOME", "/home/op"}, {"XDG_DATA_HOME", "rel"}}),
              std::filesystem::path("/home/op/.local/share/tsfrec"));
    EXPECT_EQ(app::userDataDir(Env{{"HOME", "relative"}}), std::nullopt);
    EXPECT_EQ(app::userDataDir(Env{}), std::nullopt);
    EXPECT_EQ(app::parseCommandLine({"--user-data-dir"}, true, Env{}).action,
              CommandLine::Action::Refused);
}

// enterDataDir changes the process's working directory. TearDown returns to the start folder so
// later tests do not run inside a temporary folder that is about to be removed.
class EnterDataDir : public testing::Test {
  protected:
    void SetUp() override { start_ = std::filesystem::current_path(); }
    void TearDown() override { std::filesystem::current_path(start_); }
    std::filesystem::path start_;
    TempDir dir_;
};

// Success is reported as an empty string. The working directory is compared with the canonical
// path because the temporary path may pass through symbolic links.
TEST_F(EnterDataDir, AnExistingFolderIsEntered) {
    EXPECT_EQ(app::enterDataDir(dir_.path()), "");
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(dir_.path()));
}

// The folders above the target are made too, here "station" and then "data".
TEST_F(EnterDataDir, ANewFolderIsMadeWithTheFoldersAboveIt) {
    const auto made = dir_.path() / "station" / "data";
    EXPECT_EQ(app::enterDataDir(made), "");
    EXPECT_TRUE(std::filesystem::is_directory(made));
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(made));
}

// A plain file blocks both making a folder beneath it and entering it. Each refusal names the
// path, and the working directory stays where it was.
TEST_F(EnterDataDir, AnImpossibleFolderIsRefusedAndNothingChanges) {
    {
        std::ofstream file(dir_ / "plain");
        file << "a file, not a folder";
    }
    const std::string why = app::enterDataDir(dir_.path() / "plain" / "data");
    EXPECT_NE(why.find("cannot make the data directory"), std::string::npos) << why;
    EXPECT_NE(why.find("plain"), std::string::npos) << why;
    EXPECT_EQ(std::filesystem::current_path(), start_);
    const std::string file = app::enterDataDir(dir_.path() / "plain");
    EXPECT_NE(file.find("it is not a folder"), std::string::npos) << file;
    EXPECT_EQ(std::filesystem::current_path(), start_);
}

// Permissions of none keep an ordinary user out; the superuser passes anyway, hence the skip.
// Permissions are restored right after the call, before any check, so the temporary folder can
// still be removed.
TEST_F(EnterDataDir, AFolderThatCannotBeEnteredIsRefused) {
    if (geteuid() == 0) GTEST_SKIP() << "the superuser enters every folder";
    const auto closed = dir_.path() / "closed";
    std::filesystem::create_directory(closed);
    std::filesystem::permissions(closed, std::filesystem::perms::none);
    const std::string why = app::enterDataDir(closed);
    std::filesystem::permissions(closed, std::filesystem::perms::owner_all);
    EXPECT_NE(why.find("cannot enter the data directory"), std::string::npos) << why;
    EXPECT_EQ(std::filesystem::current_path(), start_);
}

}  // namespace
