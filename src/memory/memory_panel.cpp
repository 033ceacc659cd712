// The memory panel's procedures over the memory file, the radio state and the main window's line.
#include "memory/memory_panel.h"

#include <optional>
#include <utility>

#include "lang/messages.h"
#include "memory/memory_keys.h"
#include "text/fixed_field.h"

namespace memory {

namespace {
namespace m = lang::messages::tsfrec;

constexpr std::string_view kRowPattern = "###,##0.000";
const std::string kName(MemoryFile::kFileName);

// The first bank bank "+" and "-" look for when the box is empty.
constexpr int kFirstBrowsedBank = 1;

}  // namespace

MemoryPanel::MemoryPanel(MemoryFile& file, panel::RadioState& radio,
                         panel::FrequencySelection& frequency, panel::OperatingControls& controls,
                         MessageCallback showMessage, text::Separators separators)
    : file_(file),
      radio_(radio),
      frequency_(frequency),
      controls_(controls),
      showMessage_(std::move(showMessage)),
      separators_(std::move(separators)) {}

// ---- what the panel shows ----

std::string MemoryPanel::memModo(int i) const {
    if (i < 0 || i >= kRows) return {};
    return std::string(text::trimRight(row(i).mode));
}

std::string MemoryPanel::memFrecuencia(int i) const {
    if (i < 0 || i >= kRows || row(i).empty()) return {};
    return text::formatNumber(frequencyKHz(row(i).frequency), kRowPattern, separators_);
}

std::string MemoryPanel::memComentario(int i) const {
    if (i < 0 || i >= kRows) return {};
    return std::string(text::trimRight(row(i).comment));
}

void MemoryPanel::message(lang::MessageNumber number) {
    if (showMessage_) showMessage_(kWindow, number);
}

void MemoryPanel::clearRows(int from) {
    for (int i = std::max(from, 0); i < kRows; ++i) rows_[static_cast<std::size_t>(i)] = {};
}

void MemoryPanel::clearPanel() {
    memBanco_.clear();
    memBancoComentario_.clear();
    clearRows(0);
    count_ = 0;
}

void MemoryPanel::fillRow(int i) {
    rows_[static_cast<std::size_t>(i)] = {file_.bank(), file_.mode(), file_.frequency(),
                                          file_.comment()};
}

std::string MemoryPanel::rowKey(int i) const {
    return memoryKey(row(i).bank, row(i).mode, row(i).frequency);
}

store::Status MemoryPanel::tooLong() const {
    return store::corrupt(kName, "the chain does not reach the end record");
}

// ---- the bank number ----

std::optional<int> MemoryPanel::typedBank() {
    std::optional<int> n = bankNumber(memBanco_);
    if (!n) message(m::kBadBankNumber);
    return n;
}

std::optional<int> MemoryPanel::browsedBank(bool& refused) {
    refused = false;
    const std::string_view typed = text::trim(memBanco_);
    if (typed.empty()) return std::nullopt;
    // "+" and "-" take the box as a whole number: text that is not one is refused here, where
    // the other buttons read the number at its start.
    const std::optional<double> value = text::parseNumber(typed, separators_);
    std::optional<int> n;
    if (value) n = bankNumber(*value);
    if (!n) {
        refused = true;
        message(m::kBadBankNumber);
    }
    return n;
}

// ---- start-up and showing a bank ----

store::Status MemoryPanel::Iniciar() {
    pending_ = false;
    memBanco_.clear();
    return BancoSiguienteClick();
}

store::Status MemoryPanel::MostrarMemorias() {
    if (file_.position() > 2) {
        memBanco_ = file_.bank();
        memBancoComentario_ = std::string(text::trimRight(file_.comment()));
    } else {
        memBanco_.clear();
        memBancoComentario_.clear();
    }
    count_ = 0;
    for (std::int32_t steps = 0; count_ < kRows; ++steps) {
        if (steps > file_.recordCount() + 1) return tooLong();
        if (auto s = file_.readNext(); !s) return s;
        if (file_.atMemory()) {
            fillRow(count_);
            ++count_;
        } else if (!file_.atHeader()) {
            break;
        }
    }
    clearRows(count_);
    return {};
}

store::Result<std::optional<std::string>> MemoryPanel::typedExistingBank() {
    const std::optional<int> n = typedBank();
    if (!n) return std::optional<std::string>();
    std::string code = bankCode(*n);
    auto found = file_.AccesoMemoria(bankKey(code));
    if (!found) return found.error();
    if (*found == store::kNotFound) {
        message(m::kNoSuchBank);
        return std::optional<std::string>();
    }
    return std::optional<std::string>(std::move(code));
}

store::Status MemoryPanel::LeerBancoClick() {
    auto bank = typedExistingBank();
    if (!bank || !*bank) return bank.status();
    return MostrarMemorias();
}

store::Status MemoryPanel::Command8Click() {
    const std::optional<int> n = typedBank();
    if (!n) return {};
    auto added = file_.AltaMemoria(MemoryKind::Bank, bankKey(bankCode(*n)), memBancoComentario_);
    if (!added) return added.status();
    if (*added == AltaStatus::Full) {
        message(m::kMemoryFileFull);
        return {};
    }
    if (*added == AltaStatus::Exists) message(m::kBankExists);
    clearRows(0);
    count_ = 0;
    return {};
}

store::Status MemoryPanel::BancoSiguienteClick() {
    bool refused = false;
    const std::optional<int> n = browsedBank(refused);
    if (refused) return {};
    // From bank 999 nothing lies above: the search stops at the end record and the walk below
    // wraps round to the first bank.
    const std::string key = !n               ? bankKey(bankCode(kFirstBrowsedBank))
                            : *n < kLastBank ? bankKey(bankCode(*n + 1))
                                             : text::highSentinel(kKeyWidth);
    auto found = file_.AccesoMemoria(key);
    if (!found) return found.status();
    if (*found == store::kFound) return MostrarMemorias();

    auto empty = file_.empty();
    if (!empty) return empty.status();
    if (*empty) {
        clearPanel();
        return {};
    }
    // Forward from where the search stopped, that record included, to the first bank record;
    // after the end record come the header and the first record of the file. A whole round
    // without a bank record (memories only, in a file made elsewhere) shows nothing.
    for (std::int32_t steps = 0; !file_.atBank(); ++steps) {
        if (steps > file_.recordCount() + 1) {
            clearPanel();
            return {};
        }
        if (auto s = file_.readNext(); !s) return s;
    }
    return MostrarMemorias();
}

store::Status MemoryPanel::BancoAnteriorClick() {
    bool refused = false;
    const std::optional<int> n = browsedBank(refused);
    if (refused) return {};
    // Below bank 000 nothing lies: the search stops at the first record and the walk below
    // wraps round to the last bank.
    const std::string key = !n       ? bankKey(bankCode(kFirstBrowsedBank))
                            : *n > 0 ? bankKey(bankCode(*n - 1))
                                     : text::lowSentinel(kKeyWidth);
    auto found = file_.AccesoMemoria(key);
    if (!found) return found.status();
    if (*found == store::kFound) return MostrarMemorias();

    // Backward from where the search stopped, that record excluded, to the first bank record
    // that is not the bank in the box; from the header the walk passes the end record to the
    // last record of the file.
    const std::string shown = n ? bankCode(*n) : std::string();
    for (std::int32_t steps = 0;; ++steps) {
        if (steps > file_.recordCount() + 1) {  // a whole round without a bank record
            clearPanel();
            return {};
        }
        if (file_.atHeader()) {
            auto empty = file_.empty();
            if (!empty) return empty.status();
            if (*empty) {
                clearPanel();
                return {};
            }
        }
        if (auto s = file_.readPrevious(); !s) return s;
        if (!file_.atBank()) continue;
        if (file_.bank() != shown) break;
        // Back at the bank in the box: it is the only bank when the header comes before it.
        if (auto s = file_.readPrevious(); !s) return s;
        if (file_.atHeader()) {
            if (auto s = file_.readNext(); !s) return s;
            break;
        }
    }
    return MostrarMemorias();
}

// ---- the rows ----

store::Status MemoryPanel::MemoriaAdelanteClick() {
    if (count_ == 0) return {};  // no row to start from
    auto found = file_.AccesoMemoria(rowKey(count_ - 1));
    if (!found) return found.status();
    // A row whose memory has gone (the file was initialised elsewhere) is passed as if found:
    // the search stopped at the record after it.
    if (*found == store::kFound) {
        if (auto s = file_.readNext(); !s) return s;
    }
    if (!file_.atMemory()) return {};  // the last memory of the bank is shown already
    if (count_ == kRows) {
        std::move(rows_.begin() + 1, rows_.end(), rows_.begin());
    } else {
        ++count_;
    }
    fillRow(count_ - 1);
    return {};
}

store::Status MemoryPanel::MemoriaAtrasClick() {
    if (count_ == 0) return {};  // no row to start from
    auto found = file_.AccesoMemoria(rowKey(0));
    if (!found) return found.status();
    if (auto s = file_.readPrevious(); !s) return s;
    if (!file_.atMemory()) return {};  // the first memory of the bank is shown already
    std::move_backward(rows_.begin(), rows_.end() - 1, rows_.end());
    fillRow(0);
    if (count_ < kRows) ++count_;
    return {};
}

store::Status MemoryPanel::MemSeleccionClick(int index) {
    if (index < 0 || index >= kRows) return {};
    const MemoryRow& chosen = row(index);
    if (!chosen.empty()) frequency_.tuneTo(frequencyKHz(chosen.frequency));
    // The mode button's own click: "MD" and the filter and IF settings of the mode.
    if (const int mode = modeNumber(chosen.mode); mode != 0) controls_.modeClick(mode);
    return {};
}

// ---- storing a memory ----

store::Status MemoryPanel::GuardarMemoria() {
    auto bank = typedExistingBank();
    if (!bank || !*bank) return bank.status();
    const std::optional<std::string> hertz = frequencyField(radio_.tunedKHz);
    if (!hertz) {
        message(m::kFrequencyTooHigh);
        return {};
    }
    const std::string mode = storedModeName(radio_.mode);
    if (modeNumber(mode) == 0) return {};  // no mode selected yet: nothing to store
    pending_ = true;
    // The frequency as the memory will hold it: whole hertz.
    memoriaFrecuencia_ = text::formatNumber(frequencyKHz(*hertz), kRowPattern, separators_);
    memoriaModo_ = mode;
    focusRequest_ = true;
    return {};
}

store::Status MemoryPanel::ConfirmarMemoria() {
    if (!pending_) return {};
    auto bank = typedExistingBank();
    if (!bank || !*bank) return bank.status();
    const std::string& code = **bank;
    // The frequency tuned now, with the mode that "Guardar" took.
    const std::optional<std::string> hertz = frequencyField(radio_.tunedKHz);
    if (!hertz) {
        message(m::kFrequencyTooHigh);
        return {};
    }
    const std::string key = memoryKey(code, memoriaModo_, *hertz);
    auto added = file_.AltaMemoria(MemoryKind::Memory, key, frecuenciaComentario_);
    if (!added) return added.status();
    if (*added == AltaStatus::Exists) {
        message(m::kMemoryExists);
        return {};
    }
    if (*added == AltaStatus::Full) {
        message(m::kMemoryFileFull);
        return {};
    }

    auto again = file_.AccesoMemoria(key);
    if (!again) return again.status();
    count_ = 0;
    for (std::int32_t steps = 0; count_ < kRows && file_.atMemory(); ++steps) {
        if (steps > file_.recordCount() + 1) return tooLong();
        fillRow(count_);
        ++count_;
        if (count_ < kRows) {
            if (auto s = file_.readNext(); !s) return s;
        }
    }
    clearRows(count_);
    pending_ = false;
    frecuenciaComentario_.clear();
    return {};
}

store::Status MemoryPanel::InicializarMemorias() {
    if (auto s = file_.InicializarMemorias(); !s) return s;
    // Position 0: the panel is drawn from the header, which leaves it empty.
    return MostrarMemorias();
}

}  // namespace memory
