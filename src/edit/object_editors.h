#pragma once
// The sprite and border editors of an editor, made as children of `owner`;
// the owner keeps references to them without their headers.
class BorderEditor;
class Document;
class Prompts;
class QObject;
class SpriteEditor;

SpriteEditor& newSpriteEditor(Document& document, Prompts* const& prompts, QObject* owner);
BorderEditor& newBorderEditor(Document& document, QObject* owner);
