#pragma once

namespace carom {

// The messages a panel's components receive by name, broadcast down through the panel.
namespace PanelMessages {
inline constexpr const char* setPanelContext = "setPanelContext";
inline constexpr const char* panelWillMoveIn = "panelWillMoveIn";
inline constexpr const char* panelDidMoveIn = "panelDidMoveIn";
inline constexpr const char* panelWillMoveOut = "panelWillMoveOut";
inline constexpr const char* panelDidMoveOut = "panelDidMoveOut";
inline constexpr const char* panelAlreadyIn = "panelAlreadyIn";
inline constexpr const char* panelWillReShow = "panelWillReShow";
}  // namespace PanelMessages

}  // namespace carom
