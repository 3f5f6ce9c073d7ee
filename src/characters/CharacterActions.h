// What every fighter can do or have done to it: move with the others kept at arm's length,
// be knocked down, grab and throw, be let go, hurt the player, and find the nearest of a
// kind. Turning is the character record's own (Character.h).
#pragma once
#include "characters/Character.h"
#include "common/Vec3.h"

class Cast;
class World;
struct Body;

// Moves the character and pushes apart anyone standing closer than 8 units; keeps everyone
// inside x, z in [-24, 24]; the player standing high enough beside a wall wins the stage.
void MoveCharacter(Character& character, float dx, float dy, float dz);

// Forward on the ground: (cos facing, sin facing) as x and z.
void FacingVector2D(const Character& character, float& x, float& z);
// Forward including the spin of the current move.
Vec3 FacingVector(const Character& character);

enum SideBits { InFront = 1, Behind = 2, OnLeft = 4, OnRight = 8 };
// Where a point lies seen from the character, as SideBits.
int RelativeSide(const Character& character, const Vec3& point);


// Puts the character down for `frames` frames, its bodies knocked loose with velocity v.
void KnockDown(Character& character, int frames, const Vec3& v, bool keepSpin);
// A held character leaves the hand: its grab springs go and its skeleton springs, slackened
// for holding, take back their own settings, so it flies like any other knocked fighter.
void LetGo(Character& held);
// Lets go of everything held; each drops for 4 frames.
void DropHeld(Character& holder);
// The grabbing body's character seizes the grabbed body's character, which then hangs from
// the grabbing body on springs.
void GrabLink(World& world, Body& grabbing, Body& grabbed);
// Makes the skeleton a thrown projectile for n frames.
void MarkSkeletonThrown(World& world, Model& model, Character* thrower, int n);
// One hit on the player while the game is on screen; true when its health has run out.
bool HurtPlayer(Character& player);

// The nearest listed standing character of a kind in the mask, other than `from`; null when none.
Character* FindNearest(Cast& cast, const Character& from, int kindMask);

// Asks the game for a sound effect, if it has sound.
void PlaySound(Character& character, int sound);

// Flings the character's bodies outward and up (front-end screens).
void ScatterCharacter(Character& character);
// Moves the character and its bodies by -offset.
void TranslateCharacter(Character& character, const Vec3& offset);
