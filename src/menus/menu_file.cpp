// The menu-set file: records by set number, free records past the end, and its initialisation.
#include "menus/menu_file.h"

#include <string>

#include "menus/factory_menu_set.h"
#include "store/data_dir.h"

namespace menus {

namespace {
// Built once from kMenuFileName. It names the file on disk and labels every error this class
// reports.
const std::string kName(kMenuFileName);
}

MenuFile::MenuFile(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

std::filesystem::path MenuFile::path() const {
    return store::resolveFile(dataDir_, kName);
}

// On failure file_ keeps what it held before, so a failed reopen leaves an already open file open.
store::Status MenuFile::open() {
    auto opened = store::RecordFile::open(path(), kMenuSetLayout, kName);
    if (!opened) return opened.error();
    file_ = std::move(*opened);
    return {};
}

// A partial record at the end is not counted, so read() treats it as a free record.
int MenuFile::recordCount() const {
    return file_ ? static_cast<int>(file_->recordsOnDisk()) : 0;
}

store::Status MenuFile::checkNumber(int number) const {
    if (!file_) return store::refused(kName, "the file is not open");
    if (number < kFirstSetNumber || number > kLastSetNumber) {
        return store::refused(kName, "set " + std::to_string(number) + " is outside " +
                                         std::to_string(kFirstSetNumber) + " to " +
                                         std::to_string(kLastSetNumber));
    }
    return {};
}

// Past the counted records, a default MenuSet is returned without reading the disk. That default
// is also the free record that write() pads with.
store::Result<MenuSet> MenuFile::read(int number) {
    if (auto s = checkNumber(number); !s) return s.error();
    if (number > recordCount()) return MenuSet();
    store::Record record(kMenuSetLayout);
    if (auto s = file_->read(number, record); !s) return s.error();
    return MenuSet::fromBytes(record.bytes());
}

// With 3 records on disk and number 6, records 4 and 5 are written as free records first, then 6.
// sync() runs once, after all of these writes.
store::Status MenuFile::write(int number, const MenuSet& set) {
    if (auto s = checkNumber(number); !s) return s;
    const MenuSet free;
    for (int n = recordCount() + 1; n < number; ++n) {
        if (auto s = file_->write(n, free.record()); !s) return s;
    }
    if (auto s = file_->write(number, set.record()); !s) return s;
    return file_->sync();
}

// The inner block ends the new RecordFile's lifetime before commit() puts the file in place. file_
// is reset only after a successful commit.
store::Status MenuFile::initialise(std::string_view languageCode) {
    store::ReplacingWriter writer(path());
    {
        auto created = store::RecordFile::create(writer.tempPath(), kMenuSetLayout, kName);
        if (!created) return created.error();
        if (auto s = (*created)->write(1, factoryMenuSet(languageCode).record()); !s) return s;
    }
    if (auto s = writer.commit(kName); !s) return s;
    file_.reset();
    return open();
}

}  // namespace menus
