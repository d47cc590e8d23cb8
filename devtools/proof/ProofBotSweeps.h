#pragma once

namespace carom {

// The proof bot's steps that run over several frames. Each holds the runner while it works and
// lets it go at its end, and each ends on a limit of its own when what it waits for never comes.
namespace ProofBotSweeps {

// A map screenshot shows the map alone: tabs, bars, the close button and the playfield camera off.
void clearScreenForMapShots();
// Brings back what the first clearing since the last restore hid.
void restoreScreenAfterMapShots();
// One screenshot per frame while the map moves toward its far end, until three after the "coming
// soon" section appeared (or the far end is on screen), never more than 1001.
void startMapSweep();
// The "coming soon" section appears only the first time the map reaches it, so every later sweep
// takes as many pictures as the first one did, and the sheets of all languages pair up.
void forgetMapSweepLength();
// Shows the chat for a level and photographs it after every third finished message and at its end;
// the chat screen posts the notifications it waits for.
void startChatSweep(int levelNumber);
// The shop, page by page: a screenshot, then its top two buttons hidden, until none is left.
void startShopSweep();
// The world picker, five buttons a page, until no button is left.
void startCompassSweep();

// Game seconds the chat sweep waits for the chat to finish before it lets the runner go on.
inline constexpr float kChatTimeLimit = 120.0f;
// Pages the shop and compass sweeps take at most.
inline constexpr int kPageLimit = 40;
inline constexpr int kMapShotLimit = 1000;

}  // namespace ProofBotSweeps

}  // namespace carom
