/*
 * Reads one placement line into a record, with a missing text argument read as an empty string.
 */
#include "services/adverts/AdPlacementMeta.h"

#include "engine/commands/Command.h"

namespace carom {

AdPlacementMeta AdPlacementMeta::fromCommand(const Command& line) {
  const auto text = [&line](int index) { return std::string(line[index].value_or("")); };
  // Designated initialisers must follow the struct's field order, hence 5 before 4.
  return AdPlacementMeta{.itemID = text(1),
                         .networkIdInRelease = text(5),
                         .networkIdInDev = text(4),
                         .activeInDev = line.boolForArg(2),
                         .activeInRelease = line.boolForArg(3)};
}

}  // namespace carom
