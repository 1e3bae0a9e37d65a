#pragma once

namespace engine {

// The game process's own memory as the system counts it, in MiB; negative where the system does not say
// (only Linux's /proc tells these).
namespace ProcessMemory {
// Resident now: the pages in memory, the GL driver's included.
double ResidentMiB();
// The most that was ever resident since the process started.
double PeakResidentMiB();
} // namespace ProcessMemory

} // namespace engine
