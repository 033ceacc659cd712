// Record layouts and per-file facts of the nine keyed record files.
#include "store/keyed_files.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>

namespace store {

namespace {
using T = FieldType;

// Each entry gives name, byte offset, width and type, and each offset is the previous offset plus
// its width. Prev and Next must stay the last two entries because prevField() and nextField() take
// size - 2 and size - 1. Here the key is Codigo alone: keyFields 1, width 3, which matches
// keyWidth 3 in kPaises. Links are Int16.
constexpr Field kPaisesFields[] = {
    {"Codigo", 0, 3, T::Text},
    {"Nombre", 3, 60, T::Text},
    {"Regimen", 63, 150, T::Text},
    {"Gobernante", 213, 150, T::Text},
    {"Presidente", 363, 150, T::Text},
    {"Capital", 513, 70, T::Text},
    {"Lengua", 583, 40, T::Text},
    {"Religion", 623, 30, T::Text},
    {"Moneda", 653, 70, T::Text},
    {"Superficie", 723, 4, T::Int32},
    {"PoblacionEn", 727, 2, T::Int16},
    {"Poblacion", 729, 4, T::Int32},
    {"Latitud", 733, 4, T::Single},
    {"CodigoLatitud", 737, 1, T::Text},
    {"Longitud", 738, 4, T::Single},
    {"CodigoLongitud", 742, 1, T::Text},
    {"DiferenciaHoraria", 743, 4, T::Single},
    {"Prev", 747, 2, T::Int16},
    {"Next", 749, 2, T::Int16},
};
// Checked at compile time against 751, the same length that kPaisesLayout passes. The last field,
// Next, starts at 749 and is 2 wide, so it ends at 751. A change to any width must change both
// figures.
static_assert(isContiguous(kPaisesFields, 751));

// The key is the first two fields, CodigoPais and Codigo: 3 + 3 = 6, which is keyWidth in
// kRegiones.
constexpr Field kRegionesFields[] = {
    {"CodigoPais", 0, 3, T::Text}, {"Codigo", 3, 3, T::Text}, {"NombreRegion", 6, 35, T::Text},
    {"Prev", 41, 2, T::Int16},     {"Next", 43, 2, T::Int16},
};
static_assert(isContiguous(kRegionesFields, 45));

// The key is the first three fields: 3 + 3 + 3 = 9, which is keyWidth in kProvincias.
constexpr Field kProvinciasFields[] = {
    {"CodigoPais", 0, 3, T::Text},      {"CodigoRegion", 3, 3, T::Text},
    {"CodigoProvincia", 6, 3, T::Text}, {"NombreProvincia", 9, 30, T::Text},
    {"Prev", 39, 2, T::Int16},          {"Next", 41, 2, T::Int16},
};
static_assert(isContiguous(kProvinciasFields, 43));

// The key is the first four fields: 3 + 3 + 3 + 35 = 44, which is keyWidth in kCiudades. Unlike
// the smaller files, the links here are 4-byte Int32.
constexpr Field kCiudadesFields[] = {
    {"CodigoPais", 0, 3, T::Text},
    {"CodigoRegion", 3, 3, T::Text},
    {"CodigoProvincia", 6, 3, T::Text},
    {"NombreCiudad", 9, 35, T::Text},
    {"GradosLatitud", 44, 4, T::Single},
    {"MinutosLatitud", 48, 4, T::Single},
    {"CodigoLatitud", 52, 1, T::Text},
    {"GradosLongitud", 53, 4, T::Single},
    {"MinutosLongitud", 57, 4, T::Single},
    {"CodigoLongitud", 61, 1, T::Text},
    {"Prev", 62, 4, T::Int32},
    {"Next", 66, 4, T::Int32},
};
// Next starts at 66 and is 4 wide, so the record ends at 70.
static_assert(isContiguous(kCiudadesFields, 70));

// The key is Codigo alone, 6 wide. Prev and Next are 16-bit.
constexpr Field kPrefijosFields[] = {
    {"Codigo", 0, 6, T::Text},       {"CodigoPais", 6, 3, T::Text},
    {"CodigoRegion", 9, 3, T::Text}, {"CodigoProvincia", 12, 3, T::Text},
    {"Comentario", 15, 30, T::Text}, {"Prev", 45, 2, T::Int16},
    {"Next", 47, 2, T::Int16},
};
static_assert(isContiguous(kPrefijosFields, 49));

// The key is Codigo alone, 6 wide. Comentarios is the largest field (256 bytes), and the 32-bit
// links sit after it at 462 and 466.
constexpr Field kIndicativosFields[] = {
    {"Codigo", 0, 6, T::Text},           {"Nombre", 6, 30, T::Text},
    {"CodigoPais", 36, 3, T::Text},      {"CodigoRegion", 39, 3, T::Text},
    {"CodigoProvincia", 42, 3, T::Text}, {"NombreCiudad", 45, 35, T::Text},
    {"Locator", 80, 6, T::Text},         {"Transceptor1", 86, 20, T::Text},
    {"Antena1", 106, 20, T::Text},       {"Microfono1", 126, 20, T::Text},
    {"Transceptor2", 146, 20, T::Text},  {"Antena2", 166, 20, T::Text},
    {"Microfono2", 186, 20, T::Text},    {"Comentarios", 206, 256, T::Text},
    {"Prev", 462, 4, T::Int32},          {"Next", 466, 4, T::Int32},
};
static_assert(isContiguous(kIndicativosFields, 470));

// The key is the first three fields: Indicativo 6 + Fecha 8 + Hora 4 = 18, which is keyWidth in
// kContactos. Frecuencia is the only Double field in the nine layouts.
constexpr Field kContactosFields[] = {
    {"Indicativo", 0, 6, T::Text},    {"Fecha", 6, 8, T::Text},
    {"Hora", 14, 4, T::Text},         {"Numero", 18, 4, T::Int32},
    {"Frecuencia", 22, 8, T::Double}, {"Modo", 30, 4, T::Single},
    {"MiRST", 34, 6, T::Text},        {"SuRST", 40, 6, T::Text},
    {"Watios", 46, 2, T::Int16},      {"QSLEnviada", 48, 8, T::Text},
    {"QSLRecivida", 56, 8, T::Text},  {"Comentarios", 64, 256, T::Text},
    {"Prev", 320, 4, T::Int32},       {"Next", 324, 4, T::Int32},
};
static_assert(isContiguous(kContactosFields, 328));

// The key is Banco, Modo and Frecuencia: 3 + 5 + 10 = 18. Frecuencia is stored as text here, not
// as a number.
constexpr Field kMemoriasFields[] = {
    {"Banco", 0, 3, T::Text},        {"Modo", 3, 5, T::Text},   {"Frecuencia", 8, 10, T::Text},
    {"Comentario", 18, 30, T::Text}, {"Prev", 48, 2, T::Int16}, {"Next", 50, 2, T::Int16},
};
static_assert(isContiguous(kMemoriasFields, 52));

// The key is the first four fields: 2 + 11 + 8 + 2 = 23, which is keyWidth in kIdiomas. Numero is
// text, not a number.
constexpr Field kIdiomasFields[] = {
    {"Idioma", 0, 2, T::Text},      {"Ventana", 2, 11, T::Text}, {"Elemento", 13, 8, T::Text},
    {"Numero", 21, 2, T::Text},     {"Texto", 23, 128, T::Text}, {"Reservado", 151, 256, T::Text},
    {"Longitud", 407, 2, T::Int16}, {"Prev", 409, 2, T::Int16},  {"Next", 411, 2, T::Int16},
};
static_assert(isContiguous(kIdiomasFields, 413));

// Each layout pairs the file's id with its record length and field list. Each length repeats the
// figure checked by the static_assert under its field list, so the two must change together.
constexpr RecordLayout kPaisesLayout{"PAISES", 751, kPaisesFields};
constexpr RecordLayout kRegionesLayout{"REGIONES", 45, kRegionesFields};
constexpr RecordLayout kProvinciasLayout{"PROVINCIAS", 43, kProvinciasFields};
constexpr RecordLayout kCiudadesLayout{"CIUDADES", 70, kCiudadesFields};
constexpr RecordLayout kPrefijosLayout{"PREFIJOS", 49, kPrefijosFields};
constexpr RecordLayout kIndicativosLayout{"INDICATIVOS", 470, kIndicativosFields};
constexpr RecordLayout kContactosLayout{"CONTACTOS", 328, kContactosFields};
constexpr RecordLayout kMemoriasLayout{"MEMORIAS", 52, kMemoriasFields};
constexpr RecordLayout kIdiomasLayout{"IDIOMAS", 413, kIdiomasFields};

// This is the largest value an Int16 field can hold. readInt16 sign-extends, so a count of 32768
// would read back as -32768.
constexpr std::int32_t k16 = 32767;
constexpr std::int32_t k32 = std::numeric_limits<std::int32_t>::max();
// A count kept as single precision is exact only up to 2^24.
constexpr std::int32_t kSingleExact = 1 << 24;
}  // namespace

// id, files, layout, key fields, key width, count field, count form,
// table entries, searched, divisor, stop index, fill limit, max records, initialisable, end copy
const KeyedFileSpec kIdiomas{"IDIOMAS",
                             "IDIOMAS.DAT",
                             "IDIOMAS.IND",
                             &kIdiomasLayout,
                             4,
                             23,
                             idiomas::Texto,
                             CountForm::DecimalText,
                             100,
                             100,
                             98,
                             99,
                             100,
                             k16,
                             false,
                             false};
// Arguments run in the order of the comment above kIdiomas. The header's count goes into
// Comentario as five zero-padded digits. Memorias is the only file whose initialisation also
// copies the count text into the end record. Its 100-entry table samples about every count / 98
// records, for example one every 10 when there are 980.
const KeyedFileSpec kMemorias{"MEMORIAS",
                              "MEMORIAS.DAT",
                              "MEMORIAS.IND",
                              &kMemoriasLayout,
                              3,
                              18,
                              memorias::Comentario,
                              CountForm::FiveDigits,
                              100,
                              100,
                              98,
                              99,
                              100,
                              k16,
                              true,
                              true};
// The count goes into PoblacionEn, an Int16 field, as a plain number, so it is capped at k16.
const KeyedFileSpec kPaises{"PAISES",
                            "PAISES.DAT",
                            "PAISES.IND",
                            &kPaisesLayout,
                            1,
                            3,
                            paises::PoblacionEn,
                            CountForm::Number,
                            100,
                            100,
                            98,
                            99,
                            100,
                            k16,
                            false,
                            false};
// The table file and memory hold 1000 entries, while the search works on 100, sampling stops at
// entry 99 and filling at 100.
const KeyedFileSpec kRegiones{"REGIONES",
                              "REGIONES.DAT",
                              "REGIONES.IND",
                              &kRegionesLayout,
                              2,
                              6,
                              regiones::NombreRegion,
                              CountForm::DecimalText,
                              1000,
                              100,
                              998,
                              99,
                              100,
                              k16,
                              false,
                              false};
// The count goes into NombreProvincia as decimal text with one leading blank, for example " 2".
const KeyedFileSpec kProvincias{"PROVINCIAS",
                                "PROVINCIAS.DAT",
                                "PROVINCIAS.IND",
                                &kProvinciasLayout,
                                3,
                                9,
                                provincias::NombreProvincia,
                                CountForm::DecimalText,
                                100,
                                100,
                                98,
                                99,
                                100,
                                k16,
                                false,
                                false};
// The count goes into GradosLatitud, a Single field, so the cap is kSingleExact (16777216) rather
// than k32, although the links are Int32.
const KeyedFileSpec kCiudades{"CIUDADES",
                              "CIUDADES.DAT",
                              "CIUDADES.IND",
                              &kCiudadesLayout,
                              4,
                              44,
                              ciudades::GradosLatitud,
                              CountForm::Number,
                              1000,
                              1000,
                              998,
                              999,
                              1000,
                              kSingleExact,
                              false,
                              false};
// The key is Codigo, 6 wide. The count goes into Comentario as decimal text.
const KeyedFileSpec kPrefijos{"PREFIJOS",
                              "PREFIJOS.DAT",
                              "PREFIJOS.IND",
                              &kPrefijosLayout,
                              1,
                              6,
                              prefijos::Comentario,
                              CountForm::DecimalText,
                              1000,
                              1000,
                              998,
                              999,
                              1000,
                              k16,
                              false,
                              false};
// The call-sign count is kept as a 16-bit number in memory, so the file stops at 32767 records
// although its links are 32-bit.
const KeyedFileSpec kIndicativos{"INDICATIVOS",
                                 "INDICATIVOS.DAT",
                                 "INDICATIVOS.IND",
                                 &kIndicativosLayout,
                                 1,
                                 6,
                                 indicativos::Nombre,
                                 CountForm::DecimalText,
                                 1000,
                                 1000,
                                 998,
                                 999,
                                 1000,
                                 k16,
                                 true,
                                 false};
// This is the only file capped at k32, because its count field, Numero, is an Int32 stored as a
// number. It can be initialised to an empty file.
const KeyedFileSpec kContactos{"CONTACTOS",
                               "CONTACTOS.DAT",
                               "CONTACTOS.IND",
                               &kContactosLayout,
                               3,
                               18,
                               contactos::Numero,
                               CountForm::Number,
                               1000,
                               1000,
                               998,
                               999,
                               1000,
                               k32,
                               true,
                               false};

// The array is a function-local static, built once on the first call. The returned span points
// into it, so the span and its pointers stay valid for the whole program.
std::span<const KeyedFileSpec* const> allKeyedFiles() {
    static const std::array<const KeyedFileSpec*, 9> all{&kIdiomas,  &kMemorias,    &kPaises,
                                                         &kRegiones, &kProvincias,  &kCiudades,
                                                         &kPrefijos, &kIndicativos, &kContactos};
    return all;
}

const KeyedFileSpec* findKeyedFile(std::string_view name) {
    // Only ASCII a–z are raised. Digits, dots and any other bytes pass through unchanged.
    auto upper = [](std::string_view s) {
        std::string out(s);
        for (char& c : out)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return out;
    };
    // For example, "paises.dat" becomes "PAISES.DAT", then "PAISES", and matches kPaises.
    // "PAISES.IND" keeps its ending and finds nothing.
    std::string wanted = upper(name);
    // The size test leaves a name that is exactly ".DAT" unchanged, so that name matches no id.
    if (wanted.size() > 4 && wanted.ends_with(".DAT")) wanted.resize(wanted.size() - 4);
    // This is a linear scan over the nine specs, returning the first whose id equals the prepared
    // name.
    for (const KeyedFileSpec* spec : allKeyedFiles())
        if (spec->id == wanted) return spec;
    return nullptr;
}

// Only Corrupt errors can gain the repair hint, and only when error.file equals one spec's
// fileName, such as "MEMORIAS.DAT". Other codes, and files outside the nine, get the plain text.
std::string describeError(const Error& error) {
    if (error.code == ErrorCode::Corrupt) {
        for (const KeyedFileSpec* spec : allKeyedFiles()) {
            if (spec->fileName == error.file) {
                return error.text() + " (tsfrec-data repair " + std::string(spec->id) +
                       " mends it)";
            }
        }
    }
    return error.text();
}

}  // namespace store
