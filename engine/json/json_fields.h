#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace gf::json {

// Specialise for each enumeration read or written by name:
//   template <> struct EnumNames<BlockType> {
//       static constexpr std::string_view typeName = "BlockType";   // optional, used in messages
//       static constexpr std::array<std::string_view, 3> names{"Block1", "Block2", "Block3"};
//   };
// The enum's values must be 0..N-1, value i being names[i].
template <class E>
struct EnumNames;

// Specialise for each base class of polymorphic list elements:
//   static std::shared_ptr<Base> Create(std::string_view typeName);  // nullptr if unknown
//   static std::string_view NameOf(const Base&);                      // the "$type" to write
template <class Base>
struct PolymorphicTypes;

// Declared early because the Reflectable concept names it, while the full class needs ReadContext
// and PathStep first.
class Fields;

namespace detail {

// Text from a file cut to a length a message can show, saying how long it was: a 100,000-character
// value would take the error popup a minute to lay out and tell the reader nothing more.
inline std::string ShortText(std::string_view text, size_t keep = 60) {
    if (text.size() <= keep) return std::string(text);
    size_t cut = keep;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;  // whole UTF-8 characters
    return std::string(text.substr(0, cut)) + "\u2026 (" + std::to_string(text.size()) + " bytes)";
}

// Where a reader is and what went wrong so far; the path grows as the reader descends.
struct ReadContext {
    // Label of the whole input; it starts each message.
    std::string resource;
    // Empty at the top level, otherwise something like "levels[3].limit". PathStep guards lengthen
    // and shorten it.
    std::string path;
    // Not owned. Error writes through it without a check, so it must be set before reading starts.
    std::vector<std::string>* errors = nullptr;

    // Joins the parts with ": ". Resource "a.json", path "levels[3].limit" and message "expected a
    // number, got null" give "a.json: levels[3].limit: expected a number, got null"; at the top
    // level the path and its separator are left out.
    void Error(const std::string& message) const {
        std::string text = resource;
        if (!path.empty()) text += ": " + path;
        text += ": " + message;
        errors->push_back(std::move(text));
    }
};

// Appends one step to the path for the lifetime of the guard.
class PathStep {
public:
    PathStep(ReadContext& ctx, std::string_view member) : m_ctx(ctx), m_size(ctx.path.size()) {
        if (!ctx.path.empty()) ctx.path += '.';
        ctx.path += ShortText(member);
    }
    PathStep(ReadContext& ctx, size_t index) : m_ctx(ctx), m_size(ctx.path.size()) {
        ctx.path += '[' + std::to_string(index) + ']';
    }
    ~PathStep() { m_ctx.path.resize(m_size); }
    PathStep(const PathStep&) = delete;
    PathStep& operator=(const PathStep&) = delete;

private:
    ReadContext& m_ctx;
    size_t m_size;
};

// These traits drive the if constexpr chains in ReadValue and WriteValue. The specialisations
// leave allocator and comparator open, so containers with custom ones match too.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// An enum without names fails this test and ends in the static_assert of ReadValue or WriteValue.
// The EnumNames specialisation must therefore be visible before the enum is first read or written.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::names; };

// Tested on a non-const object, so Reflect need not be const; WriteValue casts const away to call
// it.
template <class T>
concept Reflectable = requires(T& t, Fields& f) { t.Reflect(f); };

// Falls back to "enum" so that a specialisation without typeName still gives readable messages.
template <class E>
constexpr std::string_view EnumTypeName() {
    if constexpr (requires { EnumNames<E>::typeName; }) {
        return EnumNames<E>::typeName;
    } else {
        return "enum";
    }
}

// PolymorphicTypes may carry an optional typeName as well; without it a message reads: unknown
// polymorphic type "X".
template <class Base>
constexpr std::string_view PolymorphicTypeName() {
    if constexpr (requires { PolymorphicTypes<Base>::typeName; }) {
        return PolymorphicTypes<Base>::typeName;
    } else {
        return "polymorphic";
    }
}

// A value from the file inside quotes, cut as ShortText cuts it.
inline std::string Quoted(std::string_view text, size_t keep = 60) {
    if (text.size() <= keep) return "\"" + std::string(text) + "\"";
    const std::string cut = ShortText(text, keep);
    return "\"" + cut.substr(0, cut.find(" (")) + "\"" + cut.substr(cut.find(" ("));
}

// Numbers are quoted with their value, while strings, lists and objects are named by kind only,
// which keeps messages short however large the input is.
inline std::string Describe(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::number_float: return "the number " + j.dump();
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "the number " + j.dump();
        default: return "an unsupported value";
    }
}

