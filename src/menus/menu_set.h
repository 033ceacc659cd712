// One menu set as the program holds it: name, state and the 64 item values, kept as the bytes
// of its "Menus.DAT" record so that reading and writing the file is the record codec and nothing
// else.
#pragma once

#include <string>
#include <string_view>

#include "menus/menu_set_layout.h"
#include "store/record.h"

namespace menus {

class MenuSet {
  public:
    // A free record: blank name and state, every value 0 (what a number past the end of the
    // file reads as).
    MenuSet();
    // The set held in a record's bytes; `bytes` must be exactly 159 bytes.
    static MenuSet fromBytes(std::string_view bytes);

    // The name without its padding blanks, and the 30-byte field as stored.
    std::string name() const;
    std::string_view nameField() const;
    // Cut or padded with blanks to 30 bytes (Windows-1252).
    void setName(std::string_view name);

    char state() const;
    void setState(char state);
    bool inUse() const { return state() == kSetInUse; }
    bool isDeleted() const { return state() == kSetDeleted; }

    // Value of slot 1 .. 64 (the slot of an item: menus/menu_items.h). setValue keeps the low
    // 16 bits, as the record does.
    int value(int slot) const;
    void setValue(int slot, int value);

    const store::Record& record() const { return record_; }

    friend bool operator==(const MenuSet& a, const MenuSet& b) { return a.record_ == b.record_; }

  private:
    explicit MenuSet(store::Record record) : record_(std::move(record)) {}
    static int valueField(int slot);

    store::Record record_;
};

}  // namespace menus
