/*
 * Checks the static random facade, which is seeded between Init and Clear and can write its seeds
 * to a file. Seeded draws are compared with a recording and with a separate PRNG of the same seed,
 * unseeded ones with their own repetition and their bounds. The generator, the logging flag and
 * the data folder outlive a single test, so tests clear or restore what they rely on.
 */
#include "engine/random/KuldraRandom.h"

#include <gtest/gtest.h>

#include <bit>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/collections/ListExtensions.h"
#include "platform/files/Files.h"
#include "tests/support/SeededDraws.h"

namespace carom {
namespace {

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, '\t')) out.push_back(field);
  return out;
}

// Lets floats be compared bit for bit, so a difference in the last place or between 0 and -0
// counts.
std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Replays a recorded sequence of seeded facade calls; any change to the generator, the fraction,
// the ranges, the text hash or the shuffle's draws shows up here.
TEST(KuldraRandomTest, SeededCallsMatchRecording) {
  std::ifstream file(CAROM_FIXTURES "/random/seeded_facade.txt");
  ASSERT_TRUE(file) << "missing fixture";
  std::string line;
  int checked = 0;
  // The lines must be played in file order, since seeded calls move one generator on: a draw too
  // many shifts the results after it. Floats are recorded as hexadecimal bit patterns, integers in
  // decimal.
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto f = fields(line);
    SCOPED_TRACE(line);
    if (f[0] == "init") {
      KuldraRandom::Init(std::stoull(f[1]));
    } else if (f[0] == "init_text") {
      KuldraRandom::Init(std::string_view(f[1]));
    } else if (f[0] == "value") {
      EXPECT_EQ(bits(KuldraRandom::value()), std::stoul(f[1], nullptr, 16));
    } else if (f[0] == "range_int") {
      EXPECT_EQ(KuldraRandom::Range(std::stoi(f[1]), std::stoi(f[2])), std::stoi(f[3]));
    } else if (f[0] == "range_float") {
      EXPECT_EQ(bits(KuldraRandom::Range(std::stof(f[1]), std::stof(f[2]))), std::stoul(f[3], nullptr, 16));
    } else if (f[0] == "shuffle") {
      std::vector<int> list;
      for (int i = 0; i < std::stoi(f[1]); ++i) list.push_back(i);
      ListExtensions::Shuffle(list);
      std::string order;
      for (int v : list) order += (order.empty() ? "" : ",") + std::to_string(v);
      EXPECT_EQ(order, f[2]);
    } else {
      ADD_FAILURE() << "unknown call";
    }
    ++checked;
  }
  KuldraRandom::Clear();
  // Keeps a fixture of nothing but comments from passing without a check.
  EXPECT_GT(checked, 0);
}

TEST(KuldraRandomTest, SeededOnlyBetweenInitAndClear) {
  KuldraRandom::Init(31);
  // The reference makes the same calls in the same order, so the results stay equal only while
  // both use the same number of outputs.
  PRNG reference(false, 31);
  EXPECT_EQ(KuldraRandom::value(), reference.value());
  EXPECT_EQ(KuldraRandom::Range(0, 100), reference.Range(0, 100));
  const auto p = KuldraRandom::onUnitSphere();
  const auto q = reference.onUnitSphere();
  EXPECT_EQ(p.x, q.x);
  EXPECT_EQ(p.z, q.z);
  KuldraRandom::Init(31);
  EXPECT_EQ(carom::testing::drawsSinceInit(31), 0) << "a second Init starts afresh";
  KuldraRandom::Clear();
  EXPECT_EQ(KuldraRandom::generator, nullptr);
}

TEST(KuldraRandomTest, ASeededUnseededSourceRepeatsItsDraws) {
  KuldraRandom::Clear();
  const auto draws = [] {
    KuldraRandom::seedUnseeded(77);
    std::vector<float> values;
    for (int i = 0; i < 8; ++i) values.push_back(KuldraRandom::value());
    return values;
  };
  EXPECT_EQ(draws(), draws());
}

TEST(KuldraRandomTest, UnseededRangesKeepTheirBounds) {
  KuldraRandom::Clear();
  bool sawMin = false;
  bool sawTop = false;
  for (int i = 0; i < 2000; ++i) {
    const auto n = KuldraRandom::Range(-1, 2);
    ASSERT_GE(n, -1);
    ASSERT_LT(n, 2);
    sawMin |= n == -1;
    sawTop |= n == 1;
    const float f = KuldraRandom::Range(2.0f, 3.0f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 3.0f);
    const float v = KuldraRandom::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
  // Integers stop below the upper bound, so -1 and 1 are the extremes to be seen. With three
  // possible values, 2000 even draws miss a given one with a chance of about (2/3)^2000.
  EXPECT_TRUE(sawMin && sawTop);
  const auto u = KuldraRandom::onUnitSphere();
  EXPECT_NEAR(u.x * u.x + u.y * u.y + u.z * u.z, 1.0f, 1e-5f);
}

TEST(KuldraRandomTest, SeedLogWhenLogging) {
  // The process id keeps test runs in parallel out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("carom_seedlog_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  Files::setDataFolder(folder);
  KuldraRandom::IsLogging = true;
  auto readLog = [&] {
    std::ifstream log(folder / "seedlog.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    return lines;
  };
  // Init writes the heading, the rule and 42; seeding the live generator again adds 43 to the same
  // section, which makes four lines.
  KuldraRandom::Init(42);
  KuldraRandom::generator->seed(43);
  auto lines = readLog();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].rfind("PRNG seeds for ", 0), 0u);
  EXPECT_EQ(lines[1], "-------------------");
  EXPECT_EQ(lines[2], "42");
  EXPECT_EQ(lines[3], "43");
  KuldraRandom::Init(std::string_view("abc"));  // a new section replaces the file
  lines = readLog();
  ASSERT_EQ(lines.size(), 3u);
  // For text the log holds the hash and not the text itself.
  EXPECT_EQ(lines[2], "1099313834");
  KuldraRandom::Clear();
  KuldraRandom::IsLogging = false;
  Files::setDataFolder({});
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace carom
