#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace carom {

// The ids of the working copies: a prefix and the slot number in two digits ("w_row03").
struct WorkingIds {
  static constexpr std::string_view kRow = "w_row";
  static constexpr std::string_view kCount = "w_ct";
  static constexpr std::string_view kBlocks = "w_blks";
  static constexpr std::string_view kSecondary = "w_sec";
  static constexpr std::string_view kPositions = "w_pos";
  static constexpr std::string_view kSpecific = "w_spcf";
  // What a hand-placed working row names in place of its four tables.
  static constexpr std::string_view kNoTable = "x";

  static std::string forSlot(std::string_view prefix, std::int32_t slot) {
    return fmt::format("{}{:02}", prefix, slot);
  }
};

}  // namespace carom
