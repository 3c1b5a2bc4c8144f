#pragma once
// Element and record types shared by every function of the prediction library.
// Records are plain structs so that the library keeps a C-like, class-free interface;
// their lifetime is handled by the functions of TeskLibArrays.h.

#include <cstdint>

typedef double real_T;
typedef char char_T;
typedef unsigned char boolean_T; // holds 0 or 1
typedef std::int16_t int16_T;
typedef std::int32_t int32_T;
typedef std::uint32_t uint32_T;

struct creal_T {
  double re;
  double im;
};

// Column-major dynamic arrays. `size` is always owned by the record; `data` only while
// `ownsData` is true (a wrapper around a caller's buffer owns it after its first growth).
struct emxArray_real_T {
  double *data;
  int32_T *size;
  int32_T allocatedCount;
  int32_T dimensionCount;
  bool ownsData;
};

struct emxArray_creal_T {
  creal_T *data;
  int32_T *size;
  int32_T allocatedCount;
  int32_T dimensionCount;
  bool ownsData;
};

struct emxArray_boolean_T {
  boolean_T *data;
  int32_T *size;
  int32_T allocatedCount;
  int32_T dimensionCount;
  bool ownsData;
};

struct emxArray_char_T {
  char_T *data;
  int32_T *size;
  int32_T allocatedCount;
  int32_T dimensionCount;
  bool ownsData;
};

struct emxArray_int16_T {
  int16_T *data;
  int32_T *size;
  int32_T allocatedCount;
  int32_T dimensionCount;
  bool ownsData;
};

struct emxArray_int32_T {
  int32_T *data;
  int32_T *size;
  int32_T allocatedCount;
  int32_T dimensionCount;
  bool ownsData;
};

struct emxArray_uint32_T {
  uint32_T *data;
  int32_T *size;
  int32_T allocatedCount;
  int32_T dimensionCount;
  bool ownsData;
};
