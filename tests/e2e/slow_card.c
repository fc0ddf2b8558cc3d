/* A memory card that writes slowly, for the end-to-end tests: preloaded into vesk, it delays
 * every write into a file below VESK_SLOW_CARD (a folder) so that the card takes in about
 * VESK_SLOW_CARD_RATE bytes a second (default 2 MB/s), in pieces of at most 64 KB. Writes
 * elsewhere go through untouched. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum { kPiece = 64 * 1024 };

static int onTheCard(int fd) {
    const char* card = getenv("VESK_SLOW_CARD");
    if (!card || !*card) return 0;
    char link[64], path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0) return 0;
    path[n] = '\0';
    const size_t len = strlen(card);
    return strncmp(path, card, len) == 0 && (path[len] == '/' || path[len] == '\0');
}

static void delayFor(size_t bytes) {
    const char* rateText = getenv("VESK_SLOW_CARD_RATE");
    const double rate = rateText ? atof(rateText) : 2e6;
    if (rate <= 0) return;
    const double seconds = (double)bytes / rate;
    struct timespec t = {(time_t)seconds, (long)((seconds - (double)(time_t)seconds) * 1e9)};
    while (nanosleep(&t, &t) != 0) {
    }
}

ssize_t write(int fd, const void* buf, size_t count) {
    static ssize_t (*real)(int, const void*, size_t);
    if (!real) real = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    if (count > 0 && onTheCard(fd)) {
        if (count > kPiece) count = kPiece;
        delayFor(count);
    }
    return real(fd, buf, count);
}

ssize_t copy_file_range(int in, off_t* inOff, int out, off_t* outOff, size_t len, unsigned flags) {
    static ssize_t (*real)(int, off_t*, int, off_t*, size_t, unsigned);
    if (!real) real = (ssize_t(*)(int, off_t*, int, off_t*, size_t, unsigned))dlsym(RTLD_NEXT, "copy_file_range");
    if (len > 0 && onTheCard(out)) {
        if (len > kPiece) len = kPiece;
        delayFor(len);
    }
    return real(in, inOff, out, outOff, len, flags);
}
