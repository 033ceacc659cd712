// Crash tests: a run of operations on a keyed file is stopped after every single write in turn
// (as if the power failed there), the file is recovered, and what it holds is checked against a
// model: every operation that returned is there, the interrupted one is whole or absent, the
// file checks clean and searches give the model's answers. Over every keyed file layout.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>

#include "store/file_check.h"
#include "store/keyed_file.h"
#include "store/record_file.h"
#include "store/repair.h"
#include "support/temp_dir.h"

namespace {

using store::KeyedFile;
using store::KeyedFileSpec;
using testing_support::TempDir;
using Model = std::map<std::string, std::string>;

struct Op {
    enum Kind { Insert, Remove, Update, Rebuild, Initialise } kind;
    std::string key;      // the composed key
    std::string payload;  // Insert, Update: the text the record carries
};

// The first text field after the key: what an update changes and the model remembers.
int payloadField(const KeyedFileSpec& spec) {
    const auto& fields = spec.layout->fields;
    for (int f = spec.keyFields; f < static_cast<int>(fields.size()); ++f) {
        if (fields[static_cast<std::size_t>(f)].type == store::FieldType::Text) return f;
    }
    return -1;
}

std::string payloadOf(const KeyedFileSpec& spec, const store::Record& r) {
    const int f = payloadField(spec);
    return f < 0 ? std::string() : std::string(r.textTrimmed(f));
}

store::Record recordFor(const KeyedFileSpec& spec, const std::string& key,
                        const std::string& payload) {
    store::Record r(*spec.layout);
    r.bytes().replace(0, key.size(), key);
    if (const int f = payloadField(spec); f >= 0) r.setText(f, payload);
    return r;
}

// The payload as the field keeps it (cut to the field's width).
std::string stored(const KeyedFileSpec& spec, const std::string& payload) {
    return payloadOf(
        spec, recordFor(spec, std::string(static_cast<std::size_t>(spec.keyWidth), 'A'), payload));
}

// A fixed run of operations for one file: inserts (some of keys already there), deletes and
// updates of keys the model holds, a table rebuild and one initialisation in the middle.
std::vector<Op> plan(const KeyedFileSpec& spec, unsigned seed) {
    std::mt19937 random(seed);
    const auto& first = spec.layout->fields[0];
    auto makeKey = [&] {
        std::string key;
        for (int f = 0; f < spec.keyFields; ++f) {
            const auto width =
                static_cast<std::size_t>(spec.layout->fields[static_cast<std::size_t>(f)].width);
            std::string part(1, static_cast<char>('A' + random() % 5));
            if (width > 1) part += static_cast<char>('0' + random() % 4);
            part.resize(width, ' ');
            key += part;
        }
        (void)first;
        return key;
    };
    std::vector<Op> ops;
    std::vector<std::string> keys;
    for (int i = 0; i < 26; ++i) {
        const int roll = static_cast<int>(random() % 10);
        if (i == 12) {
            ops.push_back({Op::Rebuild, {}, {}});
        } else if (i == 19 && spec.initialisable) {
            ops.push_back({Op::Initialise, {}, {}});
        } else if (roll < 6 || keys.empty()) {
            std::string key = makeKey();
            keys.push_back(key);
            ops.push_back({Op::Insert, key, stored(spec, "p" + std::to_string(i))});
        } else if (roll < 8) {
            ops.push_back({Op::Remove, keys[random() % keys.size()], {}});
        } else {
            ops.push_back(
                {Op::Update, keys[random() % keys.size()], stored(spec, "u" + std::to_string(i))});
        }
    }
    return ops;
}

// Runs one operation on the file and the model; false when a write failed (the stop).
bool apply(const Op& op, const KeyedFileSpec& spec, const std::filesystem::path& dir,
           std::unique_ptr<KeyedFile>& file, Model& model) {
    switch (op.kind) {
        case Op::Insert: {
            auto inserted = file->insert(recordFor(spec, op.key, op.payload));
            if (!inserted) return false;
            if (*inserted > 0) model.emplace(op.key, op.payload);
            return true;
        }
        case Op::Remove:
        case Op::Update: {
            auto found = file->search(op.key);
            if (!found) return false;
            if (*found != 1) return true;  // removed already
            const std::int32_t n = file->position();
            if (op.kind == Op::Remove) {
                if (!file->remove(n, op.key)) return false;
                model.erase(op.key);
            } else {
                if (!file->update(n, op.key, recordFor(spec, op.key, op.payload))) return false;
                model[op.key] = op.payload;
            }
            return true;
        }
        case Op::Rebuild:
            return static_cast<bool>(file->rebuildTable());
        case Op::Initialise: {
            file.reset();
            if (!KeyedFile::initialise(spec, dir)) return false;
            model.clear();
            auto reopened = KeyedFile::open(spec, dir, store::TableLoad::Required);
            if (!reopened) return false;
            file = std::move(*reopened);
            return true;
        }
    }
    return false;
}

Model modelAfter(Model model, const Op& op) {
    if (op.kind == Op::Insert) model.emplace(op.key, op.payload);
    if (op.kind == Op::Remove) model.erase(op.key);
    if (op.kind == Op::Update && model.count(op.key)) model[op.key] = op.payload;
    if (op.kind == Op::Initialise) model.clear();
    return model;
}

// What the file holds, key -> payload, read along its chain.
Model contents(const KeyedFileSpec& spec, KeyedFile& file) {
    Model out;
    EXPECT_TRUE(file.walkAll([&](const store::Record& r, std::int32_t) {
        out.emplace(file.keyOf(r), payloadOf(spec, r));
        return true;
    }));
    return out;
}

class CrashTest : public ::testing::TestWithParam<const KeyedFileSpec*> {
  protected:
    void SetUp() override { store::setDurableWrites(false); }
    void TearDown() override {
        store::stopWritingAfter(std::nullopt);
        store::setDurableWrites(true);
    }
};

TEST_P(CrashTest, EveryStopLeavesTheAcknowledgedStateOrTheInterruptedOneWhole) {
    const KeyedFileSpec& spec = *GetParam();
    const std::vector<Op> ops = plan(spec, 870u + static_cast<unsigned>(spec.keyWidth));
    bool completed = false;
    for (long stopAfter = 0; !completed; ++stopAfter) {
        ASSERT_LT(stopAfter, 2000) << "the run never completes";
        TempDir dir;
        ASSERT_TRUE(KeyedFile::initialise(spec, dir.path()));
        auto opened = KeyedFile::open(spec, dir.path(), store::TableLoad::Required);
        ASSERT_TRUE(opened);
        std::unique_ptr<KeyedFile> file = std::move(*opened);

        Model model;
        std::optional<Op> interrupted;
        store::stopWritingAfter(stopAfter);
        for (const Op& op : ops) {
            if (!apply(op, spec, dir.path(), file, model)) {
                interrupted = op;
                break;
            }
        }
        store::stopWritingAfter(std::nullopt);
        file.reset();
        completed = !interrupted;
        const std::string at =
            std::string(spec.id) + ", stopped after write " + std::to_string(stopAfter);

        // Recovery: the repair when the file does not check clean, then a clean check.
        auto repaired = store::repairKeyedFile(spec, dir.path());
        ASSERT_TRUE(repaired) << at << ": " << repaired.error().text();
        auto faults = store::checkKeyedFile(spec, dir.path());
        ASSERT_TRUE(faults) << at << ": " << faults.error().text();
        ASSERT_TRUE(faults->empty()) << at << ": " << faults->front();

        auto reopened = KeyedFile::open(spec, dir.path(), store::TableLoad::Required);
        ASSERT_TRUE(reopened) << at << ": " << reopened.error().text();
        const Model held = contents(spec, **reopened);
        if (interrupted) {
            const Model whole = modelAfter(model, *interrupted);
            EXPECT_TRUE(held == model || held == whole) << at << ": " << held.size() << " keys";
        } else {
            EXPECT_EQ(held, model) << at;
        }
        // Searches answer as the file's own contents say.
        for (const auto& [key, payload] : held) {
            auto found = (*reopened)->search(key);
            ASSERT_TRUE(found) << at;
            EXPECT_EQ(*found, 1) << at << " " << key;
            EXPECT_EQ(payloadOf(spec, (*reopened)->buffer()), payload) << at;
        }
        for (const Op& op : ops) {
            if (held.count(op.key) || op.key.empty()) continue;
            auto found = (*reopened)->search(op.key);
            ASSERT_TRUE(found) << at;
            EXPECT_EQ(*found, 2) << at << " " << op.key;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, CrashTest,
                         ::testing::ValuesIn(store::allKeyedFiles().begin(),
                                             store::allKeyedFiles().end()),
                         [](const auto& info) { return std::string(info.param->id); });

// Whole-file replacements: a stop before the rename leaves the old file byte for byte, after it
// the new one; never a mixture or no file, and the next write removes what the stop left.
TEST(CrashTestWholeFiles, AnInitialisationOrTableWriteIsOldOrNewNeverAMixture) {
    store::setDurableWrites(false);
    const KeyedFileSpec& spec = store::kMemorias;
    for (long stopAfter = 0; stopAfter < 8; ++stopAfter) {
        TempDir dir;
        ASSERT_TRUE(KeyedFile::initialise(spec, dir.path()));
        {
            auto file = KeyedFile::open(spec, dir.path(), store::TableLoad::Required);
            ASSERT_TRUE(file);
            for (const char* key : {"A", "B", "C"}) {
                ASSERT_TRUE((*file)->insert(
                    recordFor(spec, std::string(key).append(spec.keyWidth - 1, ' '), "x")));
            }
            ASSERT_TRUE((*file)->rebuildTable());
        }
        const std::string oldData = testing_support::readFile(dir / "MEMORIAS.DAT");
        store::stopWritingAfter(stopAfter);
        const bool done = static_cast<bool>(KeyedFile::initialise(spec, dir.path()));
        store::stopWritingAfter(std::nullopt);
        const std::string data = testing_support::readFile(dir / "MEMORIAS.DAT");
        EXPECT_TRUE(data == oldData || data.size() == 2u * 52u) << stopAfter;
        if (done) {
            EXPECT_EQ(data.size(), 2u * 52u);
        } else {
            EXPECT_EQ(data, oldData) << stopAfter << ": a stopped initialisation keeps the file";
        }
        // Whatever the stop left, the file opens and checks clean (after a table rebuild).
        auto file = KeyedFile::open(spec, dir.path(), store::TableLoad::Required);
        ASSERT_TRUE(file) << stopAfter << ": " << file.error().text();
        ASSERT_TRUE((*file)->rebuildTable());
        auto faults = store::checkKeyedFile(spec, dir.path());
        ASSERT_TRUE(faults);
        EXPECT_TRUE(faults->empty()) << stopAfter << ": " << faults->front();
        for (const auto& name : testing_support::fileNames(dir.path())) {
            EXPECT_EQ(name.find(".new-"), std::string::npos) << stopAfter << ": " << name;
        }
    }
    store::setDurableWrites(true);
}

}  // namespace
