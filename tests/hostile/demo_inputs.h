#pragma once
// The demo folder with the inputs the commands of the suite read: the
// "Tumbo 2" demo ROM and a raw map file.
#include "support/demo_fixture.h"

#include <QString>

namespace hostile {

struct DemoInputs {
    DemoInputs();
    DemoFolder demo;
    QString rom; // the "Tumbo 2" demo ROM
    QString map; // 0x3000 bytes of blocks 0-127
    QString root() const { return demo.path(); }
    QString configDir() const { return demo.configDir(); }
};

} // namespace hostile
