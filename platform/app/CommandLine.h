#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace carom {

// The `carom` command line: the options the game itself reads, plus "-flag value ..." words that
// reach the configuration like the build's own flags. parse() never fails loudly: a bad line
// leaves `error` set.
struct CommandLine {
  bool headless = false;
  bool help = false;
  bool version = false;
  // Start in the level editor's scene.
  bool editor = false;
  // A developer tool to run instead of the game ("difficulty").
  std::optional<std::string> tool;
  std::optional<long> frames;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::uint64_t> seed;
  std::optional<double> fixedStep;
  // The test bot plays from the boot on (soak play), `levels` levels (default 100), then the game stops.
  bool autoplay = false;
  std::optional<int> levels;
  // The test bot runs the scripted tests from the boot on, each once (or only `test`), then the game stops.
  bool scripted = false;
  std::optional<std::string> test;
  // A link the desktop started the game with ("name://...").
  std::optional<std::string> link;
  // The flag words in order: each word beginning with one "-", then its value words.
  std::vector<std::string> flagWords;
  // Every word after the program name, as given.
  std::vector<std::string> words;
  // Empty when the line was understood.
  std::string error;

  static CommandLine parse(int argc, const char* const* argv);
  static CommandLine parse(std::vector<std::string> words);
  // The --help text.
  static std::string usage();

  bool ok() const { return error.empty(); }
};

}  // namespace carom
