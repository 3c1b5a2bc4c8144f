// KELD_CHECKED_ALLOCATIONS is 1 in a build under AddressSanitizer (GCC's,
// which defines __SANITIZE_ADDRESS__, or clang's, which tells it through
// __has_feature), 0 otherwise. Under a sanitizer's allocator every block
// carries its redzones and freed memory waits in quarantine, so a test's
// measure of peak memory says nothing of the code under test there.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELD_CHECKED_ALLOCATIONS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(KELD_CHECKED_ALLOCATIONS)
#define KELD_CHECKED_ALLOCATIONS 1
#endif
#ifndef KELD_CHECKED_ALLOCATIONS
#define KELD_CHECKED_ALLOCATIONS 0
#endif
