// The hand-made ROMs other tests build on must be what they claim.
#include "demo/cartridge.h"
#include "support/rom_builder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(RomBuilder, HeaderRecordsBytesAndChecksums) {
    RomBuilder b(0x8000, "TUMBOCOVE2", 5);
    b.header(0, {{11, 0}, {13, 2}, {14, 1}, {19, 3}, {21, 9}, {0, 9}});
    b.header(1, {{12, 1}});
    b.headerTable(0x6000).header(0, {{1, 0x42}});
    b.put(0x7FFE, {1, 2, 3}); // the last byte falls off the end
    b.fill(0x100, 4, 0xAA);
    const Bytes rom = b.bytes();
    ASSERT_EQ(rom.size(), 0x8000u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&rom[0x134]), 10), "TUMBOCOVE2");
    EXPECT_EQ(rom[0x13E], 0);
    EXPECT_EQ(rom[0x14C], 5);
    // Field f of record n lies at table + 20n + f - 1; fields out of 1..20 are ignored.
    EXPECT_EQ(rom[0x560B + 10], 0);
    EXPECT_EQ(rom[0x560B + 12], 2);
    EXPECT_EQ(rom[0x560B + 13], 1);
    EXPECT_EQ(rom[0x560B + 18], 3);
    EXPECT_EQ(rom[0x560B + 20 + 11], 1);
    EXPECT_EQ(rom[0x560B + 20 + 0], 0) << "field 21 of record 0 is not record 1's field 1";
    EXPECT_EQ(rom[0x6000], 0x42);
    EXPECT_EQ(rom[0x7FFE], 1);
    EXPECT_EQ(rom[0x7FFF], 2);
    EXPECT_EQ(rom[0x103], 0xAA);
    EXPECT_TRUE(cartridge::checksumsValid(rom));
    EXPECT_EQ(rom[0x14D], romHeaderChecksum(rom));
    EXPECT_EQ(rom[0x14E] << 8 | rom[0x14F], romGlobalChecksum(rom));
    // rawBytes keeps whatever checksums the edits left.
    EXPECT_FALSE(cartridge::checksumsValid(b.rawBytes()));
}

TEST(RomBuilder, RawTitlesAndSaving) {
    // Nineteen title bytes with no zero among them: a title field that never ends.
    RomBuilder b(0x8000);
    b.rawTitle(QByteArray(19, 'A'));
    const Bytes rom = b.bytes();
    for (int i = 0x134; i <= 0x146; ++i)
        EXPECT_EQ(rom[size_t(i)], 'A');
    b.rawTitle("vargo");
    EXPECT_EQ(b.bytes()[0x139], 0);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(b.save(dir.filePath("t.gb")));
    QFile f(dir.filePath("t.gb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(toBytes(f.readAll()), b.bytes());
    EXPECT_FALSE(b.save(dir.filePath("no/such/folder/t.gb")));
}
