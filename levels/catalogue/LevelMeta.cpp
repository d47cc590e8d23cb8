/*
 * Turns a level line into a record and back. The constructor reads fields by position for three
 * line versions and exportConfig writes the version 3 layout, so the two must change together.
 * makeCopy depends on that: it exports a level under a new name and parses the first line of the
 * result. compoundLevelID builds the keys the catalogue uses for its lookups, and the remaining
 * methods read and edit star thresholds, boosts and level sets.
 */
#include "levels/catalogue/LevelMeta.h"

#include <algorithm>

#include "engine/commands/Command.h"
#include "engine/config/EnvironmentController.h"
#include "engine/config/MathExtensions.h"
#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"
#include "engine/text/StringExtensions.h"
#include "levels/catalogue/LevelController.h"
#include "levels/rows/RowLineText.h"

namespace carom {
namespace {

constexpr int kStarSlots = 5;

bool idEndsInRevision(std::string_view id) {
  return StringExtensions::EndsWithFast(id, "a") || StringExtensions::EndsWithFast(id, "b") ||
         StringExtensions::EndsWithFast(id, "c");
}

// Empty pieces are kept: "a,,b" gives three and empty text gives one, so joinWithCommas restores
// the text exactly.
std::vector<std::string> splitAtCommas(std::string_view text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    pieces.emplace_back(text.substr(start, comma - start));
    if (comma == std::string_view::npos) return pieces;
    start = comma + 1;
  }
}

std::string joinWithCommas(const std::vector<std::string>& pieces) {
  std::string joined;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) joined += ',';
    joined += pieces[i];
  }
  return joined;
}

}  // namespace

LevelMeta::LevelMeta(const Command& line, int version) {
  levelID = RowLineText::textField(line, 1);
  itemID = levelID;
  if (idEndsInRevision(levelID)) {
    // "12b" gives number 12 and revision "b".
    levelNumber = MathExtensions::parseInt(std::string_view(levelID).substr(0, levelID.size() - 1), 0);
    isRevision = true;
    revision = levelID.substr(levelID.size() - 1);
  } else {
    levelNumber = MathExtensions::parseInt(std::string_view(levelID), 0);
  }

  // Index of the objective field; the fields after it are counted from here. Version 3 puts the
  // map in field 2 and so moves everything on by one.
  int k = 2;
  if (version >= 3) {
    mapId = RowLineText::textField(line, 2);
    if (mapId != "main") {
      // Map "ev" with level "12b" gives "ev_12b", the same shape compoundLevelID builds; levelID
      // stays "12b".
      itemID = mapId + "_" + itemID;
      isEventLevel = true;
    }
    k = 3;
  }

  objectiveMode = LevelController::fastParseLevelObjective(line[k], LevelObjectiveMode::clearAll);
  // Scores and row counts alternate from the third star on. With k = 3 the scores are fields 4, 5,
  // 7, 9 and 11, and the rows for stars 3, 4 and 5 are fields 6, 8 and 10. Stars 1 and 2 have no
  // row count.
  starScoreCount = {line.intForArg(k + 1), line.intForArg(k + 2), line.intForArg(k + 4), line.intForArg(k + 6),
                    line.intForArg(k + 8)};
  levelMoves = {0, 0, line.intForArg(k + 3), line.intForArg(k + 5), line.intForArg(k + 7)};
  startingBallCount = line.intForArg(k + 9);
  startRowAdvance = line.intForArg(k + 10);
  rowAdvance = line.intForArg(k + 11);
  baseHPOffset = line.intForArg(k + 12);
  objectiveCount = line.intForArg(k + 13);

  int setsStart = k + 14;
  if (version >= 2) {
    // The default applies when the line ends before this field. Version 1 lines have no such
    // field, so their level sets start one place earlier.
    docBlockSettings = k + 14 < line.argCount() ? RowLineText::textField(line, k + 14) : std::string(kDefaultDocBlockSettings);
    setsStart = k + 15;
  }
  levelSets = line.slicedArgList(setsStart);
}

// Overwrites this level's own mapId with the map found in the name, or "main" when the name has
// none. Callers that export under another name must put it back, as makeCopy does.
std::string LevelMeta::exportConfig(std::optional<std::string_view> withName) {
  const std::string name(withName.value_or(itemID));
  mapId = LevelController::mapComponentOfID(name).value_or("main");
  const std::string configID = LevelController::configIDComponentsOfID(name);

  std::vector<std::string> fields{"_dlv3", configID, mapId, std::string(levelObjectiveModeName(objectiveMode))};
  // Same order as the constructor reads fields k + 1 to k + 13; a value added or moved here must
  // change there too.
  for (int value : {scoreNeededForStar(1), scoreNeededForStar(2), rowsToStar(3), scoreNeededForStar(3), rowsToStar(4),
                    scoreNeededForStar(4), rowsToStar(5), scoreNeededForStar(5), startingBallCount, startRowAdvance,
                    rowAdvance, baseHPOffset, objectiveCount}) {
    fields.push_back(std::to_string(value));
  }
  fields.push_back(docBlockSettings);
  fields.insert(fields.end(), levelSets.begin(), levelSets.end());
  std::string text = RowLineText::joinFields(fields);

  // Marks and boosts of an event level carry its map, or they would land on the main map's level.
  const bool onEventMap = !mapId.empty() && mapId != "main";
  const std::string markedID =
      onEventMap && !StringExtensions::StartsWithFast(configID, mapId) ? mapId + "_" + configID : configID;
  const LevelController* catalogue = LevelController::instance();
  // The mark is looked up under the level's present itemID, then written for the name being
  // exported.
  if (catalogue != nullptr && catalogue->isLevelHard(itemID)) text += "\n_hdlv\t" + markedID;
  if (!boostRecommendations.empty()) {
    std::string boosts;
    for (const std::string& boost : boostRecommendations) boosts += (boosts.empty() ? "" : ",") + boost;
    text += "\n_brec\t" + markedID + '\t' + boosts;
  }
  return text;
}

