// What the program tells the person who started it, in one voice: every line begins with
// the program's name, so it reads like any other command's message and greps alike.
#pragma once
#include <string>

// "vorpexbox: text" on standard error.
void TellError(const std::string& text);
// "vorpexbox: text" on standard output, for news that is not a problem.
void TellNews(const std::string& text);
