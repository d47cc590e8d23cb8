/*
 * Tests the rules by which remote config values become commands: which keys count, how a value
 * splits into lines, and which line a text search returns. The search runs against a service that
 * answers from a fixed list, so the order of the keys is known.
 */
#include "engine/remoteconfig/RemoteConfigCommands.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/services/RemoteConfigService.h"

namespace carom {
namespace {

// Values held in a fixed order, as a service answers them.
class FixedValues : public RemoteConfigService {
 public:
  // The inner optional separates a key without text from an absent one: hasKey() is true for the
  // first only, while stringValue() returns nullopt for both.
  explicit FixedValues(std::vector<std::pair<std::string, std::optional<std::string>>> values)
      : values_(std::move(values)) {}
  void fetch(const Attributes&) override {}
  void poll() override {}
  std::vector<std::string> keys() const override {
    std::vector<std::string> keys;
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
  }
  bool hasKey(std::string_view key) const override { return find(key) != nullptr; }
  std::optional<std::string> stringValue(std::string_view key) const override {
    const auto* entry = find(key);
    return entry ? entry->second : std::nullopt;
  }

 private:
  // The pointer leads into values_, which does not change after construction; with duplicate keys
  // the first entry wins.
  const std::pair<std::string, std::optional<std::string>>* find(std::string_view key) const {
    for (const auto& entry : values_) {
      if (entry.first == key) return &entry;
    }
    return nullptr;
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> values_;
};

TEST(RemoteConfigCommands, HandledKeys) {
  // The prefix rc_ must be lower case, but rc_demo_ is shut out in capitals too. rc_demox passes,
  // as it lacks the second underscore.
  const std::pair<const char*, bool> cases[] = {
      {"rc_levels", true}, {"rc_", true},          {"RC_levels", false}, {"rc_demo_x", false},
      {"rc_DEMO_x", false}, {"rc_demox", true},    {"levels", false},    {"", false},
  };
  for (const auto& [key, handled] : cases) EXPECT_EQ(RemoteConfigCommands::shouldHandleKey(key), handled) << key;
}

TEST(RemoteConfigCommands, SplitsAtEveryBreakKeepingEmptyPieces) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(RemoteConfigCommands::breakdownCommand("a[br]b[br]c[br]"), (Lines{"a", "b", "c", ""}));
  EXPECT_EQ(RemoteConfigCommands::breakdownCommand(""), Lines{""});
  // The first [br is not followed by its closing bracket, so the break is found at index 3, which
  // leaves [br before it and ] after it.
  EXPECT_EQ(RemoteConfigCommands::breakdownCommand("[br[br]]"), (Lines{"[br", "]"}));
  EXPECT_TRUE(RemoteConfigCommands::breakdownCommand(std::nullopt).empty());
}

TEST(RemoteConfigCommands, FindsTheFirstLiveLineContainingTheText) {
  const FixedValues service({{"rc_z", "//setEnv\tIsInChina\tyes[br]echo"},
                             {"rc_demo_a", "setEnv\tIsInChina\tdemo"},
                             {"rc_y", std::nullopt},
                             {"rc_x", "setEnv\tIsInChina\tno[br]setEnv\tIsInChina\tyes"}});
  // rc_z holds only a // line and echo, rc_demo_a is not a handled key and rc_y has no text, so
  // the first line of rc_x wins.
  EXPECT_EQ(RemoteConfigCommands::findCommandThatContains(service, "IsInChina"), "setEnv\tIsInChina\tno");
  EXPECT_FALSE(RemoteConfigCommands::findCommandThatContains(service, "isinchina").has_value());
}

}  // namespace
}  // namespace carom
