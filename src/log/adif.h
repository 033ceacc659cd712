// The station log in the log exchange format every logging program reads (ADIF 3.1, the ADI
// form), without losing a contact or a field: each contact goes out with the fields its records
// give, and the fields its records could not hold exactly (kept beside them, by contact number,
// with their original text) replace or join them, so that a log read in and written out again
// holds every field of every contact with its value.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "log/adif_reader.h"
#include "log/contact_log.h"
#include "log/log_time.h"
#include "store/extras_file.h"
#include "store/keyed_file.h"

namespace stationlog::adif {

// Fields of one contact as the file writes them: names in capitals, values in UTF-8.
using Fields = std::vector<std::pair<std::string, std::string>>;

// The fields the records give for a contact: CALL, QSO_DATE and TIME_ON (in UTC: a log kept in
// local time is turned with the zone's rules of the date), FREQ, BAND, MODE and SUBMODE, the
// reports, TX_PWR (when known), the QSL statuses and dates, COMMENT, the station's NAME, QTH and
// GRIDSQUARE (when `station` is given), and the program's own APP_TSFREC_ fields where the
// standard ones cannot say it (the transceiver's reverse modes, QSL texts that are no status).
Fields recordFields(const store::Record& contact, const store::Record* station, LogTime logTime);

// The fields written for a contact: `rendered` with each field that `extras` holds replaced by
// its kept value, or left out, then the kept fields the records do not give, in their order.
Fields exportedFields(const Fields& rendered, const store::ExtraFields& extras);

// What a contact read from a file keeps beside its records: each field whose value the records
// do not give back exactly, and a mark for each field the records give that the file's record
// did not have (except the call sign, the date and time and the station's name, QTH and grid).
store::ExtraFields extrasOf(const FileRecord& original, const Fields& rendered);

// After an edit in the contact window: `extras` without the fields whose rendered value the edit
// changed (what the operator typed wins over what was read).
store::ExtraFields afterEdit(const store::ExtraFields& extras, const Fields& before,
                             const Fields& after);

// Appends one field as the ADI form writes it, "<NAME:LENGTH>value " (the length in bytes).
void writeField(std::string& out, std::string_view name, std::string_view value);

// The mode number's ADIF MODE and SUBMODE (log/adif_modes.h).
std::pair<std::string, std::string> modeOf(int mode);

// The whole log as ADI text through `write`: a header with ADIF_VER, PROGRAMID and
// CREATED_TIMESTAMP (`timestamp`, "YYYYMMDD HHMMSS" UTC), then every contact in key order.
// Lengths count bytes. Stops and fails when `write` returns false.
store::Status exportTo(ContactLog& log, std::string_view timestamp, LogTime logTime,
                       const std::function<bool(std::string_view)>& write);
store::Result<std::string> exportLog(ContactLog& log, std::string_view timestamp,
                                     LogTime logTime = LogTime::Utc);

struct ImportReport {
    int added = 0;
    int skipped = 0;
    // One per skipped record ("record N: reason") and per record read with a remark.
    std::vector<std::string> lines;
    // Stations of added contacts that could not be made (the call-sign file full), and why.
    int stationsNotMade = 0;
    std::string stationsWhy;
    // Where the skipped records were written; empty when none was skipped or no file was asked.
    std::string rejectedFile;
    // The failure that stopped the import part-way (a full disk): what was added before it is
    // in the log, whole.
    std::optional<store::Error> failure;
};

struct ImportOptions {
    LogTime logTime = LogTime::Utc;
    // Called with every record that is not stored (its bytes as read) and why.
    std::function<void(const FileRecord&, const std::string& why)> rejected;
    // When given: called with every record stored and the record number of its contact.
    std::function<void(const FileRecord&, std::int32_t)> added;
    // When given: called instead of `rejected` for a record whose contact is logged already.
    std::function<void(const FileRecord&)> loggedAlready;
    // Whether the access tables are rebuilt at the end. A caller that adds a few contacts at a
    // time rebuilds them itself, once rebuildAfter() contacts have been added.
    bool rebuildTables = true;
};

// Adds every record `reader` gives as a contact (numbered by the contact counter) with its
// fields, and a call-sign record for a station not on file (its NAME, QTH and GRIDSQUARE; its
// country, region and province from the prefix of the part of its call sign that decides its
// entity). Skips, with a reason, records that are broken, whose call sign has no home call of
// six characters at most, without a valid QSO_DATE or TIME_ON (TIME_OFF stands for a missing
// TIME_ON, and says so), whose FREQ is no plain decimal number, and contacts logged already (the
// same call sign, date, time, band and mode). A second contact with the same station in the same
// minute is kept at the next free minute of the key, its true time among its fields. Writes
// are made durable once at the end. Refused, with nothing added, when the text is not ADIF.
store::Result<ImportReport> importRecords(Reader& reader, ContactLog& log,
                                          const ImportOptions& options);
// The same over a text in memory.
store::Result<ImportReport> importLog(std::string_view text, ContactLog& log,
                                      LogTime logTime = LogTime::Utc);
// The same over the file `path`, writing the records it skips, byte for byte with the file's
// header, to NAME.rejected.adi beside it. A folder, a pipe, a device or a file over 1 GiB is
// refused before anything is read.
store::Result<ImportReport> importFile(const std::filesystem::path& path, ContactLog& log,
                                       LogTime logTime = LogTime::Utc);
// How many records an import adds to `file` before it rebuilds its access table: 500, or a
// quarter of the file when that is more, so that the searches stay short while the file grows
// and the rebuilds (each a walk of the whole file) cost a few walks in all.
int rebuildAfter(const store::KeyedFile& file);
// Where importFile writes the skipped records of `path`.
std::filesystem::path rejectedPath(const std::filesystem::path& path);

}  // namespace stationlog::adif
