#pragma once
// The folder where the program keeps what it writes for itself (config.ini,
// the recovery journal): Config decides it once per configuration folder.
#include "core/config.h"

inline QString writableDir(const Config& config) {
    return config.writableDir();
}
