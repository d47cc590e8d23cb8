#pragma once

namespace carom {

class InstalledServices;

// Joins the level screens to the daily modes: the failure and detail screens open the daily
// screens. (Leaving a won daily challenge reveals its reward through the post-level prompts.)
class DailyLinks {
 public:
  static void installOn(InstalledServices& services);
};

}  // namespace carom
