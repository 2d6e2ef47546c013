#include "rom/bank_meter.h"

#include "core/config.h"
#include "core/run_error.h"
#include "rom/game.h"
#include "rom/map_storage.h"

#include <algorithm>

namespace {

// Whether the level's working map differs from the map the ROM stores for it.
// A map imported before it was ever read has no backup: the ROM's is read.
bool edited(const Game& game, const Level_Info& info, int bank, int sub) {
    if (info.Map_Data.empty()) return false;
    if (!info.Map_Backup.empty()) return info.Map_Data != info.Map_Backup;
    const ParsedMap stored = Parse_Map(game.Rom_Image, Map_Address(game, bank, sub));
    return info.Map_Data.size() > stored.data.size() ||
           !std::equal(info.Map_Data.begin(), info.Map_Data.end(), stored.data.begin());
}

// The compressed size of one map as a build would write it.
int64_t mapSize(const Game& game, const Level_Info& info, int bank, int sub) {
    if (edited(game, info, bank, sub)) {
        // A block the codec cannot store stops a build; the meter says so too.
        checkBlockNumbers(info.Map_Data, QString("Map %1 of bank %2").arg(sub).arg(bank));
        return int64_t(Compress_map(info.Map_Data).size());
    }
    if (!info.Map_Stored.empty()) return int64_t(info.Map_Stored.size());
    // Never read: the map is as stored in the ROM.
    return Parse_Map(game.Rom_Image, Map_Address(game, bank, sub)).consumed;
}

// The level whose map a build writes for the slot: the first that holds an
// edit (levels naming one slot share its map), else the first naming it.
const Level_Info* levelOf(const Game& game, int bank, int sub) {
    const Level_Info* first = nullptr;
    for (const Level_Info& l : game.Levels) {
        if (l.Map_Bank != bank || l.Sub_Bank != sub) continue;
        if (!first) first = &l;
        if (edited(game, l, bank, sub)) return &l;
    }
    return first;
}

} // namespace

BankMeter measureBank(const Game& game, Config& config, int level) {
    BankMeter m;
    if (level < 0 || level >= int(game.Levels.size()) || game.Levels[size_t(level)].Map_Bank < 0) {
        m.error = "no level";
        return m;
    }
    m.bank = game.Levels[size_t(level)].Map_Bank;
    const Bank_Record* record = nullptr;
    for (const Bank_Record& r : game.Bank_Usage)
        if (r.Bank == m.bank && !r.Level_List.isEmpty()) record = &r;
    if (!record) {
        m.error = QString("bank %1 is not in the level table").arg(m.bank);
        return m;
    }
    try {
        for (int sub = 0; sub <= record->Max_Sub; ++sub) {
            const Level_Info* info = levelOf(game, m.bank, sub);
            if (!info) {
                m.error = QString("map %1 of bank %2 belongs to no level").arg(sub).arg(m.bank);
                return m;
            }
            m.used += mapSize(game, *info, m.bank, sub);
        }
        m.room = int64_t(m.bank) * 0x4000 + 0x4000 - Map_Address(game, m.bank, 0);
        m.capacity = int64_t(config.getNumber("Max", "Bank" + QString::number(m.bank), 0));
        m.valid = true;
    } catch (const RunError& e) {
        m.error = e.desc();
    }
    return m;
}
