// Config.DAT record codec and the port settings text.
#include "app/config_record.h"

#include "lang/language_codes.h"
#include "store/data_dir.h"
#include "store/record.h"
#include "store/record_file.h"
#include "text/fixed_field.h"

namespace app {

namespace {
using T = store::FieldType;
// Each entry gives the field's name, byte offset, width and type. Int16 fields take 2 bytes.
constexpr store::Field kConfigFields[] = {
    {"Modo", 0, 1, T::Text},    {"Idioma", 1, 2, T::Text},      {"Indicativo", 3, 6, T::Text},
    {"Puerto", 9, 2, T::Int16}, {"Velocidad", 11, 2, T::Int16}, {"Paridad", 13, 2, T::Int16},
    {"Datos", 15, 2, T::Int16}, {"Parada", 17, 2, T::Int16},
};
// The fields tile 19 bytes without gaps: 0+1=1, 1+2=3, 3+6=9, then 9, 11, 13, 15, 17, and 17+2=19.
static_assert(store::isContiguous(kConfigFields, 19));
constexpr store::RecordLayout kConfigLayout{"Config", 19, kConfigFields};
// These indices follow the order of kConfigFields and serve as the field numbers below, so the two
// lists must stay in step.
enum : int { Modo, Idioma, Indicativo, Puerto, Velocidad, Paridad, Datos, Parada };
}  // namespace

const store::RecordLayout& configLayout() {
    return kConfigLayout;
}

std::string encodeConfig(const Config& config) {
    store::Record r(kConfigLayout);
    // The mode letter becomes one-character text for the one-byte Modo field.
    r.setText(Modo, std::string(1, config.modeLetter));
    r.setText(Idioma, config.language);
    r.setText(Indicativo, config.callSign);
    r.setInteger(Puerto, config.port);
    r.setInteger(Velocidad, config.speed);
    r.setInteger(Paridad, config.parity);
    r.setInteger(Datos, config.dataBits);
    r.setInteger(Parada, config.stopBits);
    return r.bytes();
}

store::Result<Config> readConfig(const std::filesystem::path& dir) {
    std::string name(kConfigFileName);
    auto file =
        store::RecordFile::open(store::resolveFile(dir, kConfigFileName), kConfigLayout, name);
    if (!file) return file.error();
    // A file shorter than 19 bytes has no record 1 to read.
    if ((*file)->recordsOnDisk() < 1) {
        return store::corrupt(name, "the file holds " + std::to_string((*file)->sizeInBytes()) +
                                        " bytes; the configuration record has 19");
    }
    store::Record r(kConfigLayout);
    if (store::Status s = (*file)->read(1, r); !s) return s.error();
    Config c;
    c.modeLetter = r.text(Modo)[0];
    c.language = std::string(r.text(Idioma));
    c.callSign = std::string(r.text(Indicativo));
    c.port = r.integer(Puerto);
    c.speed = r.integer(Velocidad);
    c.parity = r.integer(Paridad);
    c.dataBits = r.integer(Datos);
    c.stopBits = r.integer(Parada);
    // Checked after decoding so that impossible values are reported as Corrupt instead of being
    // used. The speed position indexes kBaudTable.
    if (c.language != lang::kSpanish && c.language != lang::kEnglish) {
        return store::corrupt(name, "the language code \"" + c.language +
                                        "\" is neither 00 (Spanish) nor 01 (English)");
    }
    if (c.port < 1)
        return store::corrupt(name, "the port number " + std::to_string(c.port) + " is below 1");
    if (c.speed < 0 || c.speed > 6) {
        return store::corrupt(
            name, "the speed position " + std::to_string(c.speed) + " is outside 0 to 6");
    }
    return c;
}

store::Status writeConfig(const std::filesystem::path& dir, const Config& config) {
    std::string name(kConfigFileName);
    auto path = store::resolveFile(dir, kConfigFileName);
    std::error_code ec;
    // A dangling link is not not_found, so it goes to open, which reports what is wrong, rather
    // than to create.
    const bool there =
        std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
    auto file = there ? store::RecordFile::open(path, kConfigLayout, name)
                      : store::RecordFile::create(path, kConfigLayout, name);
    if (!file) return file.error();
    store::Record r(kConfigLayout, encodeConfig(config));
    if (store::Status s = (*file)->write(1, r); !s) return s;
    // The write alone is not enough for the record to reach the disk; sync is needed too.
    return (*file)->sync();
}

std::string portSettingsText(const Config& config) {
    // A speed position outside 0..6 gives speed 0 instead of reading past the table.
    int speed = (config.speed >= 0 && config.speed <= 6) ? kBaudTable[config.speed] : 0;
    // The speed as five digits (a leading zero for four-digit speeds), then the fields.
    std::string s = std::to_string(speed + 100000).substr(1) + ",";
    s = text::fixedWidth(s, 11);
    // Positions 6-7 hold the parity letter and comma, 8-9 the data bits and 10 the stop bit. Data
    // and stop choices other than 0 leave blanks.
    s.replace(6, 2, config.parity == 1 ? "s," : "n,");
    if (config.dataBits == 0) s.replace(8, 2, "8,");
    if (config.stopBits == 0) s[10] = '1';
    // A four-digit speed drops its leading zero and moves the blank to the end: "09600,n,8,1"
    // becomes "9600,n,8,1 ".
    if (s[0] == '0') s = s.substr(1) + " ";
    return s;
}

}  // namespace app
