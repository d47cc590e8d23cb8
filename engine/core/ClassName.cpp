/*
 * Demangles a runtime type's name through the C++ ABI and cuts the namespace prefixes out wherever
 * they occur, template arguments included.
 */
#include "engine/core/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace carom {

std::string className(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns malloc'd memory, so the owner must release it with free.
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                        &std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
  for (std::string_view prefix : {std::string_view("carom::"), std::string_view("(anonymous namespace)::")}) {
    for (auto at = name.find(prefix); at != std::string::npos; at = name.find(prefix, at))
      name.erase(at, prefix.size());
  }
  return name;
}

}  // namespace carom
