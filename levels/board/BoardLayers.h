#pragma once

#include <cstdint>

namespace carom {

constexpr std::uint32_t layerBit(int layer) { return 1u << layer; }

// The physics layers of the board's blocks: where the board's cell queries look and where a block
// flying into its cell waits. The playfield's physics table takes its block layers from here, so
// the board and the block colliders agree.
struct BoardLayers {
  static constexpr int kBlockLayer = 9;         // the block collider's own layer
  static constexpr int kPassThroughLayer = 12;  // triggers balls fly through
  static constexpr int kSinkholeOpenLayer = 15;
  static constexpr int kSinkholeClosedLayer = 16;
  static constexpr int kInsertingBlockLayer = 18;  // a block flying into its cell

  // The blocks, for box queries (cells, bombs, sliders, explosions).
  static constexpr std::uint32_t kBlockMask = layerBit(kBlockLayer) | layerBit(kPassThroughLayer) |
                                              layerBit(kSinkholeOpenLayer) | layerBit(kSinkholeClosedLayer);
};

}  // namespace carom
