// The menu-set panel's operations over "Menus.DAT", the current set and the main window's line.
#include "menus/menu_set_panel.h"

#include "lang/language_codes.h"
#include "lang/messages.h"
#include "menus/factory_menu_set.h"
#include "menus/menu_activation.h"
#include "text/numeric.h"

namespace menus {

namespace {
namespace m = lang::messages::tsfrec;
const std::string kName(kMenuFileName);

// "Copiar" looks for a free number from 2 up to this one.
constexpr int kLastCopyTarget = 999;

std::string_view copyName(std::string_view languageCode) {
    return languageCode == lang::kSpanish ? "Nuevo Menu" : "New Menu";
}
}  // namespace

MenuSetPanel::MenuSetPanel(MenuFile& file, CurrentMenuSet& current, panel::CommandSender& sender,
                           MessageCallback showMessage, LanguageSource languageCode)
    : file_(file),
      current_(current),
      sender_(sender),
      showMessage_(std::move(showMessage)),
      languageCode_(std::move(languageCode)) {}

std::int64_t MenuSetPanel::setNumber() const {
    return text::wholeValue(menuActivo_);
}

bool MenuSetPanel::isSetNumber(std::int64_t number) {
    return number >= kFirstSetNumber && number <= kLastSetNumber;
}

void MenuSetPanel::show(int number) {
    current_.number = number;
    menuActivo_ = std::to_string(number);
    menuNombre_ = current_.set.name();
}

void MenuSetPanel::message(lang::MessageNumber number) {
    if (showMessage_) showMessage_(kWindow, number, {});
}

MenuSetPanel::Sent MenuSetPanel::EnviarMenu(int number) {
    if (!current_.set.inUse()) return Sent::NotInUse;
    if (const auto bad = firstValueOutOfRange(current_.set, wordListLength_)) {
        if (showMessage_)
            showMessage_(kWindow, m::kValueOutOfRange,
                         {std::to_string(number), current_.set.name(),
                          text::zeroPadded(bad->item->item, 3), std::to_string(bad->value)});
        return Sent::OutOfRange;
    }
    sendMenuSet(current_.set, sender_);
    return Sent::Sent;
}

store::Result<MenuFileStart> MenuSetPanel::Iniciar() {
    const std::string language = languageCode_();
    MenuFileStart found = MenuFileStart::Opened;
    if (auto opened = file_.open(); !opened) {
        if (opened.error().code != store::ErrorCode::NotFound) return opened.error();
        found = MenuFileStart::Created;
    } else if (file_.recordCount() == 0) {
        found = MenuFileStart::Replaced;
    }
    if (found != MenuFileStart::Opened) {
        if (auto s = file_.initialise(language); !s) return s.error();
    }

    auto first = file_.read(kFirstSetNumber);
    if (!first) return first.error();
    if (!first->inUse()) {
        *first = factoryMenuSet(language);
        if (auto s = file_.write(kFirstSetNumber, *first); !s) return s.error();
        found = MenuFileStart::FactorySetRestored;
    }
    current_.set = *first;
    show(kFirstSetNumber);
    EnviarMenu(kFirstSetNumber);
    return found;
}

store::Status MenuSetPanel::CommandClick(int index) {
    switch (index) {
        case 4:
            return ActivarMenu();
        case 5:
            return GuardarMenu();
        case 6:
            return CopiarMenu();
        case 7:
            return BorrarMenu();
        case 8:
            return SiguienteMenu();
        default:
            break;
    }
    return store::refused("", "Command(" + std::to_string(index) + ") is not a menu-set button");
}

std::optional<int> MenuSetPanel::typedSetNumber(lang::MessageNumber refusal) {
    const std::int64_t n = setNumber();
    if (isSetNumber(n)) return static_cast<int>(n);
    message(refusal);
    return std::nullopt;
}

store::Result<std::optional<MenuSet>> MenuSetPanel::setInUse(int number) {
    auto set = file_.read(number);
    if (!set) return set.error();
    if (set->inUse()) return std::optional<MenuSet>(std::move(*set));
    message(m::kNoSuchSet);
    return std::optional<MenuSet>();
}

store::Status MenuSetPanel::ActivarMenu() {
    // No record can hold a set under a number outside the range: it does not exist.
    const std::optional<int> n = typedSetNumber(m::kNoSuchSet);
    if (!n) return {};
    // A free or deleted record never becomes current: its zeros would reach the transceiver
    // from the first menu page. The current set stays current, and nothing is sent.
    auto set = setInUse(*n);
    if (!set) return set.status();
    if (!*set) return {};
    // A set in use becomes current even when a value out of range keeps it from being sent
    // (message 08): the pages show it and the operator can mend it and store it.
    current_.set = std::move(**set);
    EnviarMenu(*n);
    show(*n);
    return {};
}

store::Status MenuSetPanel::GuardarMenu() {
    const std::optional<int> n = typedSetNumber(m::kNotASetNumber);
    if (!n) return {};
    current_.set.setName(menuNombre_);
    current_.number = *n;
    if (*n == kFirstSetNumber) {
        message(m::kFactorySet);
        return {};
    }
    // The pages' changes are stored, and the number holds a set from now on: one stored under
    // a free number could not be activated, and "Copiar" would take the number for its copy.
    // Nothing is sent.
    current_.set.setState(kSetInUse);
    return file_.write(*n, current_.set);
}

store::Status MenuSetPanel::CopiarMenu() {
    const std::optional<int> source = typedSetNumber(m::kNotASetNumber);
    if (!source) return {};
    // The stored set is copied: changes made on the pages and not stored are dropped. A free or
    // deleted record is no set to copy.
    auto stored = setInUse(*source);
    if (!stored) return stored.status();
    if (!*stored) return {};
    MenuSet& set = **stored;

    int target = 0;
    for (int t = kFirstSetNumber + 1; t <= kLastCopyTarget && target == 0; ++t) {
        auto candidate = file_.read(t);
        if (!candidate) return candidate.status();
        if (!candidate->inUse()) target = t;
    }
    if (target == 0) {
        message(m::kNoFreeNumber);
        return {};
    }
    set.setName(copyName(languageCode_()));
    if (auto s = file_.write(target, set); !s) return s;
    current_.set = set;
    show(target);
    return {};
}

store::Status MenuSetPanel::BorrarMenu() {
    const std::optional<int> n = typedSetNumber(m::kNotASetNumber);
    if (!n) return {};
    if (*n == kFirstSetNumber) {
        message(m::kFactorySet);
        return {};
    }
    auto set = file_.read(*n);
    if (!set) return set.status();
    // A number past the end of the file holds nothing to delete; the file is not grown for it.
    if (*n <= file_.recordCount()) {
        set->setState(kSetDeleted);
        if (auto s = file_.write(*n, *set); !s) return s;
    }
    return showNextAfter(*n);
}

store::Status MenuSetPanel::SiguienteMenu() {
    return showNextAfter(setNumber());
}

store::Status MenuSetPanel::showNextAfter(std::int64_t number) {
    std::int64_t k = number + 1;
    if (k < kFirstSetNumber || k > kLastSetNumber) k = kFirstSetNumber;
    // k only grows until the walk falls back to set 1, where it ends either way.
    for (;;) {
        auto set = file_.read(static_cast<int>(k));
        if (!set) return set.status();
        if (set->inUse()) {
            current_.set = *set;
            EnviarMenu(static_cast<int>(k));
            show(static_cast<int>(k));
            return {};
        }
        if (k == kFirstSetNumber) {
            return store::corrupt(kName,
                                  "set 1, the factory set, is not in use; initialise the "
                                  "menu file to restore it");
        }
        k = set->isDeleted() && k < kLastSetNumber ? k + 1 : kFirstSetNumber;
    }
}

store::Status MenuSetPanel::InicializarMenus() {
    const std::string language = languageCode_();
    if (auto s = file_.initialise(language); !s) return s;
    current_.set = factoryMenuSet(language);
    return {};
}

}  // namespace menus
