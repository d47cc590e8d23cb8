#pragma once

namespace carom {

class InstalledServices;

// Joins the director and the map screen to what stands above them: the way back from a level
// switches the interface to the map, and the map screen highlights the bottom bar's buttons.
class MapScreenLinks {
 public:
  static void installOn(InstalledServices& services);
};

}  // namespace carom