// The caller supplies the article: "a list" and the JSON value 3 give "expected a list, got the
// number 3".
inline void Mismatch(ReadContext& ctx, std::string_view expected, const nlohmann::json& j) {
    ctx.Error("expected " + std::string(expected) + ", got " + Describe(j));
}

// Parses the whole text as a decimal integer; used for enum numbers given as text and map keys.
template <class I>
bool ParseInteger(std::string_view text, I& out) {
    if (text.empty()) return false;
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // The error code rejects overflow, and the end pointer rejects trailing text such as "12ab".
    // In that second case out has already been set to 12, so callers must ignore it when the
    // result is false. Leading spaces and a plus sign are refused too.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

template <NamedEnum E>
bool EnumFromNumber(long long number, E& out) {
    constexpr auto count = static_cast<long long>(EnumNames<E>::names.size());
    // The range is checked before the cast: with three names 0 to 2 pass, while -1 and 3 are
    // refused and leave out untouched.
    if (number < 0 || number >= count) return false;
    out = static_cast<E>(number);
    return true;
}

// The match is exact, including case; if a name occurs twice, the lower value wins.
template <NamedEnum E>
bool EnumFromText(std::string_view text, E& out) {
    const auto& names = EnumNames<E>::names;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == text) {
            out = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

// An empty result means the value lies outside the table; the writers then fall back to its
// number. The view refers to the text in the names table, not to a copy.
template <NamedEnum E>
std::string_view EnumToName(E value) {
    const auto& names = EnumNames<E>::names;
    auto i = static_cast<long long>(value);
    if (i < 0 || i >= static_cast<long long>(names.size())) return {};
    return names[static_cast<size_t>(i)];
}

// Reads an enum given by name or by number (a JSON number or a decimal string).
template <NamedEnum E>
bool ReadEnum(const nlohmann::json& j, E& out, ReadContext& ctx) {
    constexpr std::string_view typeName = EnumTypeName<E>();
    if (j.is_string()) {
        const auto& text = j.get_ref<const std::string&>();
        if (EnumFromText(text, out)) return true;
        long long number = 0;
        if (ParseInteger(text, number)) {
            if (EnumFromNumber(number, out)) return true;
            ctx.Error(std::string(typeName) + " number " + ShortText(text) + " is out of range");
            return false;
        }
        ctx.Error("unknown " + std::string(typeName) + " name " + Quoted(text));
        return false;
    }
    if (j.is_number_integer()) {
        // Unsigned values above the signed range are out of range anyway.
        if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<long long>::max())) {
            ctx.Error(std::string(typeName) + " number " + j.dump() + " is out of range");
            return false;
        }
        if (EnumFromNumber(j.get<long long>(), out)) return true;
        ctx.Error(std::string(typeName) + " number " + j.dump() + " is out of range");
        return false;
    }
    const char* article = std::string_view("AEIOUaeiou").find(typeName.front()) != std::string_view::npos ? "an " : "a ";
    Mismatch(ctx, article + std::string(typeName) + " name or number", j);
    return false;
}

// Declared ahead of the definitions because ReadPolymorphic and Fields call these, while the
// definitions in turn need the complete Fields class.
template <class T>
bool ReadValue(const nlohmann::json& j, T& out, ReadContext& ctx);
template <class T>
nlohmann::json WriteValue(const T& value);

