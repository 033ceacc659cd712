// Home calls and the parts of portable call signs.
#include "log/call_sign.h"

#include <array>
#include <vector>

#include "geo/prefix_resolver.h"
#include "text/fixed_field.h"

namespace stationlog {

namespace {

bool hasDigit(std::string_view s) {
    for (char c : s)
        if (c >= '0' && c <= '9') return true;
    return false;
}
bool hasLetter(std::string_view s) {
    for (char c : s)
        if (c >= 'A' && c <= 'Z') return true;
    return false;
}
// A part that can be a station's own call: letters and digits, at least three characters.
bool looksLikeCall(std::string_view s) {
    return s.size() >= 3 && hasDigit(s) && hasLetter(s);
}
// Suffixes that say how the station operates, not where: portable, mobile, maritime or
// aeronautical mobile, low power, alternative call areas of one digit.
bool operatingSuffix(std::string_view s) {
    static constexpr std::array<std::string_view, 9> kSuffixes = {"P",    "M", "MM", "AM", "QRP",
                                                                  "QRPP", "A", "B",  "LH"};
    for (std::string_view k : kSuffixes)
        if (s == k) return true;
    return s.size() == 1 && s[0] >= '0' && s[0] <= '9';
}

}  // namespace

std::optional<CallSignParts> splitCallSign(std::string_view callSign) {
    const std::string full = text::upperAscii(text::trim(callSign));
    if (full.empty() || full.size() > kLongestCallSign) return std::nullopt;
    for (char c : full) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/';
        if (!plain) return std::nullopt;
    }
    std::vector<std::string> parts;
    for (std::size_t at = 0;;) {
        const std::size_t slash = full.find('/', at);
        parts.push_back(full.substr(at, slash == std::string::npos ? slash : slash - at));
        if (slash == std::string::npos) break;
        at = slash + 1;
    }
    for (const std::string& p : parts)
        if (p.empty()) return std::nullopt;
    CallSignParts out{full, full, full};
    if (parts.size() == 2) {
        const std::string& a = parts[0];
        const std::string& b = parts[1];
        // The home call is the part that looks like a call, the longer one when both do.
        const bool aHome = looksLikeCall(a) && (!looksLikeCall(b) || a.size() >= b.size());
        out.home = aHome ? a : b;
        const std::string& other = aHome ? b : a;
        out.entity = aHome && operatingSuffix(other) ? out.home : other;
    } else if (parts.size() == 3) {
        out.home = parts[1];
        out.entity = parts[0];
    } else if (parts.size() > 3) {
        return std::nullopt;
    }
    if (out.home.size() > 6) return std::nullopt;
    return out;
}

store::Result<store::SearchStatus> resolveEntity(store::KeyedFile& prefijos,
                                                 std::string_view callSign) {
    auto parts = splitCallSign(callSign);
    return geo::ResolverPrefijo(prefijos,
                                parts ? parts->entity : text::upperAscii(text::trim(callSign)));
}

}  // namespace stationlog
