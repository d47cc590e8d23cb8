#include "screens/hints/GameHint.h"

#include "engine/commands/Command.h"
#include "screens/texts/ScreenTexts.h"

namespace carom {

GameHint::GameHint(const Command& line)
    : minimumLevel(line.intForArg(1)), contentLocKey(std::string(line[2].value_or(""))) {}

std::string GameHint::Content() const { return ScreenTexts::stringForKey(contentLocKey); }

}  // namespace carom
