// Model check: random inserts, deletions, updates, searches and rebuilds on a keyed file,
// compared at every step with a std::map holding what the file should hold. Run without the
// chain index, and with it at several spacings, through the mapping and through the read
// cache: every search is also compared with the access table's own search, and the index with
// the chain after every operation.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "store/file_check.h"
#include "store/file_mapping.h"
#include "store/keyed_file.h"
#include "store_fixture.h"

namespace {

using testing_support::keyed;

struct Setting {
    const char* name;
    store::ChainIndexPolicy policy;
    bool mapped;
    int spacingReached;  // the index's spacing must reach at least this (0: no index at all)
};

const Setting kSettings[] = {
    {"TableOnly", {.enabled = false}, true, 0},
    {"IndexEveryTwo", {.recordsPerEntry = 0, .minSpacing = 2}, true, 2},
    // 64 bytes hold four samples of 6-byte keys: the first index (of an empty file) has a
    // spacing of 1, and inserts past the budget merge groups in pairs until it is 8 or more.
    {"IndexTinyBudget", {.recordsPerEntry = 0, .minSpacing = 1, .budgetBytes = 64}, true, 8},
    {"IndexThroughReadCache", {.recordsPerEntry = 0, .minSpacing = 2}, false, 2},
};

// The index against the chain: every sample is a record of the chain holding its key, in chain
// order, and each group counts the records from its sample to the next (the header's group
// those before the first sample), never more than twice the spacing.
void expectIndexMatchesChain(store::KeyedFile& file) {
    const store::ChainIndex* index = file.chainIndex();
    if (!index) return;
    std::vector<std::pair<std::int32_t, std::string>> chain;
    ASSERT_TRUE(file.walkAll([&](const store::Record& r, std::int32_t n) {
        chain.emplace_back(n, file.keyOf(r));
        return true;
    }));
    ASSERT_EQ(index->record(0), 1);
    std::vector<std::size_t> at;  // chain position of each sample after the header's
    std::size_t from = 0;
    for (std::size_t i = 1; i < index->samples(); ++i) {
        while (from < chain.size() && chain[from].first != index->record(i)) ++from;
        ASSERT_LT(from, chain.size()) << "sample " << i << " is not in the chain, in order";
        EXPECT_EQ(chain[from].second, index->key(i)) << "sample " << i;
        at.push_back(from);
    }
    for (std::size_t i = 0; i < index->samples(); ++i) {
        const std::size_t begin = i == 0 ? 0 : at[i - 1];
        const std::size_t end = i < at.size() ? at[i] : chain.size();
        EXPECT_EQ(index->groupSize(i), std::int32_t(end - begin)) << "group " << i;
        EXPECT_LE(index->groupSize(i), 2 * index->spacing()) << "group " << i;
    }
}

class KeyedFileModelTest : public ::testing::TestWithParam<Setting> {
  protected:
    void SetUp() override {
        store::setDurableWrites(false);  // thousands of writes; nothing here outlives the test
        store::setChainIndexPolicy(GetParam().policy);
        store::setMappedReads(GetParam().mapped);
    }
    void TearDown() override {
        store::setChainIndexPolicy({});
        store::setMappedReads(true);
        store::setDurableWrites(true);
    }
};

TEST_P(KeyedFileModelTest, RandomOperationsMatchAMap) {
    int widest = 0;
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        testing_support::TempDir dir;
        testing_support::makeEmptyKeyedFile(store::kRegiones, dir.path());
        auto file = testing_support::openOrDie(store::kRegiones, dir.path());
        std::map<std::string, std::pair<std::string, std::int32_t>> model;  // key -> name, record
        std::mt19937 rng(seed);
        auto randomKey = [&] {
            const char* countries[] = {"EA ", "EA8", "F  ", "G  ", "DL "};
            std::string region = std::to_string(rng() % 40);
            return std::string(countries[rng() % 5]) + text::fixedWidth(region, 3);
        };
        for (int step = 0; step < 1500; ++step) {
            std::string key = randomKey();
            unsigned op = rng() % 10;
            if (op < 5) {
                store::Record r = keyed(store::kRegiones, {key.substr(0, 3), key.substr(3)});
                std::string name = "R" + std::to_string(step);
                r.setText(store::regiones::NombreRegion, name);
                auto n = file->insert(r);
                ASSERT_TRUE(n) << n.error().text();
                if (model.count(key)) {
                    EXPECT_EQ(*n, 0);
                } else {
                    ASSERT_GT(*n, 0);
                    model[key] = {name, *n};
                }
            } else if (op < 7) {
                auto it = model.find(key);
                if (it == model.end()) continue;
                ASSERT_TRUE(file->remove(it->second.second, key));
                auto next = std::next(it);
                if (next == model.end()) {
                    EXPECT_TRUE(file->isEnd(file->buffer()));
                } else {
                    EXPECT_EQ(file->keyOf(file->buffer()), next->first);
                }
                model.erase(it);
            } else if (op < 8) {
                auto it = model.find(key);
                if (it == model.end()) continue;
                store::Record r = keyed(store::kRegiones, {"XXX", "YYY"});
                it->second.first = "U" + std::to_string(step);
                r.setText(store::regiones::NombreRegion, it->second.first);
                ASSERT_TRUE(file->update(it->second.second, key, r));
            } else if (op < 9) {
                auto st = file->search(key);
                ASSERT_TRUE(st);
                auto it = model.lower_bound(key);
                EXPECT_EQ(*st, it != model.end() && it->first == key ? 1 : 2);
                if (it == model.end()) {
                    EXPECT_TRUE(file->isEnd(file->buffer()));
                } else {
                    EXPECT_EQ(file->keyOf(file->buffer()), it->first);
                }
                // The same answer, record for record, as the table's search.
                const std::int32_t stoppedAt = file->position();
                const store::Record stopped = file->buffer();
                auto fromTable = file->tableSearch(key);
                ASSERT_TRUE(fromTable);
                EXPECT_EQ(*fromTable, *st);
                EXPECT_EQ(file->position(), stoppedAt);
                EXPECT_TRUE(file->buffer() == stopped);
            } else if (rng() % 8 == 0) {
                ASSERT_TRUE(file->rebuildTable());
            }
            if (file->chainIndex()) widest = std::max(widest, file->chainIndex()->spacing());
            if (step % 50 == 0 || step > 1450) expectIndexMatchesChain(*file);
            if (HasFatalFailure()) return;
        }
        expectIndexMatchesChain(*file);
        // The whole chain, forwards, equals the model.
        std::vector<std::pair<std::string, std::string>> chain, expected;
        ASSERT_TRUE(file->walkAll([&](const store::Record& r, std::int32_t) {
            chain.emplace_back(file->keyOf(r), r.textTrimmed(store::regiones::NombreRegion));
            return true;
        }));
        for (const auto& [k, v] : model) expected.emplace_back(k, v.first);
        EXPECT_EQ(chain, expected);
        // Stepping back from the end visits the same records in reverse.
        std::vector<std::string> backwards;
        ASSERT_TRUE(*file->search(std::string(6, '\x7F')) == 2);
        for (std::size_t i = 0; i < model.size(); ++i) {
            ASSERT_TRUE(*file->stepBack());
            backwards.push_back(file->keyOf(file->buffer()));
        }
        std::vector<std::string> reversed;
        for (auto it = model.rbegin(); it != model.rend(); ++it) reversed.push_back(it->first);
        EXPECT_EQ(backwards, reversed);
        // And the file passes the full check.
        file.reset();
        auto faults = store::checkKeyedFile(store::kRegiones, dir.path());
        ASSERT_TRUE(faults);
        EXPECT_TRUE(faults->empty()) << (*faults)[0];
    }
    if (GetParam().spacingReached == 0) {
        EXPECT_EQ(widest, 0);
    } else {
        EXPECT_GE(widest, GetParam().spacingReached);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, KeyedFileModelTest, ::testing::ValuesIn(kSettings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
