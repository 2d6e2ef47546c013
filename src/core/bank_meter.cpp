#include "core/bank_meter.h"

#include "codec/map_codec.h"
#include "core/config.h"
#include "core/run_error.h"
#include "rom/game.h"

#include <algorithm>

namespace {

// The compressed size of one map as a build would write it.
int64_t mapSize(const Game& game, const Level_Info& info, int bank, int sub) {
    if (!info.Map_Data.empty() && info.Map_Backup.empty()) {
        // Imported before it was ever read: stored as it is when equal to the ROM's.
        const ParsedMap stored = Parse_Map(game.Rom_Image, Map_Address(game, bank, sub));
        if (info.Map_Data.size() <= stored.data.size() &&
            std::equal(info.Map_Data.begin(), info.Map_Data.end(), stored.data.begin()))
            return stored.consumed;
    }
    if (!info.Map_Data.empty() && info.Map_Data != info.Map_Backup) {
        // A block the codec cannot store stops a build; the meter says so too.
        checkBlockNumbers(info.Map_Data, QString("Map %1 of bank %2").arg(sub).arg(bank));
        return int64_t(Compress_map(info.Map_Data).size());
    }
    if (!info.Map_Stored.empty()) return int64_t(info.Map_Stored.size());
    // Never decompressed: the map is as stored in the ROM.
    return Parse_Map(game.Rom_Image, Map_Address(game, bank, sub)).consumed;
}

const Level_Info* levelOf(const Game& game, int bank, int sub) {
    for (const Level_Info& l : game.Levels)
        if (l.Map_Bank == bank && l.Sub_Bank == sub) return &l;
    return nullptr;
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
