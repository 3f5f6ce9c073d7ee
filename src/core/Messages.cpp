// The program's messages to its terminal.
#include "core/Messages.h"
#include <cstdio>

namespace {
void Tell(FILE* stream, const std::string& text) {
    std::fprintf(stream, "vorpexbox: %s\n", text.c_str());
    std::fflush(stream);
}
}  // namespace

void TellError(const std::string& text) { Tell(stderr, text); }
void TellNews(const std::string& text) { Tell(stdout, text); }
