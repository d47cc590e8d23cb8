#include <gtest/gtest.h>
#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/text/FontLibrary.h"
#include "platform/vector/SvgDocument.h"

namespace carom {
namespace {

// Block art with a glyph in it lays text out through fontconfig; the game must still exit cleanly.
TEST(FontShutdown, AProcessThatDrewSvgTextAndLoadedAFontExitsCleanly) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const auto art = SvgDocument::fromText(
        "glyph", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                 R"(<text x="50" y="62" font-family="DejaVu Sans" font-size="34">?</text></svg>)");
    if (SDL_Surface* surface = art ? art->rasterise(64, 64) : nullptr) SDL_FreeSurface(surface);
    FontLibrary::shared().face("DejaVu Sans");
    std::exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace
}  // namespace carom
