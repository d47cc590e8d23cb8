#pragma once

#include <cstdint>

class b2Fixture;

namespace carom {

class Collider2D;

// What the world keeps about each fixture it created: reached through the fixture's user data.
struct FixtureTag {
  std::uint32_t id = 0;            // creation order; stable sort key for query results
  int layer = 0;                   // one of the 32 physics layers
  bool enabled = true;             // a disabled fixture collides with nothing and is never found
  Collider2D* collider = nullptr;  // the component behind it; none for fixtures made directly
  b2Fixture* fixture = nullptr;
};

}  // namespace carom
