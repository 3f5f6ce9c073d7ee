// The four enemy behaviours. Fodder wander and never fight back; thugs punch the player
// and hurl fodder at it; ninjas punch up close and jump-kick from further off; wildmen
// stalk at a distance, spread out and pounce. All but the wildman walk Bezier paths.
#pragma once
#include "characters/Character.h"
#include "characters/WalkPath.h"

// A controller that walks smooth random paths.
class PathWalker : public CharacterController {
public:
    WalkPath path;
    float progress = 0.0f;

protected:
    // One step of `speed` along the path; false once the path is finished.
    bool FollowPath(Character& character, float speed);
    // A bent path toward the downed player, or toward a random spot while the player stands.
    void PlanApproach(Character& character, int walkAnimation);
};

class FodderController : public PathWalker {
public:
    enum State { Waiting = 0, Wandering = 1 };
    void Update(Character& character) override;

    int waitFrames = 30;

private:
    void PlanWander(Character& character);
};

// What a thug or ninja is doing between plans and moves.
class FighterController : public PathWalker {
public:
    int waitFrames = 0;
    int attackCooldown = 0;
    int turnCooldown = 0;
    int chaseCooldown = 0;

    // Starts a move when the player (or a fodder) is placed right for it; q, when given,
    // receives the player's offset along the facing (v . facing, v not normalised).
    virtual bool TryAction(Character& character, float* q) = 0;

protected:
    struct WalkSettings {
        int walkAnimation;
        float turnTest;  // q below this means the player is behind
        int turnFrames;  // frames between turns toward a player behind
        float speed;
    };
    // Counts the cooldowns down; true when the state was waiting or walking and is handled.
    bool WaitOrWalk(Character& character, const WalkSettings& settings);
};

class ThugController : public FighterController {
public:
    enum State { Waiting = 0, Walking, Punching, Grabbing, Throwing };
    static constexpr int MovePunch = 24;
    ThugController();
    void Update(Character& character) override;
    bool TryAction(Character& character, float* q) override;

private:
    void StartPunch(Character& character);
    void Punch(Character& character);
    void Grab(Character& character);
    void Throw(Character& character);
};

class NinjaController : public FighterController {
public:
    enum State { Waiting = 0, Walking, Attacking };
    static constexpr int MoveJumpKick = 25, MovePunch = 26;
    NinjaController();
    void Update(Character& character) override;
    bool TryAction(Character& character, float* q) override;

private:
    void StartAttack(Character& character);
    void Attack(Character& character);
};

class WildmanController : public CharacterController {
public:
    enum State { Waiting = 0, Stalking, Pouncing };
    static constexpr int MovePounce = 27;
    WildmanController();
    void Update(Character& character) override;

    int waitFrames = 0;
    int pounceTimer = 0;
    float preferredDistance = 22.0f;

private:
    void StartStalking(Character& character);
    void Stalk(Character& character);
    void StartPounce(Character& character);
};
