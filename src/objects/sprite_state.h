#pragma once

// The working sprite list of the current level and the sprite pictures.
struct SpriteState {
};
