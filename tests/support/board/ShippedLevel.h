#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/commands/Command.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/catalogue/LevelMeta.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "playfield/board/SceneBlockTemplate.h"

namespace carom::testing {

// The record of one level of the shipped catalogue (assets/config/levels.txt); empty when absent.
inline LevelMeta shippedLevel(std::string_view id) {
  const auto levels = Files::readText(CAROM_ASSETS "/config/levels.txt");
  std::istringstream lines(levels.value_or(""));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("_dlv3\t" + std::string(id) + "\t", 0) == 0) return LevelMeta(Command(line, true, true, false), 3);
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
