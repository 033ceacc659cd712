// Column files to a reference file: every line of the set is checked first, then the whole file
// is written beside the old one and renamed into place.
#include "store/reference_load.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>

#include "store/chained_file.h"
#include "store/data_dir.h"
#include "store/keyed_file.h"
#include "store/record_file.h"
#include "text/cp1252.h"
#include "text/fixed_field.h"
#include "text/number_format.h"
#include "text/numeric.h"

namespace store {

namespace {

using C = ColumnConversion;

// Numbers are read from the first 20 characters of their lines.
constexpr std::size_t kNumberWidth = 20;

// The coordinate columns take what the windows take: degrees of latitude 0 to 90 and of
// longitude 0 to 180, minutes 0 to 60, a hemisphere letter (beside a column's blank marker).
struct ColumnLimits {
    std::string_view column;
    double lowest;
    double highest;
    std::string_view letters;  // a text column: exactly one of these
};
constexpr ColumnLimits kLimits[] = {
    {"PAIS13.CSV", 0, 90, {}},    {"PAIS14.CSV", 0, 0, "NS"},   {"PAIS15.CSV", 0, 180, {}},
    {"PAIS16.CSV", 0, 0, "EW"},   {"CIUDAD05.CSV", 0, 90, {}},  {"CIUDAD06.CSV", 0, 60, {}},
    {"CIUDAD07.CSV", 0, 0, "NS"}, {"CIUDAD08.CSV", 0, 180, {}}, {"CIUDAD09.CSV", 0, 60, {}},
    {"CIUDAD10.CSV", 0, 0, "EW"},
};

const ColumnLimits* limitsOf(const ColumnFile& column) {
    for (const ColumnLimits& limits : kLimits)
        if (limits.column == column.name) return &limits;
    return nullptr;
}

std::vector<ColumnFile> paisesColumns() {
    using namespace paises;
    return {{"PAIS01.CSV", Codigo, C::Text, 0, {}},
            {"PAIS02.CSV", Nombre, C::Text, 0, {}},
            {"PAIS03.CSV", Regimen, C::Text, 0, {}},
            {"PAIS04.CSV", Gobernante, C::Text, 0, {}},
            {"PAIS05.CSV", Presidente, C::Text, 0, {}},
            {"PAIS06.CSV", Capital, C::Text, 0, {}},
            {"PAIS07.CSV", Lengua, C::Text, 0, {}},
            {"PAIS08.CSV", Religion, C::Text, 0, {}},
            {"PAIS09.CSV", Moneda, C::Text, 0, {}},
            {"PAIS10.CSV", Superficie, C::Number, 0, {}},
            {"PAIS11.CSV", PoblacionEn, C::Number, 0, {}},
            {"PAIS12.CSV", Poblacion, C::Number, 0, {}},
            {"PAIS13.CSV", Latitud, C::Number, 0, {}},
            {"PAIS14.CSV", CodigoLatitud, C::Text, 0, {}},
            {"PAIS15.CSV", Longitud, C::Number, 0, {}},
            {"PAIS16.CSV", CodigoLongitud, C::Text, 0, {}},
            {"PAIS17.CSV", DiferenciaHoraria, C::Tenths, 0, {}}};
}

std::vector<ColumnFile> regionesColumns() {
    using namespace regiones;
    // The name is cut to 30 characters although the field holds 35.
    return {{"REGION01.CSV", CodigoPais, C::Text, 0, {}},
            {"REGION02.CSV", Codigo, C::Text, 0, {}},
            {"REGION03.CSV", NombreRegion, C::Text, 30, {}}};
}

std::vector<ColumnFile> provinciasColumns() {
    using namespace provincias;
    return {{"PROVIN01.CSV", CodigoPais, C::Text, 0, {}},
            {"PROVIN02.CSV", CodigoRegion, C::Text, 0, {}},
            {"PROVIN03.CSV", CodigoProvincia, C::Text, 0, {}},
            {"PROVIN04.CSV", NombreProvincia, C::Text, 0, {}}};
}

std::vector<ColumnFile> ciudadesColumns() {
    using namespace ciudades;
    return {{"CIUDAD01.CSV", CodigoPais, C::Text, 0, {}},
            {"CIUDAD02.CSV", CodigoRegion, C::Text, 0, "VAC"},
            {"CIUDAD03.CSV", CodigoProvincia, C::Text, 0, "VAC"},
            {"CIUDAD04.CSV", NombreCiudad, C::Text, 0, {}},
            {"CIUDAD05.CSV", GradosLatitud, C::Number, 0, {}},
            {"CIUDAD06.CSV", MinutosLatitud, C::Number, 0, {}},
            {"CIUDAD07.CSV", CodigoLatitud, C::Text, 0, "VACIO"},
            {"CIUDAD08.CSV", GradosLongitud, C::Number, 0, {}},
            {"CIUDAD09.CSV", MinutosLongitud, C::Number, 0, {}},
            {"CIUDAD10.CSV", CodigoLongitud, C::Text, 0, "VACIO"}};
}

std::vector<ColumnFile> prefijosColumns() {
    using namespace prefijos;
    return {{"PRE01.CSV", Codigo, C::Text, 0, {}},
            {"PRE02.CSV", CodigoPais, C::Text, 0, {}},
            {"PRE03.CSV", CodigoRegion, C::Text, 0, "888"},
            {"PRE04.CSV", CodigoProvincia, C::Text, 0, "888"},
            {"PRE05.CSV", Comentario, C::Text, 0, "888"}};
}

// The city and prefix loads leave the last record's data in the end record.
bool endKeepsData(const KeyedFileSpec& spec) {
    return &spec == &kCiudades || &spec == &kPrefijos;
}

Error lineError(const ColumnFile& column, std::size_t line, const std::string& what) {
    return refused(std::string(column.name), "line " + std::to_string(line + 1) + ": " + what);
}

bool isDigit(std::string_view s, std::size_t i) {
    return i < s.size() && s[i] >= '0' && s[i] <= '9';
}

// The whole text is one number: sign, digits with an optional decimal point (a digit on at
// least one side of it), no exponent. "40,5" is not one: the comma would cut it.
bool isNumber(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool digits = false;
    while (isDigit(s, i)) ++i, digits = true;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (isDigit(s, i)) ++i, digits = true;
    }
    // No exponent: numbers in column files are written out in digits.
    return digits && i == s.size();
}

// A lead byte followed by the continuation bytes it asks for: a text written as UTF-8. In a
// Windows-1252 text of names such a pair ("Ã±") does not occur.
bool looksLikeUtf8(std::string_view s) {
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        auto lead = static_cast<unsigned char>(s[i]);
        int follow = lead >= 0xC2 && lead <= 0xDF   ? 1
                     : lead >= 0xE0 && lead <= 0xEF ? 2
                     : lead >= 0xF0 && lead <= 0xF4 ? 3
                                                    : 0;
        if (follow == 0 || i + static_cast<std::size_t>(follow) >= s.size()) continue;
        bool all = true;
        for (int k = 1; k <= follow; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            all = all && c >= 0x80 && c <= 0xBF;
        }
        if (all) return true;
    }
    return false;
}

