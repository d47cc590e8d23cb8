/*
 * Sets up its spin once at start, then turns by speed times frame time on each update.
 */
#include "ui/movers/BBSpinner.h"

#include "platform/core/Time.h"
#include "ui/movers/SpinSetup.h"

namespace carom {

void BBSpinner::start() { SpinSetup::firstFrame(transform(), axis, speed, randomAxis, randomSpeed, randomStart); }

void BBSpinner::update() { SpinSetup::turn(transform(), axis, speed * Time::deltaTime(), spaceSelf); }

}  // namespace carom
