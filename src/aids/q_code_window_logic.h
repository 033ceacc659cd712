// The Q-code window CODIGOQ as plain logic: the typed code, the six description labels and the
// look-up that fills them.
#pragma once

#include <array>
#include <string>

#include "lang/language_table.h"
#include "lang/message_sink.h"
#include "lang/window_names.h"

namespace aids {

class QCodeWindowLogic {
  public:
    static constexpr const char* kWindow = lang::window::CODIGOQ;
    static constexpr int kLines = 6;

    // `table`, `sink` and `language` (the current language code, read at each message) must
    // outlive the logic.
    QCodeWindowLogic(lang::LanguageTable& table, lang::MessageSink& sink,
                     const std::string& language);

    // The click of BuscarCodigoQ. The typed text must equal a code exactly (capitals, no
    // blanks): the first entry with that code fills CodigoQDescripcion(0), its continuation lines
    // the labels 1 to 5 and the labels left over are emptied. An unknown text shows message 01
    // and the labels keep what they showed.
    void BuscarCodigoQ();
    // The window opens afresh: empty box and labels.
    void clear();

    std::string Codigo;  // Windows-1252
    const std::array<std::string, kLines>& CodigoQDescripcion() const { return descripcion_; }

  private:
    lang::LanguageTable& table_;
    lang::MessageSink& sink_;
    const std::string& language_;
    std::array<std::string, kLines> descripcion_;
};

}  // namespace aids
