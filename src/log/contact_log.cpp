// Adding contacts in the order that survives a stop.
#include "log/contact_log.h"

#include <cmath>

#include "store/keyed_files.h"

namespace stationlog {

namespace c = store::contactos;

store::Result<std::unique_ptr<store::ExtrasFile>> openContactExtras(
    const std::filesystem::path& dir, store::Access access) {
    return store::ExtrasFile::open(dir / std::string(kContactExtras), std::string(kContactExtras),
                                   access);
}

store::Result<std::int32_t> ContactLog::counter() {
    auto header = contactos_.header();
    if (!header) return header.error();
    return static_cast<std::int32_t>(std::lround(header->number(c::Frecuencia)));
}

store::Result<std::int32_t> ContactLog::add(store::Record contact, const store::ExtraFields& extras,
                                            bool sync) {
    auto found = contactos_.search(contactos_.keyOf(contact));
    if (!found) return found.error();
    if (*found == 1) return 0;
    auto count = counter();
    if (!count) return count.error();
    const std::int32_t number = *count + 1;
    // The counter first: a stop after it leaves a number unused, never one given twice.
    if (auto s = contactos_.setHeaderNumber(c::Frecuencia, number, sync); !s) return s.error();
    if (extras_ && !extras.empty()) {
        if (auto s = extras_->put(number, extras, sync); !s) return s.error();
    }
    contact.setNumber(c::Numero, number);
    return contactos_.insert(contact, sync);
}

store::Result<store::ExtraFields> ContactLog::extrasOf(std::int32_t number) {
    if (!extras_) return store::ExtraFields{};
    return extras_->get(number);
}

store::Status ContactLog::putExtras(std::int32_t number, const store::ExtraFields& fields,
                                    bool sync) {
    if (!extras_) return {};
    return extras_->put(number, fields, sync);
}

store::Status ContactLog::sync() {
    if (auto s = contactos_.sync(); !s) return s;
    if (auto s = indicativos_.sync(); !s) return s;
    return extras_ ? extras_->sync() : store::Status{};
}

}  // namespace stationlog
