// The memory file on the keyed-record engine.
#include "memory/memory_file.h"

#include "memory/memory_keys.h"
#include "store/file_check.h"
#include "store/keyed_files.h"
#include "text/fixed_field.h"

namespace memory {

namespace {
namespace f = store::memorias;
const std::string kName(MemoryFile::kFileName);
}  // namespace

MemoryFile::MemoryFile(std::filesystem::path dir) : dir_(std::move(dir)) {}

store::Status MemoryFile::requireOpen() const {
    if (file_) return {};
    return store::refused(kName, "the file is not open");
}

store::Status MemoryFile::open() {
    file_.reset();
    auto opened = store::KeyedFile::open(store::kMemorias, dir_, store::TableLoad::Required);
    if (!opened) return opened.error();
    // The engine's own walks stop at a broken chain; checking once here means that the panel
    // never has to show half a bank from a damaged file. The table is only a starting point for
    // searches, so its faults are not fatal.
    auto faults = store::checkKeyedFile(store::kMemorias, dir_);
    if (!faults) return faults.error();
    for (const std::string& fault : *faults) {
        if (fault.starts_with(kName + ": ")) {
            return store::corrupt(kName, fault.substr(kName.size() + 2));
        }
    }
    file_ = std::move(*opened);
    return {};
}

store::Result<store::SearchStatus> MemoryFile::AccesoMemoria(std::string_view key) {
    if (auto s = requireOpen(); !s) return s.error();
    return file_->search(key);
}

store::Result<AltaStatus> MemoryFile::AltaMemoria(MemoryKind kind, std::string_view key,
                                                  std::string_view comment) {
    if (auto s = requireOpen(); !s) return s.error();
    const std::string full = text::fixedWidth(key, kKeyWidth);
    store::Record record(*store::kMemorias.layout);
    record.setText(f::Banco, full.substr(0, kBankWidth));
    if (kind == MemoryKind::Bank) {
        record.setText(f::Modo, kBankMode);
        record.setText(f::Frecuencia, kBankFrequency);
    } else {
        record.setText(f::Modo, full.substr(kBankWidth, kModeWidth));
        record.setText(f::Frecuencia, full.substr(kBankWidth + kModeWidth, kFrequencyWidth));
    }
    record.setText(f::Comentario, comment);  // cut or padded to 30

    // An existing key is reported as such even in a full file.
    auto found = file_->search(file_->keyOf(record));
    if (!found) return found.error();
    if (*found == store::kFound) return AltaStatus::Exists;
    if (file_->recordCount() >= store::kMemorias.maxRecords) return AltaStatus::Full;
    auto added = file_->insert(record);
    if (!added) return added.error();
    return *added == 0 ? AltaStatus::Exists : AltaStatus::Added;
}

store::Status MemoryFile::InicializarMemorias() {
    // The old file stays open until the new one is in place; a failure keeps it in use.
    if (auto s = store::KeyedFile::initialise(store::kMemorias, dir_); !s) return s;
    return open();
}

store::Status MemoryFile::rebuildTable() {
    if (auto s = requireOpen(); !s) return s;
    return file_->rebuildTable();
}

std::int32_t MemoryFile::link(bool next) const {
    return file_->buffer().integer(next ? f::Next : f::Prev);
}

store::Status MemoryFile::read(std::int32_t n) {
    if (auto s = requireOpen(); !s) return s;
    if (n < 1 || n > file_->recordCount()) {
        return store::corrupt(kName, "record " + std::to_string(file_->position()) +
                                         " links to record " + std::to_string(n) +
                                         ", outside the " + std::to_string(file_->recordCount()) +
                                         " records counted");
    }
    return file_->read(n);
}

store::Status MemoryFile::readNext() {
    if (auto s = requireOpen(); !s) return s;
    if (file_->position() == 0) {
        if (auto s = read(1); !s) return s;
    }
    return read(link(true));
}

store::Status MemoryFile::readPrevious() {
    if (auto s = requireOpen(); !s) return s;
    if (file_->position() == 0) {
        if (auto s = read(1); !s) return s;
    }
    return read(link(false));
}

bool MemoryFile::atHeader() const {
    return file_->isHeader(file_->buffer());
}
bool MemoryFile::atEnd() const {
    return file_->isEnd(file_->buffer());
}
bool MemoryFile::atBank() const {
    return !atHeader() && !atEnd() && file_->buffer().text(f::Modo) == kBankMode;
}

store::Result<bool> MemoryFile::empty() {
    if (auto s = requireOpen(); !s) return s.error();
    // The buffer and position are put back: callers go on from where they were.
    const std::int32_t was = file_->position();
    if (auto s = file_->read(1); !s) return s.error();
    if (auto s = read(link(true)); !s) return s.error();
    const bool noBank = atEnd();
    if (was != 0) {
        if (auto s = file_->read(was); !s) return s.error();
    }
    return noBank;
}

std::string MemoryFile::bank() const {
    return std::string(file_->buffer().text(f::Banco));
}
std::string MemoryFile::mode() const {
    return std::string(file_->buffer().text(f::Modo));
}
std::string MemoryFile::frequency() const {
    return std::string(file_->buffer().text(f::Frecuencia));
}
std::string MemoryFile::comment() const {
    return std::string(file_->buffer().text(f::Comentario));
}

}  // namespace memory