Status checkBytes(const ColumnFile& column, std::size_t line, std::string_view value) {
    bool high = false;  // only a byte above 127 can begin a UTF-8 sequence
    for (unsigned char c : value) {
        high = high || c >= 0xC2;
        if (c < 32 || c == 127) {
            return lineError(column, line,
                             "the line holds the control character " + std::to_string(c));
        }
        if (text::cp1252::isUndefined(c)) {
            return lineError(column, line,
                             "byte " + std::to_string(c) + " is not a Windows-1252 character");
        }
    }
    if (high && looksLikeUtf8(value)) {
        return lineError(column, line,
                         "the line is written in UTF-8; column files hold Windows-1252 text");
    }
    return {};
}

// The value of a number column's line, checked to be a number that fits its field.
Result<double> numberOf(const ColumnFile& column, std::size_t line, const Field& field,
                        std::string_view value) {
    std::string_view head = text::trim(value);
    if (head.empty()) return 0.0;
    if (head.size() > kNumberWidth || !isNumber(head)) {
        return lineError(column, line, "\"" + std::string(head) + "\" is not a number");
    }
    double number = text::numericValue(value.substr(0, kNumberWidth));
    if (column.conversion == C::Tenths) number /= 10;
    double low = 0, high = 0;
    switch (field.type) {
        case FieldType::Int16:
            low = std::numeric_limits<std::int16_t>::min();
            high = std::numeric_limits<std::int16_t>::max();
            number = static_cast<double>(text::roundHalfEven(number));
            break;
        case FieldType::Int32:
            low = std::numeric_limits<std::int32_t>::min();
            high = std::numeric_limits<std::int32_t>::max();
            number = static_cast<double>(text::roundHalfEven(number));
            break;
        default:
            low = std::numeric_limits<float>::lowest();
            high = std::numeric_limits<float>::max();
            break;
    }
    if (!std::isfinite(number) || number < low || number > high) {
        return lineError(column, line,
                         "the number " + std::string(head) + " does not fit the field " +
                             std::string(field.name));
    }
    const ColumnLimits* limits = limitsOf(column);
    if (limits && (number < limits->lowest || number > limits->highest)) {
        return lineError(column, line,
                         "the number " + std::string(head) + " lies outside " +
                             text::formatPlain(limits->lowest, {"", "."}) + " to " +
                             text::formatPlain(limits->highest, {"", "."}) + ", what " +
                             std::string(field.name) + " takes");
    }
    return number;
}

