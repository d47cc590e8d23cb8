#pragma once

#include <string>
#include <typeinfo>

namespace carom {

// A class's own name as log lines print it: demangled, without our namespace or an anonymous one
// ("carom::LevelController" gives "LevelController").
std::string className(const std::type_info& type);

template <class T>
std::string className() {
  return className(typeid(T));
}

}  // namespace carom