template <class K>
bool ReadMapKey(const std::string& text, K& out, ReadContext& ctx) {
    if constexpr (std::is_same_v<K, std::string>) {
        out = text;
        return true;
    } else if constexpr (NamedEnum<K>) {
        return ReadEnum(nlohmann::json(text), out, ctx);
    } else if constexpr (std::is_integral_v<K> && !std::is_same_v<K, bool>) {
        if (ParseInteger(text, out)) return true;
        ctx.Error("map key " + Quoted(text) + " is not an integer");
        return false;
    } else {
        static_assert(sizeof(K) == 0, "map keys must be strings, integers or named enums");
        return false;
    }
}

template <class K>
std::string WriteMapKey(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (NamedEnum<K>) {
        auto name = EnumToName(key);
        return name.empty() ? std::to_string(static_cast<long long>(key)) : std::string(name);
    } else {
        return std::to_string(key);
    }
}

// The parser stores non-negative integers as unsigned, negative ones as signed, and numbers with a
// fraction or exponent as float, so each kind has its own range check. Reading 3000000000 into a
// 32-bit int takes the unsigned branch and fails against 2147483647.
template <class I>
bool ReadInteger(const nlohmann::json& j, I& out, ReadContext& ctx) {
    constexpr std::string_view label = std::is_signed_v<I> ? (sizeof(I) > 4 ? "a 64-bit integer" : "an integer")
                                                            : (sizeof(I) > 4 ? "an unsigned 64-bit integer"
                                                                             : "an unsigned integer");
    if (j.is_number_unsigned()) {
        auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<I>::max())) {
            ctx.Error("the number " + j.dump() + " is out of range for " + std::string(label));
            return false;
        }
        out = static_cast<I>(v);
        return true;
    }
    if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        if constexpr (std::is_signed_v<I>) {
            if (v < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
                v > static_cast<int64_t>(std::numeric_limits<I>::max())) {
                ctx.Error("the number " + j.dump() + " is out of range for " + std::string(label));
                return false;
            }
        } else {
            if (v < 0) {
                ctx.Error("the number " + j.dump() + " is out of range for " + std::string(label));
                return false;
            }
        }
        out = static_cast<I>(v);
        return true;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // A whole number written as 5.0 is still an integer; 2.5 is not.
        if (std::isfinite(d) && d == std::trunc(d)) {
            // For a 32-bit int digits is 31, so upper is 2147483648.0 and the test below is
            // half-open. Comparing with max itself would go wrong for 64 bits: it has no exact
            // double and rounds up to 2^63, which would then be let through.
            const double upper = std::ldexp(1.0, std::numeric_limits<I>::digits);  // max + 1, exact
            // In two's complement the lowest value is exactly -upper, so it is included.
            const double lower = std::is_signed_v<I> ? -upper : 0.0;
            if (d >= lower && d < upper) {
                out = static_cast<I>(d);
                return true;
            }
            ctx.Error("the number " + j.dump() + " is out of range for " + std::string(label));
            return false;
        }
        ctx.Error("expected " + std::string(label) + ", got the fraction " + j.dump());
        return false;
    }
    Mismatch(ctx, label, j);
    return false;
}

template <class Base>
bool ReadPolymorphic(const nlohmann::json& j, std::shared_ptr<Base>& out, ReadContext& ctx) {
    if (!j.is_object()) {
        Mismatch(ctx, "an object with \"$type\"", j);
        return false;
    }
    auto typeIt = j.find("$type");
    if (typeIt == j.end()) {
        ctx.Error("missing \"$type\"");
        return false;
    }
    if (!typeIt->is_string()) {
        PathStep step(ctx, "$type");
        Mismatch(ctx, "a type name", *typeIt);
        return false;
    }
    const auto& typeName = typeIt->template get_ref<const std::string&>();
    std::shared_ptr<Base> created = PolymorphicTypes<Base>::Create(typeName);
    if (!created) {
        ctx.Error("unknown " + std::string(PolymorphicTypeName<Base>()) + " type " + Quoted(typeName));
        return false;
    }
    if (!ReadValue(j, *created, ctx)) return false;
    out = std::move(created);
    return true;
}

}  // namespace detail

