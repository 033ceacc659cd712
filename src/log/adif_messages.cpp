// The contact window's ADIF messages.
#include "log/adif_messages.h"

#include <vector>

#include "lang/messages.h"
#include "lang/window_names.h"
#include "text/cp1252.h"

namespace stationlog::adif {
namespace {
namespace m = lang::messages::contactos;
}  // namespace

// The first kRemarksShown remarks, each on its own line and turned from UTF-8 into Windows-1252,
// fill the last place of kAdifDone; with 25 remarks, 20 are listed and a "..." line follows.
std::string showImportReport(lang::LanguageTable& table, lang::MessageSink& sink,
                             std::string_view language, const ImportReport& report) {
    std::string more;
    for (std::size_t n = 0; n < report.lines.size() && n < kRemarksShown; ++n)
        more += "\n" + text::cp1252::fromUtf8Lossy(report.lines[n]);
    if (report.lines.size() > kRemarksShown) more += "\n...";
    // Appends one further message of the window, filled with `values`; a number the table has no
    // text for adds nothing.
    auto add = [&](lang::MessageNumber number, const std::vector<std::string>& values) {
        auto text = table.message(language, lang::window::CONTACTOS, number);
        if (text) more += "\n" + lang::fillPlaces(*text, values);
    };
    if (!report.rejectedFile.empty())
        add(m::kAdifRejectedFile, {text::cp1252::fromUtf8Lossy(report.rejectedFile)});
    if (report.stationsNotMade > 0)
        add(m::kAdifStationsNotMade, {std::to_string(report.stationsNotMade),
                                      text::cp1252::fromUtf8Lossy(report.stationsWhy)});
    if (report.failure)
        add(m::kAdifStopped,
            {text::cp1252::fromUtf8Lossy(report.failure->text()), std::to_string(report.added)});
    // kAdifDone's places take, in this order, the contacts added, those skipped and the lines
    // gathered above.
    const std::string values[] = {std::to_string(report.added), std::to_string(report.skipped),
                                  more};
    return lang::mostrarMensaje(table, sink, language, lang::window::CONTACTOS, m::kAdifDone,
                                values);
}

std::string showFileFailure(lang::LanguageTable& table, lang::MessageSink& sink,
                            std::string_view language, const std::string& file,
                            const std::string& whyUtf8) {
    // The file name is passed as it came; only the reason is converted from UTF-8.
    const std::string values[] = {file, text::cp1252::fromUtf8Lossy(whyUtf8)};
    return lang::mostrarMensaje(table, sink, language, lang::window::CONTACTOS, m::kAdifFileFailed,
                                values);
}

}  // namespace stationlog::adif
