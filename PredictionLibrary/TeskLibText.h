#pragma once
// Text operations on the directivity file's header and on path rows: fixed-pattern
// searches, text-to-number and number-to-character conversion, row equality.

#include "PredictionLibrary/TeskLibTypes.h"

// 1-based start of every occurrence of "Dly = " (resp. "Distance = ") in the first 1024
// characters, as a row (1 x count).
void string_strfind(const char_T header[1024], emxArray_real_T *positions);
void b_string_strfind(const char_T header[1024], emxArray_real_T *positions);

// The number the whole text spells (a real and/or an imaginary term), or NaN + 0i.
creal_T str2double(const char_T s_data[], const int32_T s_size[2]);

void b_char(const double x_data[], const int32_T x_size[2], char_T y_data[], int32_T y_size[2]);

bool isequal(const char_T a_data[], const int32_T a_size[2], const char_T b_data[],
             const int32_T b_size[2]);
