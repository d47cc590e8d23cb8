#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace carom {

// The configuration script text: "::" header lines open named blocks of TAB-separated command lines.
// Lines of one character or none, lines beginning with "//" or with a TAB, and lines before the first
// header are skipped. A later block of the same name replaces the earlier one's lines and keeps its
// position.
class ConfigurationScript {
 public:
  // Lower-case block name and its raw lines, in order of first appearance.
  using Blocks = std::vector<std::pair<std::string, std::vector<std::string>>>;

  static Blocks parseConfigFile(std::string_view rawConfig);
  // The header's first TAB-separated field with every ":: " and then every "::" removed, lower-cased.
  static std::string scriptNameFromLine(std::string_view line);
};

}  // namespace carom
