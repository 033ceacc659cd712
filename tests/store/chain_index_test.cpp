// The chain index: its sorted samples, and a keyed file whose chain another program changes
// while it is open. Whatever the other program does, a search through the index gives what
// the access table's search gives, or an error: never a different record.
#include "store/chain_index.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <random>

#include "store/file_mapping.h"
#include "store/keyed_file.h"
#include "store_fixture.h"

namespace {

namespace ciu = store::ciudades;
using store::KeyedFile;
const store::KeyedFileSpec& kSpec = store::kCiudades;

TEST(ChainIndex, FindGivesTheLastSampleNotAboveTheKey) {
    store::ChainIndex index(2, 4);
    index.append("BB", 5, 4);
    index.append("DD", 9, 4);
    index.append("FF", 3, 4);
    const std::pair<const char*, std::size_t> cases[] = {
        {"AA", 0}, {"BA", 0}, {"BB", 1}, {"CZ", 1}, {"DD", 2}, {"FE", 2}, {"FF", 3}, {"ZZ", 3},
    };
    for (const auto& [key, sample] : cases) EXPECT_EQ(index.find(key), sample) << key;
    EXPECT_EQ(index.record(0), 1);
    EXPECT_EQ(index.record(2), 9);
    EXPECT_EQ(index.key(3), "FF");
}

TEST(ChainIndex, HalvingMergesGroupsInPairsAndKeepsEveryRecordCounted) {
    store::ChainIndex index(1, 2);
    index.setGroupSize(0, 2);
    const char keys[] = "BCDEF";
    for (int i = 0; i < 5; ++i) index.append(std::string(1, keys[i]), 10 + i, 2 + i);
    index.halve();
    EXPECT_EQ(index.spacing(), 4);
    ASSERT_EQ(index.samples(), 4u);  // the header's, then B, D, F
    const std::pair<std::string, int> expected[] = {{"B", 2 + 3}, {"D", 4 + 5}, {"F", 6}};
    EXPECT_EQ(index.groupSize(0), 2);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(index.key(i), expected[i - 1].first);
        EXPECT_EQ(index.groupSize(i), expected[i - 1].second);
    }
}

std::string cityKey(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "Pueblo %05d", i * 2);
    return text::fixedWidth(std::string("EA ") + "M  " + "28 " + name, 44);
}

// Writes record bytes at a record number, as another program with the file open would.
class OtherProgram {
  public:
    explicit OtherProgram(const std::filesystem::path& path)
        : fd_(::open(path.c_str(), O_RDWR)), length_(kSpec.layout->length) {}
    ~OtherProgram() { ::close(fd_); }
    store::Record read(std::int32_t n) {
        store::Record r(*kSpec.layout);
        EXPECT_EQ(::pread(fd_, r.bytes().data(), std::size_t(length_), offset(n)), length_);
        return r;
    }
    void write(std::int32_t n, const store::Record& r) {
        EXPECT_EQ(::pwrite(fd_, r.bytes().data(), std::size_t(length_), offset(n)), length_);
    }
    // Takes record n out of the chain as a delete does: both neighbours pass it by, and it
    // gets a blank key and links 0.
    void remove(std::int32_t n) {
        store::Record doomed = read(n);
        const std::int32_t prev = doomed.integer(ciu::Prev), next = doomed.integer(ciu::Next);
        store::Record r = read(prev);
        r.setNumber(ciu::Next, next);
        write(prev, r);
        r = read(next);
        r.setNumber(ciu::Prev, prev);
        write(next, r);
        doomed.bytes().replace(0, 44, std::string(44, ' '));
        doomed.setNumber(ciu::Prev, 0);
        doomed.setNumber(ciu::Next, 0);
        write(n, doomed);
    }
    void truncate(std::int32_t records) {
        ASSERT_EQ(::ftruncate(fd_, off_t(records) * length_), 0);
    }

  private:
    off_t offset(std::int32_t n) const { return off_t(n - 1) * length_; }
    int fd_;
    std::int64_t length_;
};

class ChangedWhileOpen : public ::testing::Test {
  protected:
    static constexpr int kCities = 3000;  // about 210 KB: many pages of the mapping

    void SetUp() override {
        store::setDurableWrites(false);
        store::setChainIndexPolicy({.recordsPerEntry = 0, .minSpacing = 8});
        testing_support::makeEmptyKeyedFile(kSpec, dir_.path());
        file_ = testing_support::openOrDie(kSpec, dir_.path());
        std::vector<int> order(kCities);
        for (int i = 0; i < kCities; ++i) order[std::size_t(i)] = i;
        std::shuffle(order.begin(), order.end(), std::mt19937(5));
        for (int i : order) {
            store::Record city(*kSpec.layout);
            city.bytes().replace(0, 44, cityKey(i));
            auto added = file_->insert(city);
            ASSERT_TRUE(added && *added > 0);
        }
        ASSERT_TRUE(file_->search(cityKey(0)));
        ASSERT_NE(file_->chainIndex(), nullptr);
    }
    void TearDown() override {
        store::setChainIndexPolicy({});
        store::setDurableWrites(true);
    }

