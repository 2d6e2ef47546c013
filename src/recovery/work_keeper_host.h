#pragma once
// What the work keeper looks after and drives: the document, where the
// journal goes, the build and the imports, and what it asks of the editing
// above them. The editor answers the questions; a test can stand in.
#include "core/bytes.h"

#include <cstdint>

class BuildService;
class Config;
class Document;
class Transfer;

class WorkKeeperHost {
public:
    // A mouse button is held on a canvas or a picker: the journal waits for it.
    virtual bool gestureRunning() const = 0;
    // The credits rows as they stand.
    virtual Bytes creditsRows() const = 0;
    // The ROM byte lies in tile pixels a level draws (else, when an edit
    // wrote it, in a tile map).
    virtual bool isTileByte(int64_t) { return false; }

protected:
    ~WorkKeeperHost() = default;
};

struct WorkSite {
    Document& document;
    Config& config;
    BuildService& build;
    Transfer& transfer;
    WorkKeeperHost& host;
};
