// Small keyed files for the store tests: an empty file of any layout (header record 1, end
// record 2, fresh table) and a helper that fills a record's key fields.
#pragma once

#include <string>
#include <vector>

#include "store/access_table.h"
#include "store/keyed_file.h"
#include "store/record_file.h"
#include "support/temp_dir.h"
#include "text/fixed_field.h"

namespace testing_support {

inline void makeEmptyKeyedFile(const store::KeyedFileSpec& spec, const std::filesystem::path& dir) {
    store::Record header(*spec.layout), end(*spec.layout);
    for (int f = 0; f < spec.keyFields; ++f) {
        header.setText(f, text::lowSentinel(spec.layout->fields[f].width));
        end.setText(f, text::highSentinel(spec.layout->fields[f].width));
    }
    store::writeCountField(spec, header, 2, true);
    header.setNumber(spec.prevField(), 2);
    header.setNumber(spec.nextField(), 2);
    end.setNumber(spec.prevField(), 1);
    end.setNumber(spec.nextField(), 1);
    auto file = store::RecordFile::create(dir / std::string(spec.fileName), *spec.layout, "");
    (void)(*file)->write(1, header);
    (void)(*file)->write(2, end);
    writeFile(dir / std::string(spec.tableName), store::AccessTable(spec, 2).serialize());
}

// A record whose key fields are the components and whose data fields are blank.
inline store::Record keyed(const store::KeyedFileSpec& spec,
                           const std::vector<std::string>& components) {
    store::Record r(*spec.layout);
    for (std::size_t f = 0; f < components.size(); ++f) r.setText(int(f), components[f]);
    return r;
}

inline std::unique_ptr<store::KeyedFile> openOrDie(const store::KeyedFileSpec& spec,
                                                   const std::filesystem::path& dir) {
    auto opened = store::KeyedFile::open(spec, dir);
    if (!opened) throw std::runtime_error(opened.error().text());
    return std::move(*opened);
}

}  // namespace testing_support
