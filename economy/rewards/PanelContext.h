#pragma once

#include <any>
#include <map>
#include <string>

namespace carom {

// The dictionary the reward panels take as their context, and a checked read of one entry: none when
// the key is missing or holds another type.
using PanelContext = std::map<std::string, std::any>;

template <class T>
const T* contextEntry(const PanelContext& context, const char* key) {
  const auto found = context.find(key);
  return found == context.end() ? nullptr : std::any_cast<T>(&found->second);
}

}  // namespace carom
