/*
 * Keeps values in arrays indexed by slot, plus a list of the held slots, so clear() visits only
 * those and leaves the arrays at their size.
 */
#include "platform/animation/AnimatorPose.h"

namespace carom {

void AnimatorPose::clear() {
  for (std::size_t slot : slots_) held_[slot] = 0;
  slots_.clear();
}

void AnimatorPose::put(std::size_t slot, float value) {
  if (slot >= values_.size()) {
    values_.resize(slot + 1);
    held_.resize(slot + 1);
  }
  if (!held_[slot]) {
    held_[slot] = 1;
    slots_.push_back(slot);
  }
  values_[slot] = value;
}

const float* AnimatorPose::find(std::size_t slot) const {
  return slot < held_.size() && held_[slot] ? &values_[slot] : nullptr;
}

}  // namespace carom
