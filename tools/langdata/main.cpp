// tsfrec-langdata SOURCE.tsv OUTDIR: writes the language table's six column files
// (IDIOMA01.CSV to IDIOMA06.CSV) from the tab-separated source of all texts.
#include <iostream>

#include "generator.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tsfrec-langdata SOURCE.tsv OUTDIR\n";
        return langdata::kExitRefused;
    }
    return langdata::runGenerator(argv[1], argv[2], std::cerr);
}
