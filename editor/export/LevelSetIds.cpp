/*
 * Converts between a comma-separated level entry and its list of set ids, and gathers the ids of
 * several entries without repeats.
 */
#include "editor/export/LevelSetIds.h"

#include <algorithm>

namespace carom {

// Keeps empty pieces: "a,,b" gives "a", "" and "b", and "a," gives "a" and "". Only an empty entry
// gives no ids.
std::vector<std::string> LevelSetIds::split(std::string_view entry) {
  std::vector<std::string> ids;
  if (entry.empty()) return ids;
  for (std::size_t start = 0;;) {
    const std::size_t comma = entry.find(',', start);
    ids.emplace_back(entry.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return ids;
    start = comma + 1;
  }
}

std::string LevelSetIds::join(const std::vector<std::string>& ids) {
  std::string joined;
  for (const std::string& id : ids) joined += (joined.empty() ? "" : ",") + id;
  return joined;
}

std::vector<std::string> LevelSetIds::distinct(const std::vector<std::string>& entries) {
  std::vector<std::string> found;
  for (const std::string& entry : entries) {
    for (std::string& id : split(entry)) {
      // Empty pieces from split are dropped here, and the linear search keeps the order of first
      // appearance.
      if (!id.empty() && std::find(found.begin(), found.end(), id) == found.end()) found.push_back(std::move(id));
    }
  }
  return found;
}

}  // namespace carom
