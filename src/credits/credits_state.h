#pragma once

// The expanded credits rows and the credits pictures.
struct CreditsState {
};
