/*
 * Turns changed work into journal bytes, checks such bytes strictly and imports them again.
 * Writing puts a header naming the ROM first, then the sections of the changed parts. Reading
 * takes the header first, since the ROM size it gives bounds the tile-map runs checked after it.
 * Each check reports failure by throwing through one refusal helper, and restoring turns those
 * throws into a log entry and false. Restoring runs all its checks before the import starts, so a
 * refusal there leaves the document untouched.
 */
#include "recovery/journal.h"

#include "core/atomic_file.h"
#include "core/run_error.h"
#include "codec/credits_codec.h"
#include "doc/document.h"
#include "patch/output_file.h"
#include "patchfile/patch_import.h"
#include "patchfile/tpf_format.h"
#include "patchfile/transfer.h"
#include "recovery/work_keeper_host.h"
#include "rom/rom_layout.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace {

constexpr qint64 MaxJournal = 64 << 20;
constexpr qint64 MaxRom = 64 << 20;
const QString HeaderType = QStringLiteral("Journal");

// One key=value pair per line, which parseHeader splits again. The hash goes out as hex, so its 32
// bytes become 64 characters.
QByteArray headerText(const JournalHeader& h) {
    return "rom=" + h.romPath.toUtf8() + "\nsha256=" + h.romHash.toHex() +
           "\nsize=" + QByteArray::number(qlonglong(h.romSize)) + "\n";
}

[[noreturn]] void refuse(const QString& fileName, const QString& why) {
    throw RunError(QString("Recovery journal %1 refused: %2").arg(fileName, why),
                   ErrNum::InvalidCall);
}

JournalHeader parseHeader(const QString& fileName, const TpfSection& s) {
    if (s.typeWord != HeaderType) refuse(fileName, "it does not begin with a journal header");
    JournalHeader h;
    bool sizeOk = false;
    // Lines may come in any order and unknown keys are ignored; a repeated key takes its last
    // value. The empty piece after the final newline has no '=' and is skipped.
    for (const QByteArray& line : s.data.split('\n')) {
        // Splitting at the first '=' keeps a path that itself contains '=' whole.
        const qsizetype eq = line.indexOf('=');
        if (eq < 0) continue;
        const QByteArray key = line.left(eq), value = line.mid(eq + 1);
        if (key == "rom") h.romPath = QString::fromUtf8(value);
        if (key == "sha256") h.romHash = QByteArray::fromHex(value);
        if (key == "size") h.romSize = value.toLongLong(&sizeOk);
    }
    // A missing key leaves its field at the default, so this one test catches absent and malformed
    // values alike. A hash that does not decode to 32 bytes is refused here, before anything is
    // compared with it.
    if (h.romPath.isEmpty() || h.romHash.size() != 32 || !sizeOk || h.romSize <= 0 ||
        h.romSize > MaxRom)
        refuse(fileName, "its header does not name a ROM with its hash and size");
    return h;
}

// The size each section may have, as the import accepts it.
QString sectionProblem(const TpfSection& s, int64_t romSize) {
    // Returns an empty string when the section is acceptable. Types compare in lower case, so
    // "TileMaps" as written by makeJournal matches "tilemaps".
    const QString type = s.typeWord.toLower();
    const bool levelPart =
        type == "map" || type == "borders" || type == "sprites" || type == "block";
    if (levelPart && (!s.hasLevelKey || s.level < 1)) return "it names no level";
    if (type == "map" && s.size != Map_Size) return "a map must hold 12288 bytes";
    // Zero is allowed here and for borders because a level may have no such part, and makeJournal
    // then still writes the section, empty. A map has no such exception.
    if (type == "block" && s.size != 0 && s.size != PatchPlaces::BlockDataMax)
        return "block data must hold 512 bytes";
    if (type == "borders" && s.size != 0 && s.size != PatchPlaces::BorderTableSize)
        return "a border table must hold 48 bytes";
    if (type == "sprites" && s.size % 3 != 0) return "sprites come in 3-byte records";
    if (type == "credits" && s.size % Credits::Row_Length != 0)
        return "credits come in rows of 20 codes";
    if (type == "tilemaps") {
        // Decoded just to learn whether the runs are well formed for a ROM of this size; the
        // result is dropped.
        RomBytes bytes;
        QString why;
        if (!decodeRomBytes(s.data, romSize, bytes, &why)) return why;
        return {};
    }
    // Also refuses a second header, since "journal" is not among the types accepted after the
    // first section.
    if (!levelPart && type != "credits") return "a journal holds no such section";
    return {};
}

} // namespace

