// The translations file parser, for both languages.
#include "fuzz/fuzz_support.h"
#include "core/translation_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    glintfall::fuzz::Quiet();
    for (const char* lang : {"en", "ru", ""}) {
        // The empty callback ignores whatever strings the parser hands it. Whatever the input and
        // language, the column reported must be 1 or higher.
        const auto table = glintfall::TranslationTable::Parse(glintfall::fuzz::AsText(data, size), lang,
                                                              [](const std::string&) {});
        glintfall::fuzz::Require(table.column >= 1);
    }
    return 0;
}
