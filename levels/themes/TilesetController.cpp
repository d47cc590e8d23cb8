/*
 * Answers which block art and which backdrop are current, loading both through the content source.
 * The first request starts the tileset load; a failed one is repeated from update() until a list
 * arrives. Tile lookups try the current tileset and then the others in load order, while themes
 * are loaded by key on demand and cached in loadedThemes.
 */
#include "levels/themes/TilesetController.h"

#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "levels/catalogue/LevelMeta.h"
#include "levels/catalogue/WorldMeta.h"
#include "levels/kinds/BlockKinds.h"
#include "platform/core/Time.h"

namespace carom {

void TilesetController::bootstrap() {
  // isBootstrapping stays set through failed loads, so further requests cannot start a second load
  // beside the pending retry. It also stays set when no source was there, which is why the source
  // must be in place before the first request.
  if (isBootstrapping || hasBootstrapped) return;
  isBootstrapping = true;
  loadTilesets();
}

void TilesetController::loadTilesets() {
  if (!source_) {
    KDebug::LogError("[TilesetController] has no content source for its tilesets");
    return;
  }
  const Ref<TilesetController> self(this);
  // The callback may come after the controller is gone, so it goes through the Ref and stops when
  // that is empty.
  source_->loadTilesets([self](std::optional<ThemeContentSource::Tilesets> loaded) {
    TilesetController* controller = self.get();
    if (controller == nullptr) return;
    if (!loaded) {
      KDebug::LogError("[TilesetController] Received a null asset from tilesetHolder.LoadAssetAsync");
      controller->retryLoadAt_ = Time::time() + kRetryDelay;
      return;
    }
    for (const auto& tileset : *loaded) {
      if (!tileset) continue;
      tileset->bootstrap();
      // List order is kept because it has meaning: the first tileset is what defaultTiles()
      // returns, and the fallback search runs from front to back.
      controller->tilesets.push_back(tileset);
    }
    controller->isBootstrapping = false;
    controller->hasBootstrapped = true;
  });
}

void TilesetController::update() {
  if (!retryLoadAt_ || Time::time() < *retryLoadAt_) return;
  // Cleared before loading so that one failure leads to one new attempt. A load that fails at once
  // sets a fresh time, which a later reset would wipe out.
  retryLoadAt_.reset();
  loadTilesets();
}

const TilesetMeta* TilesetController::tileForType(BlockType type) {
  auto* controller = instance();
  return controller ? controller->tilesetForBlocktype(type) : nullptr;
}

const TilesetMeta* TilesetController::tilesetForBlocktype(BlockType type) {
  bootIfNeeded();
  if (currentTileset) {
    if (const auto* tile = currentTileset->tilesetForBlocktype(type)) return tile;
  }
  // Reached when no tileset is current or the current one lacks this block type. Until the
  // tilesets have loaded, the search finds nothing, logs an error and returns null, so callers
  // must handle null.
  return defaultTilesetForBlocktype(type);
}

const TilesetMeta* TilesetController::defaultTilesetForBlocktype(BlockType type) {
  bootIfNeeded();
  for (const auto& tileset : tilesets) {
    if (const auto* tile = tileset->tilesetForBlocktype(type)) return tile;
  }
  KDebug::LogError("[TilesetController] Failed to find default tileset for block type: " +
                   BlockKinds::memberName(type));
  return nullptr;
}

void TilesetController::setTileset(std::string_view text) {
  setTileset(PlayfieldTileset::fastParseTilesetType(text, TilesetType::defaultTiles));
}

void TilesetController::setTileset(TilesetType type) {
  auto* controller = instance();
  if (controller == nullptr) return;
  controller->bootIfNeeded();
  auto tileset = controller->tilesetWithType(type);
  // A type missing from the list falls back to the first tileset. While none are loaded this
  // leaves currentTileset null.
  controller->currentTileset = tileset ? tileset : controller->defaultTiles();
}

void TilesetController::setTileset(const LevelMeta& level) {
  setTileset(level.world ? level.world->tileset : std::string());
}

std::shared_ptr<PlayfieldTileset> TilesetController::tilesetWithType(TilesetType type) const {
  for (const auto& tileset : tilesets) {
    if (tileset->tileType == type) return tileset;
  }
  return nullptr;
}

std::shared_ptr<PlayfieldTheme> TilesetController::theme() {
  auto* controller = instance();
  if (controller == nullptr) return nullptr;
  controller->bootIfNeeded();
  if (controller->currentTheme) return controller->currentTheme;
  // The fallback is not stored in currentTheme, so the source is asked again on each call until a
  // theme is set.
  return controller->source_ ? controller->source_->defaultTheme() : nullptr;
}

void TilesetController::setTheme(std::string_view themeKey) {
  auto* controller = instance();
  if (controller == nullptr) return;
  controller->bootIfNeeded();
  const Ref<TilesetController> self(controller);
  controller->themeWithKey(themeKey, [self](std::shared_ptr<PlayfieldTheme> found) {
    TilesetController* owner = self.get();
    if (owner == nullptr) return;
    owner->currentTheme = found ? found : (owner->source_ ? owner->source_->defaultTheme() : nullptr);
    // Posted after currentTheme is assigned, so that an observer calling theme() gets the new one.
    // For a cached or unknown key this happens before setTheme returns.
    NotificationServer::instance().postNotification("ThemeDidChange");
  });
}

void TilesetController::setTheme(const LevelMeta& level) {
  if (!level.world) {
    KDebug::LogError("[TilesetController] Level " + level.levelID + " has no world to take a theme from");
    return;
  }
  setTheme(level.world->theme);
}

void TilesetController::themeWithKey(std::string_view key,
                                     std::function<void(std::shared_ptr<PlayfieldTheme>)> callback) {
  if (key.empty()) {
    KDebug::LogError("[TilesetController] themeWithKey() was called with a null or empty key");
    return;
  }
  if (!callback) {
    KDebug::LogError("[TilesetController] themeWithKey() was called with a null callback");
    return;
  }
  // A hit may hold null, because a failed load is stored as well; that key is then answered with
  // null without another load.
  if (const auto cached = loadedThemes.find(key); cached != loadedThemes.end()) {
    callback(cached->second);
    return;
  }
  if (source_) {
    for (const auto& name : source_->themeNames()) {
      if (!AsciiCase::equal(name, key)) continue;
      const Ref<TilesetController> self(this);
      // The key is copied into a string because the view may not outlive the call. If the
      // controller is gone by then, only the caching is skipped and the callback still runs.
      source_->loadTheme(name, [self, stored = std::string(key), callback](std::shared_ptr<PlayfieldTheme> loaded) {
        if (auto* owner = self.get()) owner->loadedThemes[stored] = loaded;
        callback(loaded);
      });
      return;
    }
  }
  KDebug::LogError("[TilesetController] themeWithKey() failed to find theme with name: " + std::string(key));
  callback(nullptr);
}

}  // namespace carom
