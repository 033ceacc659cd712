// The shared part of the reference windows.
#include "geo/reference_window.h"

#include "text/cp1252.h"
#include "text/fixed_field.h"
#include "text/numeric.h"

namespace geo {

// The grouping and decimal separators arrive as UTF-8 and are converted to Windows-1252 bytes
// here, so numberOf and plain work on the same bytes the boxes hold.
ReferenceWindow::ReferenceWindow(ReferenceData& data, lang::MessageSink& sink,
                                 const store::KeyedFileSpec& spec, std::string window,
                                 const text::Separators& separators)
    : lists(data),
      data_(data),
      sink_(sink),
      spec_(spec),
      window_(std::move(window)),
      separators_{text::cp1252::fromUtf8Lossy(separators.grouping),
                  text::cp1252::fromUtf8Lossy(separators.decimal)} {}

// Each opening marks the window visible and refills the lists. A window with no entry in the
// control table keeps its captions without any failure. A failed translation is shown and leaves
// the previous texts in place.
void ReferenceWindow::load() {
    hidden_ = false;
    lists.load();
    const lang::WindowControls* controls = lang::findWindowControls(window_);
    if (!controls) return;
    auto texts = lang::traducir(data_.languages(), data_.languageCode(), *controls);
    if (!texts) {
        failure(texts.error());
        return;
    }
    texts_ = std::move(*texts);
    translated(texts_);
}

// Indices outside 0 to 6 do nothing here; the function is virtual so a window can take further
// indices before falling back to this one.
void ReferenceWindow::commandClick(int index) {
    switch (index) {
        case 0:
            Salir();
            break;
        case 1:
            Leer();
            break;
        case 2:
            Siguiente();
            break;
        case 3:
            Anterior();
            break;
        case 4:
            Alta();
            break;
        case 5:
            Baja();
            break;
        case 6:
            Actualizar();
            break;
        default:
            break;
    }
}

store::KeyedFile* ReferenceWindow::file(const store::KeyedFileSpec& spec) {
    store::KeyedFile* f = data_.keyedFile(spec);
    if (!f) failure(store::notOpen(std::string(spec.fileName)));
    return f;
}

// The message is both shown through the sink and returned, so callers can put its text into a
// label, as checkPlace does.
std::string ReferenceWindow::mensaje(lang::MessageNumber number) {
    return lang::mostrarMensaje(data_.languages(), sink_, data_.languageCode(), window_, number);
}

void ReferenceWindow::failure(const store::Error& error) {
    sink_.showWarning(window_, lang::errorText(data_.languages(), data_.languageCode(), error));
    error_ = true;
}

// An empty control name sets the error state but keeps whatever focus was recorded before;
// checkPlace calls clearError first, so there the focus starts empty.
void ReferenceWindow::setError(std::string_view focusControl) {
    error_ = true;
    if (!focusControl.empty()) focus_ = std::string(focusControl);
}

void ReferenceWindow::clearError() {
    error_ = false;
    focus_.clear();
}

// A closed own file makes this return silently, without a failure. The record number and key saved
// here are what Baja and updateShown later hand to remove and update, so they act only on this
// record.
void ReferenceWindow::show() {
    store::KeyedFile* f = data_.keyedFile(spec_);
    if (!f) return;
    shown_ = f->position();
    shownKey_ = f->keyOf(f->buffer());
    anchor_ = shown_;
    Mostrar();
}

// The anchor moves to where the search stopped even on a miss, so a following Siguiente or
// Anterior continues from that point in the file.
std::optional<store::SearchStatus> ReferenceWindow::readByKey(const std::string& key) {
    store::KeyedFile* f = own();
    if (!f) return std::nullopt;
    auto found = f->search(key);
    if (!found) {
        failure(found.error());
        return std::nullopt;
    }
    anchor_ = f->position();
    if (*found == store::kFound) {
        show();
    } else {
        // The record where the search stopped is not shown: nothing may be changed until one is.
        forget(f->position());
    }
    return *found;
}

void ReferenceWindow::Siguiente() {
    step(true);
}

void ReferenceWindow::Anterior() {
    step(false);
}

// When the step reports nothing, the anchor still advances but nothing is shown, and the boxes
// keep what they held.
void ReferenceWindow::step(bool forward) {
    store::KeyedFile* f = own();
    if (!f) return;
    auto stepped = forward ? f->stepForward(anchor_) : f->stepBack(anchor_);
    if (!stepped) {
        failure(stepped.error());
        return;
    }
    anchor_ = f->position();
    if (*stepped) show();
}

// After the removal nothing counts as shown until the record left in the buffer is displayed, and
// that happens only when it is a data record.
void ReferenceWindow::Baja() {
    store::KeyedFile* f = own();
    if (!f) return;
    if (store::Status s = f->remove(shown_, shownKey_); !s) {
        failure(s.error());
        return;
    }
    forget(f->position());
    if (f->isDataRecord(f->buffer())) show();
}

// On No or Failed, `name` is left untouched, so callers that want a message in the label must
// write it themselves.
ReferenceWindow::Found ReferenceWindow::lookUp(const store::KeyedFileSpec& spec,
                                               const std::string& key, int nameField,
                                               std::string& name) {
    store::KeyedFile* f = file(spec);
    if (!f) return Found::Failed;
    auto found = f->search(key);
    if (!found) {
        failure(found.error());
        return Found::Failed;
    }
    if (*found != store::kFound) return Found::No;
    name = f->buffer().text(nameField);
    return Found::Yes;
}

// Only text fields are scanned. Bytes from 0x20 upward pass except 0x7F, so Windows-1252 letters
// such as 0xE9 are accepted while a tab (0x09) is refused. CR and LF pass only in fields the
// window marks as multi-line. The first offending field ends the scan and becomes the error's
// subject.
store::Status ReferenceWindow::oneLineFields(const store::Record& record) const {
    const auto& fields = record.layout().fields;
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
        if (fields[static_cast<std::size_t>(i)].type != store::FieldType::Text) continue;
        const bool lines = multiLine(i);
        for (char ch : record.text(i)) {
            const auto u = static_cast<unsigned char>(ch);
            if (u >= 0x20 && u != 0x7F) continue;
            if (lines && (ch == '\r' || ch == '\n')) continue;
            store::Error e = store::refused(
                std::string(spec_.fileName),
                "the field " + std::string(fields[static_cast<std::size_t>(i)].name) +
                    " holds a control character",
                store::Refusal::ControlCharacter);
            e.subject = std::string(fields[static_cast<std::size_t>(i)].name);
            return e;
        }
    }
    return {};
}

