/*
 * Turns one world's command line into a record and writes a record out again as tab-separated
 * text. The line constructor sends the plain text fields through textField, and the sound and
 * reward fields through clearInvalidString, so only the latter read placeholder words as empty.
 * exportConfig writes the fields in the order in which the constructor numbers them, so the two
 * have to change together.
 */
#include "levels/catalogue/WorldMeta.h"

#include "engine/commands/Command.h"
#include "ui/localization/LocalizedTextLookup.h"

namespace carom {
namespace {

// An absent field becomes an empty string, the same as a field that is present but empty.
std::string textField(const Command& line, int index) {
  const std::optional<std::string_view> field = line[index];
  return field ? std::string(*field) : std::string();
}

std::string orNone(const std::string& text) { return text.empty() ? "none" : text; }

// Keeps empty pieces: "a  b" with two blanks gives "a", "", "b", and an empty text gives a list
// with one empty string, not an empty list.
std::vector<std::string> splitAtBlanks(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t blank = text.find(' ', start);
    // At the last piece blank is npos, and npos - start is still at least the length left, so
    // substr stops at the end of the text.
    pieces.push_back(text.substr(start, blank - start));
    if (blank == std::string::npos) return pieces;
    start = blank + 1;
  }
}

}  // namespace

WorldMeta::WorldMeta(const Command& line)
    : worldID(textField(line, 1)),
      startLevel(line.intForArg(2)),
      endLevel(line.intForArg(3)),
      selfieSvgName(textField(line, 4)),
      tileset(textField(line, 5)),
      theme(textField(line, 6)),
      musicSoundEvent(clearInvalidString(line[7])),
      ambientSoundEvent(clearInvalidString(line[8])),
      heroesJourneyRewards(splitAtBlanks(clearInvalidString(line[9]))) {}

// Takes the sound events as given, without the placeholder check, and leaves the reward list
// empty.
WorldMeta::WorldMeta(std::string worldID, int startLevel, int endLevel, std::string selfieSvgName, std::string tileset,
                     std::string theme, std::string musicSoundEvent, std::string ambientSoundEvent)
    : worldID(std::move(worldID)),
      startLevel(startLevel),
      endLevel(endLevel),
      selfieSvgName(std::move(selfieSvgName)),
      tileset(std::move(tileset)),
      theme(std::move(theme)),
      musicSoundEvent(std::move(musicSoundEvent)),
      ambientSoundEvent(std::move(ambientSoundEvent)) {}

std::string WorldMeta::localizedTitle() const { return LocalizedTextLookup::stringForKey(worldID); }

std::string WorldMeta::exportConfig() const {
  // Joined with a blank between every two, empty ones too, so that the text splits back to the same list.
  std::string rewards;
  for (std::size_t i = 0; i < heroesJourneyRewards.size(); ++i) {
    if (i > 0) rewards += ' ';
    rewards += heroesJourneyRewards[i];
  }
  return "_dw\t" + orNone(worldID) + '\t' + std::to_string(startLevel) + '\t' + std::to_string(endLevel) + '\t' +
         orNone(selfieSvgName) + '\t' + orNone(tileset) + '\t' + orNone(theme) + '\t' + orNone(musicSoundEvent) + '\t' +
         orNone(ambientSoundEvent) + '\t' + orNone(rewards);
}

// The match is exact and case-sensitive: "none" becomes empty, while "None" is kept as text.
std::string WorldMeta::clearInvalidString(std::optional<std::string_view> text) {
  if (!text || *text == "na" || *text == "none") return {};
  return std::string(*text);
}

}  // namespace carom
