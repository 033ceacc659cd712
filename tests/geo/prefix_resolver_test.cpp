// ResolverPrefijo: the longest stored leading part of a call sign, taken as typed.
#include "geo/prefix_resolver.h"

#include <gtest/gtest.h>

#include "store/keyed_file.h"
#include "store/reference_load.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;
using testing_support::writeFile;

// A prefix file holding `prefixes` (ascending), each to country "C" + its index, loaded and
// with its table built.
std::unique_ptr<store::KeyedFile> prefixFile(const TempDir& dir,
                                             const std::vector<std::string>& prefixes) {
    std::string pre01, pre02, blanks;
    for (std::size_t i = 0; i < prefixes.size(); ++i) {
        pre01 += prefixes[i] + "\r\n";
        pre02 += "C" + std::to_string(i) + "\r\n";
        blanks += "888\r\n";
    }
    writeFile(dir / "PRE01.CSV", pre01);
    writeFile(dir / "PRE02.CSV", pre02);
    for (const char* name : {"PRE03.CSV", "PRE04.CSV", "PRE05.CSV"}) writeFile(dir / name, blanks);
    if (!store::loadReferenceFile(store::kPrefijos, dir.path())) return nullptr;
    auto file = store::KeyedFile::open(store::kPrefijos, dir.path(), store::TableLoad::Optional);
    if (!file || !(*file)->rebuildTable()) return nullptr;
    return std::move(*file);
}

TEST(PrefixResolverTest, LongestStoredLeadingPartWins) {
    TempDir dir;
    auto file = prefixFile(dir, {"EA", "EA8", "K", "KH6"});
    ASSERT_TRUE(file);
    struct Case {
        std::string callSign;
        int status;
        std::string prefix;  // the prefix field of the buffer when found
    } cases[] = {
        {"EA8ABC", store::kFound, "EA8   "},
        {"EA4XYZ", store::kFound, "EA    "},
        {"EA8", store::kFound, "EA8   "},  // shorter than six: the whole call sign
        {"EA", store::kFound, "EA    "},
        {"KH6ABC", store::kFound, "KH6   "},
        {"KH7ABC", store::kFound, "K     "},
        {"ea8abc", store::kNotFound, ""},  // taken as typed: no case folding
        {" EA8AB", store::kNotFound, ""},  // nor removal of blanks
        {"F5ABC", store::kNotFound, ""},
        {"", store::kNotFound, ""},
    };
    for (const Case& c : cases) {
        auto status = geo::ResolverPrefijo(*file, c.callSign);
        ASSERT_TRUE(status) << c.callSign;
        EXPECT_EQ(*status, c.status) << c.callSign;
        if (c.status == store::kFound) {
            EXPECT_EQ(file->buffer().text(store::prefijos::Codigo), c.prefix) << c.callSign;
        }
    }
}

TEST(PrefixResolverTest, NoShorterStoredPrefixMeansNotFound) {
    TempDir dir;
    auto file = prefixFile(dir, {"EA8"});
    ASSERT_TRUE(file);
    auto status = geo::ResolverPrefijo(*file, "EA4XYZ");
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, store::kNotFound);
}

TEST(PrefixResolverTest, ADamagedFileIsAnErrorNamingIt) {
    TempDir dir;
    auto file = prefixFile(dir, {"EA", "EA8"});
    ASSERT_TRUE(file);
    file.reset();
    // Record 3 (EA8) points forward to a record beyond the end of the file.
    std::string bytes = testing_support::readFile(dir / "PREFIJOS.DAT");
    bytes[3 * 49 - 2] = 99;
    writeFile(dir / "PREFIJOS.DAT", bytes);
    auto reopened = store::KeyedFile::open(store::kPrefijos, dir.path());
    ASSERT_TRUE(reopened);
    auto status = geo::ResolverPrefijo(**reopened, "EA9ZZZ");
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().file, "PREFIJOS.DAT");
}

}  // namespace