std::shared_ptr<LevelMeta> LevelMeta::makeCopy(LevelMeta& source, std::string_view withName) {
  const std::string sourceMap = source.mapId;
  const std::string exported = source.exportConfig(withName);
  source.mapId = sourceMap;
  // Parses the level line alone. The boosts, which stand on a later line, are copied by hand
  // below, and a hard mark does not pass to the copy.
  const Command line(std::string_view(exported).substr(0, exported.find('\n')), false, true, false);
  auto copy = std::make_shared<LevelMeta>(line, 3);
  copy->boostRecommendations.insert(copy->boostRecommendations.end(), source.boostRecommendations.begin(),
                                    source.boostRecommendations.end());
  copy->world = source.world;
  return copy;
}

std::string LevelMeta::compoundLevelID(int levelNumber, std::string_view revision, std::string_view mapID) {
  // With the setting off the key is the bare number, so revision and map make no difference to it.
  if (!EnvironmentController::instance().boolForKey("analytics use compound levelID", false)) {
    return std::to_string(levelNumber);
  }
  // One buffer serves all calls to avoid regrowing it; the caller gets a copy. This relies on
  // calls staying on one thread.
  static std::string builder = [] {
    std::string reserved;
    reserved.reserve(20);
    return reserved;
  }();
  builder.clear();
  if (!mapID.empty() && mapID != "main") {
    builder += mapID;
    builder += '_';
  }
  builder += std::to_string(levelNumber);
  builder += revision;
  return builder;
}

std::optional<std::string> LevelMeta::compoundLevelID(const LevelMeta* level) {
  if (level == nullptr) {
    KDebug::LogError("[LevelController] compoundLevelID was passed a null LevelMeta");
    return std::nullopt;
  }
  return level->compoundLevelID();
}

int LevelMeta::entry(const std::vector<int>& list, int n) {
  // Out-of-range stars are pulled to the nearest slot: 0 reads star 1 and 9 reads star 5. The
  // setters ignore such numbers instead.
  const int index = std::clamp(n, 1, kStarSlots) - 1;
  return index < static_cast<int>(list.size()) ? list[index] : 0;
}

int LevelMeta::scoreNeededForStar(int n) const { return entry(starScoreCount, n); }
int LevelMeta::rowsToStar(int n) const { return entry(levelMoves, n); }

void LevelMeta::setStarScore(int n, int score) {
  if (n < 1 || n > kStarSlots) return;
  // Brings a shorter list up to five slots, filled with 0, so that the write below stays inside
  // it.
  starScoreCount.resize(kStarSlots, 0);
  starScoreCount[n - 1] = score;
}

void LevelMeta::setRowsToStar(int n, int rows) {
  if (n < 1 || n > kStarSlots) return;
  levelMoves.resize(kStarSlots, 0);
  levelMoves[n - 1] = rows;
}

bool LevelMeta::isMainMap() const { return mapId.empty() || AsciiCase::equal(mapId, "main"); }

// Replaces the former list; "Bomb,,ICE" leaves "bomb" and "ice".
void LevelMeta::addBoostRecommendations(std::string_view raw) {
  boostRecommendations.clear();
  for (std::string& piece : splitAtCommas(raw)) {
    if (!piece.empty()) boostRecommendations.push_back(AsciiCase::toLower(piece));
  }
}

// Works on the lower-case id, as addBoostRecommendations stores them. Adding one already present
// or removing one that is absent changes nothing.
void LevelMeta::setBoostRecommendation(std::string_view boostID, bool recommended) {
  const std::string id = AsciiCase::toLower(boostID);
  const auto found = std::find(boostRecommendations.begin(), boostRecommendations.end(), id);
  if (recommended && found == boostRecommendations.end()) boostRecommendations.push_back(id);
  if (!recommended && found != boostRecommendations.end()) boostRecommendations.erase(found);
}

// Replaces whole pieces: changing "s1" to "s2" turns "s1,s10" into "s2,s10". Case must match here,
// while containsLevelSetID ignores it.
void LevelMeta::replaceLevelSetID(std::string_view sourceID, std::string_view destinationID) {
  for (std::string& set : levelSets) {
    std::vector<std::string> pieces = splitAtCommas(set);
    for (std::string& piece : pieces) {
      if (piece == sourceID) piece = destinationID;
    }
    set = joinWithCommas(pieces);
  }
}

bool LevelMeta::containsLevelSetID(std::string_view id) const {
  for (const std::string& set : levelSets) {
    for (const std::string& piece : splitAtCommas(set)) {
      if (AsciiCase::equal(piece, id)) return true;
    }
  }
  return false;
}

}  // namespace carom
