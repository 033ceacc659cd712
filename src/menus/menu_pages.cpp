// The table of the 18 menu pages.
#include "menus/menu_pages.h"

#include <array>

namespace menus {
namespace {

using K = PageElement::Kind;

// An item takes no design text: its caption comes from the item table. defaultLabel is -1 unless
// it is given.
constexpr PageElement item(int number, int label, int defaultLabel = -1) {
    return {K::Item, number, label, defaultLabel, {}};
}
// Headings and explanations carry item 0 and default label -1; their caption is the text given
// here.
constexpr PageElement heading(int label, std::string_view text) {
    return {K::Heading, 0, label, -1, text};
}
constexpr PageElement explanation(int label, std::string_view text) {
    return {K::Explanation, 0, label, -1, text};
}

// Label numbers run top to bottom across a page. Item 33 takes Label(2) for its setting and
// Label(3) for its default label.
constexpr PageElement kTuner[] = {item(8, 1), item(33, 2, 3), item(32, 4, 5)};
// The opening shows item 32 before item 33, unlike the display order.
constexpr int kTunerLoad[] = {8, 32, 33};
// The headings take Label(3) and Label(8) between the items, so the items' labels skip those
// numbers.
constexpr PageElement kAgc[] = {
    item(1, 1, 2),
    heading(3, "Modos FM y AM"),
    item(6, 4, 5),
    item(7, 6, 7),
    heading(8, "Tiempo de liberacion automatica de AGC"),
    item(5, 9),
    item(3, 10),
    item(4, 11),
    item(2, 12),
    item(22, 13, 14),
};
// The opening goes by item number 1 to 7 and then 22, not in the order the page lists them.
constexpr int kAgcLoad[] = {1, 2, 3, 4, 5, 6, 7, 22};
// Pages without a load order are opened in the order of their elements.
constexpr PageElement kBeep[] = {item(35, 1, 2), item(36, 3, 4), item(37, 5, 6), item(38, 7)};
constexpr PageElement kCw[] = {item(23, 1), item(24, 2)};
constexpr PageElement kFm[] = {item(57, 1), item(58, 2, 3), item(59, 4), item(60, 5, 6),
                               item(61, 7, 8)};
constexpr PageElement kFsk[] = {item(62, 1), item(63, 2, 3), item(64, 4)};
constexpr PageElement kTx[] = {item(27, 1), item(29, 2), item(30, 3), item(31, 4, 5)};
constexpr PageElement kTransfer[] = {item(54, 1), item(55, 2)};
constexpr PageElement kDisplay[] = {item(9, 1), item(10, 2), item(50, 3, 4)};
constexpr PageElement kProcessor[] = {item(25, 1), item(26, 2)};
constexpr PageElement kSteps[] = {
    item(41, 1),
    item(42, 2),
    item(43, 3),
    item(44, 4),
    explanation(5,
                "OFF: M.CH/VFO.CH incrementa la frecuencia de VFO desde la frecuencia actual, sin "
                "redondeo"),
    explanation(6,
                "ON: M.CH/VFO.CH incrementa la frecuencia de VFO pero primero redondea la "
                "frecuencia actual"),
    item(52, 7),
};
constexpr PageElement kPacket[] = {
    item(19, 1),
    explanation(2,
                "OFF -  Ancho de banda seleccionable para operacion digital por medio de los "
                "controles LO/WIDTH y HI/SHIFT"),
    explanation(3, "1200 - Para desplazamiento ancho. Se visualiza P.FIL.WID mientras opera"),
    explanation(4, "300 - Para desplazamiento estrecho (2310 o 2110 Hz, 200 bps)"),
    explanation(5, "P - Para Modems de PSK"),
    item(20, 6),
    item(21, 7),
};
constexpr PageElement kMeter[] = {item(11, 1), item(12, 2)};
constexpr PageElement kScan[] = {item(65, 1), item(66, 2, 3), item(67, 4), item(68, 5, 6)};
constexpr PageElement kDigital[] = {item(13, 1), item(14, 2), item(15, 3),
                                    item(16, 4), item(17, 5), item(18, 6)};
constexpr PageElement kRecorder[] = {item(39, 1), item(40, 2)};
constexpr PageElement kRearPanel[] = {item(53, 1), item(56, 2)};
constexpr PageElement kVarious[] = {item(49, 1, 2), item(34, 3), item(28, 4), item(51, 5, 6)};

// Entries 0 to 17 match their array index, and only pages 0 and 1 give a load order. Each item
// number from 1 to 68 is on exactly one page, 45 to 48 on none: 64 items in all.
constexpr std::array<MenuPageSpec, 18> kPages = {{
    {0, "Sintonizador de Antena", "Menu_Sintonizador_Antena", "MENUAT",
     "SINTONIZADOR DE ANTENA (AT)", kTuner, kTunerLoad},
    {1, "Control Automatico de Ganancia (AGC)", "Menu_Control_Automatico_Ganancia", "MENUAGC",
     "CONTROL AUTOMATICO DE GANANCIA (AGC)", kAgc, kAgcLoad},
    {2, "Funciones de Pitido", "Menu_Funciones_Pitido", "MENUPIT", "Funciones de Pitido", kBeep},
    {3, "CW", "Menu_CW", "MENUCW", "CW", kCw},
    {4, "FM", "Menu_FM", "MENUFM", "FM", kFm},
    {5, "FSK", "Menu_FSK", "MENUFSK", "FSK", kFsk},
    {6, "TX", "Menu_TX", "MENUTX", "TX", kTx},
    {7, "Transferencia de Datos", "Menu_Transferencia_Datos", "MENUTRA", "Transferencia de datos",
     kTransfer},
    {8, "Visualizador", "Menu_Visualizador", "MENUVIS", "Visualizador", kDisplay},
    {9, "Procesador de voz", "Menu_Procesador_Voz", "MENUPRO", "Procesador de Voz", kProcessor},
    {10, "Incrementos de Frecuencia", "Menu_Incremento_Frecuencia", "MENUINC",
     "Incrementos de Frecuencia", kSteps},
    {11, "Operacion de Paquetes / Digital", "Menu_Operacion_Paquete_Digital", "MENUPAQ",
     "Operacion de Paquetes / Digital", kPacket},
    {12, "Medidor S", "Menu_Medidor_S", "MENUMED", "Medidor S", kMeter},
    {13, "Exploracion", "Menu_Exploracion", "MENUEXP", "Exploracion", kScan},
    {14,
     "Procesamiento de la se\xF1"
     "al digital",
     "Menu_Procesamiento_Se\xF1"
     "al_Digital",
     "MENUDIG",
     "Procesamiento de la Se\xF1"
     "al Digital",
     kDigital},
    {15, "Sistema de Registro digital DRU-3 (DRS)", "Menu_Sistema_Registro_Digital", "MENUDRU",
     "Sistema de registro digital (DRU)", kRecorder},
    {16, "Panel Posterior", "Menu_Panel_Posterior", "MENUPAN", "Panel Posterior", kRearPanel},
    {17, "Varios", "Menu_Varios", "MENUVAR", "Varios", kVarious},
}};

}  // namespace

// The span views the static array, so it stays valid for the whole program.
std::span<const MenuPageSpec> menuPages() {
    return kPages;
}

// An exact, case-sensitive match on the window name; the 18 window names in the table are all
// different.
const MenuPageSpec* findMenuPage(std::string_view window) {
    for (const MenuPageSpec& page : kPages) {
        if (page.window == window) return &page;
    }
    return nullptr;
}

}  // namespace menus
