#pragma once
// The undo step of a patch-file import: the parts of every level it stored
// into, and the credits rows, as they were before and after.
#include "core/bytes.h"
#include "doc/edit_commands.h"
#include "doc/rom_writes.h"

#include <QString>
#include <map>

// The parts of one level an import stores into.
struct ImportedParts {
    Bytes map, sprites, blocks, borders;
    bool spritesStoredEmpty = false; // an empty list means "no sprites", not "not read"
    bool operator==(const ImportedParts&) const = default;
};

struct ImportSnapshot {
    using LevelParts = ImportedParts;
    std::map<int, LevelParts> levels;
    bool hasCredits = false;
    Bytes creditsRows;
    QString creditsText;
    RomBytes romBytes; // bytes of the image itself (tile maps)
    bool operator==(const ImportSnapshot&) const = default;
};

// Records what an import touches: before() is called ahead of each change.
class ImportRecorder {
public:
    explicit ImportRecorder(Document& doc) : doc_(doc) {}
    void level(int n);
    void credits();
    void romBytes(const RomBytes& offsets); // the offsets of these bytes
    // Pushes one undo step when anything changed; true then. The step reads
    // "Import <file name>", or `text` with finishAs.
    bool finish(const QString& fileName);
    bool finishAs(const QString& text);

private:
    ImportSnapshot take(const ImportSnapshot& shape) const;
    Document& doc_;
    ImportSnapshot before_;
};

// While on the stack it records the image bytes it leaves in place with the
// document as written by edits.
class ImportCommand : public EditCommand {
public:
    ImportCommand(Document& doc, ImportSnapshot before, ImportSnapshot after, const QString& text);
    ~ImportCommand() override;

protected:
    void apply(bool after) override;

private:
    std::vector<int64_t> offsets() const;
    ImportSnapshot before_, after_;
};
