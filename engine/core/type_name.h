#pragma once

#include <string>
#include <typeinfo>

namespace gf {

// "glintfall::GAManager" -> "GAManager", "gf::Image" -> "Image": the plain class name, as objects and logs show it.
std::string PlainTypeName(const std::type_info& type);

template <class T>
const std::string& PlainTypeName() {
    static const std::string name = PlainTypeName(typeid(T));
    return name;
}

}  // namespace gf
