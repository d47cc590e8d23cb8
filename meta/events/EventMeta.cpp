/*
 * Turns the columns of one command line into the fields of an event definition. Nothing is
 * rejected here: a kind text that is not recognised becomes unknown, and the other columns are
 * still read.
 */
#include "meta/events/EventMeta.h"

#include "engine/commands/Command.h"

namespace carom {
namespace {

std::string text(const Command& line, int column) { return std::string(line[column].value_or("")); }

}  // namespace

// Members initialise in the order the class declares them, so eventType must stay declared before
// threeStageMapName, whose value depends on it.
EventMeta::EventMeta(const Command& line)
    : configID(text(line, 1)),
      eventType(EventMetaData::fastParseTimedEventType(text(line, 2), TimedEventType::unknown)),
      mapTemplateName(text(line, 3)),
      startLevel(line.intForArg(4)),
      endLevel(line.intForArg(5)),
      eventPreviewImageName(text(line, 6)),
      stickerReward(text(line, 7)),
      otherRewards(text(line, 8)),
      tileset(text(line, 9)),
      theme(text(line, 10)),
      musicSoundEvent(text(line, 11)),
      ambientSoundEvent(text(line, 12)),
      threeStageMapName(eventType == TimedEventType::threeStage ? text(line, 13) : std::string()) {}

}  // namespace carom
