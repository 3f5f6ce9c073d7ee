// A simple, deterministic player for whole stages: it reads what the game shows (the cast,
// the pile, the camera) and answers with key presses only, as a person at the keyboard would.
// It fights towards one spot by a wall, throws enemies there, and walks up the pile and out
// under a goal arrow once one shows.
#pragma once
#include "common/Vec3.h"

class Character;
class Game;
class ScriptedKeyboard;

struct BotStyle {
    // Brawler: punches most enemies where they stand, from the side away from the pile, and
    // carries one in three to the pile. Carrier: grabs every enemy and carries it there.
    enum Play { Brawler, Carrier } play = Brawler;
    // The pile spot: by the -z wall, in the middle of the arrow's stretch left of the wall's
    // middle, or the corner of the -x and -z walls.
    enum Site { Wall, Corner } site = Wall;
};

class AutoplayBot {
public:
    // What the bot is busy with, for the run report.
    enum Activity { Waiting, Hunting, Carrying, Throwing, Fighting, Dodging, Climbing };

    explicit AutoplayBot(BotStyle style = BotStyle());

    // Sets the keys for the coming frame from the state the last frame left.
    void Decide(const Game& game, ScriptedKeyboard& keyboard);
    // Presses only arrow keys, never two taps that would dash: walks the player along `move`
    // on the ground, or stands for a zero move.
    void Walk(const Game& game, const Vec3& move, ScriptedKeyboard& keyboard);

    Activity activity = Waiting;

private:
    struct Keys {
        Vec3 move;  // wanted walking direction on the ground, or zero to stand
        bool attack = false, grab = false;
    };

    Keys Choose(const Game& game);
    Keys Carry(const Character& me);
    Keys Engage(const Game& game, const Character& me);
    const Character* ChooseTarget(const Game& game) const;
    Vec3 AwayFromBombs(const Game& game, const Vec3& at) const;
    Vec3 OutOfStrikingLines(const Game& game, const Vec3& at) const;
    bool FindExit(const Game& game, Vec3& spot) const;
    void Press(const Game& game, const Keys& keys, ScriptedKeyboard& keyboard);

    BotStyle style;
    Vec3 pileSpot;    // where the bot stands to throw, by the wall
    Vec3 throwWay;    // unit direction of the throw, into the wall
    int frame = 0;
    // Direction keys held in the previous frame, and the frame each was last let go.
    bool held[4] = {};
    int releasedAt[4] = {-100, -100, -100, -100};
    bool attackHeld = false, grabHeld = false;
    // The enemy being gone after, how long for, and whether it is to be grabbed.
    const Character* target = nullptr;
    int targetFrames = 0;
    bool grabTarget = false;
    int engagements = 0;
};
