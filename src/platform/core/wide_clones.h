// Loops that are also built for AVX2, the copy picked when the processor has it (the same results
// either way). Elsewhere (the browser's WebAssembly, other processors) the plain loop alone.
#pragma once

#if defined(__x86_64__)
#define LIP_AVX2_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define LIP_AVX2_CLONES
#endif
