// The About window's captions.
#include "aids/about_window_logic.h"

#include "lang/translator.h"
#include "lang/window_controls.h"

namespace aids {

namespace {

// Built once and shared. The constructor and every translation start from these five captions,
// stored in label order.
const std::array<std::string, AboutWindowLogic::kLabels>& designCaptions() {
    static const std::array<std::string, AboutWindowLogic::kLabels> captions = {
        "Programa de Control del Kenwood TS-870", "Programa realizado por QX7MNR",
        "Si tiene alguna pregunta o sugerencia, escriba a:", "qx7mnr@example.org",
        "(version: 1.00)"};
    return captions;
}

}  // namespace

AboutWindowLogic::AboutWindowLogic(lang::LanguageTable& table, lang::MessageSink& sink,
                                   const std::string& language)
    : table_(table), sink_(sink), language_(language), labels_(designCaptions()) {}

void AboutWindowLogic::Traducir() {
    // The labels are reset first, so a label the new language leaves out shows its design caption
    // rather than the previous language's text.
    labels_ = designCaptions();
    const lang::WindowControls* controls = lang::findWindowControls("About");
    // If no control list is found for "About", the captions stay and no message is shown.
    if (controls == nullptr) return;
    auto texts = lang::traducir(table_, language_, *controls);
    if (!texts) {
        // The warning carries this window's name, and the labels keep the captions set just above.
        sink_.showWarning(kWindow, texts.error().text());
        return;
    }
    for (const auto& [index, text] : texts->labels) {
        // Indices outside 0..4 are skipped silently.
        if (index >= 0 && index < kLabels) labels_[static_cast<std::size_t>(index)] = text;
    }
}

}  // namespace aids
