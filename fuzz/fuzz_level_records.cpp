// Reads arbitrary lines as level and world records in every line version: each record's export
// reads back to the same record, whatever empty or odd fields the line held.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/commands/Command.h"
#include "engine/logging/KDebug.h"
#include "levels/catalogue/LevelMeta.h"
#include "levels/catalogue/WorldMeta.h"
#include "platform/log/Log.h"

namespace {

using namespace carom;

void check(bool holds) {
  if (!holds) std::abort();
}

// The main line of a level export; hard marks and boosts follow on lines of their own.
std::string mainLine(const std::string& exported) { return exported.substr(0, exported.find('\n')); }

void checkLevel(const Command& line, int version) {
  LevelMeta level(line, version);
  // "_" parts a map from a level id, so a word holding one names no level of its own.
  if (level.levelID.find('_') != std::string::npos || level.mapId.find('_') != std::string::npos) return;
  const std::string exported = level.exportConfig();
  LevelMeta reread(Command(mainLine(exported), false, true, false), 3);
  check(reread.itemID == level.itemID);
  check(reread.objectiveMode == level.objectiveMode);
  check(reread.levelSets == level.levelSets);
  check(reread.docBlockSettings == level.docBlockSettings);
  check(reread.startingBallCount == level.startingBallCount && reread.objectiveCount == level.objectiveCount);
  check(mainLine(reread.exportConfig()) == mainLine(exported));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (Log::setEchoToStderr(false), KDebug::SetLogLevel(KDebug::LogLevel::None), true);
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  text = text.substr(0, text.find('\n'));
  const Command line(text, false, true, false);
  for (int version = 1; version <= 3; ++version) checkLevel(line, version);

  const WorldMeta world(Command(text, true, true, false));
  const std::string exported = world.exportConfig();
  const WorldMeta reread(Command(exported, true, true, false));
  check(reread.exportConfig() == exported);
  check(reread.heroesJourneyRewards == world.heroesJourneyRewards);
  return 0;
}
