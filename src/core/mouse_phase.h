#pragma once
// Where a mouse gesture on a picker is: one signature for every picker.
enum class MousePhase { Press, Move, Release };
