#pragma once

namespace carom {

// Which way up the screen is. Desktop windows do not turn, so setting it only records the wish.
enum class Orientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class ScreenOrientation {
 public:
  static Orientation current();
  static void set(Orientation orientation);
};

}  // namespace carom
