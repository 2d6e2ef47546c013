#pragma once
// Small ROMs and config folders built in the test, and an editor on them.
#include "core/bytes.h"
#include "workspace/editor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <initializer_list>

namespace romtest {

constexpr int64_t HeaderBase = 0x560B; // record 0 with the default "headers" value

struct HeaderRecord {
    int bank = 9, sub = 0, block = 0;
    int startX = 0x50, startY = 0x40;
};

class RomBuilder {
public:
    explicit RomBuilder(size_t size = 0x40000) : rom(size, 0) {}

    RomBuilder& title(const char* t) {
        std::memset(rom.data() + 0x134, 0, 19);
        std::memcpy(rom.data() + 0x134, t, std::min<size_t>(std::strlen(t), 19));
        return *this;
    }
    RomBuilder& version(uint8_t v) {
        rom[0x14C] = v;
        return *this;
    }
    RomBuilder& put(int64_t at, const Bytes& bytes) {
        std::copy(bytes.begin(), bytes.end(), rom.begin() + at);
        return *this;
    }
    RomBuilder& fill(int64_t at, size_t count, uint8_t v) {
        std::fill_n(rom.begin() + at, count, v);
        return *this;
    }
    // Level records 0..n-1 followed by a record with the end mark.
    RomBuilder& headers(const std::vector<HeaderRecord>& levels, int64_t base = HeaderBase) {
        for (size_t n = 0; n < levels.size(); ++n) {
            uint8_t* r = rom.data() + base + 20 * n;
            std::memset(r, 0, 20);
            r[0] = uint8_t(levels[n].startY), r[1] = uint8_t(levels[n].startY >> 8);
            r[2] = uint8_t(levels[n].startX), r[3] = uint8_t(levels[n].startX >> 8);
            r[10] = uint8_t(n);
            r[12] = uint8_t(levels[n].block);
            r[13] = uint8_t(levels[n].bank);
            r[15] = 0xE4;
            r[18] = uint8_t(levels[n].sub);
        }
        uint8_t* end = rom.data() + base + 20 * levels.size();
        std::memset(end, 0, 20);
        end[11] = 1;
        return *this;
    }
    // Sprite lists one after another, each ended by 0xFF.
    RomBuilder& sprites(const std::vector<Bytes>& lists, int64_t at = 0xE077) {
        for (const Bytes& l : lists) {
            put(at, l);
            at += int64_t(l.size());
            rom[size_t(at++)] = 0xFF;
        }
        return *this;
    }
    // A plain map: every block b, as 48 row runs.
    static Bytes flatMap(uint8_t b) {
        Bytes m;
        for (int i = 0; i < 48; ++i)
            m.insert(m.end(), {uint8_t(0x80 + b), 0xFF});
        return m;
    }

    Bytes rom;
};

// A config folder and a ROM file in a temporary folder.
class Workspace {
public:
    Workspace() {
        EXPECT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath("config");
    }
    QString configDir() const { return dir.filePath("config"); }
    QString path(const QString& name) const { return dir.filePath(name); }

    void writeConfig(const QString& name, const QByteArray& text) const {
        writeFile(QDir(configDir()).filePath(name), text);
    }
    QString writeRom(const Bytes& rom, const QString& name = "game.gb") const {
        const QString p = path(name);
        writeFile(p, toQByteArray(rom));
        return p;
    }
    static void writeFile(const QString& path, const QByteArray& data) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(data);
    }
    std::unique_ptr<Editor> editor() const {
        auto e = std::make_unique<Editor>(dir.path(), configDir());
        e->log.setClock([] { return QString("12:00:00"); });
        return e;
    }
    QTemporaryDir dir;
};

// The first game with three levels in banks 9 and 10, two zones.
inline RomBuilder tumboRom() {
    RomBuilder b;
    b.title("TUMBO 2").version(1);
    b.headers({{9, 0, 0}, {9, 1, 1}, {10, 0, 2}});
    b.sprites({{0x35, 0x4A, 0x8C}, {0x10, 0x20, 0x05, 0x11, 0x21, 0x06}, {0x12, 0xFF, 0x07}});
    // Bank 9: two maps, so border and warp tables for subs 0 and 1.
    for (int i = 0; i < 48; ++i)
        b.rom[size_t(9 * 0x4000 + 4 + i)] = uint8_t(i);
    b.put(9 * 0x4000 + 0x500, RomBuilder::flatMap(1));
    b.put(9 * 0x4000 + 0x500 + 96, RomBuilder::flatMap(2));
    b.put(10 * 0x4000 + 0x500, RomBuilder::flatMap(3));
    return b;
}

inline const char* tumboIni() {
    return "[config]\nheaders=22028\nzones=2\n"
           "[zone1]\nname=Tree\n1num=0\n2num=1\n"
           "[zone2]\n1num=2\n"
           "[maps]\n0=Start\n";
}

} // namespace romtest
