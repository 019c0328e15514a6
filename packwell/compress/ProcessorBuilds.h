#pragma once
// PACKWELL_BMI2_BUILDS before a hot function whose loop shifts by amounts
// held in registers: such a shift costs three steps without BMI2 and one
// with it, so the function is built twice and the loader picks the build
// for the processor at hand. Only where the loader can pick (GCC, x86-64
// Linux), and not under the thread checker, which is not ready when the
// loader asks.

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__) && !defined(__SANITIZE_THREAD__)
#define PACKWELL_BMI2_BUILDS __attribute__((target_clones("default", "arch=x86-64-v3")))
#else
#define PACKWELL_BMI2_BUILDS
#endif
