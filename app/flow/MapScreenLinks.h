#pragma once

namespace carom {

// Joins the screens around play to the map screen, which stand side by side and cannot see each
// other: the detail, failure and pause screens start levels through the map screen's gate, the way
// back from a level switches the interface to the map, and the map screen highlights the bottom
// bar's buttons.
class MapScreenLinks {
 public:
  static void install();
};

}  // namespace carom
