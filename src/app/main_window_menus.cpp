/*
 * Builds the main window's menu bar as compile-time tables and returns them through
 * mainWindowMenus. Each menu holds a name, a caption and a span over one entry array. The
 * maintenance menu also points to the access-tables submenu, which is marked maintenance-only as a
 * whole. Each entry pairs a MenuCommand with the argument that command reads, which is an index, a
 * keyed-file spec or an aid window, followed by two flags for maintenance-only and
 * separator-before. Every table is constexpr with static storage, so the returned spans stay valid
 * for the whole run.
 */
#include "app/main_window_menus.h"

#include <array>

namespace app {
namespace {

using C = MenuCommand;
using aids::AidWindow;

// Builds a MenuPage entry whose index is the page number the command opens. The remaining fields
// keep their defaults: no file, the Deletreo aid, offered in every mode, and no separator.
constexpr MenuEntry page(std::string_view name, std::string_view caption, int index) {
    return {name, caption, C::MenuPage, index};
}

// Actualizacion_Menu: the 18 menu pages.
constexpr std::array<MenuEntry, 18> kPages = {{
    page("Mantenimiento_Menus(0)", "Sintonizador de Antena", 0),
    page("Mantenimiento_Menus(1)", "Control Automatico de Ganancia (AGC)", 1),
    page("Mantenimiento_Menus(2)", "Funciones de Pitido", 2),
    page("Mantenimiento_Menus(3)", "CW", 3),
    page("Mantenimiento_Menus(4)", "FM", 4),
    page("Mantenimiento_Menus(5)", "FSK", 5),
    page("Mantenimiento_Menus(6)", "TX", 6),
    page("Mantenimiento_Menus(7)", "Transferencia de Datos", 7),
    page("Mantenimiento_Menus(8)", "Visualizador", 8),
    page("Mantenimiento_Menus(9)", "Procesador de voz", 9),
    page("Mantenimiento_Menus(10)", "Incrementos de Frecuencia", 10),
    page("Mantenimiento_Menus(11)", "Operacion de Paquetes / Digital", 11),
    page("Mantenimiento_Menus(12)", "Medidor S", 12),
    page("Mantenimiento_Menus(13)", "Exploracion", 13),
    page("Mantenimiento_Menus(14)", "Procesamiento de la se\u00f1al digital", 14),
    page("Mantenimiento_Menus(15)", "Sistema de Registro digital DRU-3 (DRS)", 15),
    page("Mantenimiento_Menus(16)", "Panel Posterior", 16),
    page("Mantenimiento_Menus(17)", "Varios", 17),
}};

// Only the two InitMenu items are offered outside maintenance mode. From Init_Indicativos onward
// every item is maintenance-only, and CargarIdiomas also starts a separated group. The five
// CargarReferencia items share one command and differ only in the spec pointer, so adding a
// reference file needs just a new row.
constexpr MenuEntry kInit[] = {
    {"InitMenu(0)", "Fichero de Memorias", C::InitFile, 0},
    {"InitMenu(1)", "Fichero de Menus", C::InitFile, 1},
    {"Init_Indicativos", "Fichero de Indicativos", C::InitIndicativos, 0, nullptr, {}, true},
    {"Init_Contactos", "Fichero de Contactos", C::InitContactos, 0, nullptr, {}, true},
    {"CargarIdiomas", "Cargar Idiomas", C::CargarIdiomas, 0, nullptr, {}, true, true},
    {"CargarFrecuencias", "Cargar Frecuencias", C::CargarFrecuencias, 0, nullptr, {}, true},
    {"CargarPaises", "Cargar Paises", C::CargarReferencia, 0, &store::kPaises, {}, true},
    {"Cargar_Regiones", "Cargar Regiones", C::CargarReferencia, 0, &store::kRegiones, {}, true},
    {"Cargar_Provincias",
     "Cargar Provincias",
     C::CargarReferencia,
     0,
     &store::kProvincias,
     {},
     true},
    {"Cargar_Ciudades", "Cargar Ciudades", C::CargarReferencia, 0, &store::kCiudades, {}, true},
    {"Cargar_prefijos", "Cargar Prefijos", C::CargarReferencia, 0, &store::kPrefijos, {}, true},
};

// Only Configuracion, which gives three fields, is available in every mode. Man_Paises opens the
// separated maintenance-only group, and the four Referencia rows again choose their window by spec
// pointer alone.
constexpr MenuEntry kMaintenance[] = {
    {"MantenimientoMenu(0)", "Configuracion General", C::Configuracion},
    {"Man_Paises", "Paises", C::Referencia, 0, &store::kPaises, {}, true, true},
    {"Man_Regiones", "Regiones", C::Referencia, 0, &store::kRegiones, {}, true},
    {"Man_Provincias", "Provincias", C::Referencia, 0, &store::kProvincias, {}, true},
    {"Man_Ciudades", "Ciudades", C::Referencia, 0, &store::kCiudades, {}, true},
    {"Man_Prefijos", "Prefijos", C::Referencia, 0, &store::kPrefijos, {}, true},
    {"Man_Indicativos", "Indicativos", C::Indicativos, 0, nullptr, {}, true},
    {"Man_Contactos", "Contactos", C::Contactos, 0, nullptr, {}, true},
    {"ADIF(0)", "Exportar ADIF...", C::ExportarAdif, 0, nullptr, {}, true},
    {"ADIF(1)", "Importar ADIF...", C::ImportarAdif, 0, nullptr, {}, true},
    {"MantenimientoMenu(1)", "Mapa", C::Mapa, 0, nullptr, {}, true},
};

// All nine rows use TablaAcceso and are told apart by the spec alone. Unlike the Init and
// maintenance menus, this list also covers Idiomas and Memorias, which Station::keyedFile serves
// from their own objects.
constexpr MenuEntry kTables[] = {
    {"Act_Tabla_Acceso_Idiomas", "Idiomas", C::TablaAcceso, 0, &store::kIdiomas, {}, true},
    {"Act_Tabla_Acceso_Memorias", "Memorias", C::TablaAcceso, 0, &store::kMemorias, {}, true},
    {"Act_Tabla_Acceso_paises", "Paises", C::TablaAcceso, 0, &store::kPaises, {}, true},
    {"Act_Tabla_Acceso_Regiones", "Regiones", C::TablaAcceso, 0, &store::kRegiones, {}, true},
    {"Act_Tabla_Acceso_Provincias", "Provincias", C::TablaAcceso, 0, &store::kProvincias, {}, true},
    {"Act_Tabla_Acceso_Ciudades", "Ciudades", C::TablaAcceso, 0, &store::kCiudades, {}, true},
    {"Act_Tabla_Acceso_Prefijos", "Prefijos", C::TablaAcceso, 0, &store::kPrefijos, {}, true},
    {"Act_Tabla_Acceso_Indicativos",
     "Indicativos",
     C::TablaAcceso,
     0,
     &store::kIndicativos,
     {},
     true},
    {"Act_Tabla_Acceso_Contactos", "Contactos", C::TablaAcceso, 0, &store::kContactos, {}, true},
};

// The AyudaMenu rows choose by index (0 for spelling, 1 for About), while the AyudaVentana rows
// choose by their aid field. The three aid windows are maintenance-only, and a separator precedes
// CodigoQ.
constexpr MenuEntry kHelp[] = {
    {"AyudaMenu(0)", "Codigo de Deletreo", C::Ayuda, 0},
    {"AyudaMenu(1)", "About", C::Ayuda, 1},
    {"CodigoQ_Ayuda", "Codigo Q", C::AyudaVentana, 0, nullptr, AidWindow::CodigoQ, true, true},
    {"Sistema_RST", "Sistema RST", C::AyudaVentana, 0, nullptr, AidWindow::RST, true},
    {"Ayuda_Llamada", "Protocolo de Llamada", C::AyudaVentana, 0, nullptr, AidWindow::Llamada,
     true},
};

// kMenus stores this submenu's address, so it must be defined before kMenus. Its own
// maintenanceOnly flag hides the whole submenu, and its null submenu pointer keeps nesting to one
// level.
constexpr Menu kTablesMenu{"Act_Tablas_acceso", "Actualizacion Tablas Acceso", kTables, nullptr,
                           true};

// Array order is the left-to-right bar order and matches the n in each TS_MENU(n) name. Each entry
// array converts to the span field whatever its length, for example 18 pages against 5 help items.
constexpr std::array<Menu, 4> kMenus = {{
    {"TS_MENU(0)", "Actualizacion_Menu", kPages},
    {"TS_MENU(1)", "Inicializacion", kInit},
    {"TS_MENU(2)", "Mantenimiento", kMaintenance, &kTablesMenu},
    {"TS_MENU(3)", "Ayuda", kHelp},
}};

}  // namespace

// Returns a view of the static array with no copy, so callers may keep it.
std::span<const Menu> mainWindowMenus() {
    return kMenus;
}

}  // namespace app
