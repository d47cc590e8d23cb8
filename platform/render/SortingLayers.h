#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace carom {

// The named sorting layers, drawn in the order they were added ("Default" first). A renderer keeps
// the layer's index; a name nobody added sorts as "Default" with a log line.
class SortingLayers {
 public:
  static int indexOf(std::string_view name);
  // Adds a layer above all existing ones; returns its index (the existing index if known).
  static int add(std::string_view name);
  static const std::vector<std::string>& names();
};

}  // namespace carom
