/*
 * Exports the library's symbols while it is built, imports them elsewhere.
 */
#pragma once
#include <QtGlobal>

#if defined(ORVTEXTBOX_LIBRARY)
#define ORVFIELD_EXPORT Q_DECL_EXPORT
#else
#define ORVFIELD_EXPORT Q_DECL_IMPORT
#endif
