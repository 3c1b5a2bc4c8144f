// Catches in memory what a piece of code writes to a stream, for the tests of the library's
// printed dumps.
#ifndef BRAWN_TEST_STREAMCAPTURE_H
#define BRAWN_TEST_STREAMCAPTURE_H

#include <cstdio>
#include <cstdlib>
#include <string>

template <typename F>
std::string WrittenTo(F&& write)
{
  char* text = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&text, &size);
  if (f == nullptr) {
    return "<no stream>";
  }
  write(f);
  std::fclose(f);
  std::string result(text, size);
  std::free(text);
  return result;
}

#endif
