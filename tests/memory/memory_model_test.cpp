// Model check: random sequences of bank and memory inserts on the memory file, compared after
// each with a sorted map of what the file should hold; the file check stays clean and a table
// rebuild changes no answer.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "data_command.h"
#include "memory/memory_file.h"
#include "memory/memory_keys.h"
#include "store/record_file.h"
#include "support/temp_dir.h"

namespace {

using memory::AltaStatus;
using memory::MemoryFile;
using memory::MemoryKind;

// What a search answered: its status and the record it stopped at.
std::pair<int, std::int32_t> answer(MemoryFile& file, const std::string& key) {
    auto found = file.AccesoMemoria(key);
    EXPECT_TRUE(found) << found.error().text();
    return {found ? *found : 0, file.position()};
}

TEST(MemoryModelTest, RandomBankAndMemoryInsertsMatchASortedMap) {
    store::setDurableWrites(false);  // thousands of writes; nothing here outlives the test
    const char* const modes[] = {"LSB", "USB", "CW", "FM", "AM", "FSK", "CS-R", "FSK-R"};
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        testing_support::TempDir dir;
        MemoryFile file(dir.path());
        ASSERT_TRUE(file.InicializarMemorias());
        std::map<std::string, std::pair<std::string, std::int32_t>> model;  // key -> comment, n
        std::vector<std::string> banks;
        std::mt19937 rng(seed);
        auto probe = [&] {  // a key that may or may not be in the file
            return memory::memoryKey(memory::bankCode(static_cast<int>(rng() % 30)),
                                     modes[rng() % 8],
                                     *memory::frequencyField(1800.0 + (rng() % 50) * 0.5));
        };

        for (int step = 0; step < 400; ++step) {
            std::string key;
            MemoryKind kind;
            if (banks.empty() || rng() % 4 == 0) {
                kind = MemoryKind::Bank;
                key = memory::bankKey(memory::bankCode(static_cast<int>(rng() % 30)));
            } else {
                kind = MemoryKind::Memory;
                const std::string& bank = banks[rng() % banks.size()];
                key = memory::memoryKey(bank, modes[rng() % 8],
                                        *memory::frequencyField(1800.0 + (rng() % 50) * 0.5));
            }
            const std::string comment = "C" + std::to_string(step);
            auto added = file.AltaMemoria(kind, key, comment);
            ASSERT_TRUE(added) << added.error().text();
            if (model.count(key)) {
                EXPECT_EQ(*added, AltaStatus::Exists) << key;
            } else {
                ASSERT_EQ(*added, AltaStatus::Added) << key;
                model[key] = {comment, file.position()};
                if (kind == MemoryKind::Bank) banks.push_back(key.substr(0, 3));
            }
            ASSERT_EQ(file.recordCount(), static_cast<std::int32_t>(model.size()) + 2);

            // Every key is found at its record with its comment.
            for (const auto& [k, value] : model) {
                ASSERT_EQ(answer(file, k), std::make_pair(1, value.second)) << k;
                ASSERT_EQ(file.comment().substr(0, value.first.size()), value.first);
            }
            // The chain is in key order both ways.
            std::vector<std::string> forward, backward;
            ASSERT_TRUE(file.read(1));
            for (std::size_t i = 0; i <= model.size(); ++i) {
                ASSERT_TRUE(file.readNext());
                if (file.atEnd()) break;
                forward.push_back(file.bank() + file.mode() + file.frequency());
            }
            ASSERT_TRUE(file.read(2));
            for (std::size_t i = 0; i <= model.size(); ++i) {
                ASSERT_TRUE(file.readPrevious());
                if (file.atHeader()) break;
                backward.insert(backward.begin(), file.bank() + file.mode() + file.frequency());
            }
            std::vector<std::string> expected;
            for (const auto& entry : model) expected.push_back(entry.first);
            ASSERT_EQ(forward, expected);
            ASSERT_EQ(backward, expected);

            // The data command finds nothing wrong.
            if (step % 10 == 0 || step == 399) {
                std::ostringstream out, err;
                ASSERT_EQ(datacmd::run({"check", "MEMORIAS"}, dir.path(), out, err), 0)
                    << out.str() << err.str();
            }
            // A rebuild gives the same answers, for keys present and absent.
            if (rng() % 40 == 0 || step == 399) {
                std::vector<std::string> keys;
                for (int i = 0; i < 50; ++i) keys.push_back(probe());
                for (const auto& entry : model) keys.push_back(entry.first);
                std::vector<std::pair<int, std::int32_t>> before;
                for (const std::string& k : keys) before.push_back(answer(file, k));
                ASSERT_TRUE(file.rebuildTable());
                for (std::size_t i = 0; i < keys.size(); ++i)
                    ASSERT_EQ(answer(file, keys[i]), before[i]) << keys[i];
                MemoryFile reopened(dir.path());
                ASSERT_TRUE(reopened.open());
                for (std::size_t i = 0; i < keys.size(); ++i)
                    ASSERT_EQ(answer(reopened, keys[i]), before[i]) << keys[i];
            }
        }
    }
    store::setDurableWrites(true);
}

}  // namespace
