// The item table of the extended menu, in slot order, and the "EX" command forms built from it.
#include "menus/menu_items.h"

#include <array>
#include <cassert>

#include "link/cat_commands.h"

namespace menus {

namespace {

using Texts = std::span<const std::string_view>;

// The fixed lists, exactly as the pages show them: the leading blanks line the numbers up.
constexpr std::string_view kOffOn[] = {"OFF", "ON"};
// Item 015's factory value 3 picks the last text, "17 ms D".
constexpr std::string_view kSpac[] = {"2 ms", "5 ms", "10 ms", "17 ms D"};
// Item 019's factory value 0 is " OFF".
constexpr std::string_view kPacketFilter[] = {" OFF", "1200", " 300", "   P"};
// Item 020's factory value 2 is " 10 mV".
constexpr std::string_view kPacketInput[] = {"100 mV", " 30 mV", " 10 mV"};
// Item 023's factory value 1 is "4 ms".
constexpr std::string_view kCwRise[] = {"2 ms", "4 ms", "6 ms", "8 ms"};
// There are thirteen texts, so maximumValue() is 12; item 024's factory value 8 is " 800 Hz".
constexpr std::string_view kPitch[] = {" 400 Hz", " 450 Hz", " 500 Hz", " 550 Hz", " 600 Hz",
                                       " 650 Hz", " 700 Hz", " 750 Hz", " 800 Hz", " 850 Hz",
                                       " 900 Hz", " 950 Hz", "1000 Hz"};
// Shared by items 025 and 026, whose factory values 1 and 3 pick "-3 dB" and "+3 dB".
constexpr std::string_view kProcessor[] = {"-6 dB", "-3 dB", " 0 dB", "+3 dB", "+6 dB"};
// Item 029's factory value 2 is "2300 Hz".
constexpr std::string_view kTxWidth[] = {"1800 Hz", "2000 Hz", "2300 Hz", "2600 Hz", "3000 Hz"};
// Item 030's factory value 3 is " 300 Hz".
constexpr std::string_view kTxShift[] = {"   0 Hz", " 100 Hz", " 200 Hz",
                                         " 300 Hz", " 400 Hz", " 500 Hz"};
// Sixteen texts, positions 0 .. 15; item 040's factory value 4 is " 5 seg".
constexpr std::string_view kRepeatTime[] = {
    " 1 seg", " 2 seg", " 3 seg", " 4 seg", " 5 seg", "10 seg", "15 seg", "20 seg",
    "25 seg", "30 seg", "35 seg", "40 seg", "45 seg", "50 seg", "55 seg", "60 seg"};
// Item 041's factory value 1 is "10 kHz".
constexpr std::string_view kFineStep[] = {" 5 kHz", "10 kHz"};
// Unlike the other step lists, this one starts with the larger step, so item 042's factory value 0
// is "10 kHz".
constexpr std::string_view kBroadcastStep[] = {"10 kHz", "9 kHz"};
// Item 043's factory value 2 is "10 kHz".
constexpr std::string_view kChannelStep[] = {" 1 kHz", " 5 kHz", "10 kHz"};
// Item 052's factory value 2 is "1000 kHz".
constexpr std::string_view kMhzStep[] = {" 100 kHz", " 500 kHz", "1000 kHz"};
// Nine texts, so item 056 accepts 0 .. 8; its factory value 4 is "9600 1".
constexpr std::string_view kComRate[] = {"1200 1", "2400 1",  "4800 1",  "4800 2", "9600 1",
                                         "9600 2", "19200 1", "38400 1", "57600 1"};
// Thirty-nine texts. Item 057's factory value 7 is "  88.5 Hz", which the page form sends as 8
// through fromOne.
constexpr std::string_view kSubTone[] = {
    "  67.0 Hz", "  71.9 Hz", "  74.4 Hz", "  77.0 Hz", "  79.7 Hz", "  82.5 Hz", "  85.4 Hz",
    "  88.5 Hz", "  91.5 Hz", "  94.8 Hz", "  97.4 Hz", " 100.0 Hz", " 103.5 Hz", " 107.2 Hz",
    " 110.9 Hz", " 114.8 Hz", " 118.8 Hz", " 123.0 Hz", " 127.3 Hz", " 131.8 Hz", " 136.5 Hz",
    " 141.3 Hz", " 146.2 Hz", " 151.4 Hz", " 156.7 Hz", " 162.2 Hz", " 167.9 Hz", " 173.8 Hz",
    " 179.9 Hz", " 186.2 Hz", " 192.8 Hz", " 203.5 Hz", " 210.7 Hz", " 218.1 Hz", " 225.7 Hz",
    " 233.6 Hz", " 241.8 Hz", " 250.3 Hz", " 1750 Hz"};
// Item 062's factory value 0 is "170 Hz".
constexpr std::string_view kFskShift[] = {"170 Hz", "200 Hz", "425 Hz", "850 Hz"};
// Item 064's factory value 1 is "2125 Hz".
constexpr std::string_view kFskTone[] = {"1275 Hz", "2125 Hz"};

// The slot of item i: the items 045 .. 048 have none, so the slots close up after 044.
constexpr int slotOf(int item) {
    // Items 049 .. 068 map to slots 45 .. 64 (049 gives 45, 068 gives 64). Items 045 .. 048 would
    // land on 41 .. 44 and collide with items 041 .. 044, which is why findMenuItem() rejects them
    // first.
    return item <= 44 ? item : item - 4;
}

// A word list carries no choices and no bar maximum. So maximumValue() gives nullopt, and the
// item's range is left to the length of the language table's list.
constexpr MenuItem words(int item, std::string_view page, std::string_view control, int factory,
                         std::string_view setting, std::string_view defaultLabel) {
    return {.item = item,
            .slot = slotOf(item),
            .page = page,
            .control = control,
            .kind = ChoiceKind::WordList,
            .factoryValue = factory,
            .setting = setting,
            .defaultLabel = defaultLabel};
}

// choices is a span, not a copy: it views the static arrays above, which live for the whole run of
// the program.
constexpr MenuItem fixed(int item, std::string_view page, std::string_view control, Texts choices,
                         int factory, std::string_view setting, std::string_view defaultLabel) {
    return {.item = item,
            .slot = slotOf(item),
            .page = page,
            .control = control,
            .kind = ChoiceKind::FixedList,
            .choices = choices,
            .factoryValue = factory,
            .setting = setting,
            .defaultLabel = defaultLabel};
}

// Only the maximum is stored, because the bar's range starts at 0. valueLabel names the label
// beside the bar that shows its number.
constexpr MenuItem bar(int item, std::string_view page, std::string_view control, int maximum,
                       std::string_view valueLabel, int factory, std::string_view setting,
                       std::string_view defaultLabel) {
    return {.item = item,
            .slot = slotOf(item),
            .page = page,
            .control = control,
            .kind = ChoiceKind::ScrollBar,
            .barMaximum = maximum,
            .valueLabel = valueLabel,
            .factoryValue = factory,
            .setting = setting,
            .defaultLabel = defaultLabel};
}

// Item 057 goes out on a page as list position + 1: the transceiver numbers its tones from 1.
constexpr MenuItem fromOne(MenuItem item) {
    // Only the page form adds the offset. Item 057 at position 7 goes out from a page as
    // "EX0570008;" but on activation as "EX057007;".
    item.pageValueOffset = 1;
    return item;
}

// The array is sized 64, so an extra entry fails to compile, and a missing one leaves a zeroed
// entry whose slot 0 fails tableIsConsistent(). Pages do not follow item order: item 022 is on
// MENUAGC and 028 on MENUVAR, so one page's items are not a contiguous run of slots.
constexpr std::array<MenuItem, 64> kItems = {{
    words(1, "MENUAGC", "AGC", 0, "Modo de AGC", "(Def: Manual)"),
    bar(2, "MENUAGC", "AGCSSBBar", 20, "AGCSSB", 7, "SSB", "(Def: 7)"),
    bar(3, "MENUAGC", "AGCCWBar", 20, "AGCCW", 12, "CW", "(Def: 12)"),
    bar(4, "MENUAGC", "AGCFSKBar", 20, "AGCFSK", 14, "FSK", "(Def: 14)"),
    bar(5, "MENUAGC", "AGCAMBar", 20, "AGCAM2", 5, "AM", "(Def: 5)"),
    words(6, "MENUAGC", "AF_AGC", 1, "Tiempo de liberacion automatica", "(Def: Medio)"),
    words(7, "MENUAGC", "AGC_LV", 1, "Nivel AF AGC", "(Def: Minimo)"),
    words(8, "MENUAT", "RX_AT", 0, "Sintonizador Automatico activo mientras recibe", "(Def: OFF)"),
    fixed(9, "MENUVIS", "P_HOLD", kOffOn, 1, "Retencion de cresta para medidor multifuncion",
          "(Def: ON)"),
    fixed(10, "MENUVIS", "INC_FREQ", kOffOn, 0,
          "Diferencia de frecuencia de TX/RX para operacion dividida", "(Def: OFF)"),
    fixed(11, "MENUMED", "AIP_GAIN", kOffOn, 0,
          "Correccion del medidor S para la funcion de AIP (Excluyendo FM/AM)", "(Def: OFF)"),
    fixed(12, "MENUMED", "FM_S_MET", kOffOn, 1, "Correccion del medidor S para el modo de FM",
          "(Def: ON)"),
    fixed(13, "MENUDIG", "LINE_ENH", kOffOn, 1, "Funcion de Refuerzo de Linea", "(Def: ON)"),
    words(14, "MENUDIG", "LIN_EN_T", 4, "Tiempo de respuesta de refuerzo de linea", "(Def: 4)"),
    fixed(15, "MENUDIG", "SPAC", kSpac, 3, "Tiempo de SPAC", "(Def: 17 ms)"),
    words(16, "MENUDIG", "SP_BEAT", 2, "Tiempo de respuesta de Cancelacion de Batido", "(Def: 2)"),
    words(17, "MENUDIG", "SP_NOTCH", 2, "Tiempo de respuesta de Muesca Automatica", "(Def: 2)"),
    fixed(18, "MENUDIG", "TRACK", kOffOn, 1, "Filtro Adaptable", "(Def: ON)"),
    fixed(19, "MENUPAQ", "PKT_FIL", kPacketFilter, 0,
          "Ancho de banda del filtro para operacion digital", "(Def: OFF)"),
    fixed(20, "MENUPAQ", "PKT_IN", kPacketInput, 2,
          "Nivel de entrada de AF para operacion digital (MCP/TNC TX)", "(Def: 10 mV)"),
    bar(21, "MENUPAQ", "PKT_OUTBar", 9, "PKT_OUT", 4,
        "Nivel de salida de AF para operacion digital (MCP/TNC RX)", "(Def: 4)"),
    words(22, "MENUAGC", "MIC_AGC", 1, "Microfono", "(Def: Medio)"),
    fixed(23, "MENUCW", "CW_RISE", kCwRise, 1, "Tiempo de elevacion y caida de CW", "(Def: 4 ms)"),
    fixed(24, "MENUCW", "PITCH", kPitch, 8,
          "Frecuencia de altura tonal de RX / Tono local de TX de CW", "(Def: 800 Hz)"),
    fixed(25, "MENUPRO", "PROC_LOW", kProcessor, 1,
          "Respuesta de baja frecuencia del Procesador de Voz", "(Def: -3 dB)"),
    fixed(26, "MENUPRO", "PROC_HI", kProcessor, 3,
          "Respuesta de alta frecuencia del Procesador de Voz", "(Def: +3 dB)"),
    fixed(27, "MENUTX", "TX_INH", kOffOn, 0, "Inhibicion de TX", "(Def: OFF)"),
    bar(28, "MENUVAR", "VOX_GAINBar", 7, "VOX_GAIN", 4, "Ganancia de VOX", "(Def: 4)"),
    fixed(29, "MENUTX", "TX_WIDTH", kTxWidth, 2,
          "Ancho de Banda de TX para los modos de SSB y de AM", "(Def: 2300 Hz)"),
    fixed(30, "MENUTX", "TX_SHIFT", kTxShift, 3,
          "Desplazamiento de banda de TX para los modos de SSB y AM", "(Def: 300 Hz)"),
    words(31, "MENUTX", "TX_EQ", 0, "Ecualizador de TX para el modo de SSB",
          "(Def: Refuerzo de agudos)"),
    words(32, "MENUAT", "AUTO_RET", 1,
          "Estado del transceptor despues de sintonizar con el sintonizador de antena",
          "(Def: Se restablece el estado de recepcion)"),
    words(33, "MENUAT", "TUN_WIDE", 0,
          "Rango de SWR admisible para el sintonizador de antena. La sintonizacion se detiene "
          "si:",
          "(Def: SWR <= 1,2:1 aprox)"),
    fixed(34, "MENUVAR", "AUT_MODE", kOffOn, 0, "Modo Automatico", "(Def:OFF)"),
    words(35, "MENUPIT", "BEEP_SW", 1, "Confirmacion de Boton/Habilitacion de tono de alarma",
          "(Def: Con confirmacion y tonos de alarma audibles)"),
    words(36, "MENUPIT", "BP_MODE", 1, "Habilitacion del codigo Morse para el modo operativo",
          "(Def: Codigo Morse)"),
    words(37, "MENUPIT", "WARM_BP", 1,
          "Habilitacion del mensaje de error para notificacion de alarma",
          "(Def: Mensaje de error Morse)"),
    bar(38, "MENUPIT", "BP_LVBar", 9, "BP_LV", 4, "Nivel de salida de pitido", "(Def: 4)"),
    fixed(39, "MENUDRU", "REPEAT", kOffOn, 0, "Repeticion de reproduccion", "(Def:OFF)"),
    fixed(40, "MENUDRU", "REP_TIME", kRepeatTime, 4, "Intervalo entre reproducciones repetidas",
          "(Def: 5 seg)"),
    fixed(41, "MENUINC", "F_STEP", kFineStep, 1,
          "Cambio de Frecuencia por cada rotacion del control de sintonia en SSB, CW, FSK "
          "(FINE:Desactivado)",
          "(Def: 10 kHz)"),
    fixed(42, "MENUINC", "BC_STEP", kBroadcastStep, 0,
          "Incremento para el control M.CH/VFO.CH en la banda de radiodifusion de AM para el "
          "modo de AM",
          "(Def: 10 kHz)"),
    fixed(43, "MENUINC", "CH_STEP", kChannelStep, 2,
          "Tama\xF1o del incremento de frecuencia fuera de la banda de radiodifusion de AM para "
          "el control M.CH/VFO.CH",
          "(Def: 10 kHz)"),
    fixed(44, "MENUINC", "STEP_ADJ", kOffOn, 1,
          "Altera la funcion del control M.CH/VFO.CH si esta operando en el modo de FVO",
          "(Def: ON)"),
    words(49, "MENUVAR", "CH_SHIFT", 0, "Frecuencias del canal de memoria", "(Def: Fijo)"),
    words(50, "MENUVIS", "DIMMER", 1, "Brillo del visualizador", "(Def: Alto)"),
    words(51, "MENUVAR", "LINEAR", 1, "Tiempo de respuesta del rele del amplificador lineal",
          "(Def: Rapida)"),
    fixed(52, "MENUINC", "M_500K", kMhzStep, 2, "Incrementa la frecuencia del boton de 1 MHz",
          "(Def: 1000 kHz)"),
    fixed(53, "MENUPAN", "EXT_RX", kOffOn, 0,
          "Jack RX externo (EXT RX ANT) habilitado para receptor externo", "(Def:OFF)"),
    fixed(54, "MENUTRA", "TRNSFER", kOffOn, 0,
          "Habilitacion de la funcion de transferencia de datos", "(Def: OFF)"),
    words(55, "MENUTRA", "DIRECT", 0, "Metodo de recepcion de los datos transferidos",
          "(Def: Transfiere a la memoria rapida)"),
    fixed(56, "MENUPAN", "COM_RATE", kComRate, 4, "Parametros de comunicacion para el conector COM",
          "(Def: 9600 1)"),
    fromOne(fixed(57, "MENUFM", "SUB_TONE", kSubTone, 7, "Frecuencia del Tono Subaudible",
                  "(Def: 88.5 Hz)")),
    words(58, "MENUFM", "S_TON_TY", 1, "Tipos de Subtonos", "(Def: Continuo)"),
    fixed(59, "MENUFM", "FM_BOOST", kOffOn, 0, "Sobreamplificacion de baja frecuencia",
          "(Def: OFF)"),
    words(60, "MENUFM", "FM_WIDE", 1, "Habilitacion de la desviacion de FM de Banda Ancha",
          "(Def: Ancha - 5kHz)"),
    words(61, "MENUFM", "FM_MIC", 0, "Ganancia de microfono", "(Def: Baja)"),
    fixed(62, "MENUFSK", "FSK_SHFT", kFskShift, 0, "Desplazamiento de FSK", "(Def: 170 Hz)"),
    words(63, "MENUFSK", "MARK_POL", 0, "Polaridad con el manipulador oprimido para FSK",
          "(Def: Espacio)"),
    fixed(64, "MENUFSK", "FSK_TONE", kFskTone, 1, "Tono de FSK", "(Def: 2125 Hz)"),
    fixed(65, "MENUEXP", "PG_S_HOLD", kOffOn, 0, "Retencion de exploracion", "(Def: OFF)"),
    words(66, "MENUEXP", "GRP_SCAN", 0,
          "Habilitacion de la Exploracion de Grupo para canales de memoria",
          "(Def: Exploracion de todos los canales)"),
    fixed(67, "MENUEXP", "BSY_STOP", kOffOn, 1, "Parada por ocupado para Exploracion de Memoria",
          "(Def: ON)"),
    words(68, "MENUEXP", "CAR_SCAN", 0,
          "Habilitacion de la Reanudacion de Exploracion Asociada por la Portadora",
          "(Def: Accionada por tiempo)"),
}};

// The table is in slot order, each item has what its kind needs, and every factory value can
// be shown.
constexpr bool tableIsConsistent() {
    // Runs at compile time through the static_assert below, so any false return stops the build.
    for (std::size_t i = 0; i < kItems.size(); ++i) {
        const MenuItem& m = kItems[i];
        // Each slot must equal its position + 1, because itemOfSlot() and findMenuItem() index the
        // array by slot - 1.
        if (m.slot != static_cast<int>(i) + 1) return false;
        if (m.factoryValue < 0) return false;
        // A fixed list's factory value must be a valid position: kOffOn with factory 1 passes, but
        // factory 2 would not.
        if (m.kind == ChoiceKind::FixedList &&
            (m.choices.empty() || m.factoryValue >= static_cast<int>(m.choices.size())))
            return false;
        // A bar needs a value label and a factory value no larger than barMaximum; the check above
        // already covers the lower bound.
        if (m.kind == ChoiceKind::ScrollBar &&
            (m.valueLabel.empty() || m.factoryValue > m.barMaximum))
            return false;
        // Only fixed lists may carry choices, so maximumValue() and minimumChoices() can go by the
        // kind alone. Word-list factory values are not checked here because their lengths are
        // language data.
        if (m.kind != ChoiceKind::FixedList && !m.choices.empty()) return false;
    }
    return true;
}
static_assert(tableIsConsistent());

}  // namespace

// For example, a bar of 20 gives 20, kOffOn gives 1 and kPitch gives 12; a word list falls out of
// the switch to nullopt.
std::optional<int> MenuItem::maximumValue() const {
    switch (kind) {
        case ChoiceKind::ScrollBar:
            return barMaximum;
        case ChoiceKind::FixedList:
            return static_cast<int>(choices.size()) - 1;
        case ChoiceKind::WordList:
            break;
    }
    return std::nullopt;
}

// A word list must reach its factory value: item 014 with factory 4 needs 5 texts. A fixed list
// needs all of its texts, and a bar needs none.
int MenuItem::minimumChoices() const {
    switch (kind) {
        case ChoiceKind::ScrollBar:
            return 0;
        case ChoiceKind::FixedList:
            return static_cast<int>(choices.size());
        case ChoiceKind::WordList:
            break;
    }
    return factoryValue + 1;
}

// A view of the static table, valid for the whole run. factoryMenuSet(), firstValueOutOfRange()
// and sendMenuSet() iterate it, so all three follow slot order.
std::span<const MenuItem> menuItems() {
    return kItems;
}

// Precondition: slot must be 1 .. 64, and the assert checks this only in builds without NDEBUG.
// Slot 64 reads index 63, which is item 068.
const MenuItem& itemOfSlot(int slot) {
    assert(slot >= 1 && slot <= static_cast<int>(kItems.size()));
    return kItems[static_cast<std::size_t>(slot - 1)];
}

// Rejects 045 .. 048 before calling slotOf(), because they would otherwise map onto slots 41 ..
// 44. Item 050 gives slot 46, index 45.
const MenuItem* findMenuItem(int itemNumber) {
    if (itemNumber < 1 || itemNumber > 68 || (itemNumber >= 45 && itemNumber <= 48)) return nullptr;
    return &kItems[static_cast<std::size_t>(slotOf(itemNumber) - 1)];
}

// Sends the stored value unchanged, without pageValueOffset; the three-digit activation form comes
// from the CAT command builder.
std::string activationCommand(const MenuItem& item, int value) {
    return catlink::cat::extendedMenu(item.item, value, catlink::cat::MenuForm::Activation);
}

// Adds pageValueOffset, so item 057 is the only item sent differently from its stored value:
// position 0 goes out as 1.
std::string pageCommand(const MenuItem& item, int value) {
    return catlink::cat::extendedMenu(item.item, value + item.pageValueOffset,
                                      catlink::cat::MenuForm::Page);
}

}  // namespace menus
