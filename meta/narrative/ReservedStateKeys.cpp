/*
 * Tests a name, once lowered, against a list of whole keys and then against a list of beginnings.
 */
#include "meta/narrative/ReservedStateKeys.h"

#include <array>

#include "engine/text/AsciiCase.h"

namespace carom {
namespace {

// Entries have to be lower case, since only the name is lowered. The written size must equal the
// number of entries: a larger one would add empty entries.
constexpr std::array<std::string_view, 34> kExactKeys{
    "cgid",      "gsunlk",    "gamestate", "gameid",   "gametime",     "lvlctr",   "lvlscr",      "lvlcom",
    "lvlrcom",   "plydff",    "iaptx",     "eccnt",    "fwdctr",       "segc",     "abtcntr",     "gsc_llat",
    "lsdop",     "alyt_oc",   "tclkg",     "tce",      "tcre",         "ts1",      "lfct",        "scd_scc",
    "ncco",      "evco",      "bootcounter", "buildnumber", "buildtimeflagloaderdidboot", "starchesttutorial",
    "tcchalllastplayed", "tcchalllastshown", "tcgiftlastdrop", "time_clshen"};

// Families of keys built from a prefix and an id or a level number.
constexpr std::array<std::string_view, 8> kPrefixes{"em_",  "calm_", "narrativechat-level-", "hj_",
                                                    "tc_",  "bst_",  "tcgiftlastdrop",       "scd_"};

}  // namespace

bool ReservedStateKeys::isReserved(std::string_view key) {
  const std::string lowered = AsciiCase::toLower(key);
  for (const std::string_view exact : kExactKeys) {
    if (lowered == exact) return true;
  }
  // "TC_5" is lowered to "tc_5" and caught by "tc_", while "tcx" passes. An empty prefix would
  // reserve every name.
  for (const std::string_view prefix : kPrefixes) {
    if (lowered.starts_with(prefix)) return true;
  }
  return false;
}

}  // namespace carom
