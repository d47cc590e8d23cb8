/*
 * Turns the JSON text of tileset lists and themes into objects, passing each art reference to the
 * caller's lookup. Parse errors, missing required keys and wrongly typed values surface as
 * nlohmann exceptions, which both readers catch, log and turn into an empty result. Absent art is
 * milder: the field stays null and reading goes on.
 */
#include "levels/themes/ThemeRecords.h"

#include <nlohmann/json.hpp>

#include "engine/logging/KDebug.h"
#include "levels/kinds/BlockKinds.h"

namespace carom {

namespace {

constexpr const char* kRecordsLog = "[ThemeRecords] ";

const std::pair<const char*, TilesetType> kTilesetNames[] = {
    {"defaultTiles", TilesetType::defaultTiles}, {"forestTiles", TilesetType::forestTiles},
    {"beachTiles", TilesetType::beachTiles},     {"nightTiles", TilesetType::nightTiles},
    {"snowTiles", TilesetType::snowTiles},       {"vikingTiles", TilesetType::vikingTiles},
    {"foodTiles", TilesetType::foodTiles},       {"fruitTiles", TilesetType::fruitTiles},
    {"dessertTiles", TilesetType::dessertTiles}, {"underwaterTiles", TilesetType::underwaterTiles},
};

// The comparison is exact and case-sensitive; an empty or unlisted name gives no type.
std::optional<TilesetType> tilesetTypeNamed(const std::string& name) {
  for (const auto& [text, type] : kTilesetNames) {
    if (name == text) return type;
  }
  return std::nullopt;
}

std::shared_ptr<const TileArt> artField(const nlohmann::json& entry, const char* field,
                                        const ThemeRecords::ArtLookup& art) {
  const auto found = entry.find(field);
  // An absent field, or one that is not a string, means no art instead of an exception, so a tile
  // may leave out the rotations it does not have.
  if (found == entry.end() || !found->is_string()) return nullptr;
  return art(found->get<std::string>());
}

}  // namespace

std::optional<ThemeContentSource::Tilesets> ThemeRecords::tilesetsFromJson(std::string_view text,
                                                                           const ArtLookup& art) {
  try {
    const auto json = nlohmann::json::parse(text);
    ThemeContentSource::Tilesets tilesets;
    for (const auto& entry : json.at("tilesets")) {
      const auto type = tilesetTypeNamed(entry.value("tileType", ""));
      // An unknown type costs only its own entry. A tileType that is not a string makes value()
      // throw, which discards the whole list.
      if (!type) {
        KDebug::LogError(std::string(kRecordsLog) + "Unknown tileset type: " + entry.value("tileType", ""));
        continue;
      }
      auto tileset = std::make_shared<PlayfieldTileset>();
      tileset->tileType = *type;
      if (const auto parent = tilesetTypeNamed(entry.value("inheritTilesFrom", ""))) {
        // Only tilesets read before this one can be parents, so the parent must come earlier in
        // the list: forestTiles can inherit from defaultTiles when defaultTiles is listed first,
        // while in the reverse order no link is made. If several earlier entries share the parent
        // type, the last one wins.
        for (const auto& earlier : tilesets) {
          if (earlier->tileType == *parent) tileset->inheritTilesFrom = earlier;
        }
      }
      for (const auto& tileEntry : entry.value("tiles", nlohmann::json::array())) {
        TilesetMeta tile;
        tile.blockType = BlockKinds::fastParseBlockType(tileEntry.value("blockType", ""), BlockType::square, true);
        tile.svgForRotation0 = artField(tileEntry, "rotation0", art);
        tile.svgForRotation90 = artField(tileEntry, "rotation90", art);
        tile.svgForRotation180 = artField(tileEntry, "rotation180", art);
        tile.svgForRotation270 = artField(tileEntry, "rotation270", art);
        tile.svgForBlockInteriors = artField(tileEntry, "interiors", art);
        tile.deathEffectName = tileEntry.value("deathEffectName", "");
        tileset->tiles.push_back(std::move(tile));
      }
      tilesets.push_back(std::move(tileset));
    }
    return tilesets;
  } catch (const nlohmann::json::exception& failure) {
    KDebug::LogError(std::string(kRecordsLog) + "The tileset list does not read: " + failure.what());
    return std::nullopt;
  }
}

std::shared_ptr<PlayfieldTheme> ThemeRecords::themeFromJson(const std::string& name, std::string_view text,
                                                            const ArtLookup& art) {
  try {
    const auto json = nlohmann::json::parse(text);
    // find() on a JSON array or number just reports nothing found, so without this check such a
    // text would pass as a theme with no art. Throwing sends it through the same logging and null
    // result as a parse error.
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, "a theme is an object", &json);
    auto theme = std::make_shared<PlayfieldTheme>();
    theme->name = name;
    theme->svgAsset = artField(json, "svgAsset", art);
    theme->widescreenSvgAsset = artField(json, "widescreenSvgAsset", art);
    theme->backdropCutoutFrame = artField(json, "backdropCutoutFrame", art);
    return theme;
  } catch (const nlohmann::json::exception& failure) {
    KDebug::LogError(std::string(kRecordsLog) + "The theme " + name + " does not read: " + failure.what());
    return nullptr;
  }
}

}  // namespace carom
