/* A memory card that writes slowly, for the end-to-end tests: preloaded into vesk, it delays
 * every write into a file below VESK_SLOW_CARD (a folder) so that the card takes in about
 * VESK_SLOW_CARD_RATE bytes a second (default 2 MB/s), in pieces of at most 64 KB. Writes
 * elsewhere go through untouched.
 *
 * With VESK_SLOW_CARD_WRITEBACK=1 the card has a write cache, as a card reader behind the
 * system's page cache does: writes return at once, and the bytes reach the card only when a
 * sync hands them over (sync_file_range with SYNC_FILE_RANGE_WRITE, fsync, fdatasync, syncfs,
 * sync). The card takes what it is handed in order, at its rate; a sync that waits
 * (sync_file_range with SYNC_FILE_RANGE_WAIT_AFTER, fsync, fdatasync, syncfs, sync) returns
 * when the bytes it waits for are on the card. Bytes of a file closed before its sync stay in
 * the cache until a syncfs or sync. With VESK_SLOW_CARD_LOG (a file) every handing over
 * appends a line "<CLOCK_MONOTONIC seconds when those bytes are on the card> <bytes on the
 * card then, in all>", so a test can tell what the card held at any moment. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum { kPiece = 64 * 1024, kMaxFd = 4096, kSegments = 8 };

/* The system's own function of that name, past this library. */
#define REAL(fn) \
    static __typeof__(fn)* real; \
    if (!real) real = (__typeof__(fn)*)dlsym(RTLD_NEXT, #fn)

static int onTheCard(int fd) {
    const char* card = getenv("VESK_SLOW_CARD");
    if (fd < 0 || !card || !*card) return 0;
    char link[64], path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0) return 0;
    path[n] = '\0';
    const size_t len = strlen(card);
    return strncmp(path, card, len) == 0 && (path[len] == '/' || path[len] == '\0');
}

static double rate(void) {
    const char* rateText = getenv("VESK_SLOW_CARD_RATE");
    return rateText ? atof(rateText) : 2e6;
}

static void delayFor(size_t bytes) {
    const double r = rate();
    if (r <= 0) return;
    const double seconds = (double)bytes / r;
    struct timespec t = {(time_t)seconds, (long)((seconds - (double)(time_t)seconds) * 1e9)};
    while (nanosleep(&t, &t) != 0) {
    }
}

/* The write-back card. */

static int writeBack(void) {
    const char* mode = getenv("VESK_SLOW_CARD_WRITEBACK");
    return mode && strcmp(mode, "1") == 0;
}

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static void sleepUntil(double when) {
    const double left = when - now();
    if (left <= 0) return;
    struct timespec t = {(time_t)left, (long)((left - (double)(time_t)left) * 1e9)};
    while (nanosleep(&t, &t) != 0) {
    }
}

/* Per open file of the card: bytes written and not handed over, and the last pieces handed
 * over (file offsets up to end, on the card at done). */
struct Segment {
    long long end;
    double done;
};
struct CardFile {
    long long pending;       /* bytes written, not handed over */
    long long handedUpTo;    /* file offset up to which bytes were handed over */
    struct Segment segments[kSegments];
    int count;
};

static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static struct CardFile files[kMaxFd];
static long long orphans;  /* bytes of files closed before their sync */
static double busyUntil;   /* when the card has taken everything handed over */
static long long onCard;   /* bytes handed over in all */

/* Hands bytes over to the card (lock held); returns when they are on it. */
static double handOver(long long bytes) {
    const double start = now() > busyUntil ? now() : busyUntil;
    const double r = rate();
    busyUntil = start + (r > 0 ? (double)bytes / r : 0);
    onCard += bytes;
    const char* logPath = getenv("VESK_SLOW_CARD_LOG");
    if (logPath && *logPath && bytes > 0) {
        REAL(close);
        const int fd = open(logPath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) {
            char line[96];
            const int n = snprintf(line, sizeof line, "%.6f %lld\n", busyUntil, onCard);
            if (write(fd, line, (size_t)n) < 0) {
            }
            real(fd);  /* past close() below, whose lock this holds */
        }
    }
    return busyUntil;
}

