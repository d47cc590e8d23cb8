/*
 * Fills the catalogue from command lines and looks levels up by key. The registered handlers turn
 * lines into WorldMeta and LevelMeta entries; a lookup that misses may borrow the level from
 * another event, or run a baked text file through the same dispatcher and then read the map again.
 * Levels defined before bootstrapDidComplete get their world there, later ones as they are
 * defined. The static helpers near the end take level ids apart.
 */
#include "levels/catalogue/LevelController.h"

#include <algorithm>

#include "engine/commands/Command.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/config/EnvironmentController.h"
#include "engine/config/MathExtensions.h"
#include "engine/logging/KDebug.h"
#include "engine/text/StringExtensions.h"
#include "levels/catalogue/CatalogueHighestLevels.h"
#include "levels/catalogue/LevelNeighbours.h"
#include "levels/difficulty/DifficultyController.h"
#include "platform/files/Files.h"

namespace carom {
namespace {

constexpr std::size_t kMaxBakedNameLength = 64;

// Looks at the last character alone: "12b" counts as a revision, and so does any other name that
// happens to end in one of these letters.
bool endsInRevision(std::string_view id) {
  return StringExtensions::EndsWithFast(id, "a") || StringExtensions::EndsWithFast(id, "b") ||
         StringExtensions::EndsWithFast(id, "c");
}

}  // namespace

LevelController::LevelController() {
  highestLevelsSlot_ = HighestLevels::install(CatalogueHighestLevels::shared());
}

void LevelController::bootstrap() {
  registerCommands();
  progress_.load();
  if (DifficultyController* difficulty = DifficultyController::instance()) difficulty->bootstrap();
  LevelNeighbours::current().bootHeroesJourney();
  progress_.registerMergeHandlers();
}

void LevelController::bootstrapDidComplete() {
  linkLevelsToWorlds();
  // Set after the linking: from here on defineWorld sorts and defineLevel links on their own, line
  // by line.
  hasBooted_ = true;
  // The member starts as true; from this step on the environment decides.
  enableSkullIconsOnHardLevels_ =
      EnvironmentController::instance().boolForKey("enable skull icon on hard levels", false);
}

void LevelController::registerCommands() {
  CommandDispatch& dispatch = CommandDispatch::dispatcher();
  const Ref<LevelController> self(this);
  // Handlers hold a Ref, not a bare pointer, and do nothing once the catalogue is gone, since the
  // dispatcher may keep them longer than this object lives.
  const auto bind = [self](auto action) {
    return [self, action](Command& line) {
      if (LevelController* catalogue = self.get()) action(*catalogue, line);
    };
  };
  const auto world = bind([](LevelController& c, Command& line) { c.defineWorld(line); });
  const auto levelV1 = bind([](LevelController& c, Command& line) { c.defineLevel(line, 1); });
  // A line without an id is passed over in silence, where the world and level handlers set an
  // error.
  const auto hard = bind([](LevelController& c, Command& line) {
    if (const auto id = line[1]) c.markLevelHard(*id, true);
  });
  dispatch.registerFunction("defineWorld", world);
  dispatch.registerFunction("_dw", world);
  dispatch.registerFunction("defineLevel", levelV1);
  dispatch.registerFunction("_dlv1", levelV1);
  dispatch.registerFunction("_dlv2", bind([](LevelController& c, Command& line) { c.defineLevel(line, 2); }));
  // Version 3 lines carry a map field; this is the form LevelMeta::exportConfig writes.
  dispatch.registerFunction("_dlv3", bind([](LevelController& c, Command& line) { c.defineLevel(line, 3); }));
  dispatch.registerFunction("markLevelHard", hard);
  dispatch.registerFunction("_hdlv", hard);
  dispatch.registerFunction("defineTimedPaletteSwap", bind([](LevelController& c, Command& line) {
    c.paletteSwaps_.add(TimedPaletteSwapMeta::fromLine(line));
  }));
  dispatch.registerFunction("_brec", bind([](LevelController& c, Command& line) { c.boostRecommendationLine(line); }));
}

// A world that arrives after boot is sorted in, but levels already linked keep the world they
// have.
void LevelController::defineWorld(Command& line) {
  if (!line[1]) {
    line.setError("A world line needs its world id");
    return;
  }
  auto world = std::make_shared<WorldMeta>(line);
  // Copied before the move below, after which world no longer points to the record.
  const std::string key = world->worldID;
  worldMap_.Add(std::move(world), key);
  if (hasBooted_) sortWorlds();
}

void LevelController::defineLevel(Command& line, int version) {
  if (!line[1]) {
    line.setError("A level line needs its level id");
    return;
  }
  auto level = std::make_shared<LevelMeta>(line, version);
  // During boot the worlds may not all be defined yet, so the link waits for linkLevelsToWorlds; a
  // level that arrives later, such as a baked one, is linked here.
  if (hasBooted_) level->world = worldForLevelNumber(level->levelNumber);
  const std::string key = level->itemID;
  levelMap_.Add(std::move(level), key);
}

void LevelController::boostRecommendationLine(Command& line) {
  // This lookup can itself load a baked file. When the line comes from that very file, the level
  // line must stand before it; otherwise loadingBakedLevels_ makes the lookup return null and the
  // line ends in an error.
  const LevelRef level = line[1] ? levelWithName(*line[1]) : nullptr;
  if (!level) {
    line.setError("No level " + std::string(line[1].value_or("")) + " for its boost recommendations");
    return;
  }
  level->addBoostRecommendations(line[2].value_or(""));
}

void LevelController::sortWorlds() {
  worldMap_.Sort([](const WorldRef& a, const WorldRef& b) {
    // Worlds with the same start are ordered by their end, so the narrower one comes first.
    // worldForLevelNumber takes the first match: with worlds 1 to 20 and 1 to 40, level 5 goes to
    // the first.
    if (a->startLevel != b->startLevel) return a->startLevel < b->startLevel;
    return a->endLevel < b->endLevel;
  });
}

void LevelController::linkLevelsToWorlds() {
  sortWorlds();
  if (worldMap_.Count() == 0) {
    KDebug::LogError("[LevelController] No worlds are defined; levels stay without a world");
    return;
  }
  for (const LevelRef& level : levelMap_) level->world = worldForLevelNumber(level->levelNumber);
}

// Tries three sources in turn: the map, the event that lends its levels to this one, and the baked
// file. A missing revision or map is passed on as empty text. A successful lookup can therefore
// add entries to levelMap_.
LevelController::LevelRef LevelController::levelWithNumber(int levelNumber, std::optional<std::string_view> rev,
                                                           std::optional<std::string_view> mapId) {
  if (levelNumber == 0) return nullptr;
  const std::string_view map = mapId.value_or("");
  const std::string key = LevelMeta::compoundLevelID(levelNumber, rev.value_or(""), map);
  if (LevelRef found = levelMap_.itemWithKey(key)) return found;

  if (const std::optional<std::string> source = LevelNeighbours::current().eventIdForLevelConfig(map);
      source && *source != map) {
    // If events A and B name each other, a lookup in A marks A and asks B, which marks B and asks
    // A again. A is found marked, so null travels back through both calls.
    if (borrowingMaps_.contains(map)) {
      KDebug::LogError("[LevelController] Events borrow each other's levels: " + std::string(map));
      return nullptr;
    }
    borrowingMaps_.emplace(map);
    const LevelRef borrowed = levelWithNumber(levelNumber, rev, *source);
    // The entry is still there, because nested calls remove just the maps they marked themselves.
    // Without the removal the next lookup on this map would be taken for a loop.
    borrowingMaps_.erase(borrowingMaps_.find(map));
    if (!borrowed) return nullptr;
    // The copy is a separate record stored under the borrower's key, so the next lookup ends at
    // the first step and edits to it leave the lender's level alone.
    LevelRef copy = LevelMeta::makeCopy(*borrowed, key);
    levelMap_.Add(copy, key);
    return copy;
  }
  return loadLevelFromResources(key);
}

LevelController::LevelRef LevelController::levelWithName(std::string_view name) {
  if (LevelRef found = levelMap_.itemWithKey(name)) return found;
  return loadLevelFromResources(name);
}

// Capitals fail the test, so bakedLevelPath lowers the name first. Dots and slashes fail too,
// which keeps the name from reaching outside the baked folder.
bool LevelController::isSafeBakedLevelName(std::string_view name) {
  if (name.empty() || name.size() > kMaxBakedNameLength) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

namespace {

// The content file of a baked level, none for a name that is not a safe file name.
std::optional<std::filesystem::path> bakedLevelPath(std::string_view name) {
  // "Ev_12B" becomes the file levelBake_ev_12b.txt.
  const std::string lowered = AsciiCase::toLower(name);
  if (!LevelController::isSafeBakedLevelName(lowered)) return std::nullopt;
  return Files::contentFolder() / "baked" / ("levelBake_" + lowered + ".txt");
}

}  // namespace

// Probes without loading. True for a file that is present, even if running its text would later
// yield no level.
bool LevelController::levelWithNameExists(std::string_view name) const {
  if (levelMap_.containsKey(name)) return true;
  const std::optional<std::filesystem::path> path = bakedLevelPath(name);
  return path && Files::exists(*path);
}

std::set<std::string, std::less<>>& LevelController::bakedLevelCommands() {
  // The filter in loadLevelFromResources compares exactly, so a command added here must be spelled
  // as lexLineTSV returns it.
  static std::set<std::string, std::less<>> commands{"definelevel",   "_dlv1", "_dlv2", "_dlv3",
                                                     "marklevelhard", "_hdlv", "_brec"};
  return commands;
}

LevelController::LevelRef LevelController::loadLevelFromResources(std::string_view name) {
  const std::string failed = "[LevelController] Failed to load level with ID: '" + std::string(name) + "'";
  const std::optional<std::filesystem::path> path = bakedLevelPath(name);
  if (!path) {
    KDebug::LogError(failed + " (not a level id)");
    return nullptr;
  }
  if (loadingBakedLevels_.contains(name)) return nullptr;
  FileError error;
  const std::optional<std::string> text = Files::readText(*path, &error);
  if (!text) {
    KDebug::LogError(failed);
    return nullptr;
  }

  // Baked text is level data: only the level and row commands run, whatever else it holds.
  std::string levelLines;
  std::size_t start = 0;
  // The bound includes size() so that a last line without a newline is still handled. With "a\nb",
  // size 3, start takes the values 0 and 2, then 4 ends the loop.
  while (start <= text->size()) {
    const std::size_t end = std::min(text->find('\n', start), text->size());
    const std::string_view line = std::string_view(*text).substr(start, end - start);
    const std::vector<std::string> fields = Command::lexLineTSV(line, true, true);
    if (!fields.empty()) {
      if (bakedLevelCommands().contains(fields.front())) {
        // The untouched line is kept, not its lexed fields, because the dispatcher splits the text
        // again itself.
        levelLines.append(line).push_back('\n');
      } else {
        KDebug::LogWarning("[LevelController] Baked level '" + std::string(name) + "' skips the line " +
                           fields.front());
      }
    }
    start = end + 1;
  }

  loadingBakedLevels_.emplace(name);
  // The mark has to be removed on both ways out, or later loads of this name would return null at
  // once. Levels defined before an exception stay in the map.
  try {
    CommandDispatch::dispatcher().splitAndExecute(levelLines);
  } catch (const std::exception& failure) {
    loadingBakedLevels_.erase(loadingBakedLevels_.find(name));
    KDebug::LogError(failed + ". Encountered exception: " + failure.what());
    return nullptr;
  }
  loadingBakedLevels_.erase(loadingBakedLevels_.find(name));
  // The file's own level line decides the key: if it defines another id, the result is null
  // although that level is now in the map.
  return levelMap_.itemWithKey(name);
}

// The placeholder is a copy of level 1 of the main map under the given id. It is not added to
// levelMap_, so later lookups do not find it.
LevelController::LevelRef LevelController::generatePlaceholderLevel(std::string_view levelID) {
  const LevelRef first = levelWithNumber(1, std::nullopt, "main");
  if (!first) return nullptr;
  return LevelMeta::makeCopy(*first, levelID);
}

LevelController::LevelRef LevelController::generatePlaceholderLevel(int levelNumber, std::string_view rev,
                                                                    std::string_view mapID) {
  LevelRef copy = generatePlaceholderLevel(LevelMeta::compoundLevelID(levelNumber, rev, mapID));
  if (!copy) return nullptr;
  // Set by hand because compoundLevelID may leave out the map and revision, in which case the copy
  // was parsed as a plain main map level.
  copy->levelNumber = levelNumber;
  copy->mapId = std::string(mapID);
  copy->revision = std::string(rev);
  return copy;
}

LevelController::WorldRef LevelController::worldForLevelNumber(int levelNumber) const {
  if (worldMap_.Count() == 0) return nullptr;
  for (const WorldRef& world : worldMap_) {
    if (world->containsLevel(levelNumber)) return world;
  }
  // A number outside all worlds falls back to the first one, so callers get null just when no
  // worlds are defined.
  return worldMap_[0];
}

LevelController::WorldRef LevelController::worldWithID(std::string_view id) const {
  WorldRef world = worldMap_.itemWithKey(id);
  if (!world) KDebug::LogError("[LevelController] Failed to find world with ID: " + std::string(id));
  return world;
}

// Searches the levels already in the map; baked levels that have not been loaded are missed.
std::vector<std::string> LevelController::levelsContainingSet(std::string_view setID) const {
  std::vector<std::string> ids;
  for (const LevelRef& level : levelMap_) {
    if (level->containsLevelSetID(setID)) ids.push_back(level->itemID);
  }
  return ids;
}

// No entry and a stored false give the same answer, which is why clearHardLevelEntry can store
// false instead of erasing.
bool LevelController::isLevelHard(std::string_view levelID) const {
  const auto found = hardLevels_.find(levelID);
  return found != hardLevels_.end() && found->second;
}

void LevelController::markLevelHard(std::string_view levelID, bool isHard) {
  hardLevels_.insert_or_assign(std::string(levelID), isHard);
}

bool LevelController::isDocBlockInLevel(int levelNumber, std::optional<std::string_view> rev,
                                        std::optional<std::string_view> mapID) {
  const LevelRef level = levelWithNumber(levelNumber, rev, mapID);
  return level && LevelNeighbours::current().docBlockIsEnabled(*level);
}

bool LevelController::hasEditTool() { return LevelNeighbours::current().hasEditTool(); }

void LevelController::loadEditTool() {
  if (hasEditTool()) LevelNeighbours::current().loadEditTool();
}

std::vector<std::string> LevelController::levelBoostRecommendations(const LevelMeta* level) {
  return level ? level->boostRecommendations : std::vector<std::string>{};
}

bool LevelController::isMainMap(std::optional<std::string_view> mapId) {
  return !mapId || mapId->empty() || AsciiCase::equal(*mapId, "main");
}

// Takes the text before the first "_": "ev_12b" gives "ev", while "12b" has no map part and gives
// nothing.
std::optional<std::string> LevelController::mapComponentOfID(std::string_view id) {
  const std::size_t separator = id.find('_');
  if (separator == std::string_view::npos) return std::nullopt;
  return std::string(id.substr(0, separator));
}

// Takes the part between the first and second "_": "ev_12b" and "ev_12b_x" both give "12b". An id
// without "_" is returned whole.
std::string LevelController::configIDComponentsOfID(std::string_view id) {
  const std::size_t separator = id.find('_');
  if (separator == std::string_view::npos) return std::string(id);
  const std::string_view rest = id.substr(separator + 1);
  return std::string(rest.substr(0, rest.find('_')));
}

// "ev_12b" is cut to "12b", loses its revision letter and gives 12.
int LevelController::numberComponentOfID(std::string_view id) {
  const std::string config = configIDComponentsOfID(id);
  const std::string_view number =
      endsInRevision(config) ? std::string_view(config).substr(0, config.size() - 1) : std::string_view(config);
  return MathExtensions::parseInt(number, 0);
}

// Keeps the map part: "ev_12b" gives "ev_12".
std::string LevelController::baseComponentsOfID(std::string_view id) {
  return std::string(endsInRevision(id) ? id.substr(0, id.size() - 1) : id);
}

std::optional<std::string> LevelController::revisionComponentOfID(std::string_view id) {
  if (!endsInRevision(id)) return std::nullopt;
  return std::string(id.substr(id.size() - 1));
}

// Probing "a" is enough, since nextAvailableRevision hands out the letters starting there.
bool LevelController::levelHasRevisions(const LevelMeta& level) const {
  return level.isRevision || levelWithNameExists(LevelMeta::compoundLevelID(level.levelNumber, "a", level.mapId));
}

// The first entry is the full base id, added without checking that it exists; the others are bare
// letters. For "12b" with "12a" and "12b" present the result is "12", "a", "b".
std::vector<std::string> LevelController::existingRevisionsForLevel(std::string_view id) const {
  const std::string base = baseComponentsOfID(id);
  std::vector<std::string> revisions;
  revisions.reserve(4);
  revisions.push_back(base);
  for (const char* letter : {"a", "b", "c"}) {
    if (levelWithNameExists(base + letter)) revisions.emplace_back(letter);
  }
  return revisions;
}

// Expects an id without a revision letter, as letters are appended to it unchanged. Probing from
// "c" down means gaps are not filled: with "b" present and "a" missing the answer is "c". Nothing
// is returned once "c" is taken.
std::optional<std::string> LevelController::nextAvailableRevision(std::string_view id) const {
  const std::string base(id);
  if (levelWithNameExists(base + "c")) return std::nullopt;
  if (levelWithNameExists(base + "b")) return "c";
  if (levelWithNameExists(base + "a")) return "b";
  return "a";
}

LevelObjectiveMode LevelController::fastParseLevelObjective(std::optional<std::string_view> text,
                                                            LevelObjectiveMode defaultValue) {
  if (!text || text->empty()) return defaultValue;
  switch ((*text)[0]) {
    case 'c':
      return LevelObjectiveMode::clearAll;
    case 'g':
      return LevelObjectiveMode::gems;
    case 'o':
      return LevelObjectiveMode::oozes;
    case 'p':
      // The words in "p" are told apart by their fourth letter: "pinatas" has "a", "pineapples"
      // "e" and "painting" "n". Shorter text has no such letter and gets the default.
      if (text->size() < 4) return defaultValue;
      switch ((*text)[3]) {
        case 'a':
          return LevelObjectiveMode::pinatas;
        case 'e':
          return LevelObjectiveMode::pineapples;
        case 'n':
          return LevelObjectiveMode::painting;
        default:
          return defaultValue;
      }
    default:
      return defaultValue;
  }
}

}  // namespace carom
