// The generic menu page: loading, opening, the operator's changes and the page's own line.
#include "menus/menu_page.h"

#include <algorithm>

#include "lang/translator.h"
#include "lang/window_controls.h"
#include "link/port_status.h"

namespace menus {

// The initialiser list can read context_ for the line's port number and settings because context_
// is declared before line_. The argument `context` has already been moved into context_ at that
// point, so only context_ may be used.
MenuPage::MenuPage(const MenuPageSpec& spec, MenuPageContext context, catlink::SerialPort& port,
                   MenuPageHost& host)
    : spec_(spec),
      context_(std::move(context)),
      line_(port, {context_.portNumber, context_.portSettings}),
      host_(host) {
    // A new page is unloaded but already holds its controls, so it can be looked up before load()
    // runs.
    unload();
}

// Rebuilds one Control for each Item element whose number findMenuItem resolves; headings,
// explanations and unknown items get none. waiting_, ended_ and lineStatus_ are left as they are,
// so kept changes outlive an unload.
void MenuPage::unload() {
    loaded_ = false;
    controls_.clear();
    for (const PageElement& element : spec_.elements) {
        if (element.kind != PageElement::Kind::Item) continue;
        const MenuItem* item = findMenuItem(element.item);
        if (!item) continue;
        Control control{item, {}, -1, 0, {}};
        // A bar starts at barValue 0, so its label starts as "0" to match.
        if (control.isBar()) control.valueText = "0";
        controls_.push_back(std::move(control));
    }
    caption_ = std::string(spec_.caption);
    labels_.clear();
    exit_ = "EXIT";
    menuActivo_.clear();
    menuNombre_.clear();
}

store::Status MenuPage::load() {
    // Starting from unload means a translation failure leaves loaded_ false with the design
    // captions in place.
    unload();
    // The fixed lists first, as the item table gives them.
    for (Control& control : controls_) {
        // Word lists stay empty here; they get texts only when the language table has a list under
        // the control's name.
        if (control.item->kind == ChoiceKind::FixedList) {
            control.choices.assign(control.item->choices.begin(), control.item->choices.end());
        }
    }
    const lang::WindowControls* window = lang::findWindowControls(spec_.window);
    if (window) {
        auto texts = lang::traducir(context_.languages(), context_.languageCode(), *window);
        if (!texts) return texts.error();
        if (!texts->caption.empty()) caption_ = texts->caption;
        // Command 0 of the window is its exit button.
        if (auto exit = texts->commands.find(0); exit != texts->commands.end()) {
            exit_ = exit->second;
        }
        // labels_ is sparse. For example, labels {2:"x"} resize it to 3 and leave entries 0 and 1
        // empty, so label() falls back for those.
        for (const auto& [index, text] : texts->labels) {
            if (index < 0) continue;
            if (static_cast<std::size_t>(index) >= labels_.size()) {
                labels_.resize(static_cast<std::size_t>(index) + 1);
            }
            labels_[static_cast<std::size_t>(index)] = text;
        }
        for (Control& control : controls_) {
            if (control.item->kind != ChoiceKind::WordList) continue;
            if (auto list = texts->lists.find(control.item->control); list != texts->lists.end()) {
                control.choices = list->second;
            }
        }
    }
    loaded_ = true;
    return {};
}

void MenuPage::open() {
    menuActivo_ = std::to_string(context_.current.number);
    menuNombre_ = std::string(context_.current.set.nameField());
    // Changes a lost line kept when the page was left go out first (OpenRS232 sends them).
    if (!waiting_.empty() && !ended_ && !line_.isOpen() && !OpenRS232()) return;
    std::vector<int> order(spec_.loadOrder.begin(), spec_.loadOrder.end());
    if (order.empty()) {
        for (const Control& control : controls_) order.push_back(control.item->item);
    }
    for (int number : order) {
        auto control = std::find_if(controls_.begin(), controls_.end(),
                                    [number](const Control& c) { return c.item->item == number; });
        // A load-order number with no control on this page is skipped.
        if (control == controls_.end()) continue;
        const int value = context_.current.set.value(control->item->slot);
        if (control->isBar()) {
            // Out of range, for example 25 on a bar whose maximum is 20: the label shows "25",
            // barValue stays as it was and nothing is sent.
            if (value < 0 || value > control->item->barMaximum) {
                control->valueText = std::to_string(value);
                continue;
            }
            // Only a value that differs from what is shown is stored and sent. After an unload
            // barValue is 0, so a stored 0 sends nothing.
            if (value != control->barValue) change(*control, value);
        } else {
            // A word list with no translated texts has no choices, so every value blanks it.
            if (value < 0 || value >= static_cast<int>(control->choices.size())) {
                control->position = -1;
                continue;
            }
            if (value != control->position) change(*control, value);
        }
    }
}

void MenuPage::listClick(std::string_view name, int position) {
    Control* control = find(name);
    if (!control || control->isBar()) return;
    if (position < 0 || position >= static_cast<int>(control->choices.size())) return;
    change(*control, position);
}

void MenuPage::barChange(std::string_view name, int value) {
    Control* control = find(name);
    if (!control || !control->isBar()) return;
    if (value < 0 || value > control->item->barMaximum) return;
    change(*control, value);
}

void MenuPage::change(Control& control, int value) {
    if (control.isBar()) {
        control.barValue = value;
        control.valueText = std::to_string(value);
    } else {
        control.position = value;
    }
    // The set takes the value before sending, so it holds the value even when the line keeps the
    // command for later.
    context_.current.set.setValue(control.item->slot, value);
    SendData(pageCommand(*control.item, value));
}

void MenuPage::Salir() {
    line_.close();
    // The main window takes the line and tries it on its own.
    line_.forgetLost();
    // waiting_ is not cleared: the next open() sends it once it reopens the line.
    lineStatus_.clear();
    host_.pageClosed();
}

void MenuPage::closeWindow() {
    Salir();
    unload();
}

// Linear search by control name; the first match wins, and nullptr is returned when none matches.
MenuPage::Control* MenuPage::find(std::string_view name) {
    for (Control& control : controls_) {
        if (control.item->control == name) return &control;
    }
    return nullptr;
}

const MenuPage::Control* MenuPage::control(std::string_view name) const {
    for (const Control& control : controls_) {
        if (control.item->control == name) return &control;
    }
    return nullptr;
}

// Lookup order: the translated Label(n), then "Menu Activo" for 0, then the design text of the
// element, item setting or default label whose number matches. An empty string is returned when
// nothing matches.
std::string MenuPage::label(int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < labels_.size() &&
        labels_[static_cast<std::size_t>(index)]) {
        return *labels_[static_cast<std::size_t>(index)];
    }
    if (index == 0) return "Menu Activo";
    for (const PageElement& element : spec_.elements) {
        if (element.kind != PageElement::Kind::Item) {
            if (element.label == index) return std::string(element.text);
            continue;
        }
        const MenuItem* item = findMenuItem(element.item);
        if (!item) continue;
        if (element.label == index) return std::string(item->setting);
        if (element.defaultLabel == index) return std::string(item->defaultLabel);
    }
    return {};
}

