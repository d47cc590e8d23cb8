#include "economy/achievements/AchievementDefinition.h"

#include <array>
#include <string_view>

#include "engine/commands/Command.h"
#include "engine/text/AsciiCase.h"

namespace carom {
namespace {

// The state keys of the other owners; an achievement id is a state key of its own, so a
// configuration line naming one of these would read and later overwrite that owner's state.
constexpr std::array<std::string_view, 25> kReservedKeys = {
    "achcon", "eccnt",   "scd_scc", "lfct",    "crftng", "spcl_off", "evco",     "hj_przclm", "hj_calloutflag",
    "ncco",   "ps",      "segc",    "abtcntr", "iaptx",  "cgid",     "gsunlk",   "gsc_llat",  "tclkg",
    "lvlcom", "lvlrcom", "lvlscr",  "lvlctr",  "plydff", "fwdctr",   "gamestate"};
constexpr std::array<std::string_view, 2> kReservedPrefixes = {"em_", "calm_"};

std::string text(const Command& line, int column) {
  const std::optional<std::string_view> field = line[column];
  return field ? std::string(*field) : std::string();
}

}  // namespace

AchievementDefinition::AchievementDefinition(const Command& line)
    : achievementID(text(line, 1)),
      englishLoc(text(line, 2)),
      flavorLocKey(text(line, 3)),
      englishFlavor(text(line, 4)),
      iconName(text(line, 5)),
      behaviourKey(text(line, 6)),
      goalCount(line.intForArg(7)),
      reward(text(line, 8)),
      nextAchievementInChain(text(line, 9)),
      chainNumber(line.intForArg(10)),
      chainTotal(line.intForArg(11)),
      args(line.slicedArgList(14)) {
  // The platform ids keep the letter case they were written with.
  Command asWritten = line;
  asWritten.recapitalize();
  gpgsID = text(asWritten, 12);
  steamID = text(asWritten, 13);
}

bool AchievementDefinition::hasNextInChain() const {
  return !nextAchievementInChain.empty() && !AsciiCase::equal(nextAchievementInChain, kChainEnd);
}

std::optional<std::string> AchievementDefinition::unusableID(const std::string& id) {
  if (id.empty()) return std::string("an empty id");
  const std::string lowered = AsciiCase::toLower(id);
  for (std::string_view key : kReservedKeys) {
    if (lowered == key) return "the state key \"" + std::string(key) + "\" of another owner";
  }
  for (std::string_view prefix : kReservedPrefixes) {
    if (lowered.starts_with(prefix)) return "a state key beginning \"" + std::string(prefix) + "\" of another owner";
  }
  return std::nullopt;
}

}  // namespace carom
