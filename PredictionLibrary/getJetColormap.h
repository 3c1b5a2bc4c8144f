#pragma once
// Jet colour map (dark blue, blue, cyan, yellow, red, dark red) of n entries.

#include <cstdint>

#include "PredictionLibrary/TeskLibTypes.h"

// Resizes J to n x 3 (column-major: all reds, then greens, then blues) and
// fills it with components in 0 .. 1.
void getJetColormap(uint32_t n, emxArray_real_T *J);