// Fills `record` from line `line` of the column files (data fields and key fields; links are
// left to the caller). Refuses a line that cannot be stored.
Status buildRecord(const std::vector<ColumnFile>& columns,
                   const std::vector<std::string_view>& values, std::size_t line, Record& record) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const ColumnFile& column = columns[c];
        const std::string_view value = values[c];
        if (Status s = checkBytes(column, line, value); !s) return s;
        const Field& field = record.layout().fields[static_cast<std::size_t>(column.field)];
        if (column.conversion == C::Text) {
            if (!column.blankMarker.empty() && value.starts_with(column.blankMarker)) {
                record.setText(column.field, "");
            } else if (const ColumnLimits* limits = limitsOf(column);
                       limits && !limits->letters.empty() &&
                       (text::trimRight(value).size() != 1 ||
                        limits->letters.find(value[0]) == std::string_view::npos)) {
                std::string choices;
                for (char letter : limits->letters)
                    choices += (choices.empty() ? "" : " or ") + std::string(1, letter);
                return lineError(column, line,
                                 "\"" + std::string(value) + "\" is not a letter " +
                                     std::string(field.name) + " takes (" + choices + ")");
            } else {
                // setText pads to the field's width what was cut to the column's.
                auto width = static_cast<std::size_t>(column.width ? column.width : field.width);
                record.setText(column.field, value.substr(0, width));
            }
            continue;
        }
        auto number = numberOf(column, line, field, value);
        if (!number) return number.error();
        record.setNumber(column.field, *number);
    }
    return {};
}

}  // namespace

std::vector<ColumnFile> columnFiles(const KeyedFileSpec& spec) {
    if (&spec == &kPaises) return paisesColumns();
    if (&spec == &kRegiones) return regionesColumns();
    if (&spec == &kProvincias) return provinciasColumns();
    if (&spec == &kCiudades) return ciudadesColumns();
    if (&spec == &kPrefijos) return prefijosColumns();
    return {};
}

std::vector<std::string> columnFileNames(const KeyedFileSpec& spec) {
    std::vector<std::string> names;
    for (const ColumnFile& c : columnFiles(spec)) names.emplace_back(c.name);
    return names;
}

std::vector<const KeyedFileSpec*> loadableReferenceFiles() {
    return {&kPaises, &kRegiones, &kProvincias, &kCiudades, &kPrefijos};
}

