// The station log's files as one: the contact file, the call-sign file, the extra fields of the
// contacts beside them (what the contact record cannot hold, by contact number) and the prefix
// file that places a new station. Adding a contact raises the contact counter first, then keeps
// its extra fields, then inserts its record, so that a stop at any write leaves the contact
// whole with all its fields, or absent (numbers are never given twice).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "store/extras_file.h"
#include "store/keyed_file.h"

namespace stationlog {

// The file of the contacts' extra fields, beside CONTACTOS.DAT.
inline constexpr std::string_view kContactExtras = "CONTACTOS.EXT";
// Opens it in `dir`, making an empty one when it is missing (ReadOnly: reads it as it is).
store::Result<std::unique_ptr<store::ExtrasFile>> openContactExtras(
    const std::filesystem::path& dir, store::Access access = store::Access::ReadWrite);

class ContactLog {
  public:
    // Everything must outlive the log; `extras` and `prefijos` may be null (no extra fields
    // kept; stations made without their place).
    ContactLog(store::KeyedFile& contactos, store::KeyedFile& indicativos,
               store::ExtrasFile* extras, store::KeyedFile* prefijos)
        : contactos_(contactos), indicativos_(indicativos), extras_(extras), prefijos_(prefijos) {}

    store::KeyedFile& contactos() { return contactos_; }
    store::KeyedFile& indicativos() { return indicativos_; }
    store::ExtrasFile* extras() { return extras_; }
    store::KeyedFile* prefijos() { return prefijos_; }

    // The contact counter as the contact file's header holds it.
    store::Result<std::int32_t> counter();
    // Adds `contact` numbered with the counter raised by one, with `extras` kept for that number.
    // Returns the new record's number, 0 when a contact with its key is on file (nothing
    // written). With `sync` each step is durable before the next; without (a batch that has
    // made sure its keys are free), the counter is raised a block of numbers at a time and the
    // caller syncs, which writes the true counter.
    store::Result<std::int32_t> add(store::Record contact, const store::ExtraFields& extras,
                                    bool sync = true);
    // The extra fields of contact number `number` (none without the file).
    store::Result<store::ExtraFields> extrasOf(std::int32_t number);
    store::Status putExtras(std::int32_t number, const store::ExtraFields& fields,
                            bool sync = true);
    // Syncs every file that add() wrote without syncing.
    store::Status sync();

  private:
    static constexpr std::int32_t kBlock = 256;

    store::KeyedFile& contactos_;
    store::KeyedFile& indicativos_;
    store::ExtrasFile* extras_;
    store::KeyedFile* prefijos_;
    std::optional<std::int32_t> next_;     // the number the next contact gets
    std::int32_t reserved_ = 0;            // the counter as the header holds it
    std::optional<std::int32_t> counted_;  // the last number given
};

}  // namespace stationlog
