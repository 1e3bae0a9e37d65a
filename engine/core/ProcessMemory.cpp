/*
 * Looks up one named line of /proc/self/status per call and converts its kB figure to MiB.
 */
#include "engine/core/ProcessMemory.h"

#include <cstdio>
#include <cstring>

namespace engine {

namespace {
// The value of a "Name:   1234 kB" line of /proc/self/status, in MiB; -1 without one.
double StatusFieldMiB(const char* name) {
    std::FILE* file = std::fopen("/proc/self/status", "r");
    if (!file) return -1;
    double mib = -1;
    char line[256];
    const size_t length = std::strlen(name);
    while (std::fgets(line, sizeof line, file)) {
        // The colon test rejects a longer field name that merely starts with `name`.
        if (std::strncmp(line, name, length) != 0 || line[length] != ':') continue;
        long long kib = 0;
        // 2048 kB gives 2.0; a number that does not parse leaves -1.
        if (std::sscanf(line + length + 1, "%lld", &kib) == 1) mib = static_cast<double>(kib) / 1024.0;
        break;
    }
    std::fclose(file);
    return mib;
}
} // namespace

double ProcessMemory::ResidentMiB() {
    return StatusFieldMiB("VmRSS");
}

double ProcessMemory::PeakResidentMiB() {
    return StatusFieldMiB("VmHWM");
}

} // namespace engine
