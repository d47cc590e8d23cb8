#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector.h"

namespace carom {

// One map section as its content file describes it (the format is in meta/map/README.md). Positions
// are in map units from the section's centre, y up. Parsing checks counts, ranges and references,
// so a section that loads is safe to build.
struct MapSectionRecord {
  struct PlacedButton {
    int level = 0;
    Vector2 at;
  };
  // How a decoration moves: not at all, a slow or a fast sway, or a bop that starts at random on
  // or off the beat.
  enum class Bop { none, slow, fast, random };
  struct Decoration {
    std::string art;
    Vector2 at;
    bool flipX = false;
    Bop bop = Bop::none;
  };

  static constexpr int kMaxButtons = 60;
  static constexpr int kMaxPathPoints = 200;
  static constexpr int kMaxDecorations = 100;
  // Dots one path may ask for, measured along its straight legs.
  static constexpr int kMaxPathDots = 1000;
  static constexpr float kMaxExtent = 100000.0f;

  std::string name;
  std::string mapID = "main";
  int startLevel = 0;
  int endLevel = 0;
  Vector2 size;
  std::string backgroundCameraColor;
  float leftEdge = 0, rightEdge = 0, leftEdgeForSnapping = 0, rightEdgeForSnapping = 0;
  // Art references: "<bundle>/<svg asset>".
  std::string ground;
  std::string pathNode;
  float dotDistance = 1.0f;
  std::vector<Vector2> path;
  std::vector<Vector2> offshootPath;
  // The level buttons in level order without gaps; narrative and chest buttons by the level they follow.
  std::vector<PlacedButton> buttons;
  std::vector<PlacedButton> narrativeButtons;
  std::vector<PlacedButton> chestButtons;
  // Game-controller order: button object names.
  std::vector<std::string> navigation;
  std::vector<Decoration> decorations;

  // Every art reference the section draws (duplicates included).
  std::vector<std::string> artReferences() const;

  // The record, or none with the reason in `error`.
  static std::optional<MapSectionRecord> fromJson(std::string_view text, std::string& error);
};

}  // namespace carom
