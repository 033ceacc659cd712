// The About window as plain logic: its five labels, in the design's Spanish until the window is
// translated from the language table (window name "About      ", element "L").
#pragma once

#include <array>
#include <string>

#include "lang/language_table.h"
#include "lang/message_sink.h"
#include "lang/window_names.h"

namespace aids {

class AboutWindowLogic {
  public:
    static constexpr const char* kWindow = lang::window::About;
    static constexpr int kLabels = 5;

    // `table`, `sink` and `language` (the current language code) must outlive the logic.
    AboutWindowLogic(lang::LanguageTable& table, lang::MessageSink& sink,
                     const std::string& language);

    // Puts the texts of the current language on Label(0) .. Label(4); a label without a text
    // keeps its design caption. A table that cannot be read is shown as the file's error and
    // the labels keep their captions.
    void Traducir();

    // Label(0) the title, Label(1) the credit line, Label(2) the invitation to write,
    // Label(3) the contact address, Label(4) the version. Windows-1252.
    const std::array<std::string, kLabels>& labels() const { return labels_; }

  private:
    lang::LanguageTable& table_;
    lang::MessageSink& sink_;
    const std::string& language_;
    std::array<std::string, kLabels> labels_;
};

}  // namespace aids
