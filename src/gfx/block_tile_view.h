#pragma once
// One quarter of a block drawn into the block picker Blocks1 again.
class Editor;

// Byte byteIndex of the current level's Block_Data, as it holds now.
void showBlockTile(Editor& editor, int byteIndex);
