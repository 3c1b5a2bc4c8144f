#pragma once
// KELD_SIMD(clauses): put before a loop that is to run in vectors; it stands for
// "#pragma omp simd clauses". The sanitizer build (tests/Sanitizers) defines
// KELD_SIMD_UNREQUESTED for the library: UndefinedBehaviorSanitizer checks every pointer step
// and access of such a loop with a branch out of it, a loop with such exits has no trip count
// that clang's vectoriser can work with, and each request would only end in a note that it
// failed. There the loops run one element at a time as written, which is what clang made of
// them with the request as well.

#define KELD_SIMD_PRAGMA(text) _Pragma(#text)
#if defined(KELD_SIMD_UNREQUESTED)
#define KELD_SIMD(...)
#else
#define KELD_SIMD(...) KELD_SIMD_PRAGMA(omp simd __VA_ARGS__)
#endif
