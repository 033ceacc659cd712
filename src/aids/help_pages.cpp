// The texts of the help pages.
#include "aids/help_pages.h"

#include <array>
#include <cctype>

namespace aids {

namespace {

// Indexed by letter minus 'A', so kAlphabet[0] is ALFA and kAlphabet[25] is ZULU. Both spell and
// the spelling page read from it.
constexpr std::array<std::string_view, 26> kAlphabet = {
    "ALFA",   "BRAVO", "CHARLI",  "DELTA",  "ECO",      "FOXTROT", "GOLF",   "HOTEL",  "INDIA",
    "YULIET", "KILO",  "LIMA",    "MAIK",   "NOVEMBER", "OSCAR",   "PAPA",   "QUEBEK", "ROMEO",
    "SIERRA", "TANGO", "UNIFORM", "VICTOR", "WISKI",    "EXREY",   "IANQUI", "ZULU"};

struct Named {
    AidWindow window;
    std::string_view name;
    bool maintenanceOnly;
};

// Holds one entry per AidWindow value, pairing each with its object name and whether it is offered
// only in maintenance mode.
constexpr std::array<Named, 5> kWindows = {{
    {AidWindow::Deletreo, "AyudaDeletreo", false},
    {AidWindow::About, "About", false},
    {AidWindow::CodigoQ, "CODIGOQ", true},
    {AidWindow::RST, "AyudaRST", true},
    {AidWindow::Llamada, "AyudaLlamada", true},
}};

// Linear search. A value not listed in kWindows returns the Deletreo entry, so windowName would
// give "AyudaDeletreo" and maintenanceOnly false.
const Named& named(AidWindow window) {
    for (const Named& n : kWindows) {
        if (n.window == window) return n;
    }
    return kWindows[0];
}

HelpLine heading(std::string text) {
    return {std::move(text), LineStyle::Heading};
}

}  // namespace

std::string_view windowName(AidWindow window) {
    return named(window).name;
}

bool maintenanceOnly(AidWindow window) {
    return named(window).maintenanceOnly;
}

std::string spell(std::string_view callSign) {
    std::string spelled;
    for (char c : callSign) {
        // Blanks are dropped, and one blank goes before every word after the first. For example,
        // "ea 4/b" gives "ECO ALFA 4 / BRAVO".
        if (c == ' ') continue;
        if (!spelled.empty()) spelled += ' ';
        // The cast to unsigned char keeps toupper defined for bytes above 127. Lower-case letters
        // then map to the same words as capitals.
        const unsigned char u =
            static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
        if (u >= 'A' && u <= 'Z') {
            spelled += kAlphabet[u - 'A'];
        } else {
            // Non-letters keep the original character, not its toupper result.
            spelled += c;
        }
    }
    return spelled;
}

const HelpPage& spellingPage() {
    // Built on the first call and kept. Lines given only as text take the default Plain style, so
    // i = 2 gives the plain line "C - CHARLI".
    static const HelpPage page = [] {
        HelpPage p{"AyudaDeletreo", "Deletreo", {}};
        for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
            p.lines.push_back(
                {std::string(1, static_cast<char>('A' + i)) + " - " + std::string(kAlphabet[i])});
        }
        return p;
    }();
    return page;
}

const HelpPage& rstPage() {
    // A static built once: three Heading lines, each followed by its Plain scale lines, 1..5, 1..9
    // and 1..9.
    static const HelpPage page{"AyudaRST",
                               "Systema RST",
                               {heading("Inteligibilidad"),
                                {"1 - Ininteligible"},
                                {"2 - Apenas inteligible, se distinguen una que otra palabra"},
                                {"3 - Inteligible con bastante dificultad"},
                                {"4 - Inteligible practicamente sin dificultad"},
                                {"5 - Perfectamente inteligible"},
                                heading("Intensidad de señales"),
                                {"1 - Señales apenas perceptibles"},
                                {"2 - Señales muy debiles"},
                                {"3 - Señales debiles"},
                                {"4 - Señales pasables"},
                                {"5 - Señales bastante buenas"},
                                {"6 - Señales buenas"},
                                {"7 - Señales moderadamente fuertes"},
                                {"8 - Señales fuertes"},
                                {"9 - Señales extremadamente fuertes"},
                                heading("Tono (SOLO CW)"),
                                {"1 - Nota muy ronca y chirriante"},
                                {"2 - Nota de c.a. muy grave, sin trazas de musicalidad"},
                                {"3 - Nota de c.a. de tono grave, ligeramente musical"},
                                {"4 - Nota de c.a. de tono grave suave, moderadamente musical"},
                                {"5 - Nota de modulacion musical"},
                                {"6 - Nota modulada algo silbante"},
                                {"7 - Nota casi de c.c. con algo de zumbido"},
                                {"8 - Buena nota de c.c. con muy poco zumbido"},
                                {"9 - Nota de c.c. pura"}}};
    return page;
}

const HelpPage& callingPage() {
    // Built on the first call from the owner constants. The second line spells the call sign
    // through spell, so it follows kAlphabet.
    static const HelpPage page = [] {
        const std::string call(kOwnerCallSign);
        HelpPage p{"AyudaLlamada", "Protocolo de Llamada", {}};
        const std::string lines[] = {
            "CQ 15 CQ 15 meters Calling CQ",
            "This is " + call + " " + spell(call) +
                ", Calling CQ and standing by all over the world",
            "My name is " + std::string(kOwnerName) + " calling from " + std::string(kOwnerTown),
            "My rig is a Kenwood TS-870 working wih a " + std::string(kOwnerAntenna) + ". Over",
            "73, xxxxxx xxxxxx this is " + call + ", clear",
            "Para devolver el cambio:  xxxxxx  " + call,
        };
        // Every line of this page gets the Band style, unlike the lines of the other two pages.
        for (const std::string& line : lines) p.lines.push_back({line, LineStyle::Band});
        return p;
    }();
    return page;
}

}  // namespace aids
