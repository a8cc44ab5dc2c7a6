// The calls from the web host into its page's script (hosts/web/page.js), which owns the canvas and the storage.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "hosts/web/canvas_frame.h"

namespace lume {

// Puts the rectangles `put` of a finished frame (R, G, B, A bytes, width x height) on the canvas; none, nothing.
void webPresent(const std::uint32_t* rgba, int width, int height, const std::vector<CanvasRect>& put);
// How long the frame took to make, and the game time it advanced, for the page's statistics (and the browser test,
// which waits on game time: a slow machine plays slower, not differently).
void webFrameDone(double milliseconds, double gameSeconds);
// A trace line: "[file] NAME" means the game wrote NAME into the writable folder, which the page then keeps in the
// browser's persistent storage and shows in its gallery. Scene changes go to the console and the gallery (its
// button is on the home screen); the rest is dropped.
void webTraced(const std::string& line);
// A line for the browser console's log (not its errors).
void webNote(const std::string& line);
// Shows the reason on the page in place of the game.
void webFatal(const std::string& reason);
// The share sheet where the browser has one, the title and link on the clipboard otherwise.
void webShare(const std::string& title, const std::string& link);
// The "leave the game?" prompt.
void webAskToLeave();
// True once the player chose to leave: the game stops.
bool webLeaving();
// True while the page shows its "turn your phone" picture over the game (a phone held sideways).
bool webSideways();
// The page's switches for repeatable runs (hosts/web/frame_check.js): the game time of every frame (0: the
// browser's clock), and whether every frame is drawn and put whole.
double webFixedFrameSeconds();
bool webWholeFrames();
// The page's address asks for no guide (?no-guide).
bool webNoGuide();

}  // namespace lume
