// The subcommands of the data command, each a small function over the record store.
#include "data_command.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>

#include "app/data_setup.h"
#include "app/settings.h"
#include "geo/prefix_resolver.h"
#include "lang/language_load.h"
#include "log/adif.h"
#include "log/call_sign.h"
#include "log/contact_log.h"
#include "log/station_position.h"
#include "map_command.h"
#include "opened_files.h"
#include "panel/band_plan_load.h"
#include "store/data_dir.h"
#include "store/data_dir_lock.h"
#include "store/export_target.h"
#include "store/extras_file.h"
#include "store/file_check.h"
#include "store/keyed_file.h"
#include "store/reference_load.h"
#include "store/repair.h"
#include "text/cp1252.h"
#include "text/fixed_field.h"

namespace datacmd {

namespace {

// Printed to standard output for --help, and to standard error with exit 2 when no command is
// given.
constexpr const char* kUsage =
    "usage: tsfrec-data [--data-dir DIR | --user-data-dir] COMMAND [ARGUMENTS]\n"
    "       tsfrec-data --version | --help\n"
    "Run in the data directory (the current directory; --data-dir DIR enters DIR, made when\n"
    "missing; --user-data-dir the station program's per-user folder, $XDG_DATA_HOME/tsfrec).\n"
    "NAME is a keyed file's name without \".DAT\", in any case:\n"
    "IDIOMAS MEMORIAS PAISES REGIONES PROVINCIAS CIUDADES PREFIJOS INDICATIVOS CONTACTOS.\n"
    "\n"
    "  init NAME               make an empty file and its access table\n"
    "                          (NAME: MEMORIAS, INDICATIVOS or CONTACTOS)\n"
    "  rebuild NAME            rebuild the access table (NAME.IND) from the file\n"
    "  find NAME COMPONENT...  search for the key made of the components; prints\n"
    "                          \"STATUS RECORD\" (1: found, 2: not found, stopped at RECORD)\n"
    "  dump NAME               one line per data record in key order: the record number,\n"
    "                          then every field, tab-separated\n"
    "  check [NAME...]         check files and access tables; prints each fault;\n"
    "                          exit 0 when sound, 1 when faults were found\n"
    "  repair NAME             rebuild a damaged file's chain from the keys its records hold,\n"
    "                          keeping the old file as NAME.DAT.bak; prints what it changed\n"
    "                          (nothing when the file is sound); exit 0 repaired or sound\n"
    "  load FRECS              load the band plan (Frecs.DAT) from F1.CSV ... F5.CSV\n"
    "  load IDIOMAS            load the language table (IDIOMAS.DAT) from IDIOMA01.CSV ...\n"
    "                          IDIOMA06.CSV; run \"rebuild IDIOMAS\" after it\n"
    "  load PAISES|REGIONES|PROVINCIAS|CIUDADES|PREFIJOS\n"
    "                          load the reference file from its column files (PAIS01.CSV\n"
    "                          ... PAIS17.CSV, REGION01.CSV ..., PROVIN01.CSV ..., CIUDAD01.CSV\n"
    "                          ... CIUDAD10.CSV, PRE01.CSV ... PRE05.CSV); run \"rebuild NAME\"\n"
    "                          after it\n"
    "  resolve CALLSIGN        the prefix of the call sign (longest leading part first); prints\n"
    "                          \"STATUS PREFIX COUNTRY REGION PROVINCE\" (1: found, 2: not\n"
    "                          found), \"-\" for an empty field\n"
    "  locate CALLSIGN [LOCATOR]\n"
    "                          where the station is and how far, from the home station of\n"
    "                          TSFREC.INI: its city when the log holds the station, else the\n"
    "                          locator given, else its entity; prints \"STATUS PREFIX COUNTRY\n"
    "                          LAT LON LOCATOR SHORT_KM LONG_KM AZIMUTH SOURCE\" (SOURCE city,\n"
    "                          locator or entity; 2 and \"-\" when there is no position)\n"
    "  map FILE [--size N] [--world]\n"
    "                          draw every station of the log on the map, as the map window\n"
    "                          draws it, into the PNG file FILE: the beam-heading map round\n"
    "                          the home station of TSFREC.INI, N x N pixels (default 1200),\n"
    "                          or with --world the world map with the greyline of now, N x N/2\n"
    "  export ADIF FILE        write every contact to FILE in ADIF (3.1, ADI form), with\n"
    "                          the station's name, city and locator and every field it was\n"
    "                          read with; \"-\" writes to the standard output; a data file\n"
    "                          of the data directory, a read-only file or anything but a\n"
    "                          regular file is refused\n"
    "  import ADIF FILE        add the contacts of the ADIF file FILE to the log, every field\n"
    "                          kept; prints one line per skipped record and \"N added, M\n"
    "                          skipped (written to NAME.rejected.adi)\"; exit 2 when FILE\n"
    "                          cannot be read, is not ADIF, or the import stops part-way\n"
    "\n"
    "FILE is taken from the folder the command runs in, also with --data-dir.\n"
    "init, rebuild, load, import and repair are refused while another copy of the program\n"
    "uses the data directory; the other commands only read and run beside it.\n"
    "Texts on the command line and in the output are UTF-8; the files hold Windows-1252.\n"
    "Exit status: 0 done, 1 faults found by check, 2 refused or failed.\n";

// Holds references only, valid for one call of run. An empty shellDir means FILE arguments are
// used as given.
struct Context {
    const std::filesystem::path& dir;
    std::ostream& out;
    std::ostream& err;
    const std::filesystem::path& shellDir;  // where a relative FILE of import and export lies
};

// A file named on the command line, as the shell that ran the command means it.
std::filesystem::path argumentFile(const Context& c, const std::string& name) {
    const std::filesystem::path path(name);
    // For example, shellDir "/home/op" and "log.adi" give "/home/op/log.adi"; an absolute name is
    // kept as it is.
    return path.is_absolute() || c.shellDir.empty() ? path : c.shellDir / path;
}

// Every refusal and failure goes to standard error with exit status 2.
int fail(Context& c, const std::string& line) {
    c.err << line << "\n";
    return 2;
}

int fail(Context& c, const store::Error& error) {
    return fail(c, error.text());
}

// Opens a keyed file for a command: ReadOnly for the commands that only read, which run beside a
// running program and must not cut what it may be writing. A partial record at the end of the
// file is said on standard error.
store::Result<std::unique_ptr<store::KeyedFile>> openFile(Context& c,
                                                          const store::KeyedFileSpec& spec,
                                                          store::Access access) {
    auto file = store::KeyedFile::open(spec, c.dir, store::TableLoad::Optional, access);
    // The notice is only printed; the opened file is still returned and used.
    if (file && (*file)->partialRecordBytes() != 0)
        c.err << "tsfrec-data: " << (*file)->partialRecordNotice() << "\n";
    return file;
}

// Prints the unknown-name error itself, so callers that get null return 2 without printing again.
const store::KeyedFileSpec* specOf(Context& c, const std::string& name) {
    const store::KeyedFileSpec* spec = store::findKeyedFile(name);
    if (!spec) fail(c, "tsfrec-data: unknown file \"" + name + "\" (see tsfrec-data --help)");
    return spec;
}

// The text of field i for dump. Text is trimmed on the right and turned into UTF-8. Numbers use
// the shortest form that reads back to the same value.
std::string fieldText(const store::Record& r, int i) {
    const store::Field& f = r.layout().fields[static_cast<std::size_t>(i)];
    char buffer[64];
    switch (f.type) {
        case store::FieldType::Text:
            return text::cp1252::toUtf8(text::trimRight(r.text(i)));
        case store::FieldType::Int16:
        case store::FieldType::Int32:
            return std::to_string(r.integer(i));
        case store::FieldType::Single: {
            // The cast to float makes a Single print as the float it holds: 7.1 prints "7.1", not
            // the longer digits of its double value.
            auto res = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(r.real(i)));
            return std::string(buffer, res.ptr);
        }
        case store::FieldType::Double: {
            auto res = std::to_chars(buffer, buffer + sizeof buffer, r.real(i));
            return std::string(buffer, res.ptr);
        }
    }
    // Only reached for a field type outside the switch; such a field prints empty.
    return {};
}

// The number of every contact of the log.
std::optional<std::set<std::int32_t>> contactNumbers(Context& c) {
    auto file = openFile(c, store::kContactos, store::Access::ReadOnly);
    // The comma operator prints the error and then yields nullopt. Callers only return 2.
    if (!file) return fail(c, file.error()), std::nullopt;
    std::set<std::int32_t> numbers;
    store::Status s = (*file)->walkAll([&](const store::Record& r, std::int32_t) {
        numbers.insert(r.integer(store::contactos::Numero));
        // Returning true keeps the walk going to the last record.
        return true;
    });
    if (!s) return fail(c, s.error()), std::nullopt;
    return numbers;
}

// After the contact file's repair: the contact counter at least the highest number (so that no
// number is given twice), and the extra fields of the contacts of the log alone.
int repairContactExtras(Context& c) {
    // The numbers are read through a read-only open. The file is then opened a second time to
    // change its header.
    auto numbers = contactNumbers(c);
    if (!numbers) return 2;
    auto file = store::KeyedFile::open(store::kContactos, c.dir, store::TableLoad::Optional);
    if (!file) return fail(c, file.error());
    // The log is built here only to read its contact counter.
    stationlog::ContactLog log(**file, **file, nullptr, nullptr);
    auto counter = log.counter();
    if (!counter) return fail(c, counter.error());
    // For example, with the highest contact number 120 and the counter at 118, the header is set
    // to 120, so the next contact cannot reuse 119 or 120. A log with no contacts leaves the
    // counter alone.
    if (!numbers->empty() && *numbers->rbegin() > *counter) {
        if (store::Status s =
                (*file)->setHeaderNumber(store::contactos::Frecuencia, *numbers->rbegin());
            !s)
            return fail(c, s.error());
        c.out << "CONTACTOS.DAT: the contact counter raised from " << *counter << " to "
              << *numbers->rbegin() << "\n";
    }
    // With no extras file there is nothing more to mend.
    if (!store::fileExists(c.dir, stationlog::kContactExtras)) return 0;
    const std::string name(stationlog::kContactExtras);
    // Checked first and rewritten only when faults exist, so a sound extras file is left as it is.
    // The predicate keeps only entries whose contact number is still in the log.
    auto faults = store::checkExtrasFile(c.dir / name, name,
                                         [&](std::int32_t n) { return numbers->count(n) != 0; });
    if (!faults) return fail(c, faults.error());
    if (faults->empty()) return 0;
    auto kept = store::repairExtrasFile(c.dir / name, name,
                                        [&](std::int32_t n) { return numbers->count(n) != 0; });
    if (!kept) return fail(c, kept.error());
    c.out << name << ": written again with the fields of " << *kept << " contacts; the old file is "
          << name << ".bak\n";
    return 0;
}

// The lock on the data directory is already held by run.
int init(Context& c, const std::vector<std::string>& args) {
    if (args.size() != 1) return fail(c, "tsfrec-data: usage: tsfrec-data init NAME");
    const store::KeyedFileSpec* spec = specOf(c, args[0]);
    if (!spec) return 2;
    // Reference files come from column files through load, not from an empty start.
    if (!spec->initialisable) {
        return fail(c, "tsfrec-data: " + std::string(spec->fileName) +
                           " is not made by an initialisation (only MEMORIAS, INDICATIVOS and "
                           "CONTACTOS are)");
    }
    if (store::Status s = store::KeyedFile::initialise(*spec, c.dir); !s) return fail(c, s.error());
    // An empty log keeps no extra fields either.
    if (spec == &store::kContactos) {
        const std::string name(stationlog::kContactExtras);
        if (store::Status s = store::ExtrasFile::initialise(c.dir / name, name); !s)
            return fail(c, s.error());
    }
    return 0;
}

int rebuild(Context& c, const std::vector<std::string>& args) {
    if (args.size() != 1) return fail(c, "tsfrec-data: usage: tsfrec-data rebuild NAME");
    const store::KeyedFileSpec* spec = specOf(c, args[0]);
    if (!spec) return 2;
    // ReadWrite, as rebuildTable writes NAME.IND.
    auto file = openFile(c, *spec, store::Access::ReadWrite);
    if (!file) return fail(c, file.error());
    if (store::Status s = (*file)->rebuildTable(); !s) return fail(c, s.error());
    return 0;
}

int find(Context& c, const std::vector<std::string>& args) {
    if (args.empty()) return fail(c, "tsfrec-data: usage: tsfrec-data find NAME COMPONENT...");
    const store::KeyedFileSpec* spec = specOf(c, args[0]);
    if (!spec) return 2;
    // Fewer components than the key has are allowed. Only more than keyFields is refused. args is
    // not empty here, so the subtraction cannot wrap.
    if (args.size() - 1 > static_cast<std::size_t>(spec->keyFields)) {
        return fail(c, "tsfrec-data: the key of " + std::string(spec->fileName) + " has " +
                           std::to_string(spec->keyFields) + " components");
    }
    std::vector<std::string> components;
    for (std::size_t i = 1; i < args.size(); ++i) {
        // Components are converted before the file is opened, so a bad character fails without
        // touching the file.
        auto bytes = text::cp1252::fromUtf8(args[i]);
        if (!bytes) {
            return fail(c, "tsfrec-data: \"" + args[i] +
                               "\" holds a character that the files cannot store");
        }
        components.push_back(*bytes);
    }
    auto file = openFile(c, *spec, store::Access::ReadOnly);
    if (!file) return fail(c, file.error());
    auto status = (*file)->search((*file)->composeKey(components));
    if (!status) return fail(c, status.error());
    // For example, "2 17" means not found, with the search stopped at record 17.
    c.out << *status << " " << (*file)->position() << "\n";
    return 0;
}

int dump(Context& c, const std::vector<std::string>& args) {
    if (args.size() != 1) return fail(c, "tsfrec-data: usage: tsfrec-data dump NAME");
    const store::KeyedFileSpec* spec = specOf(c, args[0]);
    if (!spec) return 2;
    auto file = openFile(c, *spec, store::Access::ReadOnly);
    if (!file) return fail(c, file.error());
    // Collect first, so a broken chain prints nothing but the error.
    std::string lines;
    // Records come in key order, each prefixed by its record number n.
    store::Status walked = (*file)->walkAll([&](const store::Record& r, std::int32_t n) {
        lines += std::to_string(n);
        for (int i = 0; i < static_cast<int>(r.layout().fields.size()); ++i) {
            lines += '\t';
            lines += fieldText(r, i);
        }
        lines += '\n';
        return true;
    });
    // A walk that fails part-way leaves the output empty; only the error is printed.
    if (!walked) return fail(c, walked.error());
    c.out << lines;
    return 0;
}

int check(Context& c, const std::vector<std::string>& args) {
    std::vector<const store::KeyedFileSpec*> specs;
    // With no names given, every known file that exists is checked; missing files are skipped, not
    // reported.
    if (args.empty()) {
        for (const store::KeyedFileSpec* spec : store::allKeyedFiles())
            if (store::fileExists(c.dir, spec->fileName)) specs.push_back(spec);
    } else {
        for (const std::string& name : args) {
            const store::KeyedFileSpec* spec = specOf(c, name);
            if (!spec) return 2;
            specs.push_back(spec);
        }
    }
    bool sound = true;
    for (const store::KeyedFileSpec* spec : specs) {
        auto faults = store::checkKeyedFile(*spec, c.dir);
        // An error, unlike a fault, stops the whole check with exit 2, even after faults of
        // earlier files were printed.
        if (!faults) return fail(c, faults.error());
        for (const std::string& f : *faults) c.out << text::cp1252::toUtf8(f) << "\n";
        // One faulty file makes the result 1, while the remaining files are still checked.
        sound = sound && faults->empty();
        // The contacts' extra fields: whole entries, each of a contact of the log.
        if (spec == &store::kContactos && faults->empty() &&
            store::fileExists(c.dir, stationlog::kContactExtras)) {
            auto numbers = contactNumbers(c);
            if (!numbers) return 2;
            const std::string name(stationlog::kContactExtras);
            auto extras = store::checkExtrasFile(
                c.dir / name, name, [&](std::int32_t n) { return numbers->count(n) != 0; });
            if (!extras) return fail(c, extras.error());
            for (const std::string& f : *extras) c.out << f << "\n";
            sound = sound && extras->empty();
        }
    }
    return sound ? 0 : 1;
}

int repair(Context& c, const std::vector<std::string>& args) {
    if (args.size() != 1) return fail(c, "tsfrec-data: usage: tsfrec-data repair NAME");
    const store::KeyedFileSpec* spec = specOf(c, args[0]);
    if (!spec) return 2;
    auto report = store::repairKeyedFile(*spec, c.dir);
    if (!report) return fail(c, report.error());
    // Each line is prefixed with the file name, for example "CONTACTOS.DAT: ...".
    for (const std::string& line : report->lines) {
        c.out << spec->fileName << ": " << text::cp1252::toUtf8(line) << "\n";
    }
    // The contact file also needs its counter and extras made to agree with the repaired log.
    if (spec == &store::kContactos) return repairContactExtras(c);
    return 0;
}

int load(Context& c, const std::vector<std::string>& args) {
    const char* usage =
        "tsfrec-data: usage: tsfrec-data load "
        "FRECS|IDIOMAS|PAISES|REGIONES|PROVINCIAS|CIUDADES|PREFIJOS";
    if (args.size() != 1) return fail(c, usage);
    std::string what = args[0];
    // Only ASCII letters are raised, so "frecs" and "Frecs" both become "FRECS".
    for (char& ch : what)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    store::Status s;
    if (what == "FRECS") {
        s = panel::loadBandPlan(c.dir);
    } else if (what == "IDIOMAS") {
        s = lang::loadLanguageTable(c.dir);
    } else {
        const store::KeyedFileSpec* spec = store::findKeyedFile(what);
        // A keyed file with no column files, such as CONTACTOS, cannot be loaded and is refused
        // here.
        if (!spec || store::columnFiles(*spec).empty()) {
            return fail(c, "tsfrec-data: cannot load \"" + args[0] +
                               "\" (FRECS, IDIOMAS, PAISES, REGIONES, PROVINCIAS, CIUDADES and "
                               "PREFIJOS can be loaded)");
        }
        s = store::loadReferenceFile(*spec, c.dir);
    }
    if (!s) return fail(c, s.error());
    return 0;
}

// Fixed places, rounded: 40.41678 with 4 places gives "40.4168".
std::string decimal(double value, int places) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", places, value);
    return buffer;
}

