// The full file check: a sound file has no faults; each kind of damage is reported.
#include "store/file_check.h"

#include <gtest/gtest.h>

#include "store/keyed_file.h"
#include "store_fixture.h"

namespace {

using testing_support::keyed;

class FileCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::makeEmptyKeyedFile(store::kPrefijos, dir.path());
        auto file = testing_support::openOrDie(store::kPrefijos, dir.path());
        for (const char* p : {"AA", "BB", "CC"})
            ASSERT_TRUE(file->insert(keyed(store::kPrefijos, {p})));
        ASSERT_TRUE(file->rebuildTable());
    }
    std::vector<std::string> faults() {
        auto result = store::checkKeyedFile(store::kPrefijos, dir.path());
        EXPECT_TRUE(result);
        return result ? *result : std::vector<std::string>{"error"};
    }
    void damage(std::size_t offset, std::string bytes) {
        std::string all = testing_support::readFile(dir / "PREFIJOS.DAT");
        all.replace(offset, bytes.size(), bytes);
        testing_support::writeFile(dir / "PREFIJOS.DAT", all);
    }
    testing_support::TempDir dir;
};

TEST_F(FileCheckTest, SoundFileHasNoFaults) {
    EXPECT_TRUE(faults().empty());
}

TEST_F(FileCheckTest, EachDamageIsNamed) {
    struct Case {
        std::size_t offset;
        std::string bytes;
        std::string fault;
    } cases[] = {
        // record 3 ("AA") next -> 0
        {49 * 2 + 47, std::string("\0\0", 2),
         "PREFIJOS.DAT: record 3: next record 0 is outside the file"},
        // record 4 ("BB") renamed past "CC"
        {49 * 3, "ZZ",
         "PREFIJOS.DAT: record 5: key \"CC\" does not follow the previous key in ascending order"},
        // record 5 ("CC") previous record wrong
        {49 * 4 + 45, std::string("\3\0", 2),
         "PREFIJOS.DAT: record 5: previous record is 3, the chain comes from 4"},
        // record count beyond the end
        {15, " 9", "PREFIJOS.DAT: the header counts 9 records but the file holds 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        std::string saved = testing_support::readFile(dir / "PREFIJOS.DAT");
        damage(c.offset, c.bytes);
        auto found = faults();
        EXPECT_NE(std::find(found.begin(), found.end(), c.fault), found.end())
            << (found.empty() ? "no fault" : found[0]);
        testing_support::writeFile(dir / "PREFIJOS.DAT", saved);
    }
}

// Keys still in key order that hold characters an insert refuses were reported sound, yet a
// search from an end entry of the table misses "\xFF" "C" and a walk of the range "A" misses
// "A\0".
TEST_F(FileCheckTest, KeysWithCharactersAnInsertRefusesAreFaults) {
    auto has = [](const std::vector<std::string>& found, const std::string& fault) {
        return std::find(found.begin(), found.end(), fault) != found.end();
    };
    damage(49 * 4, "\xFF");  // record 5: "CC" becomes "\xFF" "C", still the last key
    EXPECT_TRUE(has(faults(),
                    "PREFIJOS.DAT: record 5: key holds the character of code 255, "
                    "which keys may not hold"));
    damage(49 * 4, "C");
    damage(49 * 2 + 1, std::string(1, '\0'));  // record 3: "AA" becomes "A\0", still the first
    EXPECT_TRUE(has(faults(),
                    "PREFIJOS.DAT: record 3: key holds the character of code 0, "
                    "which keys may not hold"));
    damage(49 * 2 + 1, "A");
    EXPECT_TRUE(faults().empty());
}

TEST_F(FileCheckTest, TableEntriesMustNameChainRecords) {
    std::string ind = testing_support::readFile(dir / "PREFIJOS.IND");
    ind.replace(ind.find(" 4\r\n"), 4, " 40\r\n");
    testing_support::writeFile(dir / "PREFIJOS.IND", ind);
    auto found = faults();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], "PREFIJOS.IND: entry 3 names record 40, which is not in the chain");
}

}  // namespace