QByteArray makeJournal(const EditBaseline& baseline, const ChangedWork& work) {
    const JournalHeader h{QFileInfo(baseline.romPath()).absoluteFilePath(), baseline.imageHash(),
                          int64_t(baseline.image().size())};
    // The header has to come first: checkJournal parses the first section as one and refuses the
    // journal otherwise.
    QByteArray out = tpfSection(HeaderType, headerText(h), 0);
    for (const auto& [n, parts] : work.levels) {
        // Level indexes count from 0 in the work but from 1 in the file, so index 3 is written as
        // level 4.
        out += tpfSection("Map", toQByteArray(parts.map), n + 1);
        out += tpfSection("Borders", toQByteArray(parts.borders), n + 1);
        out += tpfSection("Sprites", toQByteArray(parts.sprites), n + 1);
        out += tpfSection("Block", toQByteArray(parts.blocks), n + 1);
    }
    if (work.credits) out += tpfSection("Credits", toQByteArray(work.creditsRows), 0);
    if (!work.romBytes.empty()) out += tpfSection("TileMaps", encodeRomBytes(work.romBytes), 0);
    return out;
}

JournalHeader checkJournal(const QByteArray& bytes, const QString& fileName) {
    if (bytes.isEmpty()) refuse(fileName, "it is empty");
    // The patch-file reader's own complaints, as refusals of the journal.
    const auto asRefusal = [&](auto read) {
        try {
            return read();
        } catch (const RunError& e) {
            // Rethrown through refuse so the message names the journal; as refuse does not return,
            // the lambda needs no value on this path.
            refuse(fileName, e.desc());
        }
    };
    TpfReader reader = asRefusal([&] { return TpfReader(bytes, fileName); });
    TpfSection s;
    const auto next = [&] { return asRefusal([&] { return reader.next(s); }); };
    if (!next()) refuse(fileName, "it is empty");
    const JournalHeader h = parseHeader(fileName, s);
    while (next()) {
        // Compares the bytes present with the size the section declares. It comes before
        // sectionProblem, which judges by the declared size.
        if (s.data.size() != s.size)
            refuse(fileName, QString("section %1 is cut short").arg(s.number));
        const QString why = sectionProblem(s, h.romSize);
        if (!why.isEmpty())
            refuse(fileName, QString("section %1 (%2): %3").arg(s.number).arg(s.typeWord, why));
    }
    return h;
}

JournalHeader readJournal(const QString& path) {
    return checkJournal(readWholeFile(path, MaxJournal), QFileInfo(path).fileName());
}

QString journalRomProblem(const JournalHeader& header) {
    const QFileInfo info(header.romPath);
    if (!info.isFile()) return QString("the ROM %1 is gone").arg(header.romPath);
    try {
        // The whole file is hashed, so a changed ROM of the same length is noticed too. A read
        // error becomes the returned reason instead of an exception.
        const QByteArray rom = readWholeFile(header.romPath, MaxRom);
        if (QCryptographicHash::hash(rom, QCryptographicHash::Sha256) != header.romHash)
            return QString("the ROM %1 changed since").arg(header.romPath);
    } catch (const RunError& e) {
        return e.desc();
    }
    return {};
}

bool restoreJournal(const WorkSite& site, const QString& path) {
    return restoreJournal(site.transfer, path);
}

bool restoreJournal(Transfer& transfer, const QString& path) {
    const Game& game = transfer.document.game;
    try {
        const JournalHeader h = readJournal(path);
        const QString name = QFileInfo(path).fileName();
        if (!game.loaded() || !sameFile(game.romPath, h.romPath))
            refuse(name, QString("it belongs to %1, which is not the ROM open").arg(h.romPath));
        // The path matching is not enough, as the file may have had other content when the journal
        // was written. The image in memory is hashed because that is what the import will work on.
        const QByteArray image = toQByteArray(game.Rom_Image);
        if (QCryptographicHash::hash(image, QCryptographicHash::Sha256) != h.romHash)
            refuse(name, "the open ROM is not the one it was written for");
        // Every level it names must exist before anything is stored.
        TpfReader reader(readWholeFile(path, MaxJournal), name);
        TpfSection s;
        const int count = tableLevelCount(game);
        while (reader.next(s))
            if (s.hasLevelKey && (s.level < 1 || s.level > count))
                refuse(name, QString("level %1 does not exist (this ROM has levels 1-%2)")
                                 .arg(s.level)
                                 .arg(count));
    } catch (const RunError& e) {
        transfer.document.log.Error_Handler("Restore_Journal", e.desc(), e.number());
        return false;
    }
    // The journal's levels are its own: no question which level they go to,
    // and a section the game cannot take refuses the whole journal.
    ImportOptions options;
    // Reached after every check has passed; from here the result is the import's own.
    options.ask = false;
    return transfer.importPatchFile(path, options).ok;
}