int locate(Context& c, const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2)
        return fail(c, "tsfrec-data: usage: tsfrec-data locate CALLSIGN [LOCATOR]");
    // Upper-cased as ASCII only; the call sign is not converted to Windows-1252 here.
    const std::string call = text::upperAscii(args[0]);
    const std::string given = args.size() == 2 ? text::upperAscii(args[1]) : std::string();
    // A locator is checked only when one is given. An empty second argument counts as not given.
    if (!given.empty() && !stationlog::locatorCentre(given))
        return fail(c, "tsfrec-data: \"" + args[1] + "\" is not a locator");
    OpenedFiles data;
    // Each file is opened only if it exists. Only PREFIJOS is required below.
    for (const store::KeyedFileSpec* spec :
         {&store::kPrefijos, &store::kPaises, &store::kCiudades, &store::kIndicativos}) {
        // The log and the cities may be missing: the entity still answers.
        if (!store::fileExists(c.dir, spec->fileName)) continue;
        auto file = openFile(c, *spec, store::Access::ReadOnly);
        if (!file) return fail(c, file.error());
        data.files[spec] = std::move(*file);
    }
    if (!data.keyedFile(store::kPrefijos))
        return fail(c, "tsfrec-data: PREFIJOS.DAT: the file does not exist");
    // If the positions cannot be loaded, data keeps its default positions and the command goes on.
    if (auto positions = geo::EntityPositions::load(app::shippedDataDir()))
        data.positions = std::move(*positions);
    // The station of the log: its city and locator.
    std::optional<store::Record> city;
    // The locator given is the fallback; a station found in the log replaces it with its own.
    std::string locator = given;
    auto parts = stationlog::splitCallSign(call);
    store::KeyedFile* indicativos = data.keyedFile(store::kIndicativos);
    if (parts && indicativos) {
        // The home part of the call, padded to 6 characters, is the key of INDICATIVOS.
        auto found = indicativos->search(text::fixedWidth(parts->home, 6));
        if (!found) return fail(c, found.error());
        if (*found == store::kFound) {
            namespace i = store::indicativos;
            // Copied, because the CIUDADES search below must not disturb what was read.
            const store::Record station = indicativos->buffer();
            locator = std::string(text::trim(station.text(i::Locator)));
            if (store::KeyedFile* ciudades = data.keyedFile(store::kCiudades);
                ciudades && !text::trim(station.text(i::NombreCiudad)).empty()) {
                // The city key joins the country, region and province codes and the city name as
                // the record stores them, untrimmed at their fixed widths.
                auto town = ciudades->search(std::string(station.text(i::CodigoPais)) +
                                             std::string(station.text(i::CodigoRegion)) +
                                             std::string(station.text(i::CodigoProvincia)) +
                                             std::string(station.text(i::NombreCiudad)));
                if (!town) return fail(c, town.error());
                if (*town == store::kFound) city = ciudades->buffer();
            }
            // A station with a blank locator in the log falls back to the locator given.
            if (locator.empty()) locator = given;
        }
    }
    // The prefix and country printed come from resolveEntity. The prefix buffer read below holds
    // its match only when found.
    auto resolved = stationlog::resolveEntity(*data.keyedFile(store::kPrefijos), call);
    if (!resolved) return fail(c, resolved.error());
    std::string prefix = "-", country = "-";
    if (*resolved == store::kFound) {
        const store::Record& p = data.keyedFile(store::kPrefijos)->buffer();
        prefix = std::string(text::trim(p.text(store::prefijos::Codigo)));
        country = std::string(text::trim(p.text(store::prefijos::CodigoPais)));
    }
    // An error fails the command. An empty result means no position could be found, and prints
    // status 2.
    auto fix = stationlog::stationFix(data, call, locator, city ? &*city : nullptr);
    if (!fix) return fail(c, fix.error());
    c.out << (*fix ? 1 : 2) << " " << text::cp1252::toUtf8(prefix) << " "
          << text::cp1252::toUtf8(country);
    if (!*fix) {
        // Seven dashes, one each for LAT LON LOCATOR SHORT_KM LONG_KM AZIMUTH SOURCE.
        c.out << " - - - - - - -\n";
        return 0;
    }
    // Distances and heading are taken from the home station of TSFREC.INI in the data directory.
    const stationlog::HomeStation home = app::readSettings(c.dir).home;
    const stationlog::StationFix& f = **fix;
    const geo::GeoPoint point = stationlog::pointOf(f.position);
    const stationlog::Distancias d = stationlog::CalcularDistancias(f.position, home);
    const stationlog::Rumbos r = stationlog::CalcularRumbos(f.position, home);
    const char* source = f.source == stationlog::PositionSource::City      ? "city"
                         : f.source == stationlog::PositionSource::Locator ? "locator"
                                                                           : "entity";
    // A position from the locator shows that locator upper-cased. A city or entity position shows
    // the locator computed from the point.
    const std::string shownLocator = f.source == stationlog::PositionSource::Locator
                                         ? text::upperAscii(locator)
                                         : stationlog::CalcularLocator(f.position);
    // Distances are cut toward zero, so 1234.9 km prints 1234.
    c.out << " " << decimal(point.latitude, 4) << " " << decimal(point.longitude, 4) << " "
          << shownLocator << " " << static_cast<long>(std::trunc(d.corta)) << " "
          << static_cast<long>(std::trunc(d.larga)) << " " << r.corto << " " << source << "\n";
    return 0;
}

