/*
 * Marks symbols as exported when LUMENOSPT_LIBRARY is defined, imported otherwise.
 */
#pragma once
#include <QtGlobal>

#if defined(LUMENOSPT_LIBRARY)
#define LUMENOSPT_EXPORT Q_DECL_EXPORT
#else
#define LUMENOSPT_EXPORT Q_DECL_IMPORT
#endif
