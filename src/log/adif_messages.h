// What the contact window says of an ADIF export or import, in the operator's language: the
// messages of CONTACTOS (lang::messages::contactos), composed here so that the window only
// chooses the file and shows the box.
#pragma once

#include <string>
#include <string_view>

#include "lang/language_table.h"
#include "lang/message_sink.h"
#include "log/adif.h"

namespace stationlog::adif {

// How many of an import's remarks the message lists ("..." after them when there are more).
inline constexpr std::size_t kRemarksShown = 20;

// Shows the outcome of an import: kAdifDone with the contacts added and skipped, followed by the
// first remarks, where the skipped records were written (kAdifRejectedFile), the stations that
// could not be made (kAdifStationsNotMade) and what stopped the import (kAdifStopped). Returns
// the text shown.
std::string showImportReport(lang::LanguageTable& table, lang::MessageSink& sink,
                             std::string_view language, const ImportReport& report);

// Shows that ADIF file `file` (Windows-1252, as the operator chose it) cannot be read or
// written, and why (`whyUtf8`, UTF-8): kAdifFileFailed. Returns the text shown.
std::string showFileFailure(lang::LanguageTable& table, lang::MessageSink& sink,
                            std::string_view language, const std::string& file,
                            const std::string& whyUtf8);

}  // namespace stationlog::adif
