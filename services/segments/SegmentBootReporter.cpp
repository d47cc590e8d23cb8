/*
 * Forwards the boot signal to the controller's static boot counter.
 */
#include "services/segments/SegmentBootReporter.h"

#include "services/segments/SegmentController.h"

namespace carom {

void SegmentBootReporter::appDidBoot() { SegmentController::appDidBoot(); }

}  // namespace carom
