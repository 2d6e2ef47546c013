/*
 * Prepares the inputs in a constructor, reporting failed setup steps through EXPECT.
 */
#include "demo_inputs.h"

#include "hostile_fixture.h"

namespace hostile {

DemoInputs::DemoInputs() {
    EXPECT_TRUE(demo.ok()) << demo.error().toStdString();
    rom = demo.romPath("Tumbo 2");
    QByteArray blocks(0x3000, '\0');
    // Bytes 0-6 hold 0, bytes 7-13 hold 1, and byte 896 starts again at 0.
    for (int i = 0; i < blocks.size(); ++i)
        blocks[i] = char((i / 7) % 128);
    map = demo.path() + "/level.map";
    EXPECT_TRUE(demo.writeFile("level.map", blocks));
}

} // namespace hostile