namespace {

// The column files of a load, each read whole, and the number of lines they all have.
struct ColumnTexts {
    std::vector<std::string> files;
    std::size_t lines = 0;
};

Result<ColumnTexts> readColumns(const KeyedFileSpec& spec, const std::vector<ColumnFile>& columns,
                                const std::filesystem::path& dir) {
    ColumnTexts read;
    for (const ColumnFile& column : columns) {
        std::string columnName(column.name);
        auto text = readColumnText(resolveFile(dir, column.name), columnName);
        if (!text) return text.error();
        const std::size_t count = countLines(*text);
        if (count == 0) return refused(columnName, "the file has no line");
        if (!read.files.empty() && count != read.lines) {
            return refused(columnName, "the file has " + std::to_string(count) + " lines but " +
                                           std::string(columns[0].name) + " has " +
                                           std::to_string(read.lines));
        }
        read.lines = count;
        read.files.push_back(std::move(*text));
    }
    const std::string name(spec.fileName);
    if (read.lines + 2 > static_cast<std::size_t>(spec.maxRecords)) {
        return refused(std::string(columns[0].name), "more lines than " + name + " can hold (" +
                                                         std::to_string(spec.maxRecords - 2) + ")");
    }
    return read;
}

// The key of the record built from line `line` into `key`: refused, naming the column file of
// the key field at fault, when it holds a character keys may not hold or does not follow
// `previousKey` in ascending order.
Status lineKey(const KeyedFileSpec& spec, const std::vector<ColumnFile>& columns,
               const Record& record, std::size_t line, const std::string& previousKey,
               std::string& key) {
    auto keyColumn = [&](int keyField) {
        for (const ColumnFile& c : columns)
            if (c.field == keyField) return c;
        return columns[0];
    };
    key.clear();
    for (int f = 0; f < spec.keyFields; ++f) {
        std::string_view part = record.text(f);
        if (unstorableKeyChar(part))
            return lineError(keyColumn(f), line, "the key holds a character that cannot be stored");
        key += part;
    }
    if (line == 0 || previousKey < key) return {};
    const RecordLayout& layout = *spec.layout;
    int f = 0;
    std::size_t offset = 0;
    while (f + 1 < spec.keyFields && key.compare(offset, layout.fields[f].width, previousKey,
                                                 offset, layout.fields[f].width) == 0) {
        offset += static_cast<std::size_t>(layout.fields[f].width);
        ++f;
    }
    return lineError(
        keyColumn(f), line,
        "the key does not follow the key of line " + std::to_string(line) + " in ascending order");
}

}  // namespace

Status loadReferenceFile(const KeyedFileSpec& spec, const std::filesystem::path& dir) {
    const std::vector<ColumnFile> columns = columnFiles(spec);
    if (columns.empty()) {
        return refused(std::string(spec.fileName), "the file has no load from column files");
    }
    // Each column file is read whole and its lines walked in step with the others.
    auto read = readColumns(spec, columns, dir);
    if (!read) return read.error();
    const std::vector<std::string>& files = read->files;
    const std::size_t lines = read->lines;
    std::vector<std::size_t> at(files.size(), 0);
    std::vector<std::string_view> values(files.size());

    // The whole file is built in memory, every line checked on the way; only a complete file
    // is written, in one sequential write: header 1, data records 2 .. lines + 1, end record
    // lines + 2, chained in file order.
    ChainedFile file(spec, lines);
    Record record(*spec.layout);
    std::string previousKey, key;
    for (std::size_t line = 0; line < lines; ++line) {
        for (std::size_t c = 0; c < files.size(); ++c) nextLine(files[c], at[c], values[c]);
        record.clear();
        if (Status s = buildRecord(columns, values, line, record); !s) return s;
        if (Status s = lineKey(spec, columns, record, line, previousKey, key); !s) return s;
        std::swap(previousKey, key);
        file.append(record);
    }
    // The city and prefix end records keep the last record's data (still in `record`).
    return replaceFile(dir, spec.fileName,
                       file.bytes(false, endKeepsData(spec) && lines > 0 ? &record : nullptr));
}

}  // namespace store
