// The sorted samples of a keyed file's chain.
#include "store/chain_index.h"

#include <cstring>

namespace store {

// Keeps sorted samples of a keyed file's chain as three parallel arrays: keys packed back to back,
// `width_` bytes each, with their record numbers and group sizes. The constructor makes sample 0,
// an all-NUL key naming record 1 with size 0. `find` searches only samples 1 onward. `halve`
// merges pairs of samples and doubles the spacing.
ChainIndex::ChainIndex(int keyWidth, int spacing)
    : width_(static_cast<std::size_t>(keyWidth)), spacing_(spacing) {
    keys_.assign(width_, '\0');
    records_.push_back(1);
    sizes_.push_back(0);
}

std::size_t ChainIndex::bytes() const {
    // This is an estimate from capacities, so it drops after `halve` shrinks the arrays.
    return sizeof(*this) + keys_.capacity() + records_.capacity() * sizeof(std::int32_t) +
           sizes_.capacity() * sizeof(std::int32_t);
}

std::size_t ChainIndex::find(std::string_view key) const {
    // Binary search over samples 1 .. n-1 for the first key above `key`.
    std::size_t low = 1, high = records_.size();
    const char* keys = keys_.data();
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        // `key` must hold at least `width_` bytes, since `memcmp` reads that many.
        if (std::memcmp(keys + mid * width_, key.data(), width_) <= 0) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    // This is the last sample whose key is not above `key`, or 0 when none is. For example, with
    // samples "B", "D", "F" at 1..3 and key "D", `low` ends at 3 and 2 is returned.
    return low - 1;
}

std::string_view ChainIndex::key(std::size_t i) const {
    return std::string_view(keys_.data() + i * width_, width_);
}

void ChainIndex::reserve(std::size_t samples) {
    keys_.reserve(samples * width_);
    records_.reserve(samples);
    sizes_.reserve(samples);
}

void ChainIndex::append(std::string_view key, std::int32_t record, std::int32_t groupSize) {
    keys_.append(key.substr(0, width_));
    records_.push_back(record);
    sizes_.push_back(groupSize);
}

void ChainIndex::insert(std::size_t i, std::string_view key, std::int32_t record,
                        std::int32_t groupSize) {
    keys_.insert(i * width_, key.substr(0, width_));
    records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(i), record);
    sizes_.insert(sizes_.begin() + static_cast<std::ptrdiff_t>(i), groupSize);
}

void ChainIndex::erase(std::size_t i) {
    keys_.erase(i * width_, width_);
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(i));
    sizes_.erase(sizes_.begin() + static_cast<std::ptrdiff_t>(i));
}

void ChainIndex::halve() {
    // Sample 0 stays; of the others, the odd ones (1, 3, ...) stay and the one after each
    // joins its group.
    std::size_t kept = 1;
    for (std::size_t i = 1; i < records_.size(); ++i) {
        // With samples 0..4, samples 1 and 3 are kept, sample 2's size goes to sample 1 and sample
        // 4's size goes to sample 3.
        if (i % 2 == 0) {
            sizes_[kept - 1] += sizes_[i];
            continue;
        }
        std::memmove(keys_.data() + kept * width_, keys_.data() + i * width_, width_);
        records_[kept] = records_[i];
        sizes_[kept] = sizes_[i];
        ++kept;
    }
    keys_.resize(kept * width_);
    keys_.shrink_to_fit();
    records_.resize(kept);
    records_.shrink_to_fit();
    sizes_.resize(kept);
    sizes_.shrink_to_fit();
    // Each remaining sample now stands for about twice as many records.
    spacing_ *= 2;
}

}  // namespace store
