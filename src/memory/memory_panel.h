// The "Memorias" panel of the main window as plain logic: the bank box and its comment, the five
// memory rows, the pending memory, and the procedures behind the panel's buttons - browse banks,
// create a bank, scroll the rows, tune the transceiver to a row ("A"), store the tuned frequency
// and mode as a memory ("Guardar", "Confirmar") - over the memory file.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "lang/message_number.h"
#include "lang/window_names.h"
#include "memory/memory_file.h"
#include "panel/frequency_selection.h"
#include "panel/operating_controls.h"
#include "panel/radio_state.h"
#include "store/status.h"
#include "text/number_format.h"

namespace memory {

// Shows a numbered message of a window: the window name padded to 11 characters and the
// message's number (lang/messages.h). The caller looks the text up and shows it.
using MessageCallback = std::function<void(std::string window, lang::MessageNumber number)>;

// One memory as a row shows it, with the fields as the file stores them.
struct MemoryRow {
    std::string bank;       // "005"; the bank the row's memory belongs to
    std::string mode;       // five characters, "FM   "
    std::string frequency;  // ten digits of hertz, "0029600000"
    std::string comment;    // thirty characters
    bool empty() const { return frequency.empty(); }
};

class MemoryPanel {
  public:
    static constexpr int kRows = 5;
    static constexpr const char* kWindow = lang::window::TSFREC;
    // Its messages are the main window's (lang::messages::tsfrec): kBankExists, kMemoryExists,
    // kNoSuchBank, kBadBankNumber, kMemoryFileFull, kFrequencyTooHigh.

    // Everything passed by reference must outlive the panel. "A" tunes through `frequency` and
    // selects the mode through `controls`, whose commands go out through the main window's line;
    // `radio` holds the tuned frequency and the current mode that "Guardar" and "Confirmar"
    // store. `separators` are the operator's, for the frequencies shown and the bank number.
    MemoryPanel(MemoryFile& file, panel::RadioState& radio, panel::FrequencySelection& frequency,
                panel::OperatingControls& controls, MessageCallback showMessage,
                text::Separators separators);

    // The boxes (Windows-1252). The operator may type in all three.
    const std::string& memBanco() const { return memBanco_; }
    const std::string& memBancoComentario() const { return memBancoComentario_; }
    const std::string& frecuenciaComentario() const { return frecuenciaComentario_; }
    void setMemBanco(std::string text) { memBanco_ = std::move(text); }
    void setMemBancoComentario(std::string text) { memBancoComentario_ = std::move(text); }
    void setFrecuenciaComentario(std::string text) { frecuenciaComentario_ = std::move(text); }

    // The rows: rows 0 .. shownRows() - 1 hold consecutive memories of one bank in key order,
    // the others are empty.
    int shownRows() const { return count_; }
    const MemoryRow& row(int i) const { return rows_[static_cast<std::size_t>(i)]; }
    // What the labels MemModo(i), MemFrecuencia(i), MemComentario(i) show: the mode name, the
    // frequency in kHz as "###,##0.000" with the operator's separators, the comment; "" for an
    // empty row.
    std::string memModo(int i) const;
    std::string memFrecuencia(int i) const;
    std::string memComentario(int i) const;

    // The pending memory: MemoriaModo, MemoriaFrecuencia; "Guardar" (Command(2)) is enabled
    // while none is pending and "Confirmar" (Command(3)) while one is.
    const std::string& memoriaModo() const { return memoriaModo_; }
    const std::string& memoriaFrecuencia() const { return memoriaFrecuencia_; }
    bool pending() const { return pending_; }
    bool guardarEnabled() const { return !pending_; }
    bool confirmarEnabled() const { return pending_; }
    // True once after "Guardar" started a pending memory: the input focus goes to
    // FrecuenciaComentario.
    bool takeFocusRequest() { return std::exchange(focusRequest_, false); }

    // Start-up: no memory pending, and bank "+" run once with an empty bank box, which shows
    // the first bank at or after 001, else the first bank of the file.
    store::Status Iniciar();

    // Shows the bank at the file's current position (its code and comment in the boxes, or both
    // emptied when the position is no bank) and the memories that follow it, up to five.
    store::Status MostrarMemorias();

    // "S", LeerBanco: shows the bank typed in the box; kNoSuchBank when there is none.
    store::Status LeerBancoClick();
    // "N", Command8: adds the bank typed in the box with the comment in its box; kBankExists when
    // it exists. The rows are emptied; the new bank is not shown.
    store::Status Command8Click();
    // Bank "+" and "-": the bank with the next higher / lower code than the box's, wrapping
    // round to the first / last bank; an empty box starts from 001. An empty file empties the
    // panel. Text in the box that is not a number gives kBadBankNumber and changes nothing.
    store::Status BancoSiguienteClick();
    store::Status BancoAnteriorClick();
    // Memory "+" and "-": the rows move on by one memory of the rows' bank, when there is one.
    // With no row shown they do nothing.
    store::Status MemoriaAdelanteClick();
    store::Status MemoriaAtrasClick();
    // "A", MemSeleccion(index): tunes the row's frequency ("FA") and then selects its mode as
    // the mode button's click does ("MD" and what follows it). An empty row sends nothing.
    store::Status MemSeleccionClick(int index);

    // "Guardar", Command(2): the tuned frequency and current mode become the pending memory;
    // kNoSuchBank when the typed bank does not exist.
    store::Status GuardarMemoria();
    // "Confirmar", Command(3): stores the pending mode with the frequency tuned now and the
    // comment, in the typed bank, and shows it with the memories after it. kNoSuchBank or
    // kMemoryExists leave the memory pending.
    store::Status ConfirmarMemoria();

    // Empties the memory file and its table (no question) and shows the empty panel.
    store::Status InicializarMemorias();

  private:
    // The bank number of the box, or nullopt after showing kBadBankNumber.
    std::optional<int> typedBank();
    // The code of the bank typed in the box when that bank exists, the file then at its bank
    // record; nullopt after showing kBadBankNumber or kNoSuchBank.
    store::Result<std::optional<std::string>> typedExistingBank();
    // The bank number for bank "+" and "-": nullopt for an empty box; `refused` set (and
    // kBadBankNumber shown) for text that is not a number 0 .. 999.
    std::optional<int> browsedBank(bool& refused);
    void clearPanel();
    void clearRows(int from);
    void fillRow(int i);
    std::string rowKey(int i) const;
    store::Status tooLong() const;
    void message(lang::MessageNumber number);

    MemoryFile& file_;
    panel::RadioState& radio_;
    panel::FrequencySelection& frequency_;
    panel::OperatingControls& controls_;
    MessageCallback showMessage_;
    text::Separators separators_;

    std::string memBanco_;
    std::string memBancoComentario_;
    std::string frecuenciaComentario_;
    std::array<MemoryRow, kRows> rows_{};
    int count_ = 0;
    std::string memoriaModo_;
    std::string memoriaFrecuencia_;
    bool pending_ = false;
    bool focusRequest_ = false;
};

}  // namespace memory
