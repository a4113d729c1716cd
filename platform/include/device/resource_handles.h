// What the handles of loaded icons and cursors stand for, for the parts of the device that show
// them: the tray, painting (DrawIconEx) and SetCursor. (An accelerator handle points at its
// entries; see LoadAcceleratorsW.)
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win32_types.h"

// An icon as LoadImageW and LoadIconW make it: icon 104 at 16 x 16 is {16, 16, 2, <256 pixels>}.
struct LoadedIcon {
  int width = 0;
  int height = 0;
  int bitCount = 0;  // bits per pixel of the image it was read from: 4 for 16 colours, 2 for 4
  // width * height pixels, rows from the top, 0xAARRGGBB: alpha 0xFF where the icon is drawn,
  // 0 where its mask lets the background show.
  std::vector<uint32_t> pixels;
};

// The icon behind a handle from LoadImageW or LoadIconW; null for null, a destroyed icon or a
// handle that is no icon.
const LoadedIcon* LoadedIconOf(HICON icon);

// The system cursor a handle from LoadCursorW stands for: 32514 for IDC_WAIT; 0 for null or a
// handle that is no cursor.
WORD SystemCursorOf(HCURSOR cursor);
