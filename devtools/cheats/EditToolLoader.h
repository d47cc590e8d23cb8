#pragma once

#include <functional>

namespace carom {

// How the developer panel reaches the level editor, which stands beside the developer tools and
// cannot be included from here: the app installs the loader that opens it inside the running game.
class EditToolLoader {
 public:
  using Loader = std::function<void()>;

  // An empty loader takes the one installed away.
  static void install(Loader loader);
  // Opens the editor; false (logged) when no loader is installed.
  static bool load();
  static bool isInstalled();
};

}  // namespace carom
