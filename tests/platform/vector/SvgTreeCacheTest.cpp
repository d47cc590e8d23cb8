/*
 * Checks that a bounded, shared cache of parsed SVG trees does not show in what is drawn. It makes
 * more documents than the cache keeps, then compares pixels and parse counts; the order matters,
 * since drawing a document whose tree was let go brings that tree back.
 */
#include "platform/vector/SvgTreeCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/vector/SvgDocument.h"

namespace carom {
namespace {

std::string label(int number) {
  // The width runs from 1 to 36, so with x at 2 the right edge stays within 38 of the 40 units.
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect x="2" y="2" width=")" +
         std::to_string(number % 36 + 1) + R"(" height="16" fill="#30c0ff" stroke="#1b2230"/></svg>)";
}

std::vector<std::uint32_t> pixelsOf(const SvgDocument& document) {
  SDL_Surface* surface = document.rasterise(40, 20);
  if (surface == nullptr) return {};
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(surface->w * surface->h));
  for (int y = 0; y < surface->h; ++y) {
    // Rows are copied one by one because the pitch, the bytes from one row to the next, may exceed
    // width times four.
    std::memcpy(pixels.data() + y * surface->w, static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch,
                static_cast<std::size_t>(surface->w) * 4);
  }
  SDL_FreeSurface(surface);
  return pixels;
}

TEST(SvgTreeCache, KeepsTheLatestTreesAndDrawsALetGoDocumentAsBefore) {
  SvgTreeCache& cache = SvgTreeCache::shared();
  std::vector<std::unique_ptr<SvgDocument>> labels;
  labels.push_back(SvgDocument::fromText("label_0", label(0)));
  const std::vector<std::uint32_t> first = pixelsOf(*labels.front());
  ASSERT_FALSE(first.empty());
  // With label 0 this makes kKept + 9 documents, so nine trees have to go, the first label's among
  // them.
  for (int n = 1; n <= static_cast<int>(SvgTreeCache::kKept) + 8; ++n) {
    labels.push_back(SvgDocument::fromText("label_" + std::to_string(n), label(n)));
  }
  EXPECT_EQ(cache.size(), SvgTreeCache::kKept) << "the oldest trees were let go";

  const std::size_t parses = cache.parses();
  EXPECT_EQ(pixelsOf(*labels.front()), first) << "parsed again from its text, drawn the same";
  EXPECT_EQ(pixelsOf(*labels.front()), first);
  EXPECT_EQ(cache.parses(), parses + 1) << "parsed again once, then kept";
  pixelsOf(*labels.back());
  EXPECT_EQ(cache.parses(), parses + 1) << "a document just made is drawn from the tree its check parsed";

  labels.clear();
  // The cache is shared, so zero also needs that no document outside this test still has a tree in
  // it.
  EXPECT_EQ(cache.size(), 0u) << "a document that goes lets its tree go";
}

}  // namespace
}  // namespace carom
