/*
 * Passes the "DocBlockLevelFail" message on to whichever relay targets are current when it
 * arrives.
 */
#include "playfield/relays/AnimationCallDocBlock.h"

#include "playfield/relays/RelayTargets.h"

namespace carom {

void AnimationCallDocBlock::awake() { addMessageHandler("DocBlockLevelFail", &AnimationCallDocBlock::DocBlockLevelFail); }

void AnimationCallDocBlock::DocBlockLevelFail() { RelayTargets::current().showDocBlockLevelFail(); }

}  // namespace carom
