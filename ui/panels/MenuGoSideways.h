#pragma once

#include "ui/panels/MenuGoForward.h"

namespace carom {

// A scene button that opens a panel beside the current one by name.
class MenuGoSideways : public MenuGoForward {};

}  // namespace carom