int resolve(Context& c, const std::vector<std::string>& args) {
    if (args.size() != 1) return fail(c, "tsfrec-data: usage: tsfrec-data resolve CALLSIGN");
    // Converted first, so a character with no Windows-1252 byte is refused before the file is
    // opened.
    auto callSign = text::cp1252::fromUtf8(args[0]);
    if (!callSign) {
        return fail(
            c, "tsfrec-data: \"" + args[0] + "\" holds a character that the files cannot store");
    }
    auto file = openFile(c, store::kPrefijos, store::Access::ReadOnly);
    if (!file) return fail(c, file.error());
    // Call signs are written in capitals; what is typed in small letters means the same.
    auto status = geo::ResolverPrefijo(**file, text::upperAscii(*callSign));
    if (!status) return fail(c, status.error());
    c.out << *status;
    for (int field : {store::prefijos::Codigo, store::prefijos::CodigoPais,
                      store::prefijos::CodigoRegion, store::prefijos::CodigoProvincia}) {
        // A prefix that is not found prints "2 - - - -". Blank fields of a found prefix also print
        // "-".
        std::string value = *status == store::kFound
                                ? std::string(text::trim((*file)->buffer().text(field)))
                                : std::string();
        c.out << " " << (value.empty() ? "-" : text::cp1252::toUtf8(value));
    }
    c.out << "\n";
    return 0;
}

