// The operator aids reached from the menu "Ayuda": which windows there are and in which mode
// each is offered, and the fixed texts of the three help pages (spelling alphabet, RST scale,
// calling protocol), which keep their texts in every language.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace aids {

enum class AidWindow { Deletreo, About, CodigoQ, RST, Llamada };

// The window's name (its object name): "AyudaDeletreo", "About", "CODIGOQ", "AyudaRST",
// "AyudaLlamada".
std::string_view windowName(AidWindow window);
// Only the spelling alphabet and About are offered in normal mode.
bool maintenanceOnly(AidWindow window);

enum class LineStyle {
    Plain,    // a line of text
    Heading,  // the title of a group, in blue
    Band,     // a line on its own pale yellow band
};

struct HelpLine {
    std::string text;  // UTF-8: these texts never reach a data file
    LineStyle style = LineStyle::Plain;
};

struct HelpPage {
    std::string_view name;     // the window's name
    std::string_view caption;  // the window's caption
    std::vector<HelpLine> lines;
};

// The station owner, as the calling-protocol page and the About window name him.
inline constexpr std::string_view kOwnerCallSign = "QX7MNR";
inline constexpr std::string_view kOwnerName = "Andres";
inline constexpr std::string_view kOwnerTown = "Villanueva, Spain";
inline constexpr std::string_view kOwnerAntenna = "three-element Yagi";

// AyudaDeletreo: the 26 letters "A - ALFA" .. "Z - ZULU", top to bottom.
const HelpPage& spellingPage();
// AyudaRST: the three headed groups of the RST scale.
const HelpPage& rstPage();
// AyudaLlamada: the six lines of a sample call, each on a band.
const HelpPage& callingPage();

// `callSign` spelled with the words of the spelling alphabet, one word per letter and blanks
// between them; anything that is not a letter (digits, "/") stays as it is.
std::string spell(std::string_view callSign);

}  // namespace aids
