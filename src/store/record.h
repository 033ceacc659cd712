// One fixed-length record in memory: its bytes and the layout that says where each field is.
// Every read and write of a field goes through here, little-endian by byte shifts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/record_layout.h"

namespace store {

class Record {
  public:
    // A blank record: text fields blanks, numbers zero. `layout` must outlive the record.
    explicit Record(const RecordLayout& layout);
    // A record from raw bytes; `bytes` must hold exactly layout.length bytes.
    Record(const RecordLayout& layout, std::string_view bytes);

    const RecordLayout& layout() const { return *layout_; }
    const std::string& bytes() const { return bytes_; }
    std::string& bytes() { return bytes_; }

    // Field access by index into the layout's field list. The getters convert numbers of any
    // numeric type; `text` returns the field's bytes whole (with padding).
    std::string_view text(int field) const;
    std::string textTrimmed(int field) const;  // without trailing blanks
    std::int32_t integer(int field) const;     // Int16 or Int32 fields
    double real(int field) const;              // Single or Double fields
    double number(int field) const;            // any numeric field

    void setText(int field, std::string_view value);  // cut or padded to the width
    void setInteger(int field, std::int32_t value);   // Int16 fields keep the low 16 bits
    void setReal(int field, double value);            // Single fields round to float
    void setNumber(int field, double value);          // any numeric field

    // Named access, for tools and tests; the field must exist.
    int field(std::string_view name) const;

    // Blank every field: text fields blanks, numbers zero.
    void clear();

    friend bool operator==(const Record& a, const Record& b) { return a.bytes_ == b.bytes_; }

  private:
    const RecordLayout* layout_;
    std::string bytes_;
};

// Little-endian helpers on raw bytes, shared by the codec and the file headers.
// The two integer readers are inline: a chain walk reads two links per record.
inline std::int32_t readInt16(const char* p) {
    auto b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::int16_t>(std::uint16_t(b[0] | b[1] << 8));
}
inline std::int32_t readInt32(const char* p) {
    auto b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::int32_t>(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 |
                                     std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24);
}
float readSingle(const char* p);
double readDouble(const char* p);
void writeInt16(char* p, std::int32_t value);
void writeInt32(char* p, std::int32_t value);
void writeSingle(char* p, float value);
void writeDouble(char* p, double value);

}  // namespace store
