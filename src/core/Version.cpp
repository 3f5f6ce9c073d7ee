// The version number comes from the build system.
#include "core/Version.h"

const char* GameVersion() { return VORPEX_VERSION; }
