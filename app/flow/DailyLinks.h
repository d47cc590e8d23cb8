#pragma once

namespace carom {

class InstalledServices;

// Joins the level screens to the event modes: the failure and detail screens open the daily
// screens, and a three-stage level's end goes back to its event. (Leaving a won daily challenge
// reveals its reward through the post-level prompts.)
class DailyLinks {
 public:
  static void installOn(InstalledServices& services);
};

}  // namespace carom