/* Hands over what fd has pending (lock held); returns when it is on the card. */
static double handOverFile(int fd) {
    struct CardFile* f = &files[fd];
    if (f->pending == 0) return f->count > 0 ? f->segments[f->count - 1].done : 0;
    const double done = handOver(f->pending);
    f->handedUpTo += f->pending;
    f->pending = 0;
    if (f->count == kSegments) {
        memmove(f->segments, f->segments + 1, sizeof f->segments[0] * (kSegments - 1));
        --f->count;
    }
    f->segments[f->count].end = f->handedUpTo;
    f->segments[f->count].done = done;
    ++f->count;
    return done;
}

static void written(int fd, long long bytes) {
    if (fd >= kMaxFd) return;
    pthread_mutex_lock(&lock);
    files[fd].pending += bytes;
    pthread_mutex_unlock(&lock);
}

/* The waits: for the whole file, and for the file's bytes below end. */
static void syncWhole(int fd) {
    pthread_mutex_lock(&lock);
    const double done = fd < kMaxFd ? handOverFile(fd) : busyUntil;
    pthread_mutex_unlock(&lock);
    sleepUntil(done);
}

static void syncAll(void) {
    pthread_mutex_lock(&lock);
    for (int fd = 0; fd < kMaxFd; ++fd) handOverFile(fd);
    handOver(orphans);
    orphans = 0;
    const double done = busyUntil;
    pthread_mutex_unlock(&lock);
    sleepUntil(done);
}

ssize_t write(int fd, const void* buf, size_t count) {
    REAL(write);
    if (count > 0 && onTheCard(fd)) {
        if (writeBack()) {
            const ssize_t n = real(fd, buf, count);
            if (n > 0) written(fd, n);
            return n;
        }
        if (count > kPiece) count = kPiece;
        delayFor(count);
    }
    return real(fd, buf, count);
}

ssize_t copy_file_range(int in, off_t* inOff, int out, off_t* outOff, size_t len, unsigned flags) {
    REAL(copy_file_range);
    if (len > 0 && onTheCard(out)) {
        if (writeBack()) {
            const ssize_t n = real(in, inOff, out, outOff, len, flags);
            if (n > 0) written(out, n);
            return n;
        }
        if (len > kPiece) len = kPiece;
        delayFor(len);
    }
    return real(in, inOff, out, outOff, len, flags);
}

int close(int fd) {
    REAL(close);
    if (fd >= 0 && fd < kMaxFd) {
        pthread_mutex_lock(&lock);
        orphans += files[fd].pending;
        memset(&files[fd], 0, sizeof files[fd]);
        pthread_mutex_unlock(&lock);
    }
    return real(fd);
}

int fsync(int fd) {
    REAL(fsync);
    if (writeBack() && onTheCard(fd)) syncWhole(fd);
    return real(fd);
}

int fdatasync(int fd) {
    REAL(fdatasync);
    if (writeBack() && onTheCard(fd)) syncWhole(fd);
    return real(fd);
}

int syncfs(int fd) {
    REAL(syncfs);
    if (writeBack() && onTheCard(fd)) syncAll();
    return real(fd);
}

void sync(void) {
    REAL(sync);
    if (writeBack()) syncAll();
    real();
}

int sync_file_range(int fd, off_t offset, off_t nbytes, unsigned int flags) {
    REAL(sync_file_range);
    if (writeBack() && fd < kMaxFd && onTheCard(fd)) {
        pthread_mutex_lock(&lock);
        struct CardFile* f = &files[fd];
        if (flags & SYNC_FILE_RANGE_WRITE) handOverFile(fd);
        double done = 0;
        if (flags & SYNC_FILE_RANGE_WAIT_AFTER) {
            /* The first piece handed over that reaches past the range's end is the last one
             * the range needs. */
            const long long end = nbytes == 0 ? f->handedUpTo : (long long)offset + (long long)nbytes;
            for (int i = 0; i < f->count; ++i) {
                done = f->segments[i].done;
                if (f->segments[i].end >= end) break;
            }
        }
        pthread_mutex_unlock(&lock);
        sleepUntil(done);
    }
    return real(fd, offset, nbytes, flags);
}
