// Writes the air-absorption compensation table "atmos.bin" (1,162,512 bytes):
// per pressure row, distance, humidity and temperature the two boost sections
// fitted to the air's loss over that distance (see AirAtten/QelAirAttenFit.h).
// The same program gives the same bytes on every run, on any number of threads.
//
// usage: keld_gen_air_atten <output file> [threads]
#include "tools/AirAtten/QelAirAttenFit.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <output file> [threads]\n", argv[0]);
        return 2;
    }
    int threads = 0;
    if (argc == 3) {
        char *end = nullptr;
        const long n = std::strtol(argv[2], &end, 10);
        if (*argv[2] == '\0' || *end != '\0' || n < 1 || n > 1024) {
            std::fprintf(stderr, "%s: thread count must be a number from 1 to 1024\n", argv[0]);
            return 2;
        }
        threads = int(n);
    }

    // Written beside the target and renamed over it, so that a failed run
    // never leaves a truncated table behind; opened first, so that an
    // unwritable target fails before the fit's seconds of work.
    const std::string target = argv[1];
    const std::string partial = target + ".part";
    std::FILE *out = std::fopen(partial.c_str(), "wb");
    if (!out) {
        std::perror(partial.c_str());
        return 1;
    }
    const std::vector<unsigned char> table = QelAirAttenFit::generateTable(threads);
    const bool written = std::fwrite(table.data(), 1, table.size(), out) == table.size();
    if (std::fclose(out) != 0 || !written || std::rename(partial.c_str(), target.c_str()) != 0) {
        std::fprintf(stderr, "%s: write failed\n", target.c_str());
        std::remove(partial.c_str());
        return 1;
    }
    return 0;
}
