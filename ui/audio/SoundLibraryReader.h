#pragma once

#include <string_view>

namespace carom {

class SoundBank;
class SoundLibrary;

// Reads the sound library's JSON: events naming clips of the sound bank, and compound events.
//   { "events": [ { "key": "EVENT_Block_Hit_square", "clips": ["block_hit"], "group": "Effects",
//                   "pitch": [0.95, 1.05], "volume": 0.8, "pan": 0, "loops": false,
//                   "startAtRandomTime": false } ],
//     "compoundEvents": [ { "key": "ambient_meadow", "minimumTimeDelay": 3, "maximumTimeDelay": 8,
//                           "backgroundLoop": { event }, "randomEvents": { event } } ] }
// A number is a constant curve, [a, b] a straight line from a to b over the draw. A broken
// document, entry or clip name is a log line; the rest still loads.
class SoundLibraryReader {
 public:
  static void read(std::string_view json, const SoundBank& clips, SoundLibrary& library);
};

}  // namespace carom
