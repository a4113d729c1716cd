// The numbers of the program's resources and dialog controls, and the command numbers its
// accelerators send. Included by hanaboe.rc (through the resource compiler's preprocessor, which
// reads #define, #ifdef and #ifndef) and by the program's C++ code, so it holds only macros.
#pragma once

// In C++ the device's headers give the style constants below; a resource compiler does not read
// them and takes the definitions that follow.
#ifdef __cplusplus
#include "platform/win32.h"
#endif

// Icons.
#define IDI_HANABOE 101        // the program's icon: 32 x 32 and 16 x 16, 16 colours
#define IDI_TRAY_STATE_0 104   // the tray icon in state 0, 16 x 16, 4 colours
#define IDI_TRAY_STATE_1 105   // the tray icon in state 1 (the box was put away)

// Dialog templates and the accelerator table.
#define IDD_BOX_HOST 102       // the input box's popup dialog
#define IDR_ACCELERATORS 103   // Alt+J, Alt+S, Alt+X
#define IDD_SETUP 110          // the setup dialog

// Controls of the setup dialog.
#define IDC_STATIC (-1)
#define IDC_PRE_WAIT 1000
#define IDC_POST_WAIT 1001
#define IDC_ABOUT 1002
#define IDC_UNINSTALL 1003
#define IDC_EXIT 1004
#define IDC_QUICK_SEND 1005
#define IDC_JIS 1006
#define IDC_DICT_PATH 1007
#define IDC_DICT_BUTTON 1009

// Commands of the accelerator table.
#define ID_TOGGLE_JIS 10005
#define ID_EXIT 40001
#define ID_SETUP 40002

// Language of the resources.
#ifndef LANG_ENGLISH
#define LANG_ENGLISH 0x09
#endif
#ifndef SUBLANG_ENGLISH_US
#define SUBLANG_ENGLISH_US 0x01
#endif

// Window, dialog and control styles, with their Win32 values; WS_EX_CAPTIONOKBTN is the
// handheld's OK button in the caption.
#ifndef WS_POPUP
#define WS_POPUP 0x80000000L
#endif
#ifndef WS_CHILD
#define WS_CHILD 0x40000000L
#endif
#ifndef WS_VISIBLE
#define WS_VISIBLE 0x10000000L
#endif
#ifndef WS_CAPTION
#define WS_CAPTION 0x00C00000L
#endif
#ifndef WS_BORDER
#define WS_BORDER 0x00800000L
#endif
#ifndef WS_SYSMENU
#define WS_SYSMENU 0x00080000L
#endif
#ifndef WS_GROUP
#define WS_GROUP 0x00020000L
#endif
#ifndef WS_TABSTOP
#define WS_TABSTOP 0x00010000L
#endif
#ifndef WS_EX_CAPTIONOKBTN
#define WS_EX_CAPTIONOKBTN 0x80000000L
#endif
#ifndef DS_SYSMODAL
#define DS_SYSMODAL 0x0002L
#endif
#ifndef DS_SETFONT
#define DS_SETFONT 0x0040L
#endif
#ifndef DS_MODALFRAME
#define DS_MODALFRAME 0x0080L
#endif
#ifndef DS_CENTER
#define DS_CENTER 0x0800L
#endif
#ifndef BS_PUSHBUTTON
#define BS_PUSHBUTTON 0x00000000L
#endif
#ifndef BS_AUTOCHECKBOX
#define BS_AUTOCHECKBOX 0x00000003L
#endif
#ifndef BS_LEFTTEXT
#define BS_LEFTTEXT 0x00000020L
#endif
#ifndef BS_RIGHT
#define BS_RIGHT 0x00000200L
#endif
#ifndef BS_CENTER
#define BS_CENTER 0x00000300L
#endif
#ifndef ES_AUTOHSCROLL
#define ES_AUTOHSCROLL 0x0080L
#endif
#ifndef ES_NUMBER
#define ES_NUMBER 0x2000L
#endif
#ifndef SS_LEFT
#define SS_LEFT 0x00000000L
#endif
#ifndef SS_RIGHT
#define SS_RIGHT 0x00000002L
#endif
#ifndef SS_ICON
#define SS_ICON 0x00000003L
#endif