// Handed to a record's Reflect(): reads the named members from a JSON object, or writes them.
class Fields {
public:
    // Keeps pointers only: the object and the context must outlive the returned Fields.
    static Fields ForReading(const nlohmann::json& object, detail::ReadContext& ctx) {
        Fields f;
        f.m_read = &object;
        f.m_ctx = &ctx;
        return f;
    }
    // The context stays null, as only the reading path uses it.
    static Fields ForWriting(nlohmann::json& object) {
        Fields f;
        f.m_write = &object;
        return f;
    }

    // Lets a Reflect function act differently per direction.
    bool IsReading() const { return m_read != nullptr; }
    // False once any member of this record failed to read.
    bool Ok() const { return m_ok; }

    template <class T>
    void operator()(std::string_view name, T& member) {
        if (m_read) {
            auto it = m_read->find(std::string(name));
            if (it == m_read->end()) return;  // absent: the default stays
            detail::PathStep step(*m_ctx, name);
            // The flag only ever drops to false; the remaining members are still read.
            if (!detail::ReadValue(*it, member, *m_ctx)) m_ok = false;
        } else {
            // An empty pointer is left out, not written as null: reading the record back leaves
            // the member empty, where a null would be refused.
            if constexpr (detail::IsSharedPtr<T>::value) {
                if (!member) return;
            }
            (*m_write)[std::string(name)] = detail::WriteValue(member);
        }
    }

private:
    // Private so that the two factories are the only way in, and exactly one of m_read and m_write
    // is set.
    Fields() = default;
    const nlohmann::json* m_read = nullptr;
    nlohmann::json* m_write = nullptr;
    detail::ReadContext* m_ctx = nullptr;
    bool m_ok = true;
};

namespace detail {

// Reads j into out. On failure an error is recorded and out keeps what it had as far as possible
// (scalars are untouched; records and containers keep the parts that did read).
template <class T>
bool ReadValue(const nlohmann::json& j, T& out, ReadContext& ctx) {
    // bool has to be tested before the integral branch, which would match it too. The numbers 0
    // and 1 are not accepted as booleans.
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) {
            Mismatch(ctx, "true or false", j);
            return false;
        }
        out = j.get<bool>();
        return true;
    } else if constexpr (NamedEnum<T>) {
        // Reading into a temporary keeps out unchanged on failure.
        T value{};
        if (!ReadEnum(j, value, ctx)) return false;
        out = value;
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        T value{};
        if (!ReadInteger(j, value, ctx)) return false;
        out = value;
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) {
            Mismatch(ctx, "a number", j);
            return false;
        }
        // JSON integers are accepted as well: 5 reads as 5.0.
        out = static_cast<T>(j.get<double>());
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) {
            Mismatch(ctx, "a string", j);
            return false;
        }
        out = j.get<std::string>();
        return true;
    } else if constexpr (IsSharedPtr<T>::value) {
        using Base = typename T::element_type;
        // Probes for a Create function; pointers to other types simply get a default-constructed
        // object. Either way a JSON null is refused, because an object is expected.
        if constexpr (requires { PolymorphicTypes<Base>::Create(std::string_view{}); }) {
            return ReadPolymorphic(j, out, ctx);
        } else {
            auto created = std::make_shared<Base>();
            if (!ReadValue(j, *created, ctx)) return false;
            out = std::move(created);
            return true;
        }
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) {
            Mismatch(ctx, "a list", j);
            return false;
        }
        // A list replaces the old content, whereas the map branch below merges into it.
        T result;
        result.reserve(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            PathStep step(ctx, i);
            typename T::value_type element{};
            if (ReadValue(j[i], element, ctx)) {
                result.push_back(std::move(element));
            } else {
                // A failed element is dropped and later ones move up: [1, "x", 3] read as integers
                // gives {1, 3}, an error at [1] and a false result.
                ok = false;
            }
        }
        out = std::move(result);
        return ok;
    } else if constexpr (IsMap<T>::value) {
        if (!j.is_object()) {
            Mismatch(ctx, "an object", j);
            return false;
        }
        bool ok = true;
        // Entries of out that the JSON does not mention stay as they are.
        for (auto it = j.begin(); it != j.end(); ++it) {
            PathStep step(ctx, it.key());
            typename T::key_type key{};
            if (!ReadMapKey(it.key(), key, ctx)) {
                ok = false;
                continue;
            }
            typename T::mapped_type value{};
            // Start from the entry already there so nested records merge like the top level.
            if (auto existing = out.find(key); existing != out.end()) value = existing->second;
            // Works on a copy, so an entry that fails to read keeps its former value in full.
            if (ReadValue(it.value(), value, ctx)) {
                out[key] = std::move(value);
            } else {
                ok = false;
            }
        }
        return ok;
    } else if constexpr (Reflectable<T>) {
        if (!j.is_object()) {
            Mismatch(ctx, "an object", j);
            return false;
        }
        Fields fields = Fields::ForReading(j, ctx);
        // Fills out in place, so members read before or after a failing one keep their new values
        // although the result is false.
        out.Reflect(fields);
        return fields.Ok();
    } else {
        static_assert(sizeof(T) == 0, "this member type cannot be read from JSON");
        return false;
    }
}

