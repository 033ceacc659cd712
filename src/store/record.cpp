// The one codec of fixed-length records: every field read and written by its layout entry.
#include "store/record.h"

#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>

#include "text/fixed_field.h"

namespace store {

namespace {
// Bytes are widened through unsigned char so a negative char cannot fill the high bits. The low
// byte comes first whatever the host order, so 01 02 03 04 gives 0x04030201.
std::uint32_t load32(const char* p) {
    auto b = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
           std::uint32_t(b[3]) << 24;
}
// This is the inverse of load32: the lowest byte goes to p[0].
void store32(char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
}  // namespace

// The 32 loaded bits are reinterpreted unchanged as a float.
float readSingle(const char* p) {
    return std::bit_cast<float>(load32(p));
}
// The low word is at p and the high word at p + 4, matching writeDouble.
double readDouble(const char* p) {
    std::uint64_t v = std::uint64_t(load32(p)) | std::uint64_t(load32(p + 4)) << 32;
    return std::bit_cast<double>(v);
}
void writeInt16(char* p, std::int32_t value) {
    // Only the low 16 bits survive the cast. For example, 40000 is stored as 0x9C40, which
    // readInt16 returns as -25536.
    auto v = static_cast<std::uint16_t>(value);
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>(v >> 8);
}
void writeInt32(char* p, std::int32_t value) {
    store32(p, static_cast<std::uint32_t>(value));
}
void writeSingle(char* p, float value) {
    store32(p, std::bit_cast<std::uint32_t>(value));
}
void writeDouble(char* p, double value) {
    auto v = std::bit_cast<std::uint64_t>(value);
    store32(p, static_cast<std::uint32_t>(v));
    store32(p + 4, static_cast<std::uint32_t>(v >> 32));
}

// bytes_ starts as all zero bytes and clear() then blanks each field. Any bytes not covered by a
// field stay zero.
Record::Record(const RecordLayout& layout) : layout_(&layout), bytes_(layout.length, '\0') {
    clear();
}

Record::Record(const RecordLayout& layout, std::string_view bytes)
    : layout_(&layout), bytes_(bytes) {
    assert(bytes_.size() == static_cast<std::size_t>(layout.length));
    // The assert fires only in debug builds. Otherwise resize pads short input with zero bytes or
    // cuts long input, so bytes_ always holds layout.length bytes.
    bytes_.resize(layout.length, '\0');
}

void Record::clear() {
    for (const Field& f : layout_->fields)
        std::memset(bytes_.data() + f.offset, f.type == FieldType::Text ? ' ' : 0, f.width);
}

int Record::field(std::string_view name) const {
    int i = layout_->indexOf(name);
    assert(i >= 0);
    return i;
}

std::string_view Record::text(int field) const {
    const Field& f = layout_->fields[field];
    // The view points into bytes_. It goes stale once the record is changed in size or destroyed.
    return std::string_view(bytes_).substr(f.offset, f.width);
}

std::string Record::textTrimmed(int field) const {
    return std::string(text::trimRight(text(field)));
}

std::int32_t Record::integer(int field) const {
    // The value goes through number(), so a Single field holding 2.7 yields 2 after truncation
    // toward zero.
    return static_cast<std::int32_t>(number(field));
}

double Record::real(int field) const {
    return number(field);
}

// Int16, Int32 and Single values all widen to double exactly. A Text field trips the assert, and
// release builds return 0.
double Record::number(int field) const {
    const Field& f = layout_->fields[field];
    const char* p = bytes_.data() + f.offset;
    switch (f.type) {
        case FieldType::Int16:
            return readInt16(p);
        case FieldType::Int32:
            return readInt32(p);
        case FieldType::Single:
            return readSingle(p);
        case FieldType::Double:
            return readDouble(p);
        case FieldType::Text:
            break;
    }
    assert(false && "number() of a text field");
    return 0;
}

void Record::setText(int field, std::string_view value) {
    const Field& f = layout_->fields[field];
    assert(f.type == FieldType::Text);
    std::string v = text::fixedWidth(value, f.width);
    // Exactly f.width bytes are copied, so neighbouring fields stay untouched whatever fixedWidth
    // did to the value.
    std::memcpy(bytes_.data() + f.offset, v.data(), f.width);
}

void Record::setInteger(int field, std::int32_t value) {
    setNumber(field, value);
}
void Record::setReal(int field, double value) {
    setNumber(field, value);
}

void Record::setNumber(int field, double value) {
    const Field& f = layout_->fields[field];
    char* p = bytes_.data() + f.offset;
    switch (f.type) {
        case FieldType::Int16:
            // The double is first truncated toward zero to int32. writeInt16 then keeps its low 16
            // bits.
            writeInt16(p, static_cast<std::int32_t>(value));
            break;
        case FieldType::Int32:
            writeInt32(p, static_cast<std::int32_t>(value));
            break;
        case FieldType::Single:
            writeSingle(p, static_cast<float>(value));
            break;
        case FieldType::Double:
            writeDouble(p, value);
            break;
        case FieldType::Text:
            // In release builds a Text field is left unchanged.
            assert(false && "setNumber() of a text field");
            break;
    }
}

}  // namespace store
