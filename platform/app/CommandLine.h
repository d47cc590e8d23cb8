#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace carom {

// The `carom` command line: the options the game itself reads, plus "-flag value" pairs kept for
// the build-time flags. parse() never fails loudly: a bad line leaves `error` set.
struct CommandLine {
  bool headless = false;
  bool help = false;
  std::optional<long> frames;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::uint64_t> seed;
  std::optional<double> fixedStep;
  // "-flag value" pairs in order; a flag with no value that follows gets an empty one.
  std::vector<std::pair<std::string, std::string>> buildFlags;
  // Every word after the program name, as given.
  std::vector<std::string> words;
  // Empty when the line was understood.
  std::string error;

  static CommandLine parse(int argc, const char* const* argv);
  static CommandLine parse(std::vector<std::string> words);
  // The --help text.
  static std::string usage();

  bool ok() const { return error.empty(); }
  // The value of the last "-name value" pair.
  std::optional<std::string> buildFlag(std::string_view name) const;
};

}  // namespace carom
