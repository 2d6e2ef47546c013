#pragma once
// Where a mouse gesture on a picture is: the press, a move with a button
// held, the release. Numbered from 1 as the pickers' old phase numbers are.
enum class MousePhase { Press = 1, Move = 2, Release = 3 };
