// The memory file "MEMORIAS.DAT" with its access table "MEMORIAS.IND": memory banks and memory
// channels in one keyed record file, only ever added to. Search (AccesoMemoria), insert
// (AltaMemoria), initialisation, table rebuild, and the steps along the chain that the memory
// panel browses with.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "store/keyed_file.h"

namespace memory {

enum class MemoryKind { Bank, Memory };

// What AltaMemoria did.
// (The formatter would glue the brace to the name.)
// clang-format off
enum class [[nodiscard]] AltaStatus {
    // clang-format on
    Added = 1,   // the record was added
    Exists = 2,  // a record with that key exists already; nothing was written
    Full = 3,    // the file holds 32767 records, the most its record numbers reach; nothing written
};

class MemoryFile {
  public:
    static constexpr std::string_view kFileName = "MEMORIAS.DAT";

    // A memory file of the data directory `dir`, not yet open.
    explicit MemoryFile(std::filesystem::path dir);

    // Opens the file and loads its table, then checks the whole file: a short file, a count
    // beyond the end, a broken or looping chain or keys out of order are an error naming the
    // file, so that browsing never meets them. The file stays closed on error.
    store::Status open();
    bool isOpen() const { return file_ != nullptr; }

    // The open file, for the table rebuild and for tests. Requires isOpen().
    store::KeyedFile& keyed() { return *file_; }
    std::int32_t recordCount() const { return file_->recordCount(); }

    // Searches for the 18-character key. 1: a record has exactly that key; 2: none has. Either
    // way the buffer holds the record where the search stopped (the end record at worst).
    store::Result<store::SearchStatus> AccesoMemoria(std::string_view key);

    // Adds a record whose key is `key`: a bank record (the bank code of the key, mode "00000",
    // frequency "0000000000") or a memory record (bank, mode and frequency of the key), with
    // `comment` cut or padded to 30 characters. The buffer then holds the new record.
    store::Result<AltaStatus> AltaMemoria(MemoryKind kind, std::string_view key,
                                          std::string_view comment);

    // Replaces the file with an empty one (header record 1, end record 2, count " 2") and a
    // fresh table, and opens it. The old file stays whole when the new one cannot be made.
    store::Status InicializarMemorias();

    // Rebuilds "MEMORIAS.IND" from the chain; the position is 0 afterwards.
    store::Status rebuildTable();

    // The record buffer and the number of the record it holds (0: none).
    const store::Record& buffer() const { return file_->buffer(); }
    std::int32_t position() const { return file_->position(); }

    // Reads record n, or the record after / before the one in the buffer (from position 0: the
    // header). No wrapping beyond what the chain itself does: after the end record comes the
    // header. A link outside the file is an error naming it.
    store::Status read(std::int32_t n);
    store::Status readNext();
    store::Status readPrevious();

    // Kinds of the record in the buffer.
    bool atHeader() const;
    bool atEnd() const;
    bool atBank() const;
    bool atMemory() const { return !atHeader() && !atEnd() && !atBank(); }
    // The header's next record is the end record: the file holds no bank.
    store::Result<bool> empty();

    // Fields of the record in the buffer, as stored (with their padding).
    std::string bank() const;
    std::string mode() const;
    std::string frequency() const;
    std::string comment() const;

  private:
    store::Status requireOpen() const;
    std::int32_t link(bool next) const;

    std::filesystem::path dir_;
    std::unique_ptr<store::KeyedFile> file_;
};

}  // namespace memory
