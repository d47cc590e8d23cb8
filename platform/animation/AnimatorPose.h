#pragma once

#include <cstddef>
#include <vector>

namespace carom {

// Values for some of an animator's numbered properties, reused from frame to frame so a pose
// costs no allocation once its slots have been seen. A value put twice keeps the last.
class AnimatorPose {
 public:
  void clear();
  void put(std::size_t slot, float value);
  // The value put for the slot, or nullptr.
  const float* find(std::size_t slot) const;
  // The slots holding a value, in the order they were first put.
  const std::vector<std::size_t>& slots() const { return slots_; }
  float& valueAt(std::size_t slot) { return values_[slot]; }

 private:
  std::vector<float> values_;
  std::vector<char> held_;
  std::vector<std::size_t> slots_;
};

}  // namespace carom
