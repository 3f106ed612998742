/*
 * Answers which vector instructions may be used, with one of three sets of the same functions
 * chosen at compile time. With glibc they read its stored features, otherwise the compiler's
 * builtins, and elsewhere they say no.
 */
#include "index/Processor.h"

// The C library names itself in its headers.
#include <cstddef>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define KELVADIN_X86 1
// The C library's header is C: clang's C++ lacks the _Bool it uses.
#if defined(__GLIBC__) && !defined(__clang__) && __has_include(<sys/platform/x86.h>)
#include <sys/platform/x86.h>
#define KELVADIN_LIBC_FEATURES 1
#endif
#endif

namespace kelvadin::index {

#if KELVADIN_LIBC_FEATURES

bool HaveAvx2() {
    // Active means usable, not merely present: the operating system must support the wider
    // registers too.
    return CPU_FEATURE_ACTIVE(AVX2);
}

bool HaveAvx512() {
    return CPU_FEATURE_ACTIVE(AVX512BW) && CPU_FEATURE_ACTIVE(AVX512VL) && CPU_FEATURE_ACTIVE(BMI2);
}

bool HaveAvx512Vbmi() {
    return HaveAvx512() && CPU_FEATURE_ACTIVE(AVX512_VBMI) && CPU_FEATURE_ACTIVE(POPCNT) &&
           CPU_FEATURE_ACTIVE(BMI1);
}

#elif KELVADIN_X86

bool HaveAvx2() {
    // The static is set once, on the first call; later calls only read it.
    static const bool have = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return have;
}

bool HaveAvx512() {
    static const bool have = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512bw") != 0 && __builtin_cpu_supports("avx512vl") != 0 &&
               __builtin_cpu_supports("bmi2") != 0;
    }();
    return have;
}

bool HaveAvx512Vbmi() {
    static const bool have = [] {
        __builtin_cpu_init();
        // Asking HaveAvx512 first makes a yes here imply a yes there.
        return HaveAvx512() && __builtin_cpu_supports("avx512vbmi") != 0 &&
               __builtin_cpu_supports("popcnt") != 0 && __builtin_cpu_supports("bmi") != 0;
    }();
    return have;
}

#else

bool HaveAvx2() {
    // The answer is no even where the processor has AVX2, since nothing here can ask it.
    return false;
}

bool HaveAvx512() {
    return false;
}

bool HaveAvx512Vbmi() {
    return false;
}

#endif

}  // namespace kelvadin::index
