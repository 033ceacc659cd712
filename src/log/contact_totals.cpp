// The totals walk over a call sign's contacts.
#include "log/contact_totals.h"

#include "text/fixed_field.h"

namespace stationlog {

store::Result<ContactTotals> contactTotals(store::KeyedFile& contactos, std::string_view callSign) {
    namespace f = store::contactos;
    ContactTotals t;
    // The walk covers only the keys that start with the call sign's key part, so its contacts
    // arrive in key order.
    store::Status s = contactos.walkRange(store::keyPart(store::kContactos, {callSign}),
                                          [&](const store::Record& r, std::int32_t n) {
                                              // The first record walked sets first and firstRecord
                                              // once. last is overwritten on every record, so it
                                              // ends with the last one in key order.
                                              if (t.count++ == 0) {
                                                  t.first = r.text(f::Fecha);
                                                  t.firstRecord = n;
                                              }
                                              t.last = r.text(f::Fecha);
                                              return true;
                                          });
    if (!s) return s.error();
    return t;
}

std::string shownDate(std::string_view d) {
    // Any text not exactly eight characters long, including an empty one, is returned unchanged
    // and is not split.
    if (d.size() != 8) return std::string(d);
    return std::string(d.substr(6, 2)) + "/" + std::string(d.substr(4, 2)) + "/" +
           std::string(d.substr(0, 4));
}

}  // namespace stationlog
