#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/themes/PlayfieldTheme.h"
#include "levels/themes/PlayfieldTileset.h"

namespace carom {

// Where the tilesets and themes come from. The game reads them from the content folder; a test
// hands in its own. Answers may come at once or on a later frame.
class ThemeContentSource {
 public:
  using Tilesets = std::vector<std::shared_ptr<PlayfieldTileset>>;

  virtual ~ThemeContentSource() = default;
  // In list order, the default tiles first; none when the list cannot be loaded.
  virtual void loadTilesets(std::function<void(std::optional<Tilesets>)> completion) = 0;
  // The asset name of every theme that can be loaded.
  virtual std::vector<std::string> themeNames() = 0;
  // The theme of that asset name, or none.
  virtual void loadTheme(std::string_view name, std::function<void(std::shared_ptr<PlayfieldTheme>)> completion) = 0;
  virtual std::shared_ptr<PlayfieldTheme> defaultTheme() = 0;
};

}  // namespace carom
