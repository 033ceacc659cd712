// Whole keyed files in key order.
#include "store/chained_file.h"

#include <fstream>

#include "store/data_dir.h"
#include "store/record_file.h"
#include "text/fixed_field.h"

namespace store {

// Reserves room for `expected` data records of the layout's fixed length, so that appending them
// does not grow `data_` again; zero reserves nothing.
ChainedFile::ChainedFile(const KeyedFileSpec& spec, std::size_t expected) : spec_(spec) {
    data_.reserve(expected * static_cast<std::size_t>(spec.layout->length));
}

void ChainedFile::append(Record record) {
    // The header is record 1, so the k-th data record is record k + 1 and links to its neighbours
    // on both sides: the first append gets n = 2, prev 1 (the header), next 3. After m appends the
    // last one's next is m + 2, which is count(), the end record's number.
    const auto n = static_cast<std::int32_t>(records_ + 2);
    record.setNumber(spec_.prevField(), n - 1);
    record.setNumber(spec_.nextField(), n + 1);
    data_ += record.bytes();
    ++records_;
}

std::string ChainedFile::bytes(bool initial, const Record* endData) const {
    const RecordLayout& layout = *spec_.layout;
    const std::int32_t end = count();
    Record header(layout);
    Record last = endData ? *endData : Record(layout);
    // The first `keyFields` fields hold the key. The header gets the low sentinel and the end
    // record the high one, so they sort before and after every data key.
    for (int f = 0; f < spec_.keyFields; ++f) {
        const auto width =
            static_cast<std::size_t>(layout.fields[static_cast<std::size_t>(f)].width);
        header.setText(f, text::lowSentinel(width));
        last.setText(f, text::highSentinel(width));
    }
    writeCountField(spec_, header, end, initial);
    if (initial && spec_.endCopiesCount) writeCountField(spec_, last, end, initial);
    // The links close the chain into a ring. The header points back to the end record and forward
    // to record 2, and the end record points back to the last data record and forward to the
    // header. With no data records end = 2, so header and end record point only at each other.
    header.setNumber(spec_.prevField(), end);
    header.setNumber(spec_.nextField(), 2);
    last.setNumber(spec_.prevField(), end - 1);
    last.setNumber(spec_.nextField(), 1);
    std::string out;
    out.reserve(data_.size() + 2 * static_cast<std::size_t>(layout.length));
    out += header.bytes();
    out += data_;
    out += last.bytes();
    return out;
}

Status replaceFile(const std::filesystem::path& dir, std::string_view name,
                   const std::string& bytes) {
    const std::string display(name);
    ReplacingWriter writer(resolveFile(dir, name));
    {
        std::ofstream out(writer.tempPath(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) return ioError(display, "cannot write the new file");
    }
    return writer.commit(display);
}

}  // namespace store
