// Window frames: the one-pixel border, and the caption with its title and its buttons (the OK
// button of WS_EX_CAPTIONOKBTN, the close box of WS_SYSMENU, the close box rightmost).
//
//   +--------------------------------------+
//   |#Hanaboe Setup################[OK][X]#|   caption: 18 pixels, inside the border
//   |                                      |
//
// A title too long for the caption is cut with an ellipsis before the buttons.
//
// Frames are drawn into the top-level window's surface whenever the screen or the window is
// captured, so a program's painting never leaves a frame damaged.
#pragma once

#include <string>

#include "windowing/window_manager.h"

namespace device {

enum class CaptionButton { kNone, kOk, kClose };

inline constexpr Pixel kActiveCaption = 0x000080;    // the foreground window's
inline constexpr Pixel kInactiveCaption = 0x808080;
inline constexpr Pixel kButtonFace = 0xC0C0C0;

// The caption bar's rectangle on the screen; empty without WS_CAPTION.
RECT CaptionRect(const Window* window);
// A caption button's rectangle on the screen; empty when the window has no such button.
RECT CaptionButtonRect(const Window* window, CaptionButton button);
// The caption button under a screen point, or kNone.
CaptionButton CaptionButtonAt(const Window* window, POINT screen);

// The title as the caption draws it: whole when it fits left of the caption's buttons, else
// cut after the last whole character that leaves room for an ellipsis ("...", three cells)
// and ended with it.
std::u16string CaptionTitle(const Window* window);

// Draws the frames of the top-level window and of its visible descendants into its surface.
void DrawFrames(Window* topLevel);

}  // namespace device
