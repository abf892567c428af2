#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/json/json_reader.h"
#include "engine/resources/asset_locator.h"

namespace glintfall {

// A record read from a JSON resource, or why it could not be.
template <class T>
struct JsonLoad {
    std::optional<T> value;
    std::string error;  // the reader's messages, one per line; empty on success

    bool Ok() const { return value.has_value(); }
    explicit operator bool() const { return Ok(); }
    T& operator*() { return *value; }
    const T& operator*() const { return *value; }
    T* operator->() { return &*value; }
};

// The one way the game reads its JSON resources (the configuration, the level files).
class FileUtils {
public:
    // Loads the text resource at `path` (no extension), parses it and fills a new T (defaults first,
    // then the members found). Any failure or warning of the reader makes the whole load fail with
    // its messages; nothing half-read is handed back.
    template <class T>
    static JsonLoad<T> LoadJsonFile(gf::JsonReader& reader, std::string_view path) {
        JsonLoad<T> result;
        std::string readError;
        std::optional<std::string> text = gf::AssetLocator::ReadText(path, &readError);
        if (!text) {
            result.error = std::string(path) + ": " + readError;
            return result;
        }
        T record{};
        if (!reader.Parse(*text, record, path)) {
            result.error = reader.ErrorText();
            if (result.error.empty()) result.error = std::string(path) + ": the reader reported a failure";
            return result;
        }
        result.value.emplace(std::move(record));
        return result;
    }
};

}  // namespace glintfall
