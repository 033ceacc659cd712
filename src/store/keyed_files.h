// The nine keyed record files of the data directory: each one's record layout (a field list)
// and its row of per-file facts (key, links, record-count field, access-table size, rebuild
// divisor). Everything that differs between the files is here; the engine is the same for all.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "store/record_layout.h"
#include "store/status.h"

namespace store {

// How the header record keeps the record count.
enum class CountForm : std::uint8_t {
    Number,       // the count as the field's number (16/32-bit integer or single precision)
    DecimalText,  // decimal text with one leading blank (" 2")
    FiveDigits,   // five digits with leading zeros ("00003"); " 2" right after initialisation
};

struct KeyedFileSpec {
    std::string_view id;  // "PAISES": the name without extension, as the data command takes it
    std::string_view fileName;   // "PAISES.DAT"
    std::string_view tableName;  // "PAISES.IND"
    const RecordLayout* layout;
    int keyFields;  // the key is the first keyFields fields of the layout, joined
    int keyWidth;
    int countField;  // layout index of the field holding the record count in the header
    CountForm countForm;
    int tableEntries;         // entries held in the table file and in memory (N)
    int searchEntries;        // entries the table search works on
    int divisor;              // rebuild: one sample about every count / divisor records
    int stopIndex;            // rebuild: last entry that takes a sample
    int fillLimit;            // rebuild: last entry filled with the end record
    std::int32_t maxRecords;  // the record count never grows past this
    bool initialisable;       // has an initialisation that makes an empty file (end record 2)
    bool endCopiesCount;      // the initialisation also writes the count text into the end record

    int prevField() const { return static_cast<int>(layout->fields.size()) - 2; }
    int nextField() const { return static_cast<int>(layout->fields.size()) - 1; }
};

// Field indexes of each layout, named after the window boxes that show them.
namespace paises {
enum : int {
    Codigo,
    Nombre,
    Regimen,
    Gobernante,
    Presidente,
    Capital,
    Lengua,
    Religion,
    Moneda,
    Superficie,
    PoblacionEn,
    Poblacion,
    Latitud,
    CodigoLatitud,
    Longitud,
    CodigoLongitud,
    DiferenciaHoraria,
    Prev,
    Next
};
}
namespace regiones {
enum : int { CodigoPais, Codigo, NombreRegion, Prev, Next };
}
namespace provincias {
enum : int { CodigoPais, CodigoRegion, CodigoProvincia, NombreProvincia, Prev, Next };
}
namespace ciudades {
enum : int {
    CodigoPais,
    CodigoRegion,
    CodigoProvincia,
    NombreCiudad,
    GradosLatitud,
    MinutosLatitud,
    CodigoLatitud,
    GradosLongitud,
    MinutosLongitud,
    CodigoLongitud,
    Prev,
    Next
};
}
namespace prefijos {
enum : int { Codigo, CodigoPais, CodigoRegion, CodigoProvincia, Comentario, Prev, Next };
}
namespace indicativos {
enum : int {
    Codigo,
    Nombre,
    CodigoPais,
    CodigoRegion,
    CodigoProvincia,
    NombreCiudad,
    Locator,
    Transceptor1,
    Antena1,
    Microfono1,
    Transceptor2,
    Antena2,
    Microfono2,
    Comentarios,
    Prev,
    Next
};
}
namespace contactos {
enum : int {
    Indicativo,
    Fecha,
    Hora,
    Numero,
    Frecuencia,
    Modo,
    MiRST,
    SuRST,
    Watios,
    QSLEnviada,
    QSLRecivida,
    Comentarios,
    Prev,
    Next
};
}
namespace memorias {
enum : int { Banco, Modo, Frecuencia, Comentario, Prev, Next };
}
namespace idiomas {
enum : int { Idioma, Ventana, Elemento, Numero, Texto, Reservado, Longitud, Prev, Next };
}

extern const KeyedFileSpec kPaises;
extern const KeyedFileSpec kRegiones;
extern const KeyedFileSpec kProvincias;
extern const KeyedFileSpec kCiudades;
extern const KeyedFileSpec kPrefijos;
extern const KeyedFileSpec kIndicativos;
extern const KeyedFileSpec kContactos;
extern const KeyedFileSpec kMemorias;
extern const KeyedFileSpec kIdiomas;

// All nine, in the order of the access-table rebuild menu.
std::span<const KeyedFileSpec* const> allKeyedFiles();

// The file facts whose id matches `name` without regard to letter case ("paises", "PAISES"), an
// optional ".DAT" ending allowed; nullptr when none does.
const KeyedFileSpec* findKeyedFile(std::string_view name);

// The error's text for the operator; a keyed file whose contents break the format adds the
// command that mends it ("... (tsfrec-data repair MEMORIAS mends it)").
std::string describeError(const Error& error);

}  // namespace store
