#include "PredictionLibrary/TeskLib_initialize.h"

#include "PredictionLibrary/TeskLibFileData.h"
#include "PredictionLibrary/TeskLibNonFinite.h"
#include "PredictionLibrary/TeskLibRandom.h"

#include <omp.h>

namespace {
// No library operation takes this lock; it is kept so that the start and end pair up
// around one runtime object, as callers that nest the library expect.
omp_nest_lock_t emlrtNestLockGlobal;
bool lockAlive = false;
} // namespace

void TeskLib_initialize()
{
  rt_InitInfAndNaN(sizeof(double));
  if (!lockAlive) {
    omp_init_nest_lock(&emlrtNestLockGlobal);
    lockAlive = true;
  }
  filedata_init();
  randstate_init();
}

void TeskLib_terminate()
{
  if (lockAlive) {
    omp_destroy_nest_lock(&emlrtNestLockGlobal);
    lockAlive = false;
  }
}
