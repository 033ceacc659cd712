// The Q-code look-up.
#include "aids/q_code_window_logic.h"

#include "aids/q_codes.h"
#include "lang/messages.h"

namespace aids {

QCodeWindowLogic::QCodeWindowLogic(lang::LanguageTable& table, lang::MessageSink& sink,
                                   const std::string& language)
    : table_(table), sink_(sink), language_(language) {}

void QCodeWindowLogic::BuscarCodigoQ() {
    // Codes in the table are three characters long, so only an exact text such as "QRK" can match.
    // "QRK1", lower case or a text with blanks never does.
    const std::span<const QCode> codes = qCodes();
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (codes[i].code != Codigo) continue;
        descripcion_[0] = codes[i].text;
        for (std::size_t j = 1; j < descripcion_.size(); ++j) {
            // Each following slot is filled only if that entry shares the code. For example, "QRI"
            // fills labels 1..3 from its scale lines and empties 4 and 5.
            const bool line = i + j < codes.size() && codes[i + j].code == Codigo;
            descripcion_[j] = line ? codes[i + j].text : std::string();
        }
        return;
    }
    // Reached only when no entry matches; the labels are left untouched.
    lang::mostrarMensaje(table_, sink_, language_, kWindow, lang::messages::codigoq::kUnknownCode);
}

void QCodeWindowLogic::clear() {
    Codigo.clear();
    for (std::string& line : descripcion_) line.clear();
}

}  // namespace aids