// The control-character check runs before anything is written. A result of 0 from the file means a
// record with this key exists; any other value is the new record's number, which becomes the shown
// record.
std::optional<bool> ReferenceWindow::insert(const store::Record& record) {
    store::KeyedFile* f = own();
    if (!f) return std::nullopt;
    if (store::Status s = oneLineFields(record); !s) {
        failure(s.error());
        return std::nullopt;
    }
    auto added = f->insert(record);
    if (!added) {
        failure(added.error());
        return std::nullopt;
    }
    anchor_ = f->position();
    if (*added == 0) return false;
    shown_ = *added;
    shownKey_ = f->keyOf(f->buffer());
    return true;
}

// Only the record remembered by show or insert is written, matched by its number and key; the
// anchor returns to it so steps continue from there.
void ReferenceWindow::updateShown(const store::Record& data) {
    store::KeyedFile* f = own();
    if (!f) return;
    if (store::Status s = oneLineFields(data); !s) {
        failure(s.error());
        return;
    }
    if (store::Status s = f->update(shown_, shownKey_, data); !s) {
        failure(s.error());
        return;
    }
    anchor_ = shown_;
}

// Entry number 0 means the list has no such entry, so the file is never asked for and no failure
// appears. A record found deleted also returns nothing, without a failure.
std::optional<store::Record> ReferenceWindow::readChoice(const store::KeyedFileSpec& spec,
                                                         const SelectionList& list, int index) {
    std::int32_t n = list.recordAt(index);
    store::KeyedFile* f = n ? file(spec) : nullptr;
    if (!f) return std::nullopt;
    if (store::Status s = f->read(n); !s) {
        failure(s.error());
        return std::nullopt;
    }
    if (!f->isDataRecord(f->buffer())) return std::nullopt;  // deleted since the list was filled
    return f->buffer();
}

void ReferenceWindow::forget(std::int32_t anchor) {
    shown_ = 0;
    shownKey_.clear();
    anchor_ = anchor;
}

namespace {
// "None" in a code box: empty, or beginning with a blank.
bool noCode(const std::string& code) {
    // Example: "" and " 5" both mean none, while "5 " is a code.
    return code.empty() || code[0] == ' ';
}
}  // namespace

