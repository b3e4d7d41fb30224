/* The yardstick of the whole-game measurements: copying one full screen (1024 x 768
   pixels of 32 bits, 3 MB) with memcpy, the least work a frame that changed everywhere
   could cost. Timed on the same machine, in the same run and under the same load as the
   game, so the game's figures can be read as multiples of it.

   copyref [COPIES]   times COPIES (1000) copies, one at a time; prints the median in ms

   Both buffers are written before the timing starts, so no copy pays for first-touch
   page faults. Ends with 0, or 2 on bad use. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#define SCREEN_BYTES ((size_t)1024 * 768 * 4)

static int Compare(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

static double NowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
    const long copies = argc > 1 ? strtol(argv[1], NULL, 10) : 1000;
    if (argc > 2 || copies < 1 || copies > 1000000) {
        fprintf(stderr, "usage: copyref [COPIES]\n");
        return 2;
    }
    uint8_t* from = malloc(SCREEN_BYTES);
    uint8_t* to = malloc(SCREEN_BYTES);
    double* ms = malloc(sizeof(double) * (size_t)copies);
    if (!from || !to || !ms) return 1;
    memset(from, 0x5a, SCREEN_BYTES);
    memset(to, 0, SCREEN_BYTES);
    unsigned sum = 0;
    for (long i = 0; i < copies; ++i) {
        from[(size_t)i % SCREEN_BYTES] = (uint8_t)i;  /* a new picture each time */
        const double start = NowMs();
        memcpy(to, from, SCREEN_BYTES);
        /* The copy is used, so it cannot be left out. */
        __asm__ __volatile__("" : : "r"(to) : "memory");
        ms[i] = NowMs() - start;
        sum += to[(size_t)i % SCREEN_BYTES];
    }
    qsort(ms, (size_t)copies, sizeof(double), Compare);
    printf("%.3f\n", ms[copies / 2]);
    free(from);
    free(to);
    free(ms);
    return sum == 0xffffffffu ? 1 : 0;
}
