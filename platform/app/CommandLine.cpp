#include "platform/app/CommandLine.h"

#include <charconv>
#include <cstdlib>

namespace carom {
namespace {

template <class T>
std::optional<T> parseNumber(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

bool looksLikeFlag(std::string_view word) {
  return word.size() > 1 && word[0] == '-' && !parseNumber<double>(word.substr(1)).has_value();
}

}  // namespace

CommandLine CommandLine::parse(int argc, const char* const* argv) {
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
  return parse(std::move(words));
}

CommandLine CommandLine::parse(std::vector<std::string> words) {
  CommandLine line;
  line.words = std::move(words);
  const auto& w = line.words;
  for (std::size_t i = 0; i < w.size() && line.ok(); ++i) {
    const std::string& word = w[i];
    const bool hasNext = i + 1 < w.size();
    auto needValue = [&](const char* what) -> std::optional<std::string> {
      if (!hasNext) {
        line.error = word + " needs " + what;
        return std::nullopt;
      }
      return w[++i];
    };
    if (word == "--headless") {
      line.headless = true;
    } else if (word == "--help" || word == "-h") {
      line.help = true;
    } else if (word == "--frames") {
      if (auto value = needValue("a frame count")) {
        line.frames = parseNumber<long>(*value);
        if (!line.frames || *line.frames < 1)
          line.error = "--frames needs a whole number of 1 or more, got '" + *value + "'";
      }
    } else if (word == "--data-dir") {
      if (auto value = needValue("a folder")) {
        if (value->empty()) {
          line.error = "--data-dir needs a folder";
        } else {
          line.dataDir = *value;
        }
      }
    } else if (word == "--seed") {
      if (auto value = needValue("a number")) {
        line.seed = parseNumber<std::uint64_t>(*value);
        if (!line.seed) line.error = "--seed needs a whole number of 0 or more, got '" + *value + "'";
      }
    } else if (word == "--fixed-step") {
      if (auto value = needValue("a number of seconds")) {
        line.fixedStep = parseNumber<double>(*value);
        if (!line.fixedStep || !(*line.fixedStep > 0) || *line.fixedStep > 1) {
          line.error = "--fixed-step needs seconds above 0 and at most 1, got '" + *value + "'";
        }
      }
    } else if (word.starts_with("--")) {
      line.error = "unknown option " + word;
    } else if (looksLikeFlag(word)) {
      std::string value;
      if (hasNext && !looksLikeFlag(w[i + 1])) value = w[++i];
      line.buildFlags.emplace_back(word.substr(1), std::move(value));
    } else {
      line.error = "unexpected argument '" + word + "'";
    }
  }
  return line;
}

std::string CommandLine::usage() {
  return "usage: carom [options] [-flag value ...]\n"
         "  --headless        run without a window, each frame a fixed step, as fast as possible\n"
         "  --frames N        stop after N frames\n"
         "  --data-dir DIR    keep saves, preferences and the log in DIR\n"
         "                    (default $XDG_DATA_HOME/carom, else ~/.local/share/carom)\n"
         "  --seed N          seed for the game's random numbers\n"
         "  --fixed-step S    seconds each headless frame advances (default 0.0166667)\n"
         "  --help            show this text\n"
         "  -flag value       a build-time flag, kept for the game's configuration\n";
}

std::optional<std::string> CommandLine::buildFlag(std::string_view name) const {
  for (auto it = buildFlags.rbegin(); it != buildFlags.rend(); ++it) {
    if (it->first == name) return it->second;
  }
  return std::nullopt;
}

}  // namespace carom
