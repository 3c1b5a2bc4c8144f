#pragma once
// The SPL map: the level of all sources together at every listening point over the
// prediction band, with interference, directivity, processor response, delays, gain
// limits and optional air absorption and dithering of the directivity data.
//
// Returns 0 on success; otherwise a directivity-file status (TeskLibPol3D.h) of the first
// file that could not be read, or SPLMAP_BAD_INPUT for inconsistent inputs. On failure the
// levels stay 0 (no result) and nothing else is written beyond the cleared outputs: flags
// and excess levels of sources already processed are cleared again (no file is read after a
// flag is set, and no random number is drawn before every file has been read). The chunk size
// changes no level: with dithering each source perturbs its own file's data, and the map
// plans its passes over the sources itself, within a fixed memory budget.

#include "PredictionLibrary/TeskLibTypes.h"

enum SplMapStatus : int { SPLMAP_OK = 0, SPLMAP_BAD_INPUT = 100 };

// A short English sentence for a status returned by getSplMapPrediction.
const char *splMapStatusText(int status);

int getSplMapPrediction(const emxArray_real_T *positions, const emxArray_real_T *rotations,
                        const emxArray_char_T *paths, int32_T inputSignalType,
                        const emxArray_real_T *levelTerm1, const emxArray_real_T *levelTerm2,
                        const emxArray_real_T *levelTerm3, const emxArray_creal_T *processorBand,
                        const emxArray_real_T *processorDelays, unsigned char compensateGainAtMaxEq,
                        const emxArray_real_T *points, const double bandFreqs[],
                        const int32_T *bandFreqCount, double temperature, double humidity,
                        double pressure, unsigned char environmentOn, unsigned char ditheringOn,
                        double ditheringAmount, double chunkSize, emxArray_real_T *levels,
                        emxArray_boolean_T *limited, emxArray_real_T *excessLevels);
