#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json_fields.h"

namespace gf::json {

// Fills records from JSON by member name. A member the JSON lacks keeps its default; members the
// record does not know are ignored. Reading goes on after an error so one pass reports them all.
class JsonReader {
public:
    // Each call starts with an empty error list. Returns true when nothing went wrong.
    template <class T>
    bool Read(const nlohmann::json& j, T& out, std::string_view resource) {
        m_errors.clear();
        detail::ReadContext ctx;
        ctx.resource = std::string(resource);
        ctx.errors = &m_errors;
        bool ok = detail::ReadValue(j, out, ctx);
        return ok && m_errors.empty();
    }

    template <class T>
    bool Parse(std::string_view text, T& out, std::string_view resource) {
        nlohmann::json j;
        try {
            j = nlohmann::json::parse(text.begin(), text.end());
        } catch (const nlohmann::json::parse_error& e) {
            m_errors.clear();
            // Drop nlohmann's "[json.exception.parse_error.101] " prefix; keep line and column.
            std::string what = e.what();
            if (auto end = what.find("] "); what.rfind("[json.exception", 0) == 0 && end != std::string::npos) {
                what.erase(0, end + 2);
            }
            m_errors.push_back(std::string(resource) + ": invalid JSON: " + what);
            return false;
        }
        return Read(j, out, resource);
    }

    const std::vector<std::string>& Errors() const { return m_errors; }
    std::string ErrorText() const {
        std::string text;
        for (const auto& e : m_errors) {
            if (!text.empty()) text += '\n';
            text += e;
        }
        return text;
    }

private:
    std::vector<std::string> m_errors;
};

class JsonWriter {
public:
    // Enums by name, polymorphic elements with "$type" (the object's first member).
    template <class T>
    static nlohmann::json Write(const T& value) {
        return detail::WriteValue(value);
    }
};

}  // namespace gf::json

namespace gf {
using json::JsonReader;
using json::JsonWriter;
}  // namespace gf
