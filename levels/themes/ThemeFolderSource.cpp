/*
 * Turns the JSON catalogue of a content folder into tilesets and themes with their SVG text
 * loaded. Every request goes through catalogue(), which parses the file on first use and keeps the
 * result; art() then reads each named file. Tilesets are built in list order, because inheritance
 * is resolved against those already built. Completions run before the load call returns, so
 * callers must be ready for that.
 */
#include "levels/themes/ThemeFolderSource.h"

#include "engine/logging/KDebug.h"
#include "platform/files/Files.h"
#include "playfield/blocks/BlockKinds.h"

namespace carom {

namespace {

constexpr const char* kLog = "[ThemeFolderSource] ";

const std::pair<const char*, TilesetType> kTilesetNames[] = {
    {"defaultTiles", TilesetType::defaultTiles}, {"forestTiles", TilesetType::forestTiles},
    {"beachTiles", TilesetType::beachTiles},     {"nightTiles", TilesetType::nightTiles},
    {"snowTiles", TilesetType::snowTiles},       {"vikingTiles", TilesetType::vikingTiles},
    {"foodTiles", TilesetType::foodTiles},       {"fruitTiles", TilesetType::fruitTiles},
    {"dessertTiles", TilesetType::dessertTiles}, {"underwaterTiles", TilesetType::underwaterTiles},
};

// The whole name must match, including case; an empty or unknown name gives none.
std::optional<TilesetType> tilesetTypeNamed(const std::string& name) {
  for (const auto& [text, type] : kTilesetNames) {
    if (name == text) return type;
  }
  return std::nullopt;
}

// Art names are our own content, but still kept inside the content folder.
bool isPlainRelativePath(const std::filesystem::path& path) {
  if (path.empty() || path.is_absolute()) return false;
  // Compares whole path parts, so "art/../a.svg" is refused while "a..b.svg" passes.
  for (const auto& part : path) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

ThemeFolderSource::ThemeFolderSource(std::filesystem::path folder) : folder_(std::move(folder)) {}

const nlohmann::json* ThemeFolderSource::catalogue() {
  if (!catalogueRead_) {
    // Set before the read, so a missing or broken file is logged once and not tried again by later
    // calls.
    catalogueRead_ = true;
    const auto text = Files::readText(folder_ / "themes.json");
    if (!text) {
      KDebug::LogError(std::string(kLog) + "Cannot read " + (folder_ / "themes.json").string());
    } else {
      // With exceptions turned off, a syntax error comes back as a discarded value, which the next
      // line tests for.
      catalogue_ = nlohmann::json::parse(*text, nullptr, false);
      if (catalogue_->is_discarded() || !catalogue_->is_object()) {
        KDebug::LogError(std::string(kLog) + "themes.json is not a JSON object");
        catalogue_.reset();
      }
    }
  }
  // Points into the member, which stays put after the first read; callers may hold it as long as
  // this source lives.
  return catalogue_ ? &*catalogue_ : nullptr;
}

std::shared_ptr<const TileArt> ThemeFolderSource::art(const nlohmann::json& entry, const char* field) {
  const auto found = entry.find(field);
  // Art is optional: an absent field gives none without a log line, while a refused path or
  // unreadable file is logged.
  if (found == entry.end() || !found->is_string()) return nullptr;
  const std::filesystem::path relative = found->get<std::string>();
  if (!isPlainRelativePath(relative)) {
    KDebug::LogError(std::string(kLog) + "Art outside the content folder: " + relative.string());
    return nullptr;
  }
  const auto svg = Files::readText(folder_ / relative);
  if (!svg) {
    KDebug::LogError(std::string(kLog) + "Cannot read art " + relative.string());
    return nullptr;
  }
  return std::make_shared<const TileArt>(TileArt{relative.string(), *svg});
}

void ThemeFolderSource::loadTilesets(std::function<void(std::optional<Tilesets>)> completion) {
  std::optional<Tilesets> tilesets;
  // value() throws when an entry is not an object or a field has the wrong type. One such entry
  // drops the whole list, not just itself. The completion is called outside the try, so an
  // exception from the caller's code is not taken for a broken entry.
  try {
    tilesets = readTilesets();
  } catch (const nlohmann::json::exception& failure) {
    KDebug::LogError(std::string(kLog) + "Broken tileset entry: " + failure.what());
    tilesets.reset();
  }
  completion(std::move(tilesets));
}

std::optional<ThemeContentSource::Tilesets> ThemeFolderSource::readTilesets() {
  const auto* all = catalogue();
  // The contains check has to come first: on a const JSON object, operator[] with an absent key is
  // undefined behaviour.
  if (all == nullptr || !all->contains("tilesets") || !(*all)["tilesets"].is_array()) return std::nullopt;
  Tilesets tilesets;
  for (const auto& entry : (*all)["tilesets"]) {
    const auto type = tilesetTypeNamed(entry.value("tileType", ""));
    if (!type) {
      KDebug::LogError(std::string(kLog) + "Unknown tileset type: " + entry.value("tileType", ""));
      // Skips just this tileset; the others are still loaded.
      continue;
    }
    auto tileset = std::make_shared<PlayfieldTileset>();
    tileset->tileType = *type;
    if (const auto parent = tilesetTypeNamed(entry.value("inheritTilesFrom", ""))) {
      // Searches only the tilesets built so far, so a parent must stand before its children in the
      // file. This also rules out inheritance loops. A parent not found leaves the tileset without
      // one.
      for (const auto& earlier : tilesets) {
        if (earlier->tileType == *parent) tileset->inheritTilesFrom = earlier;
      }
    }
    // Without a "tiles" field the tileset has no tiles of its own and can only show inherited
    // ones.
    for (const auto& tileEntry : entry.value("tiles", nlohmann::json::array())) {
      TilesetMeta tile;
      tile.blockType = BlockKinds::fastParseBlockType(tileEntry.value("blockType", ""), BlockType::square, true);
      tile.svgForRotation0 = art(tileEntry, "rotation0");
      tile.svgForRotation90 = art(tileEntry, "rotation90");
      tile.svgForRotation180 = art(tileEntry, "rotation180");
      tile.svgForRotation270 = art(tileEntry, "rotation270");
      tile.svgForBlockInteriors = art(tileEntry, "interiors");
      tile.deathEffectName = tileEntry.value("deathEffectName", "");
      tileset->tiles.push_back(std::move(tile));
    }
    // Only the tiles list is filled here; tileMap stays empty until bootstrap is called on the
    // tileset.
    tilesets.push_back(std::move(tileset));
  }
  return tilesets;
}

std::vector<std::string> ThemeFolderSource::themeNames() {
  std::vector<std::string> names;
  const auto* all = catalogue();
  if (all == nullptr || !all->contains("themes") || !(*all)["themes"].is_object()) return names;
  // The JSON object keeps its keys sorted, so the names come in alphabetical order, not in file
  // order.
  for (const auto& [name, entry] : (*all)["themes"].items()) names.push_back(name);
  return names;
}

// Art that cannot be loaded leaves its pointer null; the theme itself is still returned.
std::shared_ptr<PlayfieldTheme> ThemeFolderSource::themeFrom(const std::string& name, const nlohmann::json& entry) {
  auto theme = std::make_shared<PlayfieldTheme>();
  theme->name = name;
  theme->svgAsset = art(entry, "svgAsset");
  theme->widescreenSvgAsset = art(entry, "widescreenSvgAsset");
  theme->backdropCutoutFrame = art(entry, "backdropCutoutFrame");
  return theme;
}

void ThemeFolderSource::loadTheme(std::string_view name, std::function<void(std::shared_ptr<PlayfieldTheme>)> completion) {
  const auto* all = catalogue();
  // contains is false on anything but an object, so a malformed "themes" also ends in none.
  if (all == nullptr || !all->contains("themes") || !(*all)["themes"].contains(std::string(name))) {
    completion(nullptr);
    return;
  }
  // Builds a new theme and reads its art files on each call; nothing is cached here.
  completion(themeFrom(std::string(name), (*all)["themes"][std::string(name)]));
}

std::shared_ptr<PlayfieldTheme> ThemeFolderSource::defaultTheme() {
  // Later calls share the one object made by the first success. A failure is not remembered, so
  // the lookup runs again next time.
  if (defaultTheme_) return defaultTheme_;
  const auto* all = catalogue();
  if (all == nullptr || !all->contains("defaultTheme") || !all->contains("themes")) return nullptr;
  const std::string name = all->value("defaultTheme", "");
  if (!(*all)["themes"].contains(name)) return nullptr;
  defaultTheme_ = themeFrom(name, (*all)["themes"][name]);
  return defaultTheme_;
}

}  // namespace carom
