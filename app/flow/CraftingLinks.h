#pragma once

namespace carom {

class InstalledServices;

// Joins crafting to what stands above it: the crafting screens reach the bottom bar, the bars
// and the map screen reach the crafting controller.
class CraftingLinks {
 public:
  static void installOn(InstalledServices& services);
};

}  // namespace carom
