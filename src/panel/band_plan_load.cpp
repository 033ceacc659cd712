// The band-plan load from the five column files: all lines are checked first, then the whole
// file is written beside the old one and renamed into place.
#include "panel/band_plan_load.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "panel/band_plan_layout.h"
#include "panel/receive_range.h"
#include "store/data_dir.h"
#include "store/record.h"
#include "store/record_file.h"
#include "text/fixed_field.h"
#include "text/number_format.h"
#include "text/numeric.h"

namespace panel {

namespace {

constexpr int kColumnFiles = 5;
constexpr std::array<std::string_view, kColumnFiles> kColumnNames = {"F1.CSV", "F2.CSV", "F3.CSV",
                                                                     "F4.CSV", "F5.CSV"};
// Start and end are read from the first characters of their lines only.
constexpr std::size_t kFrequencyWidth = 5;

using Lines = std::vector<std::string>;

store::Error lineError(int file, std::size_t line, const std::string& what) {
    return store::refused(std::string(kColumnNames[file]),
                          "line " + std::to_string(line) + ": " + what);
}

// True when the text, after leading blanks, starts with a number that text::numericValue
// reads: an optional sign, then a digit, or a decimal point followed by a digit.
bool beginsWithNumber(std::string_view value) {
    std::size_t i = value.find_first_not_of(' ');
    if (i == std::string_view::npos) return false;
    if (value[i] == '+' || value[i] == '-') ++i;
    auto isDigit = [&](std::size_t k) {
        return k < value.size() && value[k] >= '0' && value[k] <= '9';
    };
    return isDigit(i) || (i < value.size() && value[i] == '.' && isDigit(i + 1));
}

bool isBlank(std::string_view line) {
    return text::trim(line).empty();
}

// The band name as stored: the first 4 characters, blank when they begin with "ND".
std::string bandName(std::string_view line) {
    if (line.substr(0, 2) == "ND") return {};
    return std::string(line.substr(0, kBandNameWidth));
}

// A description as stored: the line without its double quotes, cut to 40 characters.
std::string description(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (char c : line)
        if (c != '"') out.push_back(c);
    if (out.size() > kDescriptionWidth) out.resize(kDescriptionWidth);
    return out;
}

struct Segment {
    double start;
    double end;
};

store::Result<double> frequency(int file, std::size_t line, std::string_view value,
                                const char* what) {
    std::string_view head = value.substr(0, kFrequencyWidth);
    if (!beginsWithNumber(head)) {
        return lineError(
            file, line,
            std::string("the ") + what + " \"" + std::string(head) + "\" is not a number of kHz");
    }
    // Written out in digits: "1e99" would be stored as infinity and tuned at start-up.
    const std::string_view digits = text::trim(head);
    if (digits.find_first_of("eEdD") != std::string_view::npos) {
        return lineError(file, line,
                         std::string("the ") + what + " \"" + std::string(digits) +
                             "\" is written with an exponent; write the kHz in digits");
    }
    return text::numericValue(head);
}

// A frequency in an error text: plain decimal, as the column file would hold it.
std::string kHz(double value) {
    return text::formatPlain(value, text::Separators{"", "."});
}

}  // namespace

store::Status loadBandPlan(const std::filesystem::path& dataDir) {
    std::array<Lines, kColumnFiles> columns;
    for (int f = 0; f < kColumnFiles; ++f) {
        const std::string name(kColumnNames[f]);
        auto lines = store::readLines(store::resolveFile(dataDir, name), name);
        if (!lines) return lines.error();
        columns[f] = std::move(*lines);
    }

    // Blank lines after the last start are the end of the file, not segments.
    Lines& starts = columns[0];
    while (!starts.empty() && isBlank(starts.back())) starts.pop_back();
    const std::size_t count = starts.size();
    if (count == 0) return lineError(0, 1, "the file holds no band-plan segment");
    if (count > static_cast<std::size_t>(kMaxSegments)) {
        return lineError(0, kMaxSegments + 1,
                         "more than " + std::to_string(kMaxSegments) +
                             " segments; the record links of Frecs.DAT are 16-bit");
    }

    // Every column must describe the same segments line by line: a column that is short, or
    // that goes on with text beyond the last start, has been edited out of step with F1.CSV.
    for (int f = 1; f < kColumnFiles; ++f) {
        const Lines& lines = columns[f];
        if (lines.size() < count) {
            return lineError(f, lines.size() + 1,
                             "missing; F1.CSV has " + std::to_string(count) + " lines");
        }
        for (std::size_t n = count; n < lines.size(); ++n) {
            if (!isBlank(lines[n])) {
                return lineError(f, n + 1,
                                 "more lines than F1.CSV, which has " + std::to_string(count));
            }
        }
    }

    std::vector<Segment> segments;
    segments.reserve(count);
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t line = n + 1;
        auto start = frequency(0, line, columns[0][n], "start");
        if (!start) return start.error();
        auto end = frequency(1, line, columns[1][n], "end");
        if (!end) return end.error();
        const std::string range = " lies outside the transceiver's range (" + kHz(kLowestKHz) +
                                  " to " + kHz(kHighestKHz) + " kHz)";
        if (!inReceiveRange(*start)) return lineError(0, line, "the start " + kHz(*start) + range);
        if (*start > *end) {
            return lineError(1, line,
                             "the end " + kHz(*end) + " is below the start " + kHz(*start));
        }
        if (!inReceiveRange(*end)) return lineError(1, line, "the end " + kHz(*end) + range);
        segments.push_back({*start, *end});
    }

    // Header, segments 2 .. count + 1, trailer: a chain in file order, closed into a ring.
    const int records = static_cast<int>(count) + 2;
    const std::string fileName(kBandPlanFileName);
    store::ReplacingWriter writer(store::resolveFile(dataDir, fileName));
    {
        auto file = store::RecordFile::create(writer.tempPath(), kBandPlanLayout, fileName);
        if (!file) return file.error();
        store::Record record(kBandPlanLayout);

        record.setReal(kPlanStart, kHeaderStart);
        record.setReal(kPlanEnd, records);
        record.setInteger(kPlanPrevious, records);
        record.setInteger(kPlanNext, 2);
        if (auto s = (*file)->write(1, record); !s) return s;

        for (std::size_t n = 0; n < count; ++n) {
            const int r = static_cast<int>(n) + 2;
            record.clear();
            record.setReal(kPlanStart, segments[n].start);
            record.setReal(kPlanEnd, segments[n].end);
            record.setText(kPlanBand, bandName(columns[2][n]));
            record.setText(kPlanDescription1, description(columns[3][n]));
            record.setText(kPlanDescription2, description(columns[4][n]));
            record.setInteger(kPlanPrevious, r - 1);
            record.setInteger(kPlanNext, r + 1);
            if (auto s = (*file)->write(r, record); !s) return s;
        }

        record.clear();
        record.setReal(kPlanStart, kTrailerStart);
        record.setReal(kPlanEnd, kTrailerStart);
        record.setInteger(kPlanPrevious, records - 1);
        record.setInteger(kPlanNext, 1);
        if (auto s = (*file)->write(records, record); !s) return s;
    }
    return writer.commit(fileName);
}

}  // namespace panel
