/*
 * Checks the shipped map section data and the parser that reads it. The first test loads the
 * listed sections, an event section and the coming-soon section, then compares their level ranges,
 * art, buttons and navigation. The second breaks one good JSON text in a single place at a time
 * and looks for the matching reason in the error. The last one runs without the map scene and
 * checks how a refused section is logged.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/logging/KDebug.h"
#include "meta/map/MapArt.h"
#include "meta/map/MapSectionTemplate.h"
#include "platform/log/Log.h"
#include "tests/meta/map/MapTestScene.h"

namespace carom {
namespace {

class MapContentTest : public MapTestScene {};

TEST_F(MapContentTest, EveryShippedLevelHasOneButtonOnOneSectionAndAllArtResolves) {
  const auto list = MapSectionList::shipped();
  ASSERT_TRUE(list);
  MapArt art;
  std::vector<std::shared_ptr<const MapSectionRecord>> records;
  for (const auto& entry : list->sections) {
    const auto loaded = entry.theSection.LoadAsset<MapSectionTemplate>(true);
    ASSERT_TRUE(loaded) << entry.theSection.GetGUID();
    records.push_back(loaded->record);
    // The level range stands both in the list and in the section's own record, so the two copies
    // must agree.
    EXPECT_EQ(loaded->record->startLevel, entry.startLevel) << entry.theSection.GetGUID();
    EXPECT_EQ(loaded->record->endLevel, entry.endLevel) << entry.theSection.GetGUID();
  }
  // The event section is named by hand because the loop above covers only the list's sections.
  for (const char* extra : {"map-event-springfair"}) {
    const auto loaded = AssetProxy(extra, extra).LoadAsset<MapSectionTemplate>(true);
    ASSERT_TRUE(loaded) << extra;
    records.push_back(loaded->record);
  }
  const auto comingSoon = list->comingSoonSection.LoadAsset<MapSectionTemplate>(true);
  ASSERT_TRUE(comingSoon);
  records.push_back(comingSoon->record);

  // A multiset keeps repeats: a level placed on two sections counts 2 and fails below, where a
  // plain set would hide it.
  std::multiset<int> mainLevels;
  for (const auto& record : records) {
    SCOPED_TRACE(record->name);
    for (const auto& reference : record->artReferences()) EXPECT_NE(art.find(reference), nullptr) << reference;
    for (const auto& button : record->buttons) {
      EXPECT_TRUE(button.level >= record->startLevel && button.level <= record->endLevel) << button.level;
      if (record->mapID == "main") mainLevels.insert(button.level);
    }
    // Navigation needs one entry for each button of any kind: ten levels, two chats and one chest
    // would make 13. Only the number is compared, not which buttons are named.
    EXPECT_EQ(record->navigation.size(),
              record->buttons.size() + record->narrativeButtons.size() + record->chestButtons.size());
  }
  for (int level = 1; level <= 60; ++level) EXPECT_EQ(mainLevels.count(level), 1u) << level;
  // The loop proves that 1 to 60 occur once each; the total rules out any other level, such as 0
  // or 61.
  EXPECT_EQ(mainLevels.size(), 60u);
  EXPECT_FALSE(game.log().contains("error"));
}

TEST_F(MapContentTest, ASectionFileThatBreaksTheFormatIsRefusedWithItsReason) {
  const std::string valid =
      R"({"name": "S", "startLevel": 1, "endLevel": 2, "size": [100, 100],
          "edges": {"left": -50, "right": 50, "leftForSnapping": -50, "rightForSnapping": 50},
          "ground": "map-art-meadow/ground", "pathNode": "map-art-meadow/dot",
          "buttons": [{"level": 1, "at": [0, 0]}, {"level": 2, "at": [10, 0]}]})";
  std::string error;
  // The unbroken text must parse first, or a case below could be refused for a reason it did not
  // introduce.
  ASSERT_TRUE(MapSectionRecord::fromJson(valid, error)) << error;

  struct Case {
    std::string from, to, reason;
  };
  // The two dot cases use paths whose points are in range but which would need too many dots: 80
  // units at 0.0001 apart is 800,000, and 180,000 units at 0.1 apart is 1.8 million.
  const Case cases[] = {
      {R"("level": 2)", R"("level": 3)", "not consecutive"},
      {R"("endLevel": 2)", R"("endLevel": 0)", "below startLevel"},
      {R"("map-art-meadow/ground")", R"("../../etc/ground")", "not \"<bundle>/<art>\""},
      {R"("right": 50)", R"("right": -60)", "right edge"},
      {R"([10, 0])", R"([1e30, 0])", "out of range"},
      {R"("size": [100, 100])", R"("size": [100])", "pair"},
      {R"("startLevel": 1)", R"("startLevel": "one")", "whole number"},
      {R"("buttons")", R"("dotDistance": 0.0001, "path": [[-40, 0], [40, 0]], "buttons")", "dots"},
      {R"("buttons")", R"("dotDistance": 0.1, "offshootPath": [[0, -90000], [0, 90000]], "buttons")", "dots"},
  };
  for (const Case& c : cases) {
    std::string broken = valid;
    // Replaces the first match only. The text in "from" must occur in the valid JSON, as replace
    // throws when find has found nothing.
    broken.replace(broken.find(c.from), c.from.size(), c.to);
    error.clear();
    EXPECT_FALSE(MapSectionRecord::fromJson(broken, error)) << c.to;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  std::string crowded = valid;
  std::string many;
  // Counting up to and including the limit adds exactly one decoration too many.
  for (int i = 0; i <= MapSectionRecord::kMaxDecorations; ++i)
    many += std::string(i ? "," : "") + R"({"art": "map-art-meadow/tree", "at": [0, 0]})";
  // The last closing brace ends the outer object, so the list goes in as its final member.
  crowded.insert(crowded.rfind('}'), R"(, "decorations": [)" + many + "]");
  EXPECT_FALSE(MapSectionRecord::fromJson(crowded, error));
  EXPECT_NE(error.find("more than"), std::string::npos) << error;
}

TEST(MapContentWarnings, ARefusedSectionIsAWarningAtEveryLogLevelOnce) {
  KDebug::SetLogLevel(KDebug::LogLevel::None);
  const std::string text = R"({"name": "S", "startLevel": 1})";
  const BundleAsset broken{"Map_Broken_Test", "json", std::vector<std::uint8_t>(text.begin(), text.end())};
  // Set up before the first load, because the second load of the same asset adds no entry.
  Log::Capture log;
  EXPECT_EQ(MapSectionTemplate::fromBundleAsset(broken), nullptr);
  EXPECT_EQ(MapSectionTemplate::fromBundleAsset(broken), nullptr);
  const auto entries = log.entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].severity, LogSeverity::Warning);
  EXPECT_NE(entries[0].message.find("Map_Broken_Test is not a map section"), std::string::npos);
}

}  // namespace
}  // namespace carom
