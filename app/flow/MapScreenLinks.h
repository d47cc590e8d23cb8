#pragma once

namespace carom {

// Joins the director and the map screen to what stands above them: the way back from a level
// switches the interface to the map, and the map screen highlights the bottom bar's buttons.
class MapScreenLinks {
 public:
  static void install();
};

}  // namespace carom