void MenuPage::SendData(const std::string& command) {
    // Once opening has failed, every send is dropped.
    if (ended_) return;
    // A device that is gone keeps the command without trying to write it.
    if (!line_.up()) {
        keep(command);
        sayLost();
        return;
    }
    if (!line_.isOpen() && !OpenRS232()) return;
    if (line_.write(command)) return;
    keep(command);
    sayLost();
}

void MenuPage::keep(const std::string& command) {
    // "EX" and the item's three digits name what the command sets.
    const std::string_view item = std::string_view(command).substr(0, 5);
    // The earlier command for the same item is dropped and the new one goes to the end. The queue
    // then holds only the last value of each item, in the order of their last changes.
    std::erase_if(waiting_, [&](const std::string& w) { return w.starts_with(item); });
    waiting_.push_back(command);
}

void MenuPage::sendWaiting() {
    std::vector<std::string> waiting = std::move(waiting_);
    // The moved-from vector is only valid-but-unspecified; clearing it makes it empty before any
    // command is put back.
    waiting_.clear();
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        if (line_.write(waiting[i])) continue;
        // Commands already written are not resent; the failed one and those after it go back in
        // their original order.
        waiting_.assign(waiting.begin() + static_cast<std::ptrdiff_t>(i), waiting.end());
        sayLost();
        return;
    }
}

void MenuPage::sayLost() {
    if (line_.lost() && context_.lineLostText) lineStatus_ = context_.lineLostText();
}

// Returns true when the device is found gone, or when a retry succeeds. A failed retry, or an up
// line that is not lost, returns false.
bool MenuPage::tick() {
    if (ended_) return false;
    if (!line_.lost()) {
        if (line_.up()) return false;
        sayLost();  // the device went away between two changes
        return true;
    }
    if (!line_.retry()) return false;
    lineStatus_ = context_.lineBackText ? context_.lineBackText() : std::string();
    sendWaiting();
    return true;
}

bool MenuPage::OpenRS232() {
    // Closing first makes every open start from a closed port.
    line_.close();
    catlink::PortStatus opened = line_.open();
    if (opened.ok()) {
        sendWaiting();
        return true;
    }
    // The same words on every page, whatever port is configured.
    ended_ = true;
    context_.messages.showWarning(lang::keyWindowName(spec_.window),
                                  catlink::openFailureText(opened));
    host_.endProgram();
    return false;
}

}  // namespace menus
