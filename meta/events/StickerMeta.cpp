/*
 * Takes a sticker's two strings from its line; an absent one becomes empty.
 */
#include "meta/events/StickerMeta.h"

#include "engine/commands/Command.h"

namespace carom {

StickerMeta::StickerMeta(const Command& line)
    : stickerId(line[1].value_or("")), stickerSvgName(line[2].value_or("")) {}

}  // namespace carom
