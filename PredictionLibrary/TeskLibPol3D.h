#pragma once
// Readers of the loudspeaker directivity file (".pol3d"): 12288 bytes of header and
// frequency axis, then 16-bit magnitude and phase words for 512 bins in 65160 directions,
// bin-major (version 6) or interleaved per direction (versions 8, 9 and the text header).
//
// Every reader checks the file's size before it reads anything, so that a truncated or
// foreign file gives a clear status instead of zeros or a read past its end; bytes past the
// layout are ignored. A band reader that refuses the file or the band (a band that does not
// fit the axis is refused for any first bin and any count) writes none of its outputs; the
// header values are written only with POL3D_OK.

#include "PredictionLibrary/TeskLibTypes.h"

#include <cstdint>

enum Pol3DStatus : int {
  POL3D_OK = 0,
  POL3D_OPEN_FAILED,
  POL3D_WRONG_SIZE,
  POL3D_READ_FAILED,
  POL3D_FREQUENCY_NOT_ON_AXIS,
  POL3D_BAND_OUT_OF_AXIS,
  POL3D_DIRECTION_OUT_OF_GRID
};

// A short English sentence for a status, for the caller's error text.
const char *pol3DStatusText(int status);

constexpr std::int64_t POL3D_FILE_SIZE = 133459968;
constexpr std::int64_t POL3D_DATA_OFFSET = 12288;
constexpr int32_T POL3D_DIRECTIONS = 65160;
constexpr int32_T POL3D_BINS = 512;

// Header values of one file. Layouts whose header carries no gain limits or peak
// limit get the reader's defaults.
struct Pol3DHeader {
  double delay = 0.0;       // seconds
  double distance = 0.0;    // reference distance, metres
  double gainLimits[3] = {0.0, 0.0, 0.0}; // dB, per input-signal type 0, 1, 2
  double peakLimit = 85.0;  // dB
  int version = 0;          // 6, 8, 9, or 0 for the text-header layout
};

// Band reader: nF consecutive bins starting at the bin whose axis frequency matches
// freqs[0]; balloon becomes 65160 x nF (row = direction 181*a + p, column = bin of the band).
// Interleaved layouts are read in blocks of whole records on every core (a band's words sit
// in every record) and only the band is kept; the bin-major layout reads only its bins.
// The path row is modified: every character after the first ".pol3d" becomes NUL.
int b_readPol3DFile(char_T path_data[], const int32_T path_size[2], const double freqs[],
                    int32_T nF, double *delay, double *distance, double gainLimits[3],
                    emxArray_creal_T *balloon);

// The band reader for the SPL map: the same checks, header values and band, written
// direction-major into split arrays of 65160 * nF doubles each: (d, k) at d * nF + k.
int readPol3DBandSplit(char_T path_data[], const int32_T path_size[2], const double freqs[],
                       int32_T nF, Pol3DHeader *header, double *re, double *im);

// The band reader for the SPL map without dithering: the same checks, header values and
// band, kept as the file's own words, direction-major: row d (2 * nF words) holds the nF
// magnitude words of the band, then its nF phase words. A quarter of the decoded size.
int readPol3DBandWords(char_T path_data[], const int32_T path_size[2], const double freqs[],
                       int32_T nF, Pol3DHeader *header, std::uint16_t *words);

// General entry: the band reader's checks and header values, only delay, distance and the
// first gain limit.
int readPol3DFile(char_T path_data[], const int32_T path_size[2], const double freqs[],
                  int32_T nF, double *delay, double *distance, double *gainLimit0);

// One-direction reader: all 512 bins in direction (azimuth, polar), whole degrees.
int b_readPol3DFileForPelm(char_T path_data[], const int32_T path_size[2], double azimuth,
                           double polar, double *delay, double *distance,
                           double gainLimits[3], double *peakLimit, creal_T values[512]);

// Decoding of one magnitude and one phase word into a complex value.
creal_T pol3DDecode(std::uint16_t magnitudeWord, std::uint16_t phaseWord);
