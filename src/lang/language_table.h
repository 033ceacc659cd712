// The language table "IDIOMAS.DAT": every caption and message in both languages, found by a
// 23-character text key (language code, window name, element, element number).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "lang/language_codes.h"
#include "lang/message_number.h"
#include "lang/message_sink.h"
#include "lang/window_names.h"
#include "store/keyed_file.h"

namespace lang {

// The 23-character key: language code (2) + window name (11) + element (8) + number (2).
std::string textKey(std::string_view language, std::string_view window, std::string_view element,
                    int number);

class LanguageTable {
  public:
    // Opens "IDIOMAS.DAT" and its access table in `dir`; ReadOnly for a process that does not
    // hold the data directory's lock.
    static store::Result<std::unique_ptr<LanguageTable>> open(
        const std::filesystem::path& dir, store::TableLoad tableLoad,
        store::Access access = store::Access::ReadWrite);

    // Searches for a text key: 1 found, 2 not found; either way the file's buffer holds the
    // record where the search stopped.
    store::Result<store::SearchStatus> buscarTexto(std::string_view key);

    // The shown text of a language record: the first text-length characters of its text field.
    static std::string textOf(const store::Record& record);

    // The text of message `number` ("03") of `window` ("CIUDADES   ") in `language`. A key with
    // no record gives the text of the record where the search stopped (the next text in key
    // order); a failing file gives the error.
    store::Result<std::string> message(std::string_view language, std::string_view window,
                                       MessageNumber number);

    // Calls `visit(element, number, text)` for every text of `window` in `language`, in key
    // order: one walk from the window's first record to its last.
    store::Status walkWindow(std::string_view language, std::string_view window,
                             const std::function<void(std::string_view element, int number,
                                                      const std::string& text)>& visit);

    store::KeyedFile& file() { return *file_; }

  private:
    explicit LanguageTable(std::unique_ptr<store::KeyedFile> file) : file_(std::move(file)) {}
    std::unique_ptr<store::KeyedFile> file_;
};

// `text` with each place "%1" .. "%9" replaced by values[0] .. values[8]; a place without a
// value, and any other "%", stays as it is.
std::string fillPlaces(std::string_view text, std::span<const std::string> values);

// Shows message `number` of `window` in `language` through `sink`, titled with the window name
// as passed, with `values` in its places (fillPlaces). Returns the text shown (callers put it in
// a label too). When the table cannot be read, the box shows the file's error instead.
std::string mostrarMensaje(LanguageTable& table, MessageSink& sink, std::string_view language,
                           std::string_view window, MessageNumber number,
                           std::span<const std::string> values = {});

// The messages of window::FICHEROS, about the data files, that every data window shares
// (Refusal of the store): 01 no record shown, 02 the record shown has gone, 03 a key character
// that cannot be stored, 04 the file is full, 05 the file is not open, 06 a control character in
// a one-line field (%2 the field); %1 the file's name.
//
// What the operator reads of `error` in `language`: the shared message of its refusal, or its
// own text (which names the file) for every other error and when the table cannot be read.
// Windows-1252.
std::string errorText(LanguageTable& table, std::string_view language, const store::Error& error);

}  // namespace lang
