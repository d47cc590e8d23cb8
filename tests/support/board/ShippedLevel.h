#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/commands/Command.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/catalogue/LevelMeta.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "playfield/board/SceneBlockTemplate.h"

namespace carom::testing {

// Every level of the shipped catalogue (assets/config/levels.txt), in file order.
inline std::vector<LevelMeta> shippedLevels() {
  const auto levels = Files::readText(CAROM_ASSETS "/config/levels.txt");
  std::istringstream lines(levels.value_or(""));
  std::vector<LevelMeta> found;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("_dlv3\t", 0) == 0) found.emplace_back(Command(line, true, true, false), 3);
  }
  return found;
}

// The record of one shipped level; empty when absent.
inline LevelMeta shippedLevel(std::string_view id) {
  for (LevelMeta& level : shippedLevels()) {
    if (level.levelID == id) return std::move(level);
  }
  return {};
}

// A board on the playfield object that builds the game's own blocks from the shipped rows.
inline ProceduralLevelFactory& addBoardWithShippedRows(GameObject& playfield) {
  ProceduralLevelFactory& factory = ProceduralLevelFactory::addTo(playfield);
  factory.blockPool.bootstrap({std::make_shared<SceneBlockTemplate>(playfield.transform(), BlockType::square)});
  factory.blockRowControl.bootstrap(Files::readText(CAROM_ASSETS "/config/rows.txt").value_or(""));
  return factory;
}

}  // namespace carom::testing
