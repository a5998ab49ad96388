// Work split into bands that run at once on a few helper threads and the calling thread: a large
// picture's rows, each band written by one of them. The results do not depend on how the bands
// fall to threads, so a run gives the same pixels on one core or many.
#pragma once

#include <functional>

namespace lip {

// How many bands a job of `units` (texels, rows) is worth splitting into: 1 below `perBand` units,
// at most one for each usable core (four at most).
int BandsFor(long long units, long long perBand);

// Calls band(i) for every i in [0, count) and returns once all have run. The calling thread runs
// bands too, so a band that itself splits its work never waits for a helper it is keeping busy.
// Built without threads (the browser), every band runs here, in order.
void RunBands(int count, const std::function<void(int)>& band);

}  // namespace lip
