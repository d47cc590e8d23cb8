/*
 * Turns the program's words into a CommandLine in a single pass from left to right. Each word is
 * matched against the known options first, then as a mistyped option, a configuration flag, a
 * link, and finally an error. Options with a value consume the next word through needValue, which
 * moves the loop's index. The first error stops the pass, so callers must check ok() before using
 * the other fields.
 */
#include "platform/app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "platform/launch/LaunchLink.h"

namespace carom {
namespace {

// Accepts the text only if the whole of it is a number that fits T: "12" parses, while "12x", "
// 12", "+12", an empty text and an overflowing number give nullopt. For an unsigned T a minus sign
// fails too.
template <class T>
std::optional<T> parseNumber(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// The game's own options; one of them typed with a single dash is a typo, not a flag.
constexpr std::string_view kOptions[] = {"--headless", "--frames",   "--data-dir", "--seed",  "--fixed-step",
                                         "--help",     "--version",  "--autoplay", "--levels", "--editor",
                                         "--tool", "--scripted"};

bool isOption(std::string_view word) { return std::ranges::find(kOptions, word) != std::end(kOptions); }

}  // namespace

CommandLine CommandLine::parse(int argc, const char* const* argv) {
  std::vector<std::string> words;
  // Starts at 1 to skip the program name.
  for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
  return parse(std::move(words));
}

CommandLine CommandLine::parse(std::vector<std::string> words) {
  CommandLine line;
  line.words = std::move(words);
  // Refers to the words in their final place, after the move. They are not changed during the
  // loop, so references into them stay valid.
  const auto& w = line.words;
  for (std::size_t i = 0; i < w.size() && line.ok(); ++i) {
    const std::string& word = w[i];
    const bool hasNext = i + 1 < w.size();
    // Takes the word after the option and advances i past it, so the loop does not read it again.
    // The next word is taken whatever it looks like: "--data-dir --headless" names a folder called
    // "--headless".
    auto needValue = [&](const char* what) -> std::optional<std::string> {
      if (!hasNext) {
        line.error = word + " needs " + what;
        return std::nullopt;
      }
      return w[++i];
    };
    if (word == "--headless") {
      line.headless = true;
    } else if (word == "--help" || word == "-h") {
      line.help = true;
    } else if (word == "--version") {
      line.version = true;
    } else if (word == "--editor") {
      line.editor = true;
    } else if (word == "--tool") {
      if (auto value = needValue("a tool name")) {
        if (*value == "difficulty") {
          line.tool = *value;
        } else {
          line.error = "--tool knows only 'difficulty', got '" + *value + "'";
        }
      }
    } else if (word == "--frames") {
      if (auto value = needValue("a frame count")) {
        line.frames = parseNumber<long>(*value);
        // The empty check comes first, since a failed parse leaves nothing to compare. "0" parses
        // but is refused by the second half.
        if (!line.frames || *line.frames < 1)
          line.error = "--frames needs a whole number of 1 or more, got '" + *value + "'";
      }
    } else if (word == "--data-dir") {
      if (auto value = needValue("a folder")) {
        if (value->empty()) {
          line.error = "--data-dir needs a folder";
        } else {
          line.dataDir = *value;
        }
      }
    } else if (word == "--seed") {
      if (auto value = needValue("a number")) {
        line.seed = parseNumber<std::uint64_t>(*value);
        if (!line.seed) line.error = "--seed needs a whole number of 0 or more, got '" + *value + "'";
      }
    } else if (word == "--fixed-step") {
      if (auto value = needValue("a number of seconds")) {
        line.fixedStep = parseNumber<double>(*value);
        // Written as !(x > 0) so that NaN, which from_chars can parse, is refused as well; a plain
        // x <= 0 would let it through.
        if (!line.fixedStep || !(*line.fixedStep > 0) || *line.fixedStep > 1) {
          line.error = "--fixed-step needs seconds above 0 and at most 1, got '" + *value + "'";
        }
      }
    } else if (word == "--autoplay") {
      line.autoplay = true;
    } else if (word == "--scripted") {
      line.scripted = true;
    } else if (word == "--test") {
      if (auto value = needValue("a test name")) {
        if (value->empty()) {
          line.error = "--test needs a test name";
        } else {
          line.test = *value;
        }
      }
    } else if (word == "--levels") {
      if (auto value = needValue("a level count")) {
        line.levels = parseNumber<int>(*value);
        if (!line.levels || *line.levels < 1)
          line.error = "--levels needs a whole number of 1 or more, got '" + *value + "'";
      }
    } else if (word.starts_with("--")) {
      // Must stay below the known options, because it catches every remaining word that starts
      // with two dashes.
      line.error = "unknown option " + word;
    } else if (word.starts_with("-") && isOption("-" + word)) {
      // Adding a dash to "-seed" gives "--seed", which is a known option, so the message suggests
      // that instead of passing the word on as a flag.
      line.error = "unknown option " + word + ": did you mean -" + word + "?";
    } else if (word.size() > 1 && word.starts_with("-")) {
      // The flag takes every following word up to the next one starting with "-": "-speed 2 fast
      // -x" stores "-speed", "2", "fast", and then "-x" begins its own flag. A negative number
      // therefore starts a new flag, and a link has to come before the flags or it is taken as a
      // value.
      line.flagWords.push_back(word);
      while (i + 1 < w.size() && !w[i + 1].starts_with("-")) line.flagWords.push_back(w[++i]);
    } else if (!line.link && LaunchLink::looksLikeLink(word)) {
      // Only the first link is taken; a second one falls through to the error below.
      line.link = word;
    } else {
      line.error = "unexpected argument '" + word + "'";
    }
  }
  // After an error, the options read before it are still set.
  return line;
}

// Written by hand, apart from the parser: a change to an option or its limits in parse() needs the
// same change here. The defaults quoted here are not set by parse(), which leaves an option that
// was not given unset.
std::string CommandLine::usage() {
  return "usage: carom [options] [-flag value ...] [link]\n"
         "  --headless        run without a window, each frame a fixed step, as fast as possible\n"
         "  --frames N        stop after N frames\n"
         "  --data-dir DIR    keep saves, preferences and the log in DIR\n"
         "                    (default $XDG_DATA_HOME/carom, else ~/.local/share/carom)\n"
         "  --seed N          seed for the game's random numbers\n"
         "  --fixed-step S    seconds each headless frame advances (default 0.0166667)\n"
         "  --autoplay        the test bot plays from the boot on, one line per level, then stops\n"
         "  --levels N        levels the --autoplay run plays (default 100)\n"
         "  --scripted        the test bot runs each scripted test once, one line per test, then stops\n"
         "  --test NAME       the --scripted run runs only this test\n"
         "  --editor          open the level editor instead of the game\n"
         "  --tool difficulty rate the main-map levels into LevelDifficulties.tsv and quit\n"
         "  --help            show this text\n"
         "  --version         show the game's version\n"
         "  -flag value ...   a configuration key for this run, read like the build's own flags\n"
         "                    (the value is the words up to the next \"-\" word)\n"
         "  link              a link of the game's scheme (carom://...) for the game to follow\n";
}

}  // namespace carom
