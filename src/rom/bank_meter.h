#pragma once
#include <QString>
#include <cstdint>

class Config;
struct Game;

// How full the map bank of a level is: the bytes its maps take now, with the
// edits recompressed, against the configured capacity ([Max] Bank<n>) and
// against the room up to the bank's end, past which a build refuses to write.
struct BankMeter {
    enum State { Fits, OverCapacity, OverBank };

    bool valid = false;
    QString error; // why the bank could not be measured
    int bank = -1;
    int64_t used = 0;     // compressed maps of the bank, back to back
    int64_t capacity = 0; // configured capacity; 0 when none is configured
    int64_t room = 0;     // from the bank's first map to its end

    State state() const {
        if (used > room) return OverBank;
        if (capacity > 0 && used > capacity) return OverCapacity;
        return Fits;
    }
};

// Measures the bank that holds level's map. Never throws: a damaged table or
// ROM gives an invalid meter with the reason.
BankMeter measureBank(const Game& game, Config& config, int level);
