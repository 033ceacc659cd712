// Every window's messages of the language table, by name: one namespace per window (named as the
// window, in small letters), one constant per message. The texts are in tools/langdata/texts.tsv;
// which numbers a window may hold is in lang/window_controls.cpp.
#pragma once

#include "lang/message_number.h"

namespace lang::messages {

// The main window, with its memory panel, menu-set panel and status line.
namespace tsfrec {
inline constexpr MessageNumber kBankExists{1};     // "N": that bank exists
inline constexpr MessageNumber kUnknownPrefix{2};  // "Buscar": no prefix of the call sign
inline constexpr MessageNumber kMemoryExists{3};   // "Confirmar": that memory exists
inline constexpr MessageNumber kNoSuchBank{4};     // "S", "Guardar", "Confirmar"
inline constexpr MessageNumber kNoSuchSet{5};      // "Activar", "Copiar": no set in use there
inline constexpr MessageNumber kFactorySet{6};     // "Guardar", "Borrar" on set 1
inline constexpr MessageNumber kBadFrequency{7};   // the typed frequency is outside 100-30000 kHz
// A menu set is not sent: %1 its number, %2 its name, %3 the item, %4 the value out of range.
inline constexpr MessageNumber kValueOutOfRange{8};
inline constexpr MessageNumber kLineLost{9};
inline constexpr MessageNumber kLineBack{10};
inline constexpr MessageNumber kMenuSetRestored{11};   // set 1 of Menus.DAT made again
inline constexpr MessageNumber kMenuFileReplaced{12};  // Menus.DAT made again
inline constexpr MessageNumber kBadBankNumber{13};     // the bank box holds no bank 0 .. 999
inline constexpr MessageNumber kMemoryFileFull{14};    // the memory file can take no record
inline constexpr MessageNumber kFrequencyTooHigh{15};  // beyond ten digits of hertz
// The network control port's address and port (%1) are taken by another program; the setting
// RIGCTL of TSFREC.INI was refused (%1 the value); the port could not listen for another reason
// (%1 address and port, %2 the system's reason).
inline constexpr MessageNumber kControlPortTaken{16};
inline constexpr MessageNumber kControlSettingRefused{17};
inline constexpr MessageNumber kControlPortFailed{18};
// Another copy of the program holds the data directory: %1 its process number; or unknown.
inline constexpr MessageNumber kDataDirInUse{19};
inline constexpr MessageNumber kDataDirInUseUnknown{20};
// A keyed file (%1) held a partial record at its end, which start-up dropped.
inline constexpr MessageNumber kPartialRecordDropped{21};
inline constexpr MessageNumber kNotASetNumber{22};  // the set box holds no number 1 .. 32767
inline constexpr MessageNumber kNoFreeNumber{23};   // "Copiar": no number 2 .. 999 is free
// A contact from a digital-mode program (%1 the contact): logged, logged already, not logged
// (%2 why) and kept in rejected.adi, not logged and not kept either (%3 why).
inline constexpr MessageNumber kLogged{24};
inline constexpr MessageNumber kLoggedAlready{25};
inline constexpr MessageNumber kNotLogged{26};
inline constexpr MessageNumber kNotKept{27};
// The digital-mode program heard (%1 its name, %2 its mode).
inline constexpr MessageNumber kProgramMode{28};
inline constexpr MessageNumber kProgram{29};
// The digital-mode programs' port: as the control port's three above.
inline constexpr MessageNumber kDigitalPortTaken{30};
inline constexpr MessageNumber kDigitalSettingRefused{31};
inline constexpr MessageNumber kDigitalPortFailed{32};
inline constexpr MessageNumber kFilesMade{33};  // the files start-up made (%1 their names)
}  // namespace tsfrec

namespace paises {
inline constexpr MessageNumber kLatitudeLetter{1};
inline constexpr MessageNumber kLongitudeLetter{2};
inline constexpr MessageNumber kNoSuchCountry{3};
inline constexpr MessageNumber kCountryExists{4};
inline constexpr MessageNumber kLatitudeRange{5};
inline constexpr MessageNumber kLongitudeRange{6};
inline constexpr MessageNumber kBadFigures{7};  // area, population or its year
}  // namespace paises

namespace regiones {
inline constexpr MessageNumber kRegionExists{1};
inline constexpr MessageNumber kNoSuchRegion{2};
inline constexpr MessageNumber kNoSuchCountry{3};
}  // namespace regiones

namespace provincias {
inline constexpr MessageNumber kNoSuchProvince{1};
inline constexpr MessageNumber kNoSuchRegion{2};
inline constexpr MessageNumber kNoSuchCountry{3};
inline constexpr MessageNumber kProvinceExists{4};
}  // namespace provincias

namespace ciudades {
inline constexpr MessageNumber kNoSuchCity{1};
inline constexpr MessageNumber kNoSuchProvince{2};
inline constexpr MessageNumber kNoSuchRegion{3};
inline constexpr MessageNumber kNoSuchCountry{4};
inline constexpr MessageNumber kCityExists{5};
inline constexpr MessageNumber kLatitudeLetter{6};
inline constexpr MessageNumber kLongitudeLetter{7};
inline constexpr MessageNumber kLatitudeDegrees{8};
inline constexpr MessageNumber kMinutes{9};
inline constexpr MessageNumber kLongitudeDegrees{10};
}  // namespace ciudades

namespace prefijos {
inline constexpr MessageNumber kNoSuchPrefix{1};
inline constexpr MessageNumber kNoSuchProvince{2};
inline constexpr MessageNumber kNoSuchRegion{3};
inline constexpr MessageNumber kNoSuchCountry{4};
inline constexpr MessageNumber kPrefixExists{5};
}  // namespace prefijos

namespace indicativos {
inline constexpr MessageNumber kNoSuchCallSign{1};
inline constexpr MessageNumber kCallSignExists{2};
inline constexpr MessageNumber kNoSuchCountry{3};
inline constexpr MessageNumber kNoSuchRegion{4};
inline constexpr MessageNumber kNoSuchProvince{5};
inline constexpr MessageNumber kNoSuchCity{6};
inline constexpr MessageNumber kNoCallSigns{7};      // the call-sign file is empty
inline constexpr MessageNumber kBadCallSign{8};      // not 1 to 6 letters and digits
inline constexpr MessageNumber kHomeRefused{9};      // TSFREC.INI's HOME (%1 its value)
inline constexpr MessageNumber kLogTimeRefused{10};  // TSFREC.INI's LOGTIME (%1 its value)
}  // namespace indicativos

namespace contactos {
inline constexpr MessageNumber kBadDate{1};
inline constexpr MessageNumber kBadTime{2};
inline constexpr MessageNumber kContactExists{3};
inline constexpr MessageNumber kNoSuchContact{4};
inline constexpr MessageNumber kBadFrequency{5};
inline constexpr MessageNumber kBadWatts{6};
inline constexpr MessageNumber kBadCallSign{7};
// ADIF: %1 contacts added, %2 skipped, %3 what else there is to say.
inline constexpr MessageNumber kAdifDone{8};
inline constexpr MessageNumber kAdifFileFailed{9};        // %1 the file, %2 why
inline constexpr MessageNumber kAdifRejectedFile{10};     // %1 where the skipped records are
inline constexpr MessageNumber kAdifStationsNotMade{11};  // %1 how many, %2 the first reason
inline constexpr MessageNumber kAdifStopped{12};          // %1 why, %2 contacts added before
}  // namespace contactos

namespace codigoq {
inline constexpr MessageNumber kUnknownCode{1};
}  // namespace codigoq

namespace mapa {
inline constexpr MessageNumber kNoLandOutlines{1};     // %1 why
inline constexpr MessageNumber kPictureNotWritten{2};  // %1 the file, %2 why
}  // namespace mapa

// Not a window: what every data window says of its file under its own title (lang::errorText);
// %1 the file's name.
namespace ficheros {
inline constexpr MessageNumber kNoRecordShown{1};
inline constexpr MessageNumber kRecordGone{2};
inline constexpr MessageNumber kKeyCharacter{3};
inline constexpr MessageNumber kFileFull{4};
inline constexpr MessageNumber kNotOpen{5};
inline constexpr MessageNumber kControlCharacter{6};  // %2 the field
}  // namespace ficheros

}  // namespace lang::messages
