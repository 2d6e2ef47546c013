#pragma once
// The undo step of a patch-file import: the parts of every level it stored
// into, and the credits rows, as they were before and after.
#include "core/bytes.h"
#include "edit/edit_commands.h"
#include "patchfile/rom_bytes_section.h"

#include <QString>
#include <map>

struct ImportSnapshot {
    struct LevelParts {
        Bytes map, sprites, blocks, borders;
        bool spritesStoredEmpty = false; // an empty list means "no sprites", not "not read"
        bool operator==(const LevelParts&) const = default;
    };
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
    explicit ImportRecorder(Editor& editor) : editor_(editor) {}
    void level(int n);
    void credits();
    void romBytes(const RomBytes& offsets); // the offsets of these bytes
    // Pushes one undo step when anything changed; true then.
    bool finish(const QString& fileName);

private:
    ImportSnapshot take(const ImportSnapshot& shape) const;
    Editor& editor_;
    ImportSnapshot before_;
};

class ImportCommand : public EditCommand {
public:
    ImportCommand(Editor& editor, ImportSnapshot before, ImportSnapshot after, const QString& text);

    // What the step leaves in place.
    const ImportSnapshot& after() const { return after_; }

protected:
    void apply(bool after) override;

private:
    ImportSnapshot before_, after_;
};
