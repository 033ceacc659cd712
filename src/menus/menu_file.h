// "Menus.DAT", the file of menu sets: one 159-byte record per set, addressed directly by set
// number, read and written in place; the initialisation writes a new file beside the old one.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "menus/menu_set.h"
#include "store/record_file.h"
#include "store/status.h"

namespace menus {

class MenuFile {
  public:
    // The file "Menus.DAT" of `dataDir` (any letter case on disk); nothing is opened yet.
    explicit MenuFile(std::filesystem::path dataDir);

    // Opens the file for reading and writing. NotFound when it does not exist.
    store::Status open();
    bool isOpen() const { return file_ != nullptr; }
    void close() { file_.reset(); }

    // Whole records in the file; 0 when it is not open.
    int recordCount() const;

    // Set `number`: a number past the end of the file (or in a partial record at its end)
    // reads as a free record. Refused for numbers outside 1 .. 32767 and when the file is not
    // open.
    store::Result<MenuSet> read(int number);

    // Writes set `number` in place and makes it durable. A number past the end grows the file,
    // the records between the old end and `number` written as free records. Refused for
    // numbers outside 1 .. 32767 and when the file is not open.
    store::Status write(int number, const MenuSet& set);

    // Replaces the file with one that holds the factory set of `languageCode` alone: the new
    // file is written beside the old one, renamed into place when complete and then opened. On
    // failure the old file is left whole, and open as it was.
    store::Status initialise(std::string_view languageCode);

  private:
    std::filesystem::path path() const;
    store::Status checkNumber(int number) const;

    std::filesystem::path dataDir_;
    std::unique_ptr<store::RecordFile> file_;
};

}  // namespace menus
