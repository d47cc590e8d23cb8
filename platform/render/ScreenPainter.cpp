/*
 * Keeps the process-wide list of live painters in registration order and sorts by paintOrder only
 * when asked, so an order that changes between calls is picked up.
 */
#include "platform/render/ScreenPainter.h"

#include <algorithm>

namespace carom {
namespace {

std::vector<ScreenPainter*>& registered() {
  // Never freed: painters destroyed during exit still unregister.
  static auto* list = new std::vector<ScreenPainter*>();
  return *list;
}

}  // namespace

ScreenPainter::~ScreenPainter() { unregisterPainter(); }

std::vector<ScreenPainter*> ScreenPainter::painters() {
  // A copy, so registering or unregistering leaves the caller's walk intact; its pointers do not
  // outlive their painters.
  std::vector<ScreenPainter*> list = registered();
  std::stable_sort(list.begin(), list.end(),
                   [](ScreenPainter* a, ScreenPainter* b) { return a->paintOrder() < b->paintOrder(); });
  return list;
}

void ScreenPainter::registerPainter() {
  // Registering twice keeps the first place in the list.
  if (std::find(registered().begin(), registered().end(), this) == registered().end()) registered().push_back(this);
}

void ScreenPainter::unregisterPainter() { std::erase(registered(), this); }

}  // namespace carom
