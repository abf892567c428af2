#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json_fields.h"

namespace gf::json {
namespace detail {

// Walks `text` again to find the member the parser stopped in ("levels[3].limit"); empty at the top.
class ErrorPathFinder : public nlohmann::json::json_sax_t {
public:
    std::string path;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool key(string_t& name) override {
        if (!m_levels.empty()) m_levels.back().key = name;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) override {
        for (const Level& level : m_levels) {
            if (level.array) {
                if (level.index >= 0) path += '[' + std::to_string(level.index) + ']';
            } else if (!level.key.empty()) {
                if (!path.empty()) path += '.';
                path += level.key;
            }
        }
        return false;
    }

private:
    struct Level {
        bool array = false;
        long index = -1;
        std::string key;
    };
    // A value (or a nested container) starts: an array moves on to its next element.
    void Step() {
        if (!m_levels.empty() && m_levels.back().array) ++m_levels.back().index;
    }
    bool Value() {
        Step();
        return true;
    }
    bool Open(bool array) {
        Step();
        m_levels.push_back({array, -1, {}});
        return true;
    }
    bool Close() {
        if (!m_levels.empty()) m_levels.pop_back();
        return true;
    }
    std::vector<Level> m_levels;
};

inline std::string PathOfParseError(std::string_view text) {
    ErrorPathFinder finder;
    try {
        nlohmann::json::sax_parse(text.begin(), text.end(), &finder);
    } catch (const nlohmann::json::exception&) {
    }
    return finder.path;
}

}  // namespace detail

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
        } catch (const nlohmann::json::exception& e) {
            // Not only syntax: a number too large for a double is out_of_range. Either is an error
            // of this file, named with the member it is in.
            m_errors.clear();
            std::string what = e.what();
            // Drop nlohmann's "[json.exception.parse_error.101] " prefix; keep line and column.
            if (auto end = what.find("] "); what.rfind("[json.exception", 0) == 0 && end != std::string::npos) {
                what.erase(0, end + 2);
            }
            const bool syntax = dynamic_cast<const nlohmann::json::parse_error*>(&e) != nullptr;
            const std::string path = syntax ? std::string() : detail::PathOfParseError(text);
            if (syntax) {
                m_errors.push_back(std::string(resource) + ": invalid JSON: " + what);
            } else {
                m_errors.push_back(std::string(resource) + (path.empty() ? "" : ": " + path) + ": " + what);
            }
            return false;
        }
        try {
            return Read(j, out, resource);
        } catch (const nlohmann::json::exception& e) {
            m_errors.push_back(std::string(resource) + ": " + e.what());
            return false;
        }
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
