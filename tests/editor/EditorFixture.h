#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string_view>

#include "editor/cells/LevelEditorBlockPlace.h"
#include "editor/cells/LevelEditorCellTemplates.h"
#include "editor/controller/LevelEditorController.h"
#include "engine/logging/KDebug.h"
#include "engine/random/KuldraRandom.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/themes/TilesetController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "tests/support/TestGame.h"

namespace carom::testing {

// Rows and tables the editor tests load: a hand-placed set of five rows, a generated set of
// twenty rows sharing one set of tables, and the editor's template row.
inline constexpr std::string_view kEditorRows =
    "_dbc\tcnt_two\t0\t100\t0\t0\t0\t0\t0\n"
    "_dbp\tpos_any\t10\t10\t10\t10\t10\t10\t10\n"
    "_dbsv1\tbs_square\tsquare\t10\n"
    "_dsr\tsr_left\tsquare\tnone\tnone\tnone\tnone\tnone\tnone\n"
    "_dsr\tsr_right\tnone\tnone\tnone\tnone\tnone\tnone\tangle:90\n"
    "_dlr\tfive\t0\tnone\tnone\tnone\tnone\t0\tsr_left\t0\t0\t1\t1\t1\t1\n"
    "_dlr\tfive\t1\tcnt_two\tpos_any\tbs_square\tnone\t0\tnone\t0\t0\t1\t1\t1\t1\n"
    "_dlr\tfive\t4\tnone\tnone\tnone\tnone\t0\tsr_right\t0\t0\t1\t1\t1\t1\n"
    "_dlr\ttwenty\t0\tcnt_two\tpos_any\tbs_square\tnone\t0\tnone\t0\t0\t1\t1\t1\t1\n"
    "_dlr\ttwenty\t19\tcnt_two\tpos_any\tbs_square\tnone\t0\tnone\t0\t0\t1\t1\t1\t1\n"
    "_dlr\tdefaultLevelRow\t0\tcnt_two\tpos_any\tbs_square\tnone\t0\tnone\t0\t0\t1\t1\t1\t1\n";

// The editor's controller over a board of the rows above, the cell recipes, and a tileset in
// which squares and jellies do not turn and angles have art for 0, 90 and 180 degrees only.
class EditorTest : public ::testing::Test {
 protected:
  EditorTest() {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    // Generated rows and random angles draw from the shared random source.
    KuldraRandom::seedUnseeded(20261228);
    board = &ProceduralLevelFactory::addTo(*GameObject::create("Board"));
    board->blockRowControl.bootstrap(kEditorRows);
    editor = GameObject::create("LevelEditorController")->addComponent<LevelEditorController>();
    editor->factory = Ref<ProceduralLevelFactory>(board);
    LevelEditorCellTemplates::registerAll();

    auto* tiles = GameObject::create("TilesetController")->addComponent<TilesetController>();
    auto tileset = std::make_shared<PlayfieldTileset>();
    const auto art = std::make_shared<const TileArt>();
    tileset->tiles.push_back(tile(BlockType::square, {0}, art));
    tileset->tiles.push_back(tile(BlockType::jelly, {0}, art));
    tileset->tiles.push_back(tile(BlockType::polymorph, {0}, art));
    tileset->tiles.push_back(tile(BlockType::angle, {0, 90, 180}, art));
    tileset->bootstrap();
    tiles->tilesets = {tileset};
    tiles->currentTileset = tileset;
    tiles->hasBootstrapped = true;
  }

  ~EditorTest() override { KDebug::SetLogLevel(KDebug::LogLevel::None); }

  static TilesetMeta tile(BlockType type, std::initializer_list<int> angles, const TilesetMeta::Art& art) {
    TilesetMeta meta;
    meta.blockType = type;
    for (int angle : angles) {
      (angle == 0 ? meta.svgForRotation0 : angle == 90 ? meta.svgForRotation90 : meta.svgForRotation180) = art;
    }
    meta.calculateCanRotate();
    return meta;
  }

  static LevelEditorBlockPlace* cell() {
    GameObject* made = instantiate(LevelEditorCellTemplates::kCell);
    auto* place = made ? made->getComponent<LevelEditorBlockPlace>() : nullptr;
    if (place) place->attachIconControllers();
    return place;
  }

  TestGame test;
  ProceduralLevelFactory* board = nullptr;
  LevelEditorController* editor = nullptr;
};

}  // namespace carom::testing
