// What the five reference windows share: their file, the record they show, the steps and the
// deletion on it, their error state and focus, their messages and failures, their selection
// lists and their translation. Each window adds its boxes and its own procedures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "geo/place_lists.h"
#include "geo/reference_data.h"
#include "lang/message_number.h"
#include "lang/message_sink.h"
#include "lang/translator.h"
#include "text/number_format.h"

namespace geo {

// The code boxes and name labels of a window that names a place by country, region and province
// (Windows-1252 text).
struct PlaceBoxes {
    std::string CodigoPais, CodigoRegion, CodigoProvincia;
    std::string NombrePais, NombreRegion, NombreProvincia;  // labels
};

// How a window checks its place codes: its message numbers and what differs between windows.
struct PlaceCheck {
    lang::MessageNumber countryMessage;
    std::optional<lang::MessageNumber> regionMessage;    // none: the window checks no region code
    std::optional<lang::MessageNumber> provinceMessage;  // none: the window has no province code
    bool emptyRegionLookedUp;  // only a region code starting with a blank means "none"
    bool regionFailureEnds;    // a missing region ends the check (else the province is checked)
    bool moveFocus;            // a failure moves the focus to its code box
};

class ReferenceWindow {
  public:
    virtual ~ReferenceWindow() = default;
    ReferenceWindow(const ReferenceWindow&) = delete;
    ReferenceWindow& operator=(const ReferenceWindow&) = delete;

    // Loading: the country list into ComboPaises, the lower lists emptied, the captions from
    // the language table.
    void load();
    // The Click handler of the button array Command(0..n): 0 Salir, 1 Leer, 2 Siguiente,
    // 3 Anterior, 4 Alta, 5 Baja, 6 Actualizar; the cities window adds 7 (Todas).
    virtual void commandClick(int index);

    virtual void Leer() = 0;
    virtual void Alta() = 0;
    virtual void Actualizar() = 0;
    // Step forward / back through the file from the record the window last reached, wrapping
    // round; at the end of the file one step forward shows nothing.
    void Siguiente();
    void Anterior();
    // Deletes the record the window shows (nothing else) and shows the one after it.
    virtual void Baja();
    // Hides the window; the Qt window shows the main window (or the window that opened it).
    virtual void Salir() { hidden_ = true; }
    void shown() { hidden_ = false; }

    bool errorState() const { return error_; }
    // The object name of the control the last failed check moved the focus to; empty: none.
    const std::string& focus() const { return focus_; }
    bool hidden() const { return hidden_; }
    const lang::WindowTexts& texts() const { return texts_; }
    // The record the boxes show (0: none) .
    std::int32_t shownRecord() const { return shown_; }
    const std::string& windowName() const { return window_; }

    PlaceLists lists;

  protected:
    // `window`: the window name padded to 11 characters ("PAISES     "). Everything passed by
    // reference must outlive the window.
    ReferenceWindow(ReferenceData& data, lang::MessageSink& sink, const store::KeyedFileSpec& spec,
                    std::string window, const text::Separators& separators);

    // The record in the file's buffer into the boxes (the window's Mostrar), then its checks.
    virtual void Mostrar() = 0;
    // After the translation at loading: a window may change the captions it took.
    virtual void translated(lang::WindowTexts& /*texts*/) {}
    // Whether text field `field` of the window's record may hold line breaks (CR LF); every
    // other control character is refused in every field.
    virtual bool multiLine(int /*field*/) const { return false; }
    // Refused, naming the file and the field, when a text field holds a control character it
    // may not (checked by insert and updateShown).
    store::Status oneLineFields(const store::Record& record) const;

    // The open file of `spec`; shows a failure naming it when it is not open.
    store::KeyedFile* file(const store::KeyedFileSpec& spec);
    store::KeyedFile* own() { return file(spec_); }

    // Shows message `number` of the window and returns its text.
    std::string mensaje(lang::MessageNumber number);
    // Shows a failure of the files (its text names the file) and sets the error state.
    void failure(const store::Error& error);
    void setError(std::string_view focusControl);
    void clearError();

    // The record in the own file's buffer becomes the one shown: remembered, then Mostrar.
    void show();
    // Searches the own file for `key`: kFound (and shown), kNotFound, or none when the file
    // failed (shown).
    std::optional<store::SearchStatus> readByKey(const std::string& key);
    // Looks up `key` in the file of `spec`; when found, `name` receives its field `nameField`.
    // A failing file is shown.
    enum class Found { Yes, No, Failed };
    Found lookUp(const store::KeyedFileSpec& spec, const std::string& key, int nameField,
                 std::string& name);
    // Inserts `record` into the own file; false (and nothing written) when a record with its
    // key exists. A refused key or a failing file is shown as a failure.
    std::optional<bool> insert(const store::Record& record);
    // Writes the data fields of `data` into the record shown.
    void updateShown(const store::Record& data);
    // The record behind entry `index` of `list`, read into the buffer of the file of `spec`;
    // nullopt when there is no such entry, the record is no longer a data record, or the file
    // failed (shown).
    std::optional<store::Record> readChoice(const store::KeyedFileSpec& spec,
                                            const SelectionList& list, int index);
    // No record is shown; the next step starts from record `anchor` of the own file.
    void forget(std::int32_t anchor);

    // The check of the place codes: each code looked up in its file, its name (or the text of
    // its message) put into its label; a failure shows its message and sets the error state.
    // Clears the error state first. False when the check ended at the country (not found, or a
    // failing file).
    bool checkPlace(PlaceBoxes& boxes, const PlaceCheck& rules);
    // The choices in the lists: the chosen record's code and name into the boxes. False when
    // nothing was chosen (no entry, or a record deleted since the list was filled).
    bool chooseCountry(PlaceBoxes& boxes, int index);
    bool chooseRegion(PlaceBoxes& boxes, int index);
    bool chooseProvince(PlaceBoxes& boxes, int index);

    // The decimal number of a box (the operator's separators, or the number at its start);
    // 0 when empty.
    double numberOf(const std::string& box) const;
    // A single-precision number in its shortest form with the operator's decimal separator.
    std::string plain(double value) const;

    ReferenceData& data_;
    lang::MessageSink& sink_;
    const store::KeyedFileSpec& spec_;
    std::string window_;
    text::Separators separators_;  // Windows-1252 bytes, as the boxes hold

  private:
    void step(bool forward);

    bool error_ = false;
    std::string focus_;
    bool hidden_ = true;
    lang::WindowTexts texts_;
    std::int32_t shown_ = 0;
    std::string shownKey_;
    std::int32_t anchor_ = 0;  // the record the next step starts from (0: the buffer's)
};

}  // namespace geo
