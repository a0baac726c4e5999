#pragma once
// One copy of a program per user and machine root: the previous copy and its windows.
//
// The first copy of a program takes a lock and serves its top-level windows on a local socket;
// a later copy finds the lock held, learns the first copy's instance handle and can list that
// copy's windows and restore or raise them, the way a Windows program does with hPrevInst,
// EnumWindows, GetWindowWord(GWW_HINSTANCE), GetClassName, IsIconic, ShowWindow and
// BringWindowToTop. Lock and socket are keyed by the user, the machine root and the program's
// file name, so copies under different machine roots (tests) never see each other.
//
// Handles of the first copy's windows are only meaningful in the copy that listed them.

#include <cstdint>
#include <functional>
#include <string>

namespace winuser {

using HWND = std::uint32_t;
using HINSTANCE = std::uint16_t;

inline constexpr int GWW_HINSTANCE = -6;
inline constexpr int SW_RESTORE = 9;
// Class name of the class library's hidden application window.
inline constexpr const char* ApplicationWindowClass = "TApplication";

// Instance handle of this copy (never 0).
HINSTANCE HInstance();
// The previous copy's instance handle, 0 when this is the first copy. The first call decides,
// and needs the QApplication: it takes the lock (the first copy then serves its windows until
// it ends) or finds it held.
HINSTANCE HPrevInst();

// Calls callback for each top-level window of this copy and of the previous copy (its
// application window first) until the callback yields false. False when it was stopped.
bool EnumWindows(const std::function<bool(HWND)>& callback);
// GWW_HINSTANCE: the instance handle of the window's copy; 0 for other indexes or handles.
HINSTANCE GetWindowWord(HWND window, int index);
// Copies at most size-1 characters of the class name and a terminator; yields the length.
int GetClassName(HWND window, char* buffer, int size);
bool IsIconic(HWND window);
// SW_RESTORE brings a minimised window back to its former size; other commands do nothing.
bool ShowWindow(HWND window, int command);
bool BringWindowToTop(HWND window);

// Forgets this copy's instance state: releases the lock and stops serving (tests).
void ResetInstance();

} // namespace winuser
