#include "splitter/splitter_global.h"

// Lets the host check which control library it loaded.
extern "C" LUMENOSPT_EXPORT const char* lumenoSptLibraryName() { return "LumenoSpt"; }
