/*
 * Keeps one program-wide list of layer names, in which a name's position is the index handed out.
 * Names are only ever appended, so an index given earlier stays valid; lookups and additions share
 * one linear, case-sensitive search.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace carom {
namespace {

std::vector<std::string>& layers() {
  static std::vector<std::string> names{"Background", "Default", "Foreground", "Particles Front"};
  return names;
}

int find(std::string_view name) {
  const auto& names = layers();
  const auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

}  // namespace

int SortingLayers::indexOf(std::string_view name) {
  const int index = find(name);
  if (index >= 0) return index;
  Log::warning("[SortingLayers] unknown sorting layer \"" + std::string(name) + "\", drawing it as \"Default\"");
  // The starting list holds this name second, so the fallback gives 1, not -1.
  return find("Default");
}

int SortingLayers::add(std::string_view name) {
  const int index = find(name);
  if (index >= 0) return index;
  layers().emplace_back(name);
  return static_cast<int>(layers().size()) - 1;
}

const std::vector<std::string>& SortingLayers::names() { return layers(); }

}  // namespace carom
