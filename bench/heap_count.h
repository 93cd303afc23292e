#ifndef KORVANE_BENCH_HEAP_COUNT_H
#define KORVANE_BENCH_HEAP_COUNT_H

// Bytes the program holds on the heap right now, counted by its own operator new and delete.
long long LiveHeapBytes();

#endif  // KORVANE_BENCH_HEAP_COUNT_H
