// One writer per data directory: the lock refuses a second holder and names the first one's
// process; the lock file in a link's or folder's place is refused.
#include "store/data_dir_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace {

using testing_support::readFile;
using testing_support::TempDir;

TEST(DataDirLockTest, ASecondHolderIsRefusedWithTheFirstOnesProcess) {
    TempDir dir;
    const std::string self = std::to_string(::getpid());
    {
        auto first = store::DataDirLock::take(dir.path());
        ASSERT_TRUE(first.isOk()) << first.error().text();
        EXPECT_EQ(readFile(dir / "TSFREC.LCK"), self + "\n");

        std::optional<long> holder;
        auto second = store::DataDirLock::take(dir.path(), &holder);
        ASSERT_FALSE(second.isOk());
        EXPECT_EQ(second.error().code, store::ErrorCode::Refused);
        EXPECT_EQ(
            second.error().text(),
            "the data directory is in use by another copy of the program (process " + self + ")");
        EXPECT_EQ(holder, ::getpid());
    }
    // Released with its object; the file stays.
    EXPECT_TRUE(store::DataDirLock::take(dir.path()).isOk());
    EXPECT_TRUE(std::filesystem::exists(dir / "TSFREC.LCK"));
}

TEST(DataDirLockTest, AHolderThatLeftNoNumberIsRefusedWithoutOne) {
    TempDir dir;
    // Another program holds the lock and has not (yet) written its number.
    const int other = ::open((dir / "TSFREC.LCK").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    std::optional<long> holder = 99;
    auto taken = store::DataDirLock::take(dir.path(), &holder);
    ASSERT_FALSE(taken.isOk());
    EXPECT_EQ(taken.error().text(), "the data directory is in use by another copy of the program");
    EXPECT_EQ(holder, std::nullopt);
    ::close(other);
    EXPECT_TRUE(store::DataDirLock::take(dir.path()).isOk());
}

TEST(DataDirLockTest, ALockFileThatIsNoFileIsAnError) {
    TempDir dir;
    std::filesystem::create_directory(dir / "TSFREC.LCK");
    auto folder = store::DataDirLock::take(dir.path());
    ASSERT_FALSE(folder.isOk());
    EXPECT_EQ(folder.error().code, store::ErrorCode::Io);
    EXPECT_EQ(folder.error().text().rfind("TSFREC.LCK: ", 0), 0u) << folder.error().text();

    TempDir linked;
    std::filesystem::create_symlink(linked / "elsewhere", linked / "TSFREC.LCK");
    auto link = store::DataDirLock::take(linked.path());
    ASSERT_FALSE(link.isOk());
    EXPECT_EQ(link.error().code, store::ErrorCode::Io);
    EXPECT_FALSE(std::filesystem::exists(linked / "elsewhere"));
}

}  // namespace
