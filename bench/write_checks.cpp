// Writes checks into a converted data tree, as the handheld would leave them, for the
// export measurement of bench/run.sh.
//
// usage: write_checks VESK_DS [CHECKS]    (default 4000 checks)
#include <cstdio>
#include <cstdlib>

#include "bench/BenchChecks.h"
#include "common/errors.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: write_checks VESK_DS [CHECKS]\n");
        return 2;
    }
    try {
        vesk::bench::writeChecks(argv[1], argc > 2 ? std::atoi(argv[2]) : 4000);
    } catch (const vesk::VeskError& e) {
        std::fprintf(stderr, "%s: %s\n", e.message().c_str(), e.subject().c_str());
        return 1;
    }
    return 0;
}