    // Every key and every gap between keys: the search from the index and the table's own
    // search stop at the same record with the same status, or the search reports an error.
    void expectSearchesAgreeWithTheTable() {
        for (int i = 0; i < kCities; ++i) {
            for (const std::string& key : {cityKey(i), cityKey(i).substr(0, 26) + "1"}) {
                auto found = file_->search(key);
                const std::int32_t at = file_->position();
                auto fromTable = file_->tableSearch(key);
                if (!found) continue;  // reported, not answered
                ASSERT_TRUE(fromTable) << key;
                ASSERT_EQ(*found, *fromTable) << key;
                ASSERT_EQ(at, file_->position()) << key;
            }
        }
    }

    std::filesystem::path path() const { return dir_.path() / std::string(kSpec.fileName); }

    testing_support::TempDir dir_;
    std::unique_ptr<KeyedFile> file_;
};

TEST_F(ChangedWhileOpen, ASampleGivenAnotherKeyIsNoticedAndTheTableAnswers) {
    const std::int32_t sample = file_->chainIndex()->record(5);
    {
        OtherProgram other(path());
        store::Record r = other.read(sample);
        r.bytes().replace(0, 44, text::fixedWidth("ZZZ", 44));  // now out of key order
        other.write(sample, r);
    }
    expectSearchesAgreeWithTheTable();
    // A chain out of key order keeps no index.
    EXPECT_EQ(file_->chainIndex(), nullptr);
}

TEST_F(ChangedWhileOpen, RecordsDeletedByAnotherProgramAreNeverFound) {
    const store::ChainIndex& index = *file_->chainIndex();
    const std::int32_t sample = index.record(7);
    const std::int32_t inside = index.record(9);  // and the record after it, not a sample
    std::vector<std::string> gone;
    {
        OtherProgram other(path());
        const std::int32_t after = other.read(inside).integer(ciu::Next);
        for (std::int32_t n : {sample, after}) {
            gone.push_back(file_->keyOf(other.read(n)));
            other.remove(n);
        }
    }
    for (const std::string& key : gone) {
        auto found = file_->search(key);
        ASSERT_TRUE(found);
        EXPECT_EQ(*found, 2) << key;
    }
    expectSearchesAgreeWithTheTable();
    // The index was dropped when its sample was found deleted, and built again.
    ASSERT_NE(file_->chainIndex(), nullptr);
    for (std::size_t i = 0; i < file_->chainIndex()->samples(); ++i)
        EXPECT_NE(file_->chainIndex()->record(i), sample);
}

TEST_F(ChangedWhileOpen, BackLinksThatDisagreeDropTheIndex) {
    // Another program relinks one record's successor wrongly backwards.
    const std::int32_t sample = file_->chainIndex()->record(3);
    {
        OtherProgram other(path());
        const std::int32_t next = other.read(sample).integer(ciu::Next);
        store::Record r = other.read(next);
        r.setNumber(ciu::Prev, 2);
        other.write(next, r);
    }
    ASSERT_TRUE(file_->read(sample));
    const std::string key = file_->keyOf(file_->buffer()).substr(0, 43) + "~";  // just past it
    auto found = file_->search(key);
    ASSERT_TRUE(found);
    EXPECT_EQ(file_->chainIndex(), nullptr);
    expectSearchesAgreeWithTheTable();
    EXPECT_EQ(file_->chainIndex(), nullptr);  // and none is built over such a chain
}

// Through the mapping, the pages cut off would read as zeros; the search says what happened
// instead of answering from them, and the program goes on.
TEST_F(ChangedWhileOpen, AFileShortenedByAnotherProgramIsReportedNotTrusted) {
    ASSERT_TRUE(store::mappedReads());
    OtherProgram(path()).truncate(kCities / 4);
    int reported = 0;
    for (int i = 0; i < kCities; i += 7) {
        auto found = file_->search(cityKey(i));
        if (found) continue;
        ++reported;
        EXPECT_EQ(found.error().file, std::string(kSpec.fileName));
        if (reported == 1) {
            EXPECT_NE(found.error().text().find("shortened"), std::string::npos)
                << found.error().text();
        }
    }
    EXPECT_GT(reported, 0);
}

}  // namespace
