/*
 * Tests the graphics library against a fake loader that keeps each callback until the test answers
 * it. This lets a test decide when a load ends and whether it fails, while the counters show how
 * often the library asked. The block list and the social graphics load apart: the list is retried
 * by time after a failure, a social graphic only when it is asked for again. The static lookups
 * reach the library that the fixture made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scheduling/AnimationHelper.h"
#include "platform/canvas/Image.h"
#include "platform/core/GameObject.h"
#include "platform/vector/SvgDocument.h"
#include "tests/support/TestGame.h"
#include "ui/sprites/SvgLibrary.h"

namespace carom {
namespace {

SvgGraphic squareGraphic(const std::string& name) {
  return SvgDocument::fromText(
      name, R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10"/></svg>)");
}

// Answers loads when the test says so, counting them.
struct FakeLoader : SvgLibrary::Loader {
  // The callback is only stored. A second load replaces a stored one, so a test must answer each
  // load before it causes the next.
  void loadList(const AssetProxy&, std::function<void(std::shared_ptr<AssetProxyListSvgs>)> done) override {
    ++listLoads;
    pendingList = std::move(done);
  }
  void loadGraphic(const AssetProxy& graphic, std::function<void(SvgGraphic)> done) override {
    // Counted by the asset's own name, so differently cased requests add to the same count.
    ++graphicLoads[graphic.GetName()];
    pendingGraphic = std::move(done);
  }
  int listLoads = 0;
  std::map<std::string, int> graphicLoads;
  std::function<void(std::shared_ptr<AssetProxyListSvgs>)> pendingList;
  std::function<void(SvgGraphic)> pendingGraphic;
};

struct LibraryFixture {
  LibraryFixture() : game(0.1) {
    GameObject::create("AnimationHelper")->addComponent<AnimationHelper>();
    library = GameObject::create("SvgLibrary")->addComponent<SvgLibrary>();
    auto owned = std::make_unique<FakeLoader>();
    // Kept before ownership moves to the library; the pointer stays usable while the library holds
    // this loader.
    loader = owned.get();
    library->setLoader(std::move(owned));
    library->socialSvgs = {AssetProxy("selfie-beach", "Selfie_Beach")};
  }
  TestGame game;
  SvgLibrary* library = nullptr;
  FakeLoader* loader = nullptr;
};

TEST(SvgLibrary, AMissingListIsTriedAgainEveryHalfSecondThenNamesIgnoreCase) {
  LibraryFixture f;
  f.library->bootstrap();
  f.loader->pendingList(nullptr);
  // The failed answer does not cause another load at once; six frames, 0.6 s, carry it past the
  // half second.
  EXPECT_EQ(f.loader->listLoads, 1);
  f.game.step(6);
  EXPECT_EQ(f.loader->listLoads, 2);
  auto list = std::make_shared<AssetProxyListSvgs>();
  // The null entry is skipped: three items give a size of 2.
  list->Items = {squareGraphic("Block_Star"), nullptr, squareGraphic("coin")};
  f.loader->pendingList(list);
  EXPECT_EQ(f.library->size(), 2u);
  EXPECT_NE(SvgLibrary::svgWithName("block_star"), nullptr);
  EXPECT_EQ(SvgLibrary::svgWithName("missing"), nullptr);
  EXPECT_EQ(SvgLibrary::svgWithName(""), nullptr);
}

TEST(SvgLibrary, SocialGraphicLoadsOnceAndAFailedLoadIsTriedAgain) {
  LibraryFixture f;
  std::vector<SvgGraphic> answers;
  const auto keep = [&answers](SvgGraphic g) { answers.push_back(g); };

  // The request is in lower case and the asset is not, so the load itself already ignores case.
  SvgLibrary::socialSvgWithName("selfie_beach", keep);
  f.loader->pendingGraphic(nullptr);  // the download failed
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], nullptr);

  SvgLibrary::socialSvgWithName("selfie_beach", keep);
  // A failure is not remembered as the answer: asking again starts a second load.
  EXPECT_EQ(f.loader->graphicLoads["Selfie_Beach"], 2);
  f.loader->pendingGraphic(squareGraphic("Selfie_Beach"));
  SvgLibrary::socialSvgWithName("SELFIE_BEACH", keep);  // answered from the map at once
  EXPECT_EQ(f.loader->graphicLoads["Selfie_Beach"], 2);
  ASSERT_EQ(answers.size(), 3u);
  // The same graphic both times, so the stored one was handed out and not a new copy.
  EXPECT_EQ(answers[1], answers[2]);

  SvgLibrary::socialSvgWithName("nobody", keep);
  EXPECT_EQ(answers.back(), nullptr);
  SvgLibrary::socialSvgWithName("", keep);
  SvgLibrary::socialSvgWithName("selfie_beach", nullptr);
  // The four answers are the failure, the loaded graphic, the stored one and the null for
  // "nobody".
  EXPECT_EQ(answers.size(), 4u);  // neither calls back
}

TEST(SvgLibrary, SelfieImageIsClearedAtOnceAndShownWhenItArrives) {
  LibraryFixture f;
  // The sprite holds only the raw pointer, so this graphic is kept alive while the image may still
  // use it.
  const SvgGraphic old = squareGraphic("old");
  Image* image = GameObject::create("Selfie")->addComponent<Image>();
  image->sprite = Sprite::fromVector(old.get());
  SvgLibrary::setSelfieImage(image, "Selfie_Beach");
  // Cleared before any answer has come, so the old picture is not seen during the load.
  EXPECT_TRUE(image->sprite.empty());
  const SvgGraphic arrived = squareGraphic("Selfie_Beach");
  f.loader->pendingGraphic(arrived);
  EXPECT_EQ(image->sprite.vector, arrived.get());
}

}  // namespace
}  // namespace carom
