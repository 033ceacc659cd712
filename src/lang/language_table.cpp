// Text lookups, messages and the per-window walk over the language table.
#include "lang/language_table.h"

#include <optional>

#include "lang/messages.h"
#include "text/cp1252.h"
#include "text/fixed_field.h"
#include "text/numeric.h"

namespace lang {

std::string textKey(std::string_view language, std::string_view window, std::string_view element,
                    int number) {
    // The number is padded to two digits, so 7 becomes "07". composeKey fits each part to its key
    // field.
    const std::string digits = text::zeroPadded(number, 2);
    return store::composeKey(store::kIdiomas, {language, window, element, digits});
}

// The constructor is private, so a table exists only over a file that opened. When the open fails,
// its error is returned instead.
store::Result<std::unique_ptr<LanguageTable>> LanguageTable::open(const std::filesystem::path& dir,
                                                                  store::TableLoad tableLoad,
                                                                  store::Access access) {
    auto file = store::KeyedFile::open(store::kIdiomas, dir, tableLoad, access);
    if (!file) return file.error();
    return std::unique_ptr<LanguageTable>(new LanguageTable(std::move(*file)));
}

// Whether the key is found or not, the record where the search stopped stays in the file's buffer.
// message and errorText read that record next.
store::Result<store::SearchStatus> LanguageTable::buscarTexto(std::string_view key) {
    return file_->search(key);
}

// The stored length is clamped to 0..128, so a damaged length cannot cut past the field. For
// example, -3 gives an empty text and 200 gives 128 characters.
std::string LanguageTable::textOf(const store::Record& record) {
    int length = record.integer(store::idiomas::Longitud);
    if (length < 0) length = 0;
    if (length > 128) length = 128;
    return std::string(record.text(store::idiomas::Texto).substr(0, std::size_t(length)));
}

store::Result<std::string> LanguageTable::message(std::string_view language,
                                                  std::string_view window, MessageNumber number) {
    std::string key = store::composeKey(store::kIdiomas, {language, window, "M", number.digits()});
    // Only a file error returns an error. A missing key still reads the buffer, which holds the
    // next text in key order.
    auto status = buscarTexto(key);
    if (!status) return status.error();
    return textOf(file_->buffer());
}

store::Status LanguageTable::walkWindow(
    std::string_view language, std::string_view window,
    const std::function<void(std::string_view, int, const std::string&)>& visit) {
    std::string prefix = store::keyPart(store::kIdiomas, {language, window});
    // walkRange visits only the records under this language and window prefix.
    return file_->walkRange(prefix, [&](const store::Record& r, std::int32_t) {
        std::string element(text::trimRight(r.text(store::idiomas::Elemento)));
        // The number is read as a value, so "07" becomes 7.
        int number = static_cast<int>(text::numericValue(r.text(store::idiomas::Numero)));
        visit(element, number, textOf(r));
        // Returning true keeps the walk going to the window's last record.
        return true;
    });
}

// Text is copied one character at a time, and ++i skips the digit of a filled place. For example,
// "%2 of %1" with {"a","b"} gives "b of a". With two values, "%3" stays as it is, and so do "%0"
// and a "%" at the end.
std::string fillPlaces(std::string_view text, std::span<const std::string> values) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool place =
            text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9';
        const std::size_t index = place ? static_cast<std::size_t>(text[i + 1] - '1') : 0;
        if (place && index < values.size()) {
            out += values[index];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string mostrarMensaje(LanguageTable& table, MessageSink& sink, std::string_view language,
                           std::string_view window, MessageNumber number,
                           std::span<const std::string> values) {
    auto text = table.message(language, window, number);
    // When the table cannot be read, the box shows the file's error text in place of the message.
    std::string shown = text ? fillPlaces(*text, values) : text.error().text();
    sink.showWarning(std::string(window), shown);
    return shown;
}

std::string errorText(LanguageTable& table, std::string_view language, const store::Error& error) {
    namespace ficheros = messages::ficheros;
    std::optional<MessageNumber> number;
    // Refusal::None leaves the number empty, so the error's own text is returned.
    switch (error.refusal) {
        case store::Refusal::None:
            break;
        case store::Refusal::NoRecordShown:
            number = ficheros::kNoRecordShown;
            break;
        case store::Refusal::RecordGone:
            number = ficheros::kRecordGone;
            break;
        case store::Refusal::KeyCharacter:
            number = ficheros::kKeyCharacter;
            break;
        case store::Refusal::FileFull:
            number = ficheros::kFileFull;
            break;
        case store::Refusal::NotOpen:
            number = ficheros::kNotOpen;
            break;
        case store::Refusal::ControlCharacter:
            number = ficheros::kControlCharacter;
            break;
    }
    // The error text is converted from UTF-8 to Windows-1252, the encoding of the stored texts.
    std::string fallback = text::cp1252::fromUtf8Lossy(error.text());
    if (!number) return fallback;
    // A table loaded before these messages existed has none: the error's own text then.
    auto found = table.buscarTexto(textKey(language, window::FICHEROS, "M", number->value()));
    // message is not used here, because it would show the next text when the key is missing. Only
    // kFound accepts the buffer.
    if (!found || *found != store::kFound) return fallback;
    // The order of the values sets the places: %1 is the file and %2 the subject.
    const std::string values[] = {text::cp1252::fromUtf8Lossy(error.file),
                                  text::cp1252::fromUtf8Lossy(error.subject)};
    return fillPlaces(LanguageTable::textOf(table.file().buffer()), values);
}

}  // namespace lang
