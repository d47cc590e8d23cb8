#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace carom {

class AudioClip;

// An allocator whose growth leaves new elements unset instead of zeroing them: a render writes
// every sample it asks room for, and the starts of long clips would clear megabytes for nothing.
template <class T>
struct UnsetOnGrowthAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UnsetOnGrowthAllocator<U>;
  };
  UnsetOnGrowthAllocator() = default;
  template <class U>
  UnsetOnGrowthAllocator(const UnsetOnGrowthAllocator<U>&) noexcept {}  // NOLINT: as std::allocator converts
  template <class U>
  void construct(U* at) noexcept {
    ::new (static_cast<void*>(at)) U;
  }
  template <class U, class... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
};

// Stereo frames as the device plays them.
using RenderedSamples = std::vector<std::int16_t, UnsetOnGrowthAllocator<std::int16_t>>;

// Turns a clip into what the device plays for one start: stereo frames from a start frame on, at
// a speed (linear interpolation in 32.32 fixed point), a mono clip spread over both channels. A
// looping start gives one turn of the clip rotated to begin at the start frame.
class StereoResampler {
 public:
  static void render(const AudioClip& clip, int startFrame, float pitch, bool loop, RenderedSamples& out);
};

}  // namespace carom