bool isAdifArgument(Context& c, const std::vector<std::string>& args, const char* command) {
    // Only "ADIF" or "adif" is accepted, not mixed case. Any other form prints the usage and
    // returns false.
    if (args.size() == 2 && (args[0] == "ADIF" || args[0] == "adif")) return true;
    fail(c, std::string("tsfrec-data: usage: tsfrec-data ") + command + " ADIF FILE");
    return false;
}

// Owns the files that log refers to. log is declared last, so it is destroyed before the files it
// uses.
struct LogFiles {
    std::unique_ptr<store::KeyedFile> contactos, indicativos, prefijos;
    std::unique_ptr<store::ExtrasFile> extras;
    std::unique_ptr<stationlog::ContactLog> log;
};

// On any failure the error is already printed and nullopt is returned.
std::optional<LogFiles> openLog(Context& c, bool withPrefixes, store::Access access) {
    LogFiles files;
    auto contactos = openFile(c, store::kContactos, access);
    if (!contactos) return fail(c, contactos.error()), std::nullopt;
    auto indicativos = openFile(c, store::kIndicativos, access);
    if (!indicativos) return fail(c, indicativos.error()), std::nullopt;
    auto extras = stationlog::openContactExtras(c.dir, access);
    if (!extras) return fail(c, extras.error()), std::nullopt;
    files.contactos = std::move(*contactos);
    files.indicativos = std::move(*indicativos);
    files.extras = std::move(*extras);
    if (withPrefixes) {
        // Without a prefix file the stations are added without their place.
        auto prefijos = openFile(c, store::kPrefijos, store::Access::ReadOnly);
        if (prefijos) files.prefijos = std::move(*prefijos);
    }
    files.log = std::make_unique<stationlog::ContactLog>(*files.contactos, *files.indicativos,
                                                         files.extras.get(), files.prefijos.get());
    return files;
}

