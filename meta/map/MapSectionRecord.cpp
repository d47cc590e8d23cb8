/*
 * Parses one section's JSON into a MapSectionRecord and refuses it at the first broken rule. The
 * small readers each check one kind of value and throw with a reason; parse calls them field by
 * field and then checks the rules that span fields, such as edge order and dot count. fromJson is
 * the one place that catches, so a caller gets either a complete record or none with the reason,
 * never a half-filled one.
 */
#include "meta/map/MapSectionRecord.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/assets/BundleName.h"

namespace carom {
namespace {

using nlohmann::json;

// The noreturn mark lets bopKind end on a call to this without a return value.
[[noreturn]] void fail(const std::string& reason) { throw std::runtime_error(reason); }

MapSectionRecord::Bop bopKind(const std::string& text) {
  using Bop = MapSectionRecord::Bop;
  if (text == "none") return Bop::none;
  if (text == "slow") return Bop::slow;
  if (text == "fast") return Bop::fast;
  if (text == "random") return Bop::random;
  fail("a decoration's bop is none, slow, fast or random, not \"" + text + "\"");
}

// Accepts both limits, so 100000 and -100000 pass. The finite test is separate because NaN
// compares false with any limit and would slip through the range test alone.
float coordinate(const json& value, const char* what) {
  if (!value.is_number()) fail(std::string(what) + " is not a number");
  const float number = value.get<float>();
  if (!std::isfinite(number) || std::fabs(number) > MapSectionRecord::kMaxExtent) fail(std::string(what) + " is out of range");
  return number;
}

Vector2 point(const json& value, const char* what) {
  if (!value.is_array() || value.size() != 2) fail(std::string(what) + " is not a pair [x, y]");
  return {coordinate(value[0], what), coordinate(value[1], what)};
}

// Splits at the first slash and checks only the bundle part for safety. "forest/tree" passes;
// "tree" has no slash and "forest/" has no art after it, so both fail.
std::string artReference(const json& value, const char* what) {
  if (!value.is_string()) fail(std::string(what) + " is not an art reference");
  const auto text = value.get<std::string>();
  const auto slash = text.find('/');
  if (slash == std::string::npos || slash + 1 == text.size() || !BundleName::isSafe(text.substr(0, slash)))
    fail(std::string(what) + " is not \"<bundle>/<art>\": " + text);
  return text;
}

// Returns a reference into the record, so the record must outlive its use. An absent field yields
// the static empty list, which makes such lists optional; a field that is present but null is
// still refused.
const json& listField(const json& record, const char* field, std::size_t limit) {
  static const json empty = json::array();
  if (!record.contains(field)) return empty;
  const json& list = record.at(field);
  if (!list.is_array()) fail(std::string(field) + " is not a list");
  if (list.size() > limit) fail(std::string(field) + " holds more than " + std::to_string(limit) + " entries");
  return list;
}

std::vector<Vector2> points(const json& record, const char* field) {
  std::vector<Vector2> out;
  for (const json& entry : listField(record, field, MapSectionRecord::kMaxPathPoints)) out.push_back(point(entry, field));
  return out;
}

// The builder lays a dot every dotDistance along the path: a tiny distance on a long path would
// build without end.
void checkDotCount(const std::vector<Vector2>& path, float dotDistance, const char* field) {
  // Sums the straight legs, so a path of no points or one point has length 0 and passes. From (0,
  // 0) to (300, 400) is 500 units: a dotDistance of 0.5 asks for 1000 dots and passes, 0.4 asks
  // for 1250 and fails.
  double length = 0;
  for (std::size_t i = 1; i < path.size(); ++i)
    length += std::hypot(double{path[i].x} - path[i - 1].x, double{path[i].y} - path[i - 1].y);
  if (length / dotDistance > MapSectionRecord::kMaxPathDots)
    fail(std::string(field) + " asks for more than " + std::to_string(MapSectionRecord::kMaxPathDots) +
         " dots; raise dotDistance");
}

int levelNumber(const json& value, const char* what) {
  // A number written as 5.0 is refused too, since the JSON library stores it as floating point.
  // The value is read as long long so that the range test comes before the narrowing to int.
  if (!value.is_number_integer()) fail(std::string(what) + " is not a whole number");
  const auto number = value.get<long long>();
  if (number < 0 || number > 100000) fail(std::string(what) + " is out of range");
  return static_cast<int>(number);
}

// The levelKey names the field that holds the level, since level buttons and the other two kinds
// spell it differently. Both it and "at" are required in each entry.
std::vector<MapSectionRecord::PlacedButton> placedButtons(const json& record, const char* field, const char* levelKey) {
  std::vector<MapSectionRecord::PlacedButton> out;
  for (const json& entry : listField(record, field, MapSectionRecord::kMaxButtons)) {
    if (!entry.is_object()) fail(std::string(field) + " entry is not an object");
    out.push_back({levelNumber(entry.at(levelKey), levelKey), point(entry.at("at"), field)});
  }
  return out;
}

MapSectionRecord parse(const json& record) {
  if (!record.is_object()) fail("not an object");
  MapSectionRecord section;
  section.name = record.at("name").get<std::string>();
  if (section.name.empty()) fail("name is empty");
  section.mapID = record.value("mapID", std::string("main"));
  section.startLevel = levelNumber(record.at("startLevel"), "startLevel");
  section.endLevel = levelNumber(record.at("endLevel"), "endLevel");
  // Equal levels are allowed, so a section may span a single level.
  if (section.endLevel < section.startLevel) fail("endLevel is below startLevel");
  section.size = point(record.at("size"), "size");
  if (section.size.x <= 0 || section.size.y <= 0) fail("size is not positive");
  section.backgroundCameraColor = record.value("backgroundCameraColor", std::string("#000000"));
  const json& edges = record.at("edges");
  section.leftEdge = coordinate(edges.at("left"), "edges.left");
  section.rightEdge = coordinate(edges.at("right"), "edges.right");
  section.leftEdgeForSnapping = coordinate(edges.at("leftForSnapping"), "edges.leftForSnapping");
  section.rightEdgeForSnapping = coordinate(edges.at("rightForSnapping"), "edges.rightForSnapping");
  if (section.rightEdge <= section.leftEdge) fail("the right edge is not right of the left edge");
  section.ground = artReference(record.at("ground"), "ground");
  section.pathNode = artReference(record.at("pathNode"), "pathNode");
  // Zero and negative distances are raised to 0.0001, which keeps the division in checkDotCount
  // away from zero. At that spacing the limit of 1000 dots is reached at a length of 0.1, so this
  // must be set before the paths are checked.
  section.dotDistance = std::max(0.0001f, coordinate(record.value("dotDistance", json(1.0)), "dotDistance"));
  section.path = points(record, "path");
  section.offshootPath = points(record, "offshootPath");
  checkDotCount(section.path, section.dotDistance, "path");
  checkDotCount(section.offshootPath, section.dotDistance, "offshootPath");
  section.buttons = placedButtons(record, "buttons", "level");
  // Each level must equal the first plus its index: 11, 12, 13 passes, while 11, 13 fails at index
  // 1, where 12 is expected. Duplicates and wrong order fail the same way; an empty list passes.
  for (std::size_t i = 1; i < section.buttons.size(); ++i) {
    if (section.buttons[i].level != section.buttons[0].level + static_cast<int>(i))
      fail("buttons are not consecutive levels at level " + std::to_string(section.buttons[i].level));
  }
  section.narrativeButtons = placedButtons(record, "narrativeButtons", "unlockAfterLevel");
  section.chestButtons = placedButtons(record, "chestButtons", "unlockAfterLevel");
  // Three times the button limit, 180 names, leaves room for one entry per button of all three
  // kinds.
  for (const json& name : listField(record, "navigation", 3 * MapSectionRecord::kMaxButtons)) {
    section.navigation.push_back(name.get<std::string>());
  }
  for (const json& entry : listField(record, "decorations", MapSectionRecord::kMaxDecorations)) {
    section.decorations.push_back({artReference(entry.at("art"), "decoration art"), point(entry.at("at"), "decoration"),
                                   entry.value("flipX", false), bopKind(entry.value("bop", std::string("none")))});
  }
  return section;
}

}  // namespace

std::vector<std::string> MapSectionRecord::artReferences() const {
  // Ground and path node come first, followed by the decorations in record order.
  std::vector<std::string> references{ground, pathNode};
  for (const auto& decoration : decorations) references.push_back(decoration.art);
  return references;
}

std::optional<MapSectionRecord> MapSectionRecord::fromJson(std::string_view text, std::string& error) {
  try {
    return parse(json::parse(text));
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace carom