// Recursion follows shared pointers, so the data must not contain a cycle. An object reachable by
// two pointers is written twice and reads back as two objects.
template <class T>
nlohmann::json WriteValue(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return nlohmann::json(value);
    } else if constexpr (NamedEnum<T>) {
        auto name = EnumToName(value);
        if (name.empty()) return nlohmann::json(static_cast<long long>(value));
        return nlohmann::json(std::string(name));
    } else if constexpr (IsSharedPtr<T>::value) {
        using Base = typename T::element_type;
        // Reached for a top-level pointer or a map value; Fields and the list branch skip empty
        // pointers before calling.
        if (!value) return nlohmann::json(nullptr);
        nlohmann::json out = WriteValue(*value);
        if constexpr (requires { PolymorphicTypes<Base>::NameOf(*value); }) {
            // Added last, yet nlohmann::json sorts members by name, and '$' sorts before letters.
            out["$type"] = std::string(PolymorphicTypes<Base>::NameOf(*value));
        }
        return out;
    } else if constexpr (IsVector<T>::value) {
        // Set explicitly so that an empty vector is written as [] and not as null.
        nlohmann::json out = nlohmann::json::array();
        for (const auto& element : value) {
            // Empty pointers in a list have nothing to read back: they are left out.
            if constexpr (IsSharedPtr<typename T::value_type>::value) {
                if (!element) continue;
            }
            // The cast makes the template deduce the element type itself, even if vector<bool>
            // hands out a proxy.
            out.push_back(WriteValue(static_cast<const typename T::value_type&>(element)));
        }
        return out;
    } else if constexpr (IsMap<T>::value) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [key, mapped] : value) out[WriteMapKey(key)] = WriteValue(mapped);
        return out;
    } else if constexpr (Reflectable<T>) {
        // As with lists, an explicit object makes a record without written members come out as {}.
        nlohmann::json out = nlohmann::json::object();
        Fields fields = Fields::ForWriting(out);
        // Reflect is one function for both directions; in writing mode it only reads the members.
        const_cast<T&>(value).Reflect(fields);
        return out;
    } else {
        static_assert(sizeof(T) == 0, "this member type cannot be written as JSON");
        return {};
    }
}

}  // namespace detail
}  // namespace gf::json
