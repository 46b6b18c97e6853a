#pragma once

// Marks a function of plain loops to be built twice, for AVX2 and for the baseline processor,
// and the build the processor can run chosen when the program loads. Only x86-64 has AVX2.
// ThreadSanitizer instruments the code that chooses, which runs before the sanitizer has
// started and crashes it, so its builds keep the baseline alone.
#if !defined(__x86_64__) || defined(__SANITIZE_THREAD__)
#define WITH_AVX2_BUILD
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define WITH_AVX2_BUILD
#endif
#endif
#ifndef WITH_AVX2_BUILD
#define WITH_AVX2_BUILD __attribute__((target_clones("avx2", "default")))
#endif
