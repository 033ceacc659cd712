// The station log in the log exchange format every logging program reads (ADIF 3.1, the ADI
// form): the contacts written in key order with their station's name, city and locator, and
// files of ADIF 2 or 3 read back into the log, contact by contact, with a reason for each
// record that cannot be stored.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log/log_time.h"
#include "store/keyed_file.h"

namespace stationlog::adif {

// One record of a file: its fields (names in capitals, values as the file holds them) and its
// place in the file (1 for the first record after the header). `broken` says why the record is
// not whole (empty when it is).
struct FileRecord {
    std::size_t position = 0;
    std::vector<std::pair<std::string, std::string>> fields;
    std::string broken;
    // The value of field `name`; nullopt when the record has none.
    std::optional<std::string> get(std::string_view name) const;
};

struct ParsedFile {
    bool isAdif = false;  // at least one well-formed tag, or a header that ends with <EOH>
    std::vector<FileRecord> records;
};

// Reads ADI text: an optional header up to <EOH>, then fields `<NAME:LENGTH[:TYPE]>data` up to
// each <EOR>, names and type indicators in any case, anything but '<' between fields. Lengths
// count bytes; where that ends inside a UTF-8 character, characters are counted instead. A tag
// that does not close, a length that is not a number or that runs past the end of the file, and
// fields after the last <EOR> make a broken record. Never reads past the text.
ParsedFile parse(std::string_view text);

// The mode number's ADIF MODE and SUBMODE: LSB and USB are SSB with that submode; CW reverse
// ("CS-R") is CW; FSK and its reverse are RTTY. Empty for mode 8 and unknown numbers.
std::pair<std::string, std::string> modeOf(int mode);

// The whole log as an ADI file: a header with ADIF_VER, PROGRAMID and CREATED_TIMESTAMP
// (`timestamp`, "YYYYMMDD HHMMSS" UTC), then every contact in key order. Text is UTF-8 and each
// length counts its bytes. QSO_DATE and TIME_ON are UTC: a log kept in local time (`logTime`)
// has each contact's date and time turned into UTC with the zone's rules for that date.
store::Result<std::string> exportLog(store::KeyedFile& contactos, store::KeyedFile& indicativos,
                                     std::string_view timestamp, LogTime logTime = LogTime::Utc);

struct ImportReport {
    int added = 0;
    int skipped = 0;
    std::vector<std::string> lines;  // one per skipped record: "record N: reason"
};

// Adds every whole record of `text` as a contact (numbered by the contact counter), and a
// call-sign record for a station not on file (its NAME, QTH and GRIDSQUARE; its country, region
// and province from its prefix when `prefijos` is given). Skips, with a reason, records without
// a call sign that fits the file, a valid QSO_DATE or TIME_ON, and contacts already logged.
// Writes are made durable once at the end. Refused, with nothing added, when the text is not
// ADIF; fails when a file fails (what was added before stays).
// A log kept in local time (`logTime`) stores each contact's UTC date and time turned into local
// time.
store::Result<ImportReport> importLog(std::string_view text, store::KeyedFile& contactos,
                                      store::KeyedFile& indicativos, store::KeyedFile* prefijos,
                                      LogTime logTime = LogTime::Utc);

}  // namespace stationlog::adif
