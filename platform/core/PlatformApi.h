// Visibility of the platform layer: it is one shared library for the whole process, so its
// classes and functions are exported even though every other target builds hidden.
#pragma once

#define VLCR_PLATFORM_API __attribute__((visibility("default")))

// Marks an entry point of a deliverable (Orvex, Pathlume): the only symbols they export.
#define VLCR_EXPORT __attribute__((visibility("default")))
