#pragma once
// Symbol export of libtolvex.

#include <QtGlobal>

#if defined(TOLVEX_LIBRARY)
#define TOLVEX_EXPORT Q_DECL_EXPORT
#else
#define TOLVEX_EXPORT Q_DECL_IMPORT
#endif
