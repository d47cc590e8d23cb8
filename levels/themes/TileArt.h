#pragma once

#include <string>

namespace carom {

// One vector image of the playfield art: its name and its SVG document text.
struct TileArt {
  std::string name;
  std::string svgText;
};

}  // namespace carom
