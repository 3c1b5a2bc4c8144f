#pragma once
// Creation, growth and release of the library's dynamic array records.
// When memory cannot be allocated these functions throw std::bad_alloc (the record is left
// as it was), so that the wrapper can turn a failed prediction into an error message
// instead of writing through a null block.

#include "PredictionLibrary/TeskLibTypes.h"

#define KELD_EMX_DECLARE_CORE(T)                                                   \
  void emxInit_##T(emxArray_##T **pEmxArray, int32_T numDimensions);             \
  void emxInitArray_##T(emxArray_##T **pEmxArray, int32_T numDimensions);        \
  void emxEnsureCapacity_##T(emxArray_##T *emxArray, int32_T oldNumel);          \
  void emxFree_##T(emxArray_##T **pEmxArray);

#define KELD_EMX_DECLARE_FULL(T, ELEM)                                             \
  KELD_EMX_DECLARE_CORE(T)                                                         \
  void emxDestroyArray_##T(emxArray_##T *emxArray);                              \
  emxArray_##T *emxCreateND_##T(int32_T numDimensions, const int32_T *size);     \
  emxArray_##T *emxCreateWrapperND_##T(ELEM *data, int32_T numDimensions,        \
                                       const int32_T *size);                     \
  emxArray_##T *emxCreate_##T(int32_T rows, int32_T cols);                       \
  emxArray_##T *emxCreateWrapper_##T(ELEM *data, int32_T rows, int32_T cols);

KELD_EMX_DECLARE_FULL(boolean_T, boolean_T)
KELD_EMX_DECLARE_FULL(char_T, char_T)
KELD_EMX_DECLARE_FULL(creal_T, creal_T)
KELD_EMX_DECLARE_FULL(real_T, real_T)
KELD_EMX_DECLARE_CORE(int16_T)
KELD_EMX_DECLARE_CORE(int32_T)
KELD_EMX_DECLARE_CORE(uint32_T)

#undef KELD_EMX_DECLARE_CORE
#undef KELD_EMX_DECLARE_FULL

// Element count of a record: the product of its extents (1 for a record without extents).
int32_T emxNumel(const int32_T *size, int32_T numDimensions);

// Capacity the growth rule gives a block of `allocated` elements that must hold `needed`.
int32_T emxGrownCapacity(int32_T allocated, int32_T needed);
