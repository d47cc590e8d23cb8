/*
 * Checks the reordering that puts draws of the same kind next to each other so they can share a
 * call. The order under test is a list of indices into the submitted draws. Small cases compare it
 * with exact expected lists, and a large random frame is judged by two helpers: one counts the
 * runs left, the other checks that overlapping draws kept their sequence. A kind is the texture,
 * blend mode and clip taken together.
 */
#include "platform/render/BatchOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace carom {
namespace {

using Draw = BatchOrder::Draw;

// Stand-ins for textures: the list only compares them.
SDL_Texture* const kBall = reinterpret_cast<SDL_Texture*>(0x10);
SDL_Texture* const kDigit = reinterpret_cast<SDL_Texture*>(0x20);
SDL_Texture* const kBlock = reinterpret_cast<SDL_Texture*>(0x30);

Draw at(SDL_Texture* texture, float x, float y = 0.0f, float side = 10.0f) {
  return {texture, SDL_BLENDMODE_BLEND, -1, {x, y, side, side}};
}

bool sameKind(const Draw& a, const Draw& b) { return a.texture == b.texture && a.blend == b.blend && a.clip == b.clip; }

// A run starts at the first draw and wherever the kind differs from the draw before. Ball, digit,
// ball, digit makes four runs as submitted and two in the order {0, 2, 1, 3}.
std::size_t runsOf(const std::vector<Draw>& draws, const std::vector<std::uint32_t>& order) {
  std::size_t runs = 0;
  for (std::size_t i = 0; i < order.size(); ++i) runs += i == 0 || !sameKind(draws[order[i - 1]], draws[order[i]]);
  return runs;
}

bool overlap(const SDL_FRect& a, const SDL_FRect& b) {
  // Strict comparisons: squares spanning 0 to 10 and 10 to 20 share an edge but do not overlap.
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Every draw once, and any two that overlap still in their first order.
void expectSamePicture(const std::vector<Draw>& draws, const std::vector<std::uint32_t>& order) {
  std::vector<std::uint32_t> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  ASSERT_EQ(sorted.size(), draws.size());
  // Sorted, the order must read 0, 1, 2 and so on, which rules out missing and repeated draws.
  // This has to pass before the loop below uses the entries as indices.
  for (std::uint32_t i = 0; i < sorted.size(); ++i) ASSERT_EQ(sorted[i], i);
  // The inverse of the order: where each draw ended up. The order {0, 3, 1, 2} gives positions {0,
  // 2, 3, 1}.
  std::vector<std::size_t> position(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) position[order[i]] = i;
  for (std::size_t a = 0; a < draws.size(); ++a) {
    for (std::size_t b = a + 1; b < draws.size(); ++b) {
      if (overlap(draws[a].bounds, draws[b].bounds)) {
        EXPECT_LT(position[a], position[b]) << "draws " << a << " and " << b << " overlap";
      }
    }
  }
}

TEST(BatchOrder, GroupsDrawsOfOneKindOnlyPastDrawsTheyDoNotOverlap) {
  struct Case {
    const char* name;
    std::vector<Draw> draws;
    std::vector<std::uint32_t> expected;
  };
  // Both variants sit at x = 40, clear of the digit at 20 to 30, so nothing but their different
  // kind keeps them from moving forward.
  Draw clipped = at(kBall, 40);
  clipped.clip = 0;
  Draw added = at(kBall, 40);
  added.blend = SDL_BLENDMODE_ADD;
  // In the fourth case the ball at 30 merely touches the digit's edge, yet it overlaps the ball at
  // 25, which the digit holds back. Moving it forward would put it beneath that ball.
  const Case cases[] = {
      {"blocks apart, each with its digit", {at(kBall, 0), at(kDigit, 0), at(kBall, 20), at(kDigit, 20)}, {0, 2, 1, 3}},
      {"a ball under the digit it passes stays", {at(kBall, 0), at(kDigit, 20), at(kBall, 25)}, {0, 1, 2}},
      {"a later one joins past the one that could not", {at(kBall, 0), at(kDigit, 20), at(kBall, 25), at(kBall, 60)},
       {0, 3, 1, 2}},
      {"one that overlaps a blocked draw of its kind waits too",
       {at(kBall, 0), at(kDigit, 20), at(kBall, 25), at(kBall, 30)}, {0, 1, 2, 3}},
      {"another clip is another kind", {at(kBall, 0), at(kDigit, 20), clipped}, {0, 1, 2}},
      {"another blend mode is another kind", {at(kBall, 0), at(kDigit, 20), added}, {0, 1, 2}},
      {"edges that only touch do not overlap", {at(kBall, 0), at(kDigit, 10), at(kBall, 20)}, {0, 2, 1}},
  };
  // Shared by all cases, so anything left over from one list would show up in the next.
  BatchOrder batching;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(batching.order(c.draws), c.expected);
  }
}

TEST(BatchOrder, LooksOnlyABoundedWayAhead) {
  // The number of digits between two balls. One below the limit, the second ball still joins the
  // first and two runs remain; at the limit it stays behind and makes a third.
  for (const std::size_t others : {BatchOrder::kLookAhead - 1, BatchOrder::kLookAhead}) {
    SCOPED_TRACE(others);
    std::vector<Draw> draws{at(kBall, 0)};
    // The digits lie at y = 100 and the balls at 0 and 50, so no overlap interferes and distance
    // in the list is all that counts.
    for (std::size_t i = 0; i < others; ++i) draws.push_back(at(kDigit, 20.0f * static_cast<float>(i + 1), 100));
    draws.push_back(at(kBall, 0, 50));
    BatchOrder batching;
    EXPECT_EQ(runsOf(draws, batching.order(draws)), others < BatchOrder::kLookAhead ? 2u : 3u);
  }
}

// A playfield's worth of balls, each with a trail, among blocks with digits: many calls become a
// few, and the picture stays.
TEST(BatchOrder, AFrameOfMixedDrawsKeepsItsPictureInFarFewerRuns) {
  std::mt19937 random(20261228);
  std::uniform_real_distribution<float> x(0.0f, 1000.0f);
  std::uniform_real_distribution<float> y(0.0f, 1800.0f);
  // A null texture is a kind of its own here, like an untextured fill.
  SDL_Texture* const trail = nullptr;
  std::vector<Draw> draws;
  for (int block = 0; block < 40; ++block) {
    const float bx = x(random);
    const float by = y(random);
    draws.push_back({kBlock, SDL_BLENDMODE_BLEND, -1, {bx, by, 120, 120}});
    // Lies inside its block, so each digit has to stay after the block it was drawn on.
    draws.push_back({kDigit, SDL_BLENDMODE_BLEND, -1, {bx + 30, by + 40, 60, 40}});
  }
  for (int ball = 0; ball < 200; ++ball) {
    const float bx = x(random);
    const float by = y(random);
    // The trail ends at the x where its ball begins, so the two touch without overlapping.
    draws.push_back({trail, SDL_BLENDMODE_BLEND, -1, {bx - 40, by + 10, 40, 12}});
    draws.push_back(at(kBall, bx, by, 24));
  }
  BatchOrder batching;
  const std::vector<std::uint32_t>& order = batching.order(draws);
  expectSamePicture(draws, order);
  std::vector<std::uint32_t> unchanged(draws.size());
  for (std::uint32_t i = 0; i < unchanged.size(); ++i) unchanged[i] = i;
  // No two neighbours are alike as submitted, so the 480 draws make 480 runs. Reordering must
  // bring that below 120.
  EXPECT_EQ(runsOf(draws, unchanged), draws.size());
  EXPECT_LT(runsOf(draws, order), draws.size() / 4);
}

}  // namespace
}  // namespace carom
