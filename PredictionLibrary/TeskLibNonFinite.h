#pragma once
// The library's process-wide non-finite constants. They stay zero until
// rt_InitInfAndNaN runs (the library's start does that first).

#include <cstddef>

extern double rtNaN;
extern double rtInf;
extern double rtMinusInf;
extern float rtNaNF;
extern float rtInfF;
extern float rtMinusInfF;

void rt_InitInfAndNaN(std::size_t realSize);
double rtGetNaN();
double rtGetInf();
double rtGetMinusInf();
float rtGetNaNF();
float rtGetInfF();
float rtGetMinusInfF();
bool rtIsNaN(double value);
bool rtIsInf(double value);
bool rtIsNaNF(float value);
bool rtIsInfF(float value);
