/*
 * Turns JSON text into a checked recipe with its note times in seconds and its pitches in Hz. The
 * helpers throw on a bad value, and parse catches that along with the JSON library's own errors,
 * so one fault anywhere drops the whole recipe with a log line. Absent optional fields take
 * defaults, mostly those of the structs.
 */
#include "platform/audio/SoundRecipe.h"

#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/log/Log.h"

namespace carom {

namespace {

using Json = nlohmann::json;

SoundRecipe::Waveform waveformNamed(const std::string& name) {
  if (name == "sine") return SoundRecipe::Waveform::Sine;
  if (name == "triangle") return SoundRecipe::Waveform::Triangle;
  if (name == "square") return SoundRecipe::Waveform::Square;
  if (name == "saw") return SoundRecipe::Waveform::Saw;
  if (name == "noise") return SoundRecipe::Waveform::Noise;
  throw std::invalid_argument("unknown waveform \"" + name + "\"");
}

// Zero passes. The comparison is negated so that NaN, which fails every ordering test, is refused
// too.
float positive(const Json& object, const char* key, float fallback) {
  const float value = object.value(key, fallback);
  if (!(value >= 0.0f) || !std::isfinite(value)) throw std::invalid_argument(std::string("bad ") + key);
  return value;
}

// Numbers must lie strictly between 0 and 20000 Hz; a number outside that, a bad note name or
// another JSON type falls through to the throw.
float frequencyOf(const Json& pitch) {
  if (pitch.is_number()) {
    const float hz = pitch.get<float>();
    if (hz > 0.0f && hz < 20000.0f) return hz;
  } else if (pitch.is_string()) {
    if (const auto hz = SoundRecipe::noteFrequency(pitch.get<std::string>())) return *hz;
  }
  throw std::invalid_argument("bad pitch " + pitch.dump());
}

}  // namespace

std::optional<float> SoundRecipe::noteFrequency(std::string_view note) {
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (note.size() < 2 || note.size() > 4) return std::nullopt;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSemitones[letter - 'A'];
  std::size_t at = 1;
  if (note[at] == '#' || note[at] == 'b') semitone += note[at++] == '#' ? 1 : -1;
  // The size test comes first, so "A#" with no octave is refused before a character past its end
  // is read.
  if (at + 1 != note.size() || !std::isdigit(static_cast<unsigned char>(note[at]))) return std::nullopt;
  const int octave = note[at] - '0';
  const int fromA4 = (octave - 4) * 12 + semitone - 9;
  return 440.0f * std::pow(2.0f, static_cast<float>(fromA4) / 12.0f);
}

std::optional<SoundRecipe> SoundRecipe::parse(std::string_view json, std::string_view source) {
  try {
    const Json root = Json::parse(json);
    SoundRecipe recipe;
    recipe.name = root.value("name", std::string(source));
    const float tempo = positive(root, "tempo", 0.0f);
    // At tempo 120 a unit is 0.5 s, so a note at beat 3 starts at 1.5 s. Defaults are scaled too:
    // a note without a length lasts 0.1 beats there.
    const float unit = tempo > 0.0f ? 60.0f / tempo : 1.0f;  // seconds per time unit
    recipe.length = positive(root, "length", 0.0f) * unit;
    recipe.loop = root.value("loop", false);
    for (const Json& v : root.at("voices")) {
      Voice voice;
      voice.waveform = waveformNamed(v.value("waveform", std::string("sine")));
      voice.volume = positive(v, "volume", voice.volume);
      const Json envelope = v.value("envelope", Json::object());
      voice.attack = positive(envelope, "attack", voice.attack);
      voice.decay = positive(envelope, "decay", voice.decay);
      voice.sustain = positive(envelope, "sustain", voice.sustain);
      voice.release = positive(envelope, "release", voice.release);
      voice.sweep = positive(v, "sweep", voice.sweep);
      voice.lowpass = positive(v, "lowpass", voice.lowpass);
      // positive lets 0 through, but the synth raises sweep to a power as a pitch multiplier, and
      // 0 would stop the wave.
      if (voice.sweep <= 0.0f) throw std::invalid_argument("sweep must be above 0");
      for (const Json& n : v.at("notes")) {
        voice.notes.push_back(
            {positive(n, "at", 0.0f) * unit, frequencyOf(n.at("pitch")), positive(n, "length", 0.1f) * unit});
      }
      recipe.voices.push_back(std::move(voice));
    }
    if (recipe.voices.empty()) throw std::invalid_argument("no voices");
    // Tails wrap at the stated length; the fallback, the end of the last release, would leave no
    // tail to wrap.
    if (recipe.loop && recipe.length <= 0.0f) throw std::invalid_argument("a loop needs a length");
    return recipe;
  } catch (const std::exception& error) {
    Log::warning("[SoundRecipe] " + std::string(source) + ": " + error.what());
    return std::nullopt;
  }
}

}  // namespace carom
