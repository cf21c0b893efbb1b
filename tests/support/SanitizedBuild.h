#pragma once
// Whether this build runs under AddressSanitizer: tests scale long runs down in it, since the
// sanitizer build is a debug build that runs many times slower.

#if defined(__SANITIZE_ADDRESS__)
#define GAME_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GAME_TEST_SANITIZED 1
#endif
#endif
#ifndef GAME_TEST_SANITIZED
#define GAME_TEST_SANITIZED 0
#endif
