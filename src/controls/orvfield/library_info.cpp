#include "orvfield/orvfield_global.h"

// Lets the host check which control library it loaded.
extern "C" ORVFIELD_EXPORT const char* orvTextBoxLibraryName() { return "ORVTextBox"; }
