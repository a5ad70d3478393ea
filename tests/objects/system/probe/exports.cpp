// Functions for scripts to call through Dll: every type, in both conventions.
#include <cstdint>

#define EXPORT extern "C" [[gnu::dllexport]]

struct Pair {
  int32_t first, second;
};

struct Triple {
  int32_t first, second, third;
};

// Each argument has a decimal place of its own, so one that lands elsewhere shows.
EXPORT int64_t __stdcall Weigh(int8_t a, int16_t b, int32_t c, int64_t d, float e, double f,
                               uint8_t g) {
  return a + 10 * b + 100 * c + 1000 * d + static_cast<int64_t>(10000 * e + 100000 * f) +
         1000000 * g;
}

EXPORT int32_t __cdecl Echo(int32_t value) {
  return value;
}

EXPORT float __stdcall HalfFloat(float value) {
  return value / 2;
}

EXPORT double __cdecl HalfDouble(double value) {
  return value / 2;
}

EXPORT Pair __stdcall SwapPair(Pair pair) {
  return {pair.second, pair.first};
}

EXPORT Triple __cdecl RotateTriple(Triple triple) {
  return {triple.second, triple.third, triple.first};
}

EXPORT void __stdcall Negate(int8_t* a, int16_t* b, int32_t* c, float* d, double* e) {
  *a = -*a;
  *b = -*b;
  *c = -*c;
  *d = -*d;
  *e = -*e;
}
