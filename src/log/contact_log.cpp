// Adding contacts in the order that survives a stop.
#include "log/contact_log.h"

#include <cmath>
#include <functional>
#include <system_error>
#include <thread>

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
    // A batch (no sync) knows its keys are free: it looked at the contacts of the day first.
    if (sync) {
        auto found = contactos_.search(contactos_.keyOf(contact));
        if (!found) return found.error();
        if (*found == store::kFound) return 0;
    }
    if (!next_) {
        auto count = counter();
        if (!count) return count.error();
        next_ = *count + 1;
        reserved_ = *count;
    }
    const std::int32_t number = *next_;
    // The counter first: a stop after it leaves a number unused, never one given twice. A batch
    // raises it a block of numbers ahead, once a block, and writes the true count at its sync.
    if (number > reserved_) {
        reserved_ = sync ? number : number + kBlock - 1;
        if (auto s = contactos_.setHeaderNumber(c::Frecuencia, reserved_, sync); !s)
            return s.error();
    }
    if (extras_ && !extras.empty()) {
        if (auto s = extras_->put(number, extras, sync); !s) return s.error();
    }
    contact.setNumber(c::Numero, number);
    auto added = contactos_.insert(contact, sync);
    if (!added) return added;
    // A key on file after all (a batch that did not look): the number stays unused.
    next_ = number + 1;
    if (*added == 0 && extras_ && !extras.empty()) {
        if (auto s = extras_->remove(number, sync); !s) return s.error();
    }
    counted_ = number;
    return added;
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
    // The counter as many as were given, not the block reserved ahead.
    if (counted_ && reserved_ > *counted_) {
        if (auto s = contactos_.setHeaderNumber(c::Frecuencia, *counted_, false); !s) return s;
        reserved_ = *counted_;
    }
    // The three files are flushed at once: the file system commits them together, where one
    // after the other would wait for a commit each (a contact of a digital-mode program is
    // made durable this way on its own). Without threads, one after the other.
    store::Status indicativos, extras;
    std::thread flushing[2];
    const std::function<void()> flushes[2] = {
        [&] { indicativos = indicativos_.sync(); },
        [&] { extras = extras_ ? extras_->sync() : store::Status{}; }};
    for (int i = 0; i < 2; ++i) {
        try {
            flushing[i] = std::thread(flushes[i]);
        } catch (const std::system_error&) {
            flushes[i]();
        }
    }
    store::Status contactos = contactos_.sync();
    for (std::thread& t : flushing)
        if (t.joinable()) t.join();
    for (const store::Status* s : {&contactos, &indicativos, &extras})
        if (!*s) return *s;
    return {};
}

}  // namespace stationlog