int exportAdif(Context& c, const std::vector<std::string>& args) {
    if (!isAdifArgument(c, args, "export")) return 2;
    // A slip of the name must not turn a data file into ADIF text.
    if (args[1] != "-") {
        if (store::Status s = store::checkExportTarget(argumentFile(c, args[1]), c.dir); !s) {
            return fail(c, "tsfrec-data: " + s.text());
        }
    }
    auto files = openLog(c, false, store::Access::ReadOnly);
    if (!files) return 2;
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    // A UTC stamp of the form "YYYYMMDD HHMMSS", handed to the export.
    std::strftime(stamp, sizeof stamp, "%Y%m%d %H%M%S", std::gmtime(&now));
    const stationlog::LogTime logTime = app::readSettings(c.dir).logTime;
    if (args[1] == "-") {
        store::Status s =
            stationlog::adif::exportTo(*files->log, stamp, logTime, [&c](std::string_view part) {
                c.out.write(part.data(), static_cast<std::streamsize>(part.size()));
                // Returning the stream state lets exportTo stop at the first failed write.
                return static_cast<bool>(c.out);
            });
        if (!s) return fail(c, s.error());
        return c.out.flush() ? 0 : fail(c, "tsfrec-data: cannot write the standard output");
    }
    // Written beside the target and renamed over it when complete.
    store::ReplacingWriter writer(argumentFile(c, args[1]));
    {
        // The inner block closes this stream before commit renames the temporary file.
        std::ofstream out(writer.tempPath(), std::ios::binary | std::ios::trunc);
        store::Status s =
            stationlog::adif::exportTo(*files->log, stamp, logTime, [&out](std::string_view part) {
                out.write(part.data(), static_cast<std::streamsize>(part.size()));
                return static_cast<bool>(out);
            });
        out.flush();
        // Any failure returns before commit, so the target is not replaced.
        if (!s) return fail(c, s.error());
        if (!out) return fail(c, "tsfrec-data: cannot write " + args[1]);
    }
    // commit gets the name as typed, for its messages.
    if (store::Status s = writer.commit(args[1]); !s) return fail(c, "tsfrec-data: " + s.text());
    return 0;
}

