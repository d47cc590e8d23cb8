#pragma once

#include <filesystem>
#include <string>

namespace carom {

// The texts `carom` prints before it starts a game: its version and where its files are.
class LaunchTexts {
 public:
  // "carom 1.0.0 (build 1)", from the flags compiled into this build.
  static std::string version();
  // The files the game keeps in the data folder, and where the executable is.
  static std::string files(const std::filesystem::path& dataFolder);
  static constexpr const char* kNoDisplay =
      "carom: no display found. Run it without a window with --headless (add --frames N to stop after N "
      "frames).\n";
};

}  // namespace carom
