#include "engine/core/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace carom {

std::string className(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                        &std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
  constexpr std::string_view kNamespace = "carom::";
  for (auto at = name.find(kNamespace); at != std::string::npos; at = name.find(kNamespace, at)) {
    name.erase(at, kNamespace.size());
  }
  return name;
}

}  // namespace carom
