// The player's behaviour: reads the action keys once per frame and runs a small state
// machine (stand, walk, attack, grab, throw, dash, plus the dance and scripted poses driven
// from outside), choosing each attack from where the enemies stand.
#pragma once
#include <vector>
#include "characters/Character.h"

class PlayerController : public CharacterController {
public:
    enum State { Standing = 0, Walking, Attacking, Grabbing, Throwing, Dashing, Dancing, Scripted };
    enum Move {
        MoveNone = 0, PunchLeft = 1, PunchRight = 2, BackhandLeft = 3, BackhandRight = 4,
        GrabLeft = 5, GrabRight = 6, SpinKick = 8, SpinThrowOne = 9, SpinThrowTwo = 10,
        BackKick = 11, LowKick = 12, DashUp = 14, DashDown = 15, DashLeft = 16, DashRight = 17,
        Dive = 18, DonkeyKick = 19, RoundhouseLeft = 20, RoundhouseRight = 21, MoveOpening = 22,
        MoveWinPose = 23
    };
    enum TapKey { TapUp = 0, TapDown, TapLeft, TapRight };

    // Stage 1 opens with the stretch before control is handed over.
    explicit PlayerController(int stage);

    void Update(Character& player) override;
    bool IsAttacking() const override { return state == Attacking; }
    // Back to standing, and the run of varied blows is broken.
    void TakeHit(Character& player) override {
        StartStanding(player);
        recentHits.clear();
        heldDirections = 0;
    }
    // Remembers the current move as one that landed, for the variety bonus.
    void RecordHit() { recentHits.push_back(move); }
    // What the current move adds to the base strength of a blow: the finishing moves (the
    // spin kick, the back kick and the dash attacks) hit harder than punches and backhands.
    float AttackPower() const;
    void StartStanding(Character& player);

    int tapTimer[4] = {};
    int dashFrames = 0;
    float dashDirection[2] = {};
    std::vector<int> recentHits;
    int recentHitsTimer = 35;
    int danceStep = 0;
    // The camera's view when the held direction keys last gained one: a walk goes on the way
    // its keys meant when they were pressed, however the camera swings meanwhile, and the
    // next press takes the camera's new heading. One bit per direction key held.
    Vec3 steadyView{0.0f, 0.0f, 1.0f};
    unsigned heldDirections = 0;

private:
    void Stand(Character& player);
    void Walk(Character& player);
    void Attack(Character& player);
    void Grab(Character& player);
    void Throw(Character& player);
    void Dash(Character& player);
    void Dance(Character& player);
    void Script(Character& player);

    void CountVariety(Character& player);
    void KeepSteadyView(Character& player);
    bool WalkStep(Character& player);
    void StartWalking(Character& player);
    void StartDash(Character& player);
    void StartAttack(Character& player);
    void ChooseGroundAttack(Character& player);
    void DashAttack(Character& player);
    void StartGrab(Character& player);
    void StartThrow(Character& player);
    void ActionKeys(Character& player);
    void ReleaseHeld(Character& player, float upward, float strength);
    void SpinMoves(Character& player, int frame);
};

// The direction an input (x to the right, z up the screen) means on the ground, seen
// through the camera looking along `view`.
void TurnByCamera(float ix, float iz, const Vec3& view, float& rx, float& rz);
// Animation a ground attack plays for a move value.
int AnimationOfMove(int move);
