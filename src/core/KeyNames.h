// Keys by name: the name a settings file gives a key and the name the screen shows for it.
#pragma once
#include <string>

// How a key is shown on screen ("Space", "Left Ctrl", "Q"); "none" for no key.
std::string KeyLabel(int scanCode);
// The INPConfig name of a key ("space", "lcontrol", "q"); empty for a key the table cannot name.
std::string KeyNameOf(int scanCode);
