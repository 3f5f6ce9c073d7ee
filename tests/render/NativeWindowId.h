// The X window id of the window that holds the current GL context, for driving it with
// xdotool by id. Kept apart because the X headers behind it define names (Window, Font,
// None) that clash with the game's own.
#pragma once
#include <string>

// Empty when there is no such window or it is not an X window.
std::string CurrentX11WindowId();
