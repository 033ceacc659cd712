// Record layouts as data: each fixed-length record is a list of fields (name, offset, width,
// type). One codec reads and writes every field of every file by that list.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace store {

enum class FieldType : std::uint8_t {
    Text,    // Windows-1252 bytes, left-aligned, blank-padded
    Int16,   // little-endian signed
    Int32,   // little-endian signed
    Single,  // IEEE 754 single precision, little-endian
    Double,  // IEEE 754 double precision, little-endian
};

struct Field {
    std::string_view name;
    int offset;
    int width;
    FieldType type;
};

// A record layout: the fields in record order and the record length.
struct RecordLayout {
    std::string_view name;  // for messages: "CIUDADES"
    int length;
    std::span<const Field> fields;

    // Index of the field with that name, or -1.
    constexpr int indexOf(std::string_view fieldName) const {
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name == fieldName) return static_cast<int>(i);
        return -1;
    }
};

// True when the fields follow each other without gaps or overlaps, each has the width of its
// type, and together they fill exactly `length` bytes. Used in static_asserts of the layouts.
constexpr bool isContiguous(std::span<const Field> fields, int length) {
    int offset = 0;
    for (const Field& f : fields) {
        if (f.offset != offset || f.width <= 0) return false;
        if (f.type == FieldType::Int16 && f.width != 2) return false;
        if ((f.type == FieldType::Int32 || f.type == FieldType::Single) && f.width != 4)
            return false;
        if (f.type == FieldType::Double && f.width != 8) return false;
        offset += f.width;
    }
    return offset == length;
}

}  // namespace store
