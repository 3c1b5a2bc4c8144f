#pragma once
// Stable ascending sort with NaNs last (in input order), and the row order test used
// to sort a matrix of file paths.

#include "PredictionLibrary/TeskLibTypes.h"

// Sorts the column x in place; idx receives, per output position, the 1-based input position.
void sort(emxArray_real_T *x, emxArray_int32_T *idx);

// True when row i1 of v orders before or equal to row i2 over the listed 1-based columns.
bool sortLE(const emxArray_char_T *v, const int32_T cols_data[], const int32_T cols_size[2],
            int32_T i1, int32_T i2);