// The country is looked up first; only when it exists does the check go on to the region and then
// the province. The region part is cut from the formatted key, so it has the stored width: the
// country's key length is removed from the combined country and region part.
bool ReferenceWindow::checkPlace(PlaceBoxes& b, const PlaceCheck& rules) {
    clearError();
    const std::string country = store::composeKey(store::kPaises, {b.CodigoPais});
    switch (lookUp(store::kPaises, country, store::paises::Nombre, b.NombrePais)) {
        case Found::Yes:
            break;
        case Found::Failed:
            return false;
        case Found::No:
            b.NombrePais = mensaje(rules.countryMessage);
            setError(rules.moveFocus ? "CodigoPais" : "");
            return false;
    }
    if (!rules.regionMessage) return true;
    const std::string region =
        store::keyPart(store::kRegiones, {country, b.CodigoRegion}).substr(country.size());
    // With emptyRegionLookedUp, an empty region code is still looked up and only a leading blank
    // means none; without it, both "" and " " mean none.
    bool noRegion = rules.emptyRegionLookedUp ? !b.CodigoRegion.empty() && b.CodigoRegion[0] == ' '
                                              : noCode(b.CodigoRegion);
    if (noRegion) {
        b.NombreRegion.clear();
        // When there is no region but provinces are checked, the province key is built with the
        // blank region part.
        if (!rules.provinceMessage) return true;
    } else {
        switch (lookUp(store::kRegiones, country + region, store::regiones::NombreRegion,
                       b.NombreRegion)) {
            case Found::Yes:
                break;
            case Found::Failed:
                // A failing regions file was already shown by lookUp and ends the check here, with
                // true.
                return true;
            case Found::No:
                b.NombreRegion = mensaje(*rules.regionMessage);
                setError(rules.moveFocus ? "CodigoRegion" : "");
                if (rules.regionFailureEnds) return true;
                break;
        }
    }
    if (!rules.provinceMessage) return true;
    if (noCode(b.CodigoProvincia)) {
        b.NombreProvincia.clear();
        return true;
    }
    const std::string key =
        store::composeKey(store::kProvincias, {country, region, b.CodigoProvincia});
    // Only a missing province gets the message; a failing file was already shown by lookUp and the
    // label keeps its text.
    if (lookUp(store::kProvincias, key, store::provincias::NombreProvincia, b.NombreProvincia) ==
        Found::No) {
        b.NombreProvincia = mensaje(*rules.provinceMessage);
        setError(rules.moveFocus ? "CodigoProvincia" : "");
    }
    return true;
}

bool ReferenceWindow::chooseCountry(PlaceBoxes& b, int index) {
    // The list's index is stored before the read, so the selection is kept even when nothing could
    // be read.
    lists.ComboPaises.index = index;
    auto r = readChoice(store::kPaises, lists.ComboPaises, index);
    if (!r) return false;
    b.CodigoPais = r->text(store::paises::Codigo);
    b.NombrePais = r->text(store::paises::Nombre);
    return true;
}

bool ReferenceWindow::chooseRegion(PlaceBoxes& b, int index) {
    lists.ComboRegiones.index = index;
    auto r = readChoice(store::kRegiones, lists.ComboRegiones, index);
    if (!r) return false;
    b.NombreRegion = r->text(store::regiones::NombreRegion);
    b.CodigoRegion = r->text(store::regiones::Codigo);
    // A new region invalidates the province, so both province boxes are emptied.
    b.CodigoProvincia.clear();
    b.NombreProvincia.clear();
    return true;
}

bool ReferenceWindow::chooseProvince(PlaceBoxes& b, int index) {
    lists.ComboProvincias.index = index;
    auto r = readChoice(store::kProvincias, lists.ComboProvincias, index);
    if (!r) return false;
    b.NombreProvincia = r->text(store::provincias::NombreProvincia);
    b.CodigoProvincia = r->text(store::provincias::CodigoProvincia);
    return true;
}

// A blank box gives 0. A box that parses with the operator's separators gives that number; any
// other text gives the number at its start.
double ReferenceWindow::numberOf(const std::string& box) const {
    if (text::trim(box).empty()) return 0;
    if (auto typed = text::parseNumber(box, separators_)) return *typed;
    return text::numericValue(box);
}

std::string ReferenceWindow::plain(double value) const {
    // The value is first rounded to single precision, so a stored float such as 0.1 prints as 0.1
    // instead of its longer double expansion.
    return text::formatPlain(static_cast<float>(value), separators_);
}

}  // namespace geo
