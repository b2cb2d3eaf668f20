// IGameManager: the player's three commands to the game flow.
#pragma once

class IGameManager {
public:
    /// Start playing the level that is shown.
    virtual void StartLevel() = 0;
    /// Play the lost level again.
    virtual void RetryLevel() = 0;
    /// Go on to the next level after a win.
    virtual void NextLevel() = 0;

protected:
    ~IGameManager() = default;
};
