// The in-use message, looked up read-only beside the copy that holds the data directory.
#include "app/data_dir_in_use.h"

#include "app/config_record.h"
#include "lang/language_table.h"
#include "lang/messages.h"
#include "store/data_dir_lock.h"

namespace app {

std::string dataDirInUseText(const std::filesystem::path& dir, std::optional<long> holder) {
    std::string fallback = store::dataDirInUse(holder);
    auto config = readConfig(dir);
    if (!config) return fallback;
    auto table =
        lang::LanguageTable::open(dir, store::TableLoad::Optional, store::Access::ReadOnly);
    if (!table) return fallback;
    const lang::MessageNumber number = holder ? lang::messages::tsfrec::kDataDirInUse
                                              : lang::messages::tsfrec::kDataDirInUseUnknown;
    // A table older than these messages must not answer with the text that follows them.
    auto found = (*table)->buscarTexto(
        lang::textKey(config->language, lang::window::TSFREC, "M", number.value()));
    if (!found || *found != store::kFound) return fallback;
    const std::string text = lang::LanguageTable::textOf((*table)->file().buffer());
    return holder ? lang::fillPlaces(text, std::vector<std::string>{std::to_string(*holder)})
                  : text;
}

}  // namespace app
