/*
 * Compares text pixels with text that SDL_ttf draws itself, to prove that Arabic comes out joined
 * and right to left. The screen tests show the quit question through the real popup without a
 * window, capture the frame and cut out its text as a mask of ink. Reference masks come from the
 * same font, one shaped as a whole and one letter by letter, and a difference score tells which
 * the screen resembles. Other tests check the button order and wrapped lines.
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphCache.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextRasteriser.h"
#include "platform/text/Utf8.h"
#include "tests/support/ShippedTexts.h"
#include "tests/ui/panels/PanelFixture.h"
#include "ui/dialogs/AreYouSurePopup.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

constexpr int kWidth = 432;
constexpr int kHeight = 768;
// Panel measures are for a height of 1920, so one unit is 768 / 1920 = 0.4 pixels; the width of
// 432 stands for 1080 units.
constexpr float kScale = kHeight / 1920.0f;

// How much ink covers a pixel of the card: 0 on the card, 1 on the question's colour.
struct InkMask {
  int width = 0;
  int height = 0;
  // Stored row by row, with exactly width * height values.
  std::vector<float> ink;

  // Outside the mask there is no ink, so masks of different sizes can be compared and shifted
  // without checks at the caller.
  float at(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0.0f : ink[static_cast<std::size_t>(y) * width + x];
  }
  // The smallest box holding every pixel at least half inked; empty when none is.
  InkMask cropped() const {
    // The limits start inside out, so the first inked pixel sets all four; if there is none, maxX
    // stays at -1 and the result is empty.
    int minX = width, minY = height, maxX = -1, maxY = -1;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (at(x, y) < 0.5f) continue;
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
    }
    InkMask out;
    if (maxX < 0) return out;
    out.width = maxX - minX + 1;
    out.height = maxY - minY + 1;
    // Values are copied as they are, so the fainter pixels at glyph edges inside the box keep
    // their coverage.
    for (int y = minY; y <= maxY; ++y) {
      for (int x = minX; x <= maxX; ++x) out.ink.push_back(at(x, y));
    }
    return out;
  }
  // Without the columns no ink touches (the gaps between words), so word spacing does not count.
  InkMask withoutGaps() const {
    std::vector<int> kept;
    for (int x = 0; x < width; ++x) {
      float most = 0.0f;
      for (int y = 0; y < height; ++y) most = std::max(most, at(x, y));
      // A column stays if even one pixel reaches a quarter. The threshold is lower than the half
      // used for cropping, so thin joining strokes are less easily taken for gaps.
      if (most >= 0.25f) kept.push_back(x);
    }
    InkMask out{static_cast<int>(kept.size()), height, {}};
    for (int y = 0; y < height; ++y) {
      for (const int x : kept) out.ink.push_back(at(x, y));
    }
    return out;
  }
};

// Expects red in the highest byte, then green and blue, and ignores alpha in the lowest. The
// weights add up to 1, so the result runs from 0 to 255.
float luminance(std::uint32_t rgba) {
  return 0.299f * ((rgba >> 24) & 0xFF) + 0.587f * ((rgba >> 16) & 0xFF) + 0.114f * ((rgba >> 8) & 0xFF);
}

// Colour channels here run from 0 to 1; the factor of 255 brings the result to the range of the
// packed version, so the two can be subtracted.
float luminance(Rgba colour) { return 255.0f * (0.299f * colour.r + 0.587f * colour.g + 0.114f * colour.b); }

// The question's band of the card, between the card's top and the buttons.
InkMask questionInk(const PixelBuffer& frame) {
  // With 0.4 pixels a unit this spans rows 292 to 392 and, below, columns 64 to 368: a mask of 304
  // by 100 pixels around the centre of the screen.
  const int top = static_cast<int>(kHeight / 2 - 230 * kScale);
  const int bottom = static_cast<int>(kHeight / 2 + 20 * kScale);
  const int left = static_cast<int>(kWidth / 2 - 380 * kScale);
  const int right = static_cast<int>(kWidth / 2 + 380 * kScale);
  // A pixel's ink is its place between these two brightness levels: the card's gives 0, the ink's
  // 1, half way 0.5. Anything outside is clamped, and the two colours must differ for the division
  // to work.
  const float card = luminance(PanelStyle::kWhite);
  const float ink = luminance(PanelStyle::kInk);
  InkMask mask{right - left, bottom - top, {}};
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x)
      mask.ink.push_back(std::clamp((card - luminance(frame.at(x, y))) / (card - ink), 0.0f, 1.0f));
  }
  return mask;
}

// The text as one run shaped right to left by HarfBuzz (through SDL_ttf), as coverage.
InkMask shapedReference(const std::string& readingOrder, int pixelSize) {
  FontLibrary& fonts = FontLibrary::shared();
  const FontFace* face = fonts.face("Noto Sans Arabic");
  TTF_Font* font = face ? fonts.font(*face, pixelSize, kFontBold) : nullptr;
  // An empty mask stands for a missing font. Callers assert that the reference has a width before
  // they trust a comparison.
  if (font == nullptr) return {};
  // Direction and script are settings of the font object, which comes from the shared library.
  // They are set just for this drawing and put back right after it, or later text in the same font
  // would be shaped as Arabic too.
  TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
  TTF_SetFontScriptName(font, "Arab");
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, readingOrder.c_str(), SDL_Color{255, 255, 255, 255});
  TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(font, "Zzzz");
  // In this format alpha is the top byte of each 32-bit pixel. The text is drawn in white, so
  // alpha alone is its coverage.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  InkMask mask{surface->w, surface->h, {}};
  for (int y = 0; y < surface->h; ++y) {
    // The pitch is the row length in bytes and can be more than width * 4, so rows are stepped by
    // it before the cast to pixels.
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) mask.ink.push_back(static_cast<float>(row[x] >> 24) / 255.0f);
  }
  SDL_FreeSurface(surface);
  return mask.cropped();
}

// Mean coverage difference of two cropped masks laid over each other, at the best offset of up to
// two pixels either way (rounding moves a run by a pixel).
float difference(const InkMask& a, const InkMask& b) {
  const int w = std::max(a.width, b.width);
  const int h = std::max(a.height, b.height);
  // The worst score is 1, and it is also the answer when neither mask has ink, so two empty masks
  // never count as alike.
  float best = 1.0f;
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      float sum = 0.0f, inked = 0.0f;
      // The range is two pixels wider on each side, so ink moved out by the offset is still
      // counted.
      for (int y = -2; y < h + 2; ++y) {
        for (int x = -2; x < w + 2; ++x) {
          // Equal masks sum to 0 and masks without overlap to all their ink. If one covers two
          // full pixels and the other only one of them, the sum is 1 and the ink 2, a difference
          // of 0.5.
          sum += std::abs(a.at(x, y) - b.at(x + dx, y + dy));
          inked += std::max(a.at(x, y), b.at(x + dx, y + dy));
        }
      }
      if (inked > 0.0f) best = std::min(best, sum / inked);
    }
  }
  return best;
}

// The same text drawn letter by letter, each in its own isolated form, right to left: what
// glyph-by-glyph drawing shows.
InkMask unjoinedReference(const std::string& readingOrder, int pixelSize) {
  FontLibrary& fonts = FontLibrary::shared();
  const FontFace* face = fonts.face("Noto Sans Arabic");
  TTF_Font* font = face ? fonts.font(*face, pixelSize, kFontBold) : nullptr;
  if (font == nullptr) return {};
  std::vector<SDL_Surface*> letters;
  int width = 0;
  // Each code point is drawn with no knowledge of its neighbours, so letters cannot take their
  // joined forms. One that gives no surface is left out and adds no width.
  Utf8::forEachCodePoint(readingOrder, [&](char32_t c) {
    SDL_Surface* glyph = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
    SDL_Surface* argb = glyph ? SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(glyph);
    if (argb == nullptr) return;
    letters.push_back(argb);
    width += argb->w;
  });
  InkMask mask{width, TTF_FontHeight(font), std::vector<float>(static_cast<std::size_t>(width) * TTF_FontHeight(font))};
  // The pen starts at the right edge and moves left by each letter's width, so the first letter in
  // reading order stands furthest right.
  int right = width;
  for (SDL_Surface* letter : letters) {
    right -= letter->w;
    // Rows below the font height are cut off, which keeps the writes inside the mask.
    for (int y = 0; y < std::min(letter->h, mask.height); ++y) {
      const auto* row =
          reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(letter->pixels) + y * letter->pitch);
      for (int x = 0; x < letter->w; ++x)
        mask.ink[static_cast<std::size_t>(y) * width + right + x] = static_cast<float>(row[x] >> 24) / 255.0f;
    }
    SDL_FreeSurface(letter);
  }
  return mask.cropped();
}

// The coverage a layout draws between two heights of its surface, cropped.
InkMask layoutInk(const TextLayout& layout, int top, int bottom) {
  // The composed surface is owned here and freed below; a layout that composes to nothing gives an
  // empty mask.
  SDL_Surface* surface = TextRasteriser::compose(layout);
  if (surface == nullptr) return {};
  InkMask mask{surface->w, bottom - top, {}};
  for (int y = top; y < bottom; ++y) {
    // The surface's first row lies at bounds.y of the layout. With bounds.y at 10, layout row 12
    // is surface row 2; rows above or below the surface count as no ink.
    const int row = y - layout.bounds.y;
    for (int x = 0; x < surface->w; ++x) {
      float ink = 0.0f;
      if (row >= 0 && row < surface->h) {
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                    row * surface->pitch);
        ink = static_cast<float>(pixels[x] >> 24) / 255.0f;
      }
      mask.ink.push_back(ink);
    }
  }
  SDL_FreeSurface(surface);
  return mask.cropped();
}

// Adds an off-screen renderer and the shipped translations to the panel fixture, so the popup is
// laid out and drawn with real text and fonts.
class LocalizedPanelScreenshotTest : public PanelFixture {
 protected:
  LocalizedPanelScreenshotTest()
      : PanelFixture(1.0 / 60.0),
        render(game.game().addSystem<RenderSystem>(
            RenderSurfaceOptions{.headless = true, .width = kWidth, .height = kHeight})) {
    root->addComponent<Canvas>();
    root->addComponent<CanvasScaler>();
    PanelStyle::fullScreen("Game View", root->transform())->gameObject()->addComponent<Image>()->color =
        PanelStyle::kNight;
    texts = useShippedTexts();
    // The templates must be registered before the popup can be instantiated by name; the menu
    // boots last, with the popup already under the root.
    DialogTemplates::registerAll();
    instantiate(AreYouSurePopup::kPanelName, root->transform())->setName(AreYouSurePopup::kPanelName);
    menu->bootstrap();
  }

  // The quit question shown in `language`, settled, saved as `name`.
  PixelBuffer questionIn(Language language, const char* name) {
    // The language is set before the popup opens, so the question is first laid out in it.
    texts->setLanguage(language, true);
    AreYouSurePopup::showAreYouSure("MENU_LABEL_QUIT_CONFIRM", std::nullopt, std::nullopt, std::nullopt, nullptr,
                                    nullptr);
    // 45 frames at 60 a second give the popup 0.75 s to settle before the picture is taken.
    game.step(45);
    // CAROM_SCREENSHOT_DIR keeps the pictures for a look after the run.
    const char* keep = std::getenv("CAROM_SCREENSHOT_DIR");
    render.saveCapture((keep ? std::filesystem::path(keep) : game.dataFolder()) / name);
    return render.capture();
  }

  // Looks the text up again on each call, following the popup under the root; the popup must be
  // there, as nothing is checked on the way.
  Text& question() {
    return *root->transform()
                ->find(AreYouSurePopup::kPanelName)
                ->gameObject()
                ->getComponent<AreYouSurePopup>()
                ->content;
  }

  RenderSystem& render;
  LocalizationController* texts = nullptr;
};

TEST_F(LocalizedPanelScreenshotTest, TheQuitQuestionReadsInEnglishJapaneseAndJoinedArabic) {
  const PixelBuffer english = questionIn(Language::English, "quit-en.png");
  EXPECT_EQ(question().text, "Leave the game for now?");
  const InkMask latin = questionInk(english).cropped();
  // A blank or wrongly placed band would give a width of 0 or only a few pixels.
  EXPECT_GT(latin.width, 100);

  // The open question is closed first, so the next call shows it anew in the new language.
  MenuController::popUI();
  const PixelBuffer japanese = questionIn(Language::Japanese, "quit-ja.png");
  EXPECT_EQ(question().text, "いったんゲームをやめますか？");
  EXPECT_EQ(question().language, "ja");
  EXPECT_EQ(FontLibrary::shared().chain("ja").front()->family, "Noto Sans CJK JP");
  const InkMask kana = questionInk(japanese).cropped();
  EXPECT_GT(kana.width, 100);
  // Proves that the picture really changed: English text left on screen would score close to 0
  // against itself.
  EXPECT_GT(difference(latin, kana), 0.5f);

  MenuController::popUI();
  const PixelBuffer arabic = questionIn(Language::Arabic, "quit-ar.png");
  EXPECT_EQ(question().language, "ar");
  EXPECT_EQ(FontLibrary::shared().chain("ar").front()->family, "Noto Sans Arabic");
  // The reference is a single unwrapped run, so the comparison only makes sense while the question
  // fits on one line.
  ASSERT_EQ(question().lineCount(), 1);
  // The file and the table hold the question in reading order.
  const auto file = Files::readText(Files::contentFolder() / "localization" / "Arabic.json");
  ASSERT_TRUE(file);
  const std::string readingOrder = nlohmann::json::parse(*file).at("MENU_LABEL_QUIT_CONFIRM").get<std::string>();
  // Both sides are cropped and lose their empty columns, so neither position nor word spacing can
  // decide the result.
  const InkMask shown = questionInk(arabic).cropped().withoutGaps();
  // Uses the size the layout really settled on, so both sides are drawn at the same scale.
  const InkMask reference = shapedReference(readingOrder, question().layout().fontSize).withoutGaps();
  ASSERT_GT(reference.width, 0);
  // Three pixels leave room for rounding, while a different set of letter forms would change the
  // width by more.
  EXPECT_NEAR(shown.width, reference.width, 3);
  EXPECT_NEAR(shown.height, reference.height, 3);
  EXPECT_LT(difference(shown, reference), 0.25f);  // 0.18 as drawn here
  // Letters drawn one by one do not pass for the shaped run.
  const InkMask unjoined = unjoinedReference(readingOrder, question().layout().fontSize).withoutGaps();
  // The opposite check: it shows that the limit of 0.25 above can tell joined letters from loose
  // ones.
  EXPECT_GT(difference(shown, unjoined), 0.5f);  // 0.74 as drawn here
}

TEST_F(LocalizedPanelScreenshotTest, YesStandsFirstInReadingOrderSoItMovesLeftOfNoInArabic) {
  // A button that is not found gives 0. If both were missing, the strict comparisons below would
  // fail instead of passing.
  const auto x = [this](const char* button) {
    const Transform* found = root->transform()->find(std::string(AreYouSurePopup::kPanelName) + "/Card/" + button);
    return found ? found->gameObject()->getComponent<RectTransform>()->anchoredPosition().x : 0.0f;
  };
  questionIn(Language::English, "quit-en.png");
  EXPECT_LT(x("No"), x("Yes"));
  // The popup stays open here, so the buttons must move on the language change itself and not only
  // when it is next shown.
  texts->setLanguage(Language::Arabic, true);
  game.step(2);
  EXPECT_GT(x("No"), x("Yes")) << "a language switch while the question shows mirrors it";
  // Closed and given 0.75 s to finish, so that the next showing starts from a settled screen.
  // English comes again to prove that the mirrored order is undone.
  MenuController::popUI();
  game.step(45);
  questionIn(Language::English, "quit-en.png");
  EXPECT_LT(x("No"), x("Yes"));
  MenuController::popUI();
  game.step(45);
  questionIn(Language::Arabic, "quit-ar.png");
  // The reverse of English: Yes now has the smaller x, also when the popup opens in Arabic from
  // the start.
  EXPECT_GT(x("No"), x("Yes"));
}

}  // namespace
}  // namespace carom

namespace carom {
namespace {

// Each line of a wrapped right-to-left text is drawn as HarfBuzz draws that line alone, right to
// left, and the lines come in reading order: the first words read on the first line.
TEST(RightToLeftLines, EveryWrappedLineLooksLikeItsOwnTextShapedRightToLeft) {
  // Five words and a question mark, stored in reading order.
  const std::string question =
      "\u0647\u0644 \u062A\u0631\u064A\u062F \u0645\u063A\u0627\u062F\u0631\u0629 "
      "\u0627\u0644\u0644\u0639\u0628\u0629 \u0627\u0644\u0622\u0646\u061F";
  TextSettings settings;
  settings.language = "ar";
  settings.fontSize = 40;
  settings.fontStyle = kFontBold;
  settings.alignment = TextAnchor::UpperRight;
  // The limits are so large that nothing wraps; this layout only serves to measure the full width
  // of the text.
  const TextLayout whole =
      TextLayout::build(question, settings, 1e6f, 1e6f, GlyphCache::shared(), FontLibrary::shared());
  // At 45 percent of that width two lines could hold only 90 percent of the text, so it must break
  // into three or more.
  const TextLayout wrapped = TextLayout::build(question, settings, static_cast<float>(whole.bounds.w) * 0.45f, 1e6f,
                                               GlyphCache::shared(), FontLibrary::shared());
  ASSERT_GE(wrapped.lineCount(), 3);
  // Line starts count code points and not UTF-8 bytes, so the text is decoded before it is cut
  // into lines.
  const std::u32string points = RichText::decode(question);
  const int lineHeight = GlyphCache::shared().lineMetrics(FontLibrary::shared().chain("ar"), 40, kFontBold).first;
  for (int line = 0; line < wrapped.lineCount(); ++line) {
    const int first = wrapped.lineStarts[line];
    // The last line has no next start and runs to the end of the text.
    const int end = line + 1 < wrapped.lineCount() ? wrapped.lineStarts[line + 1] : static_cast<int>(points.size());
    std::string text;
    // Rebuilt as UTF-8 for the reference. The space left at the end by the break is removed below,
    // as it is not part of the visible line.
    for (int i = first; i < end; ++i) Utf8::append(text, points[i]);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // Line n fills the band from n * lineHeight to (n + 1) * lineHeight. If the lines came in the
    // wrong order, a band would hold other words and fail against its own text.
    const InkMask shown = layoutInk(wrapped, line * lineHeight, (line + 1) * lineHeight).withoutGaps();
    const InkMask reference = shapedReference(text, 40).withoutGaps();
    // Guards against a missing font, which would leave an empty reference.
    ASSERT_GT(reference.width, 0) << line;
    EXPECT_NEAR(shown.width, reference.width, 3) << line;
    EXPECT_LT(difference(shown, reference), 0.25f) << "line " << line << " does not read \"" << text << "\"";
  }
}

}  // namespace
}  // namespace carom