int importAdif(Context& c, const std::vector<std::string>& args) {
    if (!isAdifArgument(c, args, "import")) return 2;
    // Import writes the log, so the files open ReadWrite, under the lock that run took.
    auto files = openLog(c, true, store::Access::ReadWrite);
    if (!files) return 2;
    auto report = stationlog::adif::importFile(argumentFile(c, args[1]), *files->log,
                                               app::readSettings(c.dir).logTime);
    if (!report) {
        // An error that names no file is taken to mean the input is not ADIF.
        if (report.error().file.empty())
            return fail(c, "tsfrec-data: " + args[1] + " is not an ADIF file");
        return fail(c, "tsfrec-data: " + report.error().text());
    }
    for (const std::string& line : report->lines) c.out << line << "\n";
    if (report->stationsNotMade > 0) {
        c.out << report->stationsNotMade << " stations could not be added (" << report->stationsWhy
              << "); their contacts are in the log\n";
    }
    c.out << report->added << " added, " << report->skipped << " skipped";
    if (!report->rejectedFile.empty()) c.out << " (written to " << report->rejectedFile << ")";
    c.out << "\n";
    // A failure part-way still prints the counts first, then exits with 2.
    if (report->failure) {
        return fail(c, "tsfrec-data: the import stopped: " + report->failure->text() + "; the " +
                           std::to_string(report->added) +
                           " contacts added before it are whole in the log");
    }
    return 0;
}

