#pragma once
// What the credits editor needs from the editing around it: the person at
// the screen, told when a save is refused. The editor answers; a test can
// stand in.
class Prompts;

class CreditsHost {
public:
    virtual Prompts& prompts() = 0;

protected:
    ~CreditsHost() = default;
};
