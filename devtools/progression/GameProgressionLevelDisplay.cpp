/*
 * Lists what a given level brings in the game's progression, such as unlocks, a chest, a pattern,
 * a chat and a tutorial, as coloured text on one label. bootstrap calls linesFor, which asks the
 * controllers in turn and adds a line for what they report, then joins the result as rich text. A
 * controller whose instance is null just leaves its lines out.
 */
#include "devtools/progression/GameProgressionLevelDisplay.h"

#include <fmt/format.h>

#include "economy/crafting/CraftingController.h"
#include "engine/config/EnvironmentController.h"
#include "levels/catalogue/LevelController.h"
#include "levels/kinds/BlockKinds.h"
#include "meta/narrative/NarrativeChatHolder.h"
#include "meta/narrative/NarrativeChestHolder.h"
#include "meta/narrative/NarrativeController.h"
#include "platform/canvas/Text.h"
#include "playfield/powerups/PowerupController.h"
#include "screens/tutorials/TutorialController.h"
#include "ui/localization/LocalizationController.h"

namespace carom {
namespace {

constexpr Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Rgba kYellow{1.0f, 0.92f, 0.016f, 1.0f};
constexpr Rgba kGreenCyan{0.0f, 1.0f, 0.6f, 1.0f};
constexpr Rgba kOrange{1.0f, 0.46f, 0.008f, 1.0f};
constexpr Rgba kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Rgba kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Rgba kCyan{0.0f, 1.0f, 1.0f, 1.0f};

// Pairs a configuration key holding a level number with the label shown at that level; a new
// threshold needs only a row here.
constexpr struct {
  const char* key;
  const char* label;
} kThresholds[] = {
    {"free gift after level", "Free Gift Available"},
    {"continues available at level", "Continues Available"},
    {"offers show at level", "Offers Show"},
    {"first level to show rate me", " First Rate Me Popup"},
    {"special offer after level", "Special Offer Start"},
    {"show heroes journey button after level", "Heroes Journey Show at Map"},
    {"drop ingredients after level", "Ingredient Drops"},
    {"show events coming soon after level", "Events Coming Soon Popup"},
    {"unlock map events at level", "Map Events Open Popup"},
    {"daily challenge after level", "Daily Challenge Open"},
    {"wumble ball iap offer level threshold", "Shiba offer"},
    {"level number to allow gif preview", "Gif Callout Can Show"},
};

// Falls back to the key itself, so a text without a translation still shows something.
std::string localized(const std::string& key) { return LocalizationController::stringForKey(key).value_or(key); }

// Alpha is left out, since the result has the six-digit form: kBlue gives #0000FF.
std::string hexOf(Rgba colour) {
  return fmt::format("#{:02X}{:02X}{:02X}", colour.red8(), colour.green8(), colour.blue8());
}

}  // namespace

std::vector<GameProgressionLevelDisplay::Line> GameProgressionLevelDisplay::linesFor(int level) {
  std::vector<Line> lines{{fmt::format("Level {}", level), kWhite}};
  EnvironmentController& configuration = EnvironmentController::instance();
  for (const auto& threshold : kThresholds) {
    // The default of -1 keeps an unset key from matching any level from 0 up. Several keys may
    // hold the same level, and each then adds its own line in table order.
    if (configuration.intForKey(threshold.key, -1) == level) lines.push_back({threshold.label, kYellow});
  }
  if (const PowerupController* powerups = PowerupController::instance()) {
    for (const std::string& id : powerups->powerupsUnlockedAtLevel(level)) lines.push_back({"Powerup: " + id, kGreenCyan});
  }
  const std::optional<std::string> mainMap = std::string("main");
  NarrativeController* narrative = NarrativeController::instance();
  if (NarrativeChestHolder* chest = narrative ? narrative->mapChestForLevel(level, mainMap) : nullptr) {
    // The value "na" stands for no other rewards and is shown as nothing.
    const std::string others = chest->chestInfo.otherRewards == "na" ? std::string() : chest->chestInfo.otherRewards;
    lines.push_back({fmt::format("Map Chest {} coins. {}", chest->coinCount(), others), kOrange});
  }
  LevelController* levels = LevelController::instance();
  const LevelController::LevelRef meta = levels ? levels->levelWithNumber(level, std::nullopt, std::nullopt) : nullptr;
  const CraftingController* crafting = CraftingController::instance();
  if (meta && crafting) {
    const std::string patternId = crafting->patternUnlockForLevel(meta.get());
    // An empty id skips the lookup, and an id that finds no pattern adds no line either.
    if (const CraftingController::PatternRef pattern = patternId.empty() ? nullptr : crafting->patternWithID(patternId))
      lines.push_back({"Pattern: " + pattern->localizedName(), kBlue});
  }
  if (NarrativeChatHolder* chat = narrative ? narrative->narrativeChatForLevel(level, mainMap) : nullptr) {
    lines.push_back({"Chat: " + localized(chat->TitleLocKey()), kRed});
  }
  if (const TutorialController* tutorials = TutorialController::instance()) {
    for (const AnimatedTutorialConfig& config : tutorials->animatedTutorialConfig) {
      if (!config.isMatching(level, "main", "")) continue;
      if (!config.events.empty())
        lines.push_back({"Tute: " + BlockKinds::levelDataName(config.events.front().targetBlock), kCyan});
      // Only the first matching tutorial counts; one without events adds no line and still ends
      // the search.
      break;
    }
  }
  return lines;
}

// Returns the number of lines, at least 1 because the level heading is always there, and does so
// even when there is no label to fill. Line breaks go between entries only, so three lines hold
// two breaks.
int GameProgressionLevelDisplay::bootstrap(int level) {
  theLevel = level;
  const std::vector<Line> lines = linesFor(level);
  std::string text;
  for (const Line& line : lines) {
    if (!text.empty()) text += "\n";
    text += "<color=" + hexOf(line.colour) + ">" + line.text + "</color>";
  }
  if (Text* shown = label.get()) shown->text = text;
  return static_cast<int>(lines.size());
}

}  // namespace carom
