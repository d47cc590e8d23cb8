#pragma once

#include <cstdint>
#include <vector>

namespace carom {

class AudioClip;

// Turns a clip into what the device plays for one start: stereo frames from a start frame on, at
// a speed (linear interpolation in 32.32 fixed point), a mono clip spread over both channels. A
// looping start gives one turn of the clip rotated to begin at the start frame.
class StereoResampler {
 public:
  static void render(const AudioClip& clip, int startFrame, float pitch, bool loop, std::vector<std::int16_t>& out);
};

}  // namespace carom
