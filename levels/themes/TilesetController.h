#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/boot/SingletonComponent.h"
#include "engine/text/AsciiCase.h"
#include "levels/themes/PlayfieldTheme.h"
#include "levels/themes/PlayfieldTileset.h"
#include "levels/themes/ThemeContentSource.h"

namespace carom {

// Keeps the block art (tilesets) and the backdrop (themes) of the current world. Boots itself on
// the first request; class-wide operations act on the single instance and answer none without one.
class LevelMeta;

class TilesetController : public SingletonComponent<TilesetController> {
 public:
  static constexpr float kRetryDelay = 0.5f;

  // Scene data: where the art comes from. Set before the first request.
  void setContentSource(std::unique_ptr<ThemeContentSource> source) { source_ = std::move(source); }

  void bootstrap();

  static const TilesetMeta* tileForType(BlockType type);
  const TilesetMeta* tilesetForBlocktype(BlockType type);
  const TilesetMeta* defaultTilesetForBlocktype(BlockType type);

  static void setTileset(std::string_view text);
  static void setTileset(TilesetType type);
  // The tileset of the level's world; a level without a world gets the default tiles.
  static void setTileset(const LevelMeta& level);
  std::shared_ptr<PlayfieldTileset> tilesetWithType(TilesetType type) const;
  std::shared_ptr<PlayfieldTileset> defaultTiles() const { return tilesets.empty() ? nullptr : tilesets.front(); }

  static std::shared_ptr<PlayfieldTheme> theme();
  // Makes the theme of that key current when it arrives (the default one for an unknown key) and
  // posts "ThemeDidChange"; an empty key changes nothing.
  static void setTheme(std::string_view themeKey);
  // The theme of the level's world; a level without a world keeps the current theme (logged).
  static void setTheme(const LevelMeta& level);
  void themeWithKey(std::string_view key, std::function<void(std::shared_ptr<PlayfieldTheme>)> callback);

  std::vector<std::shared_ptr<PlayfieldTileset>> tilesets;
  std::unordered_map<std::string, std::shared_ptr<PlayfieldTheme>, AsciiCaseHash, AsciiCaseEqual> loadedThemes;
  bool isBootstrapping = false;
  bool hasBootstrapped = false;
  std::shared_ptr<PlayfieldTileset> currentTileset;
  std::shared_ptr<PlayfieldTheme> currentTheme;

 protected:
  void update() override;

 private:
  void loadTilesets();
  void bootIfNeeded() {
    if (!hasBootstrapped) bootstrap();
  }

  std::unique_ptr<ThemeContentSource> source_;
  // Game time of the next attempt after a failed tileset load. Kept here rather than scheduled from
  // the failure, which may arrive while the scheduler itself is shutting down.
  std::optional<double> retryLoadAt_;
};

}  // namespace carom
