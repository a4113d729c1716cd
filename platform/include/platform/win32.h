// The system interfaces the program calls, in their Win32 shapes. The program includes this
// header where it would include the system's; the device implements what it declares.
#pragma once

#include "platform/win32_types.h"
#include "platform/win32_system.h"
#include "platform/win32_window.h"
#include "platform/win32_message.h"
#include "platform/win32_input.h"
#include "platform/win32_gdi.h"
#include "platform/win32_dialog.h"
#include "platform/win32_menu.h"
#include "platform/win32_shell.h"
#include "platform/win32_clipboard.h"
#include "platform/win32_file.h"
#include "platform/win32_memory.h"
#include "platform/win32_registry.h"
#include "platform/win32_resource.h"
