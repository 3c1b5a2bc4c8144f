#pragma once
// The library's own file table: 20 slots of open C streams addressed by small numeric
// identifiers that travel as doubles (0..2 the standard streams, 3..22 the slots).
// Nothing here reports errors beyond its result values. Not reentrant: one prediction at a time.

#include "PredictionLibrary/TeskLibTypes.h"

#include <cstdint>
#include <cstdio>

void filedata_init();

// Table slot of an identifier, or -1 when it names no slot (standard streams included).
int32_T fileSlotOf(double fileId);

std::FILE *fileManager(double fileId);
signed char cfopen(const char_T cfilename_data[], const int32_T cfilename_size[2],
                   const char *cpermission);
void b_fclose(double fileId);

double cfseek(double fileId, double offset, double origin);
void b_fseek(double fileId);
void c_fseek(double fileId, uint32_T count);

void b_fread(double fileId, double *value, double *count);
void c_fread(double fileId, double *value, double *count);
void d_fread(double fileId, double values[512], double *count);
void e_fread(double fileId, emxArray_real_T *values);
void f_fread(double fileId, emxArray_real_T *values);
void g_fread(double fileId, double values[512], double *count);
void h_fread(double fileId, emxArray_real_T *values);
void i_fread(double fileId, double count, emxArray_real_T *values);
void j_fread(double fileId, emxArray_real_T *values);

// Size of the open file in bytes, or -1 when the identifier names no open table file.
std::int64_t fileSizeOf(double fileId);

// Reads exactly `length` bytes at `offset` without moving the stream's position;
// false when the identifier names no open table file or the file ends first.
bool readBytesAt(double fileId, std::int64_t offset, void *buffer, std::size_t length);
