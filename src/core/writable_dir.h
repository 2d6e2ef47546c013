#pragma once
// The folder where the program keeps what it writes for itself: config.ini's
// folder today. Everything the program writes on its own behalf (the recovery
// journal) asks here, so moving that folder is one change.
#include "core/config.h"

inline QString writableDir(const Config& config) {
    return config.configDir();
}
