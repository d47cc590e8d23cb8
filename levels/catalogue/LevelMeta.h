#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/catalogue/LevelObjectiveMode.h"

namespace carom {

class Command;
class WorldMeta;

// One level, from a level line: "defineLevel" / "_dlv1" (version 1), "_dlv2" (version 2, with the
// doc block field) or "_dlv3" (version 3, with the map id). Plain data shared by the catalogue, the
// board generator and the director. Main thread only.
class LevelMeta {
 public:
  // The doc block field of a level that keeps the default visits (version 1 lines).
  static constexpr std::string_view kDefaultDocBlockSettings = "default";

  LevelMeta() = default;
  // The defaults, then the fields of a line of that version. The caller checks that field 1 exists.
  LevelMeta(const Command& line, int version);

  // One to three lines: "_dlv3", then "_hdlv" when the catalogue marks the level hard, then "_brec"
  // when it has boost recommendations. Exporting sets this record's own mapId to the name's map part,
  // as the editor expects. withName none means itemID.
  std::string exportConfig(std::optional<std::string_view> withName = std::nullopt);

  // A new record read back from source's export under withName, with its boosts and world. The
  // source keeps its own map id.
  static std::shared_ptr<LevelMeta> makeCopy(LevelMeta& source, std::string_view withName);

  // The catalogue key for a level number: the bare number unless the configuration key
  // "analytics use compound levelID" is set, then [map "_"] number [revision].
  static std::string compoundLevelID(int levelNumber, std::string_view revision, std::string_view mapID);
  static std::optional<std::string> compoundLevelID(const LevelMeta* level);
  std::string compoundLevelID() const { return compoundLevelID(levelNumber, revision, mapId); }

  // Entries 1 to 5; n is clamped into that range.
  int scoreNeededForStar(int n) const;
  int rowsToStar(int n) const;
  // n outside 1 to 5 changes nothing.
  void setStarScore(int n, int score);
  void setRowsToStar(int n, int rows);

  bool isMainMap() const;
  // Replaces the list with the ","-separated boost ids of raw (empty pieces dropped).
  void addBoostRecommendations(std::string_view raw);
  void setBoostRecommendation(std::string_view boostID, bool recommended);
  // Exact piece matches are replaced; entries are rebuilt with ",".
  void replaceLevelSetID(std::string_view sourceID, std::string_view destinationID);
  // Any piece of any entry, ignoring case.
  bool containsLevelSetID(std::string_view id) const;

  std::string levelID;
  std::string mapId = "main";
  std::string revision;
  int levelNumber = 0;
  bool isRevision = false;
  bool isEventLevel = false;
  int startRowAdvance = 0;
  int rowAdvance = 0;
  int startingBallCount = 0;
  LevelObjectiveMode objectiveMode = LevelObjectiveMode::clearAll;
  std::vector<int> levelMoves;
  std::vector<int> starScoreCount;
  int baseHPOffset = 0;
  int objectiveCount = 10;
  // The doc block's visits as the level line carries them; read by the playfield's doc block.
  std::string docBlockSettings{kDefaultDocBlockSettings};
  std::string itemID;
  std::vector<std::string> levelSets;
  std::shared_ptr<WorldMeta> world;
  // Boost ids, lower case, as "_brec" names them.
  std::vector<std::string> boostRecommendations;

 private:
  static int entry(const std::vector<int>& list, int n);
};

}  // namespace carom
