/*
 * Builds a hint from a command line, a missing key becoming empty, and looks its text up on each
 * request.
 */
#include "screens/hints/GameHint.h"

#include "engine/commands/Command.h"
#include "ui/localization/LocalizedTextLookup.h"

namespace carom {

GameHint::GameHint(const Command& line)
    : minimumLevel(line.intForArg(1)), contentLocKey(std::string(line[2].value_or(""))) {}

std::string GameHint::Content() const { return LocalizedTextLookup::stringForKey(contentLocKey); }

}  // namespace carom
