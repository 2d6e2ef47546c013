/*
 * Allocates each editor with its owner as parent, which frees it, so callers must not delete the
 * result.
 */
#include "edit/object_editors.h"

#include "objects/border_editor.h"
#include "objects/sprite_editor.h"

SpriteEditor& newSpriteEditor(Document& document, Prompts* const& prompts, QObject* owner) {
    return *new SpriteEditor(document, prompts, owner);
}

BorderEditor& newBorderEditor(Document& document, QObject* owner) {
    return *new BorderEditor(document, owner);
}