int mapCommand(Context& c, const std::vector<std::string>& args) {
    // Only the first argument is resolved against the shell's folder. With no arguments an empty
    // path is passed, and drawMap handles the usage.
    return drawMap(args, c.dir, args.empty() ? std::filesystem::path() : argumentFile(c, args[0]),
                   c.out, c.err);
}

}  // namespace

int run(const std::vector<std::string>& args, const std::filesystem::path& dir, std::ostream& out,
        std::ostream& err, const std::filesystem::path& shellDir) {
    Context c{dir, out, err, shellDir};
    // With no command, the usage goes to standard error and the exit status is 2.
    if (args.empty()) {
        err << kUsage;
        return 2;
    }
    const std::string& command = args[0];
    std::vector<std::string> rest(args.begin() + 1, args.end());
    // Help is accepted only as the first argument and does not need the lock.
    if (command == "--help" || command == "-h" || command == "help") {
        out << kUsage;
        return 0;
    }
    static const std::map<std::string,
                          std::function<int(Context&, const std::vector<std::string>&)>>
        commands{{"init", init},     {"rebuild", rebuild},   {"find", find},
                 {"dump", dump},     {"check", check},       {"repair", repair},
                 {"load", load},     {"resolve", resolve},   {"export", exportAdif},
                 {"locate", locate}, {"import", importAdif}, {"map", mapCommand}};
    auto it = commands.find(command);
    if (it == commands.end()) return fail(c, "tsfrec-data: unknown command \"" + command + "\"");
    // One writer per data directory: the commands that write hold its lock to their end; those
    // that only read run beside a running program.
    static const std::set<std::string> writers{"init", "rebuild", "load", "import", "repair"};
    std::optional<store::DataDirLock> lock;
    if (writers.contains(command)) {
        auto taken = store::DataDirLock::take(dir);
        if (!taken) return fail(c, "tsfrec-data: " + taken.error().text());
        lock.emplace(std::move(*taken));
    }
    return it->second(c, rest);
}

}  // namespace datacmd
