/*
 * Turns a cartridge title into a game key and keeps the list of which levels use which map bank.
 * The title is cut from the ROM at its first zero byte and matched whole against a fixed table,
 * ignoring case. Bank records grow one level at a time, and their comma-separated level lists can
 * be split back into numbers.
 */
#include "rom/level_table.h"

#include "core/rom_read.h"
#include "core/run_error.h"

#include <QStringList>
#include <algorithm>
#include <utility>

namespace {

constexpr int64_t TitleOffset = 0x134;
constexpr int64_t TitleLength = 19;

const std::pair<const char*, const char*> DetectionTable[] = {
    {"tumbo 2", "Tumbo 2"},       {"tumbocove2", "Tumbo 2"}, {"tumbo 2 mod", "Tumbo 2"},
    {"tumbo mand 2", "Tumbo 2"},  {"tumbo 2b", "Tumbo 2"},   {"vargo", "Vargo"},
    {"supertumbocove3", "Vargo"}, {"tumbo cove 3", "Vargo"}, {"tumbo 3b", "Vargo"},
};

} // namespace

std::optional<QString> detectGame(const QString& title) {
    const QString lower = title.toLower();
    for (const auto& [t, game] : DetectionTable)
        if (lower == QLatin1String(t)) return QString(game);
    return std::nullopt;
}

QString readCartridgeTitle(const Bytes& rom) {
    const int64_t size = int64_t(rom.size());
    if (size <= TitleOffset)
        throw RunError(QString("Invalid procedure call or argument: the file (%1 bytes) is too "
                               "short for a cartridge title at 0x134")
                           .arg(size),
                       ErrNum::InvalidCall);
    // A file that stops inside the title field is searched as far as it goes, so a title whose
    // zero byte comes before the cut is still accepted.
    const int64_t end = std::min(size, TitleOffset + TitleLength);
    for (int64_t p = TitleOffset; p < end; ++p)
        if (rom[size_t(p)] == 0)
            return QString::fromLatin1(reinterpret_cast<const char*>(rom.data() + TitleOffset),
                                       qsizetype(p - TitleOffset));
    // No zero byte was found; a shortened end tells a cut-off file from a full field without a
    // terminator.
    throw RunError(end < TitleOffset + TitleLength
                       ? QString("Invalid procedure call or argument: the file (%1 bytes) ends "
                                 "inside the cartridge title")
                             .arg(size)
                       : QString("Invalid procedure call or argument: the cartridge title "
                                 "(0x134 to 0x146) has no zero byte"),
                   ErrNum::InvalidCall);
}

// Both range checks come before any change, so a throw leaves usage as it was. Starting from one
// free entry, noting (bank 5, sub 0, level 0), (5, 2, 1) and (6, 0, 2) gives bank 5 with Max_Sub 2
// and list "0,1", then bank 6 with list "2".
void Note_Bank_Use(std::vector<Bank_Record>& usage, int bank, int sub, int n) {
    if (bank < 0 || bank > 0xFF)
        throw RunError(
            QString("Overflow: map bank %1 of level %2 does not fit in a byte").arg(bank).arg(n),
            ErrNum::Overflow);
    if (sub > 0xFF)
        throw RunError(
            QString("Overflow: sub bank %1 of level %2 does not fit in a byte").arg(sub).arg(n),
            ErrNum::Overflow);
    if (usage.empty()) usage.emplace_back();
    size_t i = 0;
    if (usage.size() > 1) {
        // Without a match i stays on the last entry, which is then taken over if free or followed
        // by a new one.
        i = usage.size() - 1;
        for (size_t k = 0; k < usage.size(); ++k)
            if (usage[k].Bank == bank) {
                i = k;
                break;
            }
    }
    if (usage[i].Bank != bank) {
        // An entry with bank 0 is free and is taken over.
        if (usage[i].Bank != 0) {
            usage.emplace_back();
            i = usage.size() - 1;
        }
        usage[i].Bank = uint8_t(bank);
    }
    if (sub > usage[i].Max_Sub) usage[i].Max_Sub = uint8_t(sub);
    if (!usage[i].Level_List.isEmpty()) usage[i].Level_List += ",";
    usage[i].Level_List += QString::number(n);
}

std::vector<int> bankLevels(const Bank_Record& record) {
    std::vector<int> out;
    // Splitting an empty string yields one empty part, which toInt would turn into level 0.
    if (record.Level_List.isEmpty()) return out;
    for (const QString& part : record.Level_List.split(','))
        out.push_back(part.toInt());
    return out;
}
