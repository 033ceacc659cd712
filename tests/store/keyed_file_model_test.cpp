// Model check: random inserts, deletions, updates, searches and rebuilds on a keyed file,
// compared at every step with a std::map holding what the file should hold.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "store/file_check.h"
#include "store/keyed_file.h"
#include "store_fixture.h"

namespace {

using testing_support::keyed;

TEST(KeyedFileModelTest, RandomOperationsMatchAMap) {
    store::setDurableWrites(false);  // thousands of writes; nothing here outlives the test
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
            } else if (rng() % 8 == 0) {
                ASSERT_TRUE(file->rebuildTable());
            }
        }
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
}

}  // namespace
