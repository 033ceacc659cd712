// The windows' names as the language table's keys hold them, padded with blanks to eleven
// characters: one constant per window, named as the window is. Every message or caption looked up
// by the logic names its window through these.
#pragma once

#include <string_view>

namespace lang::window {

inline constexpr const char* TSFREC = "TSFREC     ";
inline constexpr const char* MENUCFG = "MENUCFG    ";
inline constexpr const char* PAISES = "PAISES     ";
inline constexpr const char* REGIONES = "REGIONES   ";
inline constexpr const char* PROVINCIAS = "PROVINCIAS ";
inline constexpr const char* CIUDADES = "CIUDADES   ";
inline constexpr const char* PREFIJOS = "PREFIJOS   ";
inline constexpr const char* INDICATIVOS = "INDICATIVOS";
inline constexpr const char* CONTACTOS = "CONTACTOS  ";
inline constexpr const char* LISTCONT = "LISTCONT   ";
inline constexpr const char* CODIGOQ = "CODIGOQ    ";
inline constexpr const char* About = "About      ";
inline constexpr const char* MAPA = "MAPA       ";
// Not a window: the messages about the data files that every data window shares.
inline constexpr const char* FICHEROS = "FICHEROS   ";

namespace detail {
constexpr bool padded(std::string_view name) {
    return name.size() == 11;
}
static_assert(padded(TSFREC) && padded(MENUCFG) && padded(PAISES) && padded(REGIONES) &&
              padded(PROVINCIAS) && padded(CIUDADES) && padded(PREFIJOS) && padded(INDICATIVOS) &&
              padded(CONTACTOS) && padded(LISTCONT) && padded(CODIGOQ) && padded(About) &&
              padded(MAPA) && padded(FICHEROS));
}  // namespace detail

}  // namespace lang::window
