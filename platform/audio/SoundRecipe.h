#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace carom {

// A sound described as notes played by simple voices, read from JSON:
//   { "name": "coin", "tempo": 120, "length": 8, "loop": false,
//     "voices": [ { "waveform": "sine|triangle|square|saw|noise", "volume": 0.5,
//                   "envelope": { "attack": 0.01, "decay": 0.1, "sustain": 0.6, "release": 0.2 },
//                   "sweep": 1.0, "lowpass": 4000,
//                   "notes": [ { "at": 0, "pitch": "A4" or 440, "length": 0.25 } ] } ] }
// Note times and lengths are seconds, or beats when a tempo is given; envelope times are seconds.
struct SoundRecipe {
  enum class Waveform { Sine, Triangle, Square, Saw, Noise };

  struct Note {
    float at = 0.0f;  // seconds
    float frequency = 440.0f;
    float length = 0.1f;  // seconds, before the release
  };

  struct Voice {
    Waveform waveform = Waveform::Sine;
    float volume = 0.5f;
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
    float sweep = 1.0f;    // pitch multiplier reached at the end of each note
    float lowpass = 0.0f;  // cut-off in Hz; 0 leaves the voice unfiltered
    std::vector<Note> notes;
  };

  std::string name;
  float length = 0.0f;  // seconds; 0 means until the last release ends
  bool loop = false;    // tails past the end wrap to the start, so the loop is seamless
  std::vector<Voice> voices;

  // Parses a recipe; a broken one is a log line naming source and none.
  static std::optional<SoundRecipe> parse(std::string_view json, std::string_view source);
  // "A4" is 440 Hz; sharps with '#', flats with 'b'. None for anything else.
  static std::optional<float> noteFrequency(std::string_view note);
};

}  // namespace carom
