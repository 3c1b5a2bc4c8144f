#pragma once
// Start and end of the prediction library. The start must run before any other library
// operation; the wrapper runs it once per process.

void TeskLib_initialize();
void TeskLib_terminate();
