// Save-file names and records: the input is a list of operations (a byte picks the kind, then a
// name and a text split at the first NUL). Whatever they are, the store never writes outside its
// folder, and what it reports saved reads back the same after a restart.
#include <map>
#include <optional>
#include <string>

#include "engine/storage/save_file_store.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace glintfall;
    fuzz::Quiet();
    fuzz::ScratchDir dir;
    const std::filesystem::path folder = dir.path() / "data";
    std::filesystem::create_directories(folder);
    std::map<std::string, std::optional<std::string>> expected;
    {
        gf::SaveFileStore store(folder.string());
        std::string_view rest = fuzz::AsText(data, size);
        for (int op = 0; !rest.empty() && op < 32; ++op) {
            const char kind = rest[0];
            rest.remove_prefix(1);
            const size_t end = rest.find('\n');
            std::string_view item = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            const size_t split = item.find('\0');
            const std::string name(item.substr(0, split));
            const std::string text(split == std::string_view::npos ? std::string_view() : item.substr(split + 1));
            const bool valid = gf::SaveFileStore::IsValidName(name);
            switch (kind % 4) {
                case 0:
                    store.Save(name, text);
                    if (valid) expected[name] = text;
                    break;
                case 1:
                    store.Delete(name);
                    if (valid) expected[name] = std::nullopt;
                    break;
                case 2: store.Load(name); break;
                default: store.Exists(name); break;
            }
        }
        store.Flush();
    }
    // Only the store's own files in its folder, nothing beside it.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        fuzz::Require(entry.path().filename() == "data");
    gf::SaveFileStore again(folder.string());
    for (const auto& [name, text] : expected) {
        auto load = again.Load(name);
        again.Flush();
        if (text) {
            fuzz::Require(!load->Failed() && load->text == *text);
        } else {
            fuzz::Require(load->Failed());
        }
    }
    return 0;
}
