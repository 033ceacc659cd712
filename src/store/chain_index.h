// A finer index over the chain of a keyed record file, held in memory only: every few records
// in key order (a sample) with its key and record number, and how many records each sample
// heads up to the next one (its group). A search starts at the last sample not above its key
// instead of at an access-table entry, so it walks a few records at any file size. The keyed
// file builds, uses, checks and mends it (keyed_file.h); this class is only the sorted samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace store {

class ChainIndex {
  public:
    // Samples of `keyWidth`-byte keys, about `spacing` records apart. Sample 0 stands for the
    // header record (record 1): it sorts before every key and heads the records before
    // sample 1.
    ChainIndex(int keyWidth, int spacing);

    // What one sample of `keyWidth`-byte keys holds: its key, record number and group size.
    static constexpr std::size_t sampleBytes(int keyWidth) {
        return static_cast<std::size_t>(keyWidth) + 2 * sizeof(std::int32_t);
    }

    int spacing() const { return spacing_; }
    std::size_t samples() const { return records_.size(); }
    // Memory the index holds.
    std::size_t bytes() const;

    // The last sample whose key is not greater than `key` (given at full key width); 0 when
    // every sample's key is greater.
    std::size_t find(std::string_view key) const;
    std::string_view key(std::size_t i) const;
    std::int32_t record(std::size_t i) const { return records_[i]; }
    std::int32_t groupSize(std::size_t i) const { return sizes_[i]; }

    // Room for `samples` samples in all, so that a build holds no spare capacity.
    void reserve(std::size_t samples);
    // Building in key order: a new last sample heading `groupSize` records.
    void append(std::string_view key, std::int32_t record, std::int32_t groupSize);
    void setGroupSize(std::size_t i, std::int32_t size) { sizes_[i] = size; }
    // A sample after sample `i - 1`, its group taken from that group's end.
    void insert(std::size_t i, std::string_view key, std::int32_t record, std::int32_t groupSize);
    // Sample i goes; its records join the group before it (whose size the caller sets).
    void erase(std::size_t i);
    // Keeps every other sample (groups merge in pairs): half the memory, twice the spacing.
    void halve();

  private:
    std::size_t width_;
    int spacing_;
    std::string keys_;  // sample i's key at [i * width_, (i + 1) * width_); sample 0's is unused
    std::vector<std::int32_t> records_;
    std::vector<std::int32_t> sizes_;
};

}  // namespace store
