/*
 * Fills one level's parameters from a command line; an absent level name falls back to normal,
 * just as an unknown one does.
 */
#include "levels/difficulty/PlayerDifficultyMeta.h"

#include "engine/commands/Command.h"

namespace carom {

PlayerDifficultyMeta::PlayerDifficultyMeta(const Command& line)
    : difficultyLevel(fastParsePlayerDifficulty(line[1], PlayerDifficulty::normal)),
      ballDropAdjust(line.floatForArg(2)),
      normalHPAdjust(line.floatForArg(3)),
      extraBlocks(line.floatForArg(4)) {}

}  // namespace carom
