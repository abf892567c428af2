#include "engine/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>

namespace gf {

std::string PlainTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Template arguments may hold "::" too; cut only at the last one outside angle brackets.
    int depth = 0;
    size_t cut = std::string::npos;
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<')
            ++depth;
        else if (name[i] == '>')
            --depth;
        else if (depth == 0 && name[i] == ':' && name[i + 1] == ':')
            cut = i + 2;
    }
    return cut == std::string::npos ? name : name.substr(cut);
}

}  // namespace gf
