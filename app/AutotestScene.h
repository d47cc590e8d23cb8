#pragma once

namespace carom {

class BootableComponent;
class Transform;

// The test bot's scene data: the controller with its finger over the interface, which task (and
// which settings) each screen's panel carries, and the aiming component on the playfield.
namespace AutotestScene {

// Under the interface root, drawn over every panel.
void buildController(Transform* interfaceRoot);
// The bot's member of the boot chain.
BootableComponent* booter();
// Asks the next interface scene for a soak run of that many levels (the command line's --autoplay).
void requestAutoplay(int levels);
// Asks the next interface scene for a headless run of the scripted tests (the command line's --scripted).
void requestScriptedRun(bool on);

}  // namespace AutotestScene

}  // namespace carom
