#pragma once
// Defines SHEETMILL_ADDRESS_SANITIZER to 1 when the build runs under
// AddressSanitizer, which serves every heap block from allocators of its
// own and checks each access: g++ says so by __SANITIZE_ADDRESS__, clang
// by a feature.
#if defined(__SANITIZE_ADDRESS__)
#define SHEETMILL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SHEETMILL_ADDRESS_SANITIZER 1
#endif
#endif
