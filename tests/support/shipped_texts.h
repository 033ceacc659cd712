// The language table loaded from the shipped column files into a temporary folder, once for a
// whole test program (TSFREC_SOURCE_DATA names the folder of the shipped data).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "lang/language_load.h"
#include "lang/language_table.h"
#include "support/temp_dir.h"

namespace testing_support {

class ShippedTexts {
  public:
    static lang::LanguageTable& table() {
        static ShippedTexts texts;
        return *texts.table_;
    }

  private:
    ShippedTexts() {
        const char* source = std::getenv("TSFREC_SOURCE_DATA");
        if (!source) std::abort();
        for (int i = 1; i <= 6; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "IDIOMA0%d.CSV", i);
            std::filesystem::copy_file(std::filesystem::path(source) / name, dir_.path() / name);
        }
        if (!lang::loadLanguageTable(dir_.path())) std::abort();
        auto table = lang::LanguageTable::open(dir_.path(), store::TableLoad::Optional);
        if (!table) std::abort();
        table_ = std::move(*table);
    }
    TempDir dir_;
    std::unique_ptr<lang::LanguageTable> table_;
};

}  // namespace testing_support
