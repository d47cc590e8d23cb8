#pragma once

#include <vector>

namespace carom {

struct RenderContext;

// Something drawn in screen space over the world (a canvas). Painters register while they are
// live and paint in ascending paintOrder, later registrations on top at equal order.
class ScreenPainter {
 public:
  virtual ~ScreenPainter();
  virtual int paintOrder() const = 0;
  virtual void paint(RenderContext& context) = 0;
  // Places what it paints, for a frame that is not drawn.
  virtual void layOut() {}

  static std::vector<ScreenPainter*> painters();

 protected:
  void registerPainter();
  void unregisterPainter();
};

}  // namespace carom
