// What the physics does with character parts: the forces it takes from the character code
// for each motion mode, and how a striking part's contact becomes a blow with its scoring.
#include "PhysicsFixture.h"
#include "physics/Grid.h"

namespace {
// Stands in for the character and scoring code: fixed answers, and a record of the calls.
class FakeCharacters : public CharacterHooks {
public:
    // The three fake forces lie on different axes, the joint's on z, the links' on x and the
    // grab's on y, so a resulting velocity shows which of them were applied.
    Vec3 JointFollowForce(Body& body) override {
        body.attacking = true;
        calls.push_back("joint");
        return {0, 0, 10};
    }
    // Adds to the caller's directions instead of overwriting them, and the sum reaches the box's
    // orientation in the ragdoll test.
    Vec3 SlotLinkForce(Body&, Vec3& directions) override {
        calls.push_back("links");
        directions += Vec3(0.5f, 0.25f, 0);
        return {1, 0, 0};
    }
    Vec3 DynamicLinkForce(Body&) override {
        calls.push_back("grab");
        return {0, 5, 0};
    }
    // The count is a factor in the velocity an attack hands over, so 3 makes a weighted impulse
    // easy to tell from a plain one.
    int SlotLinkCount(const Body&) const override { return 3; }
    // The answer depends on pointer identity alone. While spent is null, a null argument matches
    // too, so the result means something only for a real character.
    bool StrikeSpent(const Character* c) const override { return c == spent; }
    // Both sides must match, so a test has to set holding and holdingWhom together. Setting
    // holding back to null turns the answer off for a real holder.
    bool IsHolding(const Character* holder, const Character* held) const override {
        return holder == holding && held == holdingWhom;
    }
    bool IsHeld(const Character* c) const override { return c == held; }
    // State 3 is the one the grabbing case relies on; other characters report 0.
    int ControllerState(const Character* c) const override { return c == grabbing ? 3 : 0; }
    Character* Player() override { return player; }
    bool HitTaken(const Character* c) const override { return c == alreadyHit; }
    void SetHitTaken(Character* c) override { events.push_back("hitTaken " + Name(c)); }
    int ThrownTimer(const Character*) const override { return thrownTimer; }
    int Kind(const Character*) const override { return kind; }
    int FirstSphere(const Character*) const override { return bombSphere; }
    int KnockDownFrames(const Character*) const override { return 40; }
    void HurtPlayer(Character* c) override { events.push_back("hurt " + Name(c)); }
    // The frames and the spin flag go into the event text, where " keep" appears only when the
    // flag is set, so the expected lists also require it to be off. The velocity is stored apart
    // and compared as a vector.
    void KnockDown(Character* c, int frames, const Vec3& v, bool keepSpin) override {
        events.push_back("knockDown " + Name(c) + " " + std::to_string(frames) + (keepSpin ? " keep" : ""));
        knockBack = v;
    }
    void EnemyDefeated(Character* c) override { events.push_back("defeated " + Name(c)); }
    void RecordHit() override { events.push_back("recordHit"); }
    void CountBowlingHit() override { events.push_back("bowling"); }
    void CountWhirlwindHit() override { events.push_back("whirlwind"); }

    std::string Name(const Character* c) const { return c == player ? "player" : (c == enemy ? "enemy" : "other"); }

    // These addresses are only identities to compare and print, with no object behind them.
    // Physics code must reach characters through the hooks, since following such a pointer would
    // read invalid memory.
    Character* const player = reinterpret_cast<Character*>(0x10);
    Character* const enemy = reinterpret_cast<Character*>(0x20);
    Character* const other = reinterpret_cast<Character*>(0x30);
    const Character* spent = nullptr;
    const Character* holding = nullptr;
    const Character* holdingWhom = nullptr;
    const Character* grabbing = nullptr;
    const Character* held = nullptr;
    const Character* alreadyHit = nullptr;
    int thrownTimer = 0, kind = 0, bombSphere = -1;
    std::vector<std::string> calls, events;
    Vec3 knockBack;
};

class CharacterContact : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        BuildWorld();
        // Keeps the world's former hooks so that TearDown can put them back. The swap comes after
        // BuildWorld, so the world is built with its own hooks still in place.
        none = world.characters;
        world.characters = &fake;
        world.hooks.playSound = [this](int id) { sounds.push_back(id); };
    }
    void TearDown() override {
        // The fake is a member of this class and is destroyed before the base fixture's members,
        // so the world must stop pointing at it first.
        world.characters = none;
        PhysicsTest::TearDown();
    }
    FakeCharacters fake;
    CharacterHooks* none = nullptr;
    std::vector<int> sounds;
};

TEST_F(CharacterContact, EachMotionModeTakesItsOwnForces) {
    physicsConfig.GRAVITY = -10.0f;
    struct Case {
        const char* what;
        bool attached, followsJoint, knocked, grabbed;
        Vec3 vel;
        std::vector<std::string> calls;
    };
    // Gravity is -10, so the knocked part gets 4 × -10 = -40, and with the grab's 5 it ends at
    // -35. Being knocked outranks following the joint: in the last case both flags are set, yet
    // the joint is not asked. A grab also replaces the slot links, so x stays 0.
    const Case cases[] = {
        {"loose: gravity only", false, false, false, false, {0, -10, 0}, {}},
        {"ragdoll: gravity and its links", true, false, false, false, {1, -10, 0}, {"links"}},
        {"animated: the joint's pull without gravity", true, true, false, false, {0, 0, 10}, {"joint"}},
        {"knocked: four times gravity and its links", true, false, true, false, {1, -40, 0}, {"links"}},
        {"knocked and grabbed: the grab springs instead", true, true, true, true, {0, -35, 0}, {"grab"}},
    };
    for (const Case& c : cases) {
        BoxBody& box = Box(PlaceBox({0, 0, 0}));
        box.attached = c.attached;
        box.followsJoint = c.followsJoint;
        box.knocked = c.knocked;
        // The presence of a dynamic link is what selects the grab springs. Its contents do not
        // matter here, because the fake ignores the body it is given.
        if (c.grabbed) box.links.push_back(DynamicLink());
        // The calls pile up across cases, so they are cleared just before the one Integrate under
        // test.
        fake.calls.clear();
        box.Integrate(world);
        EXPECT_EQ(box.vel, c.vel) << c.what;
        EXPECT_EQ(fake.calls, c.calls) << c.what;
        world.FreeBox(box.index);
    }
}

TEST_F(CharacterContact, ARagdollBoxTurnsTowardItsLinkedNeighbours) {
    BoxBody& box = Box(PlaceBox({0, 0, 0}));
    box.attached = true;
    box.Integrate(world);
    // The directions added by SlotLinkForce arrive unchanged as the orientation's x and y, and z
    // stays 0 because the fake adds nothing there.
    EXPECT_EQ(box.orientation.x, 0.5f);
    EXPECT_EQ(box.orientation.y, 0.25f);
    EXPECT_EQ(box.orientation.z, 0.0f);
}

// A striking box of one character overlapping a box of another.
TEST_F(CharacterContact, AStrikingPartKnocksTheOtherCharacterDownAndScores) {
    struct Case {
        const char* what;
        bool fromPlayer, thrownByPlayer, victimKnocked, victimAlreadyHit, strikeSpent, holdingVictim,
            grabbing, bothKnocked;
        int thrownTimer;
        std::vector<std::string> events;
    };
    // The events are compared in order. A new victim is scored before it is knocked down and
    // marked as hit; one already marked skips the scoring but still goes down. When the player is
    // only the thrower, recordHit gives way to a bowling hit while the thrown timer runs (5) and
    // to a whirlwind hit once it is 0.
    const Case cases[] = {
        {"the player's blow scores and knocks down", true, false, false, false, false, false, false, false, 0,
         {"defeated enemy", "recordHit", "knockDown enemy 40", "hitTaken enemy"}},
        {"a second blow on a downed enemy is not scored again", true, false, false, true, false, false, false,
         false, 0, {"knockDown enemy 40", "hitTaken enemy"}},
        {"a knocked victim takes nothing", true, false, true, false, false, false, false, false, 0, {}},
        {"a spent strike does not hit", true, false, false, false, true, false, false, false, 0, {}},
        {"a held victim is not hit", true, false, false, false, false, true, false, false, 0, {}},
        {"while grabbing only the held are hit", true, false, false, false, false, false, true, false, 0, {}},
        {"an enemy thrown by the player bowls", false, true, false, false, false, false, false, false, 5,
         {"defeated enemy", "bowling", "knockDown enemy 40", "hitTaken enemy"}},
        {"an enemy swung by the player whirls", false, true, false, false, false, false, false, false, 0,
         {"defeated enemy", "whirlwind", "knockDown enemy 40", "hitTaken enemy"}},
        {"two knocked parts never hit", true, false, false, false, false, false, false, true, 0, {}},
    };
    for (const Case& c : cases) {
        fake.events.clear();
        sounds.clear();
        BoxBody& striker = Box(PlaceBox({0, 0, 0}));
        BoxBody& struck = Box(PlaceBox({1.5f, 0, 0}));
        // The striker that is not the player's belongs to a third character, since parts of one
        // character do not strike each other.
        Character* strikerOwner = c.fromPlayer ? fake.player : fake.other;
        striker.owner = strikerOwner;
        struck.owner = fake.enemy;
        striker.attacking = true;
        // The displacement matches the velocity, 1000 × 0.0005 = 0.5, and tells the pair test that
        // the striker came in along x. Boxes reach one unit from their centre, so at 1.5 apart
        // they overlap by 0.5.
        striker.disp = Vec3(0.5f, 0, 0);
        striker.vel = Vec3(1000, 0, 0);
        striker.thrower = c.thrownByPlayer ? fake.player : nullptr;
        striker.knocked = c.bothKnocked;
        struck.knocked = c.victimKnocked || c.bothKnocked;
        fake.alreadyHit = c.victimAlreadyHit ? fake.enemy : nullptr;
        fake.spent = c.strikeSpent ? strikerOwner : nullptr;
        fake.holding = c.holdingVictim ? strikerOwner : nullptr;
        fake.holdingWhom = fake.enemy;
        fake.grabbing = c.grabbing ? strikerOwner : nullptr;
        fake.thrownTimer = c.thrownTimer;

        // PairTest reports the overlap, not the blow, so it is true even in the cases where nobody
        // is hurt.
        EXPECT_TRUE(PairTest(world, striker, struck)) << c.what;
        EXPECT_EQ(fake.events, c.events) << c.what;
        const bool hit = !c.events.empty();
        EXPECT_EQ(sounds, hit ? std::vector<int>{0} : std::vector<int>{}) << c.what;
        if (hit) {
            // The victim is thrown the way the striker was moving: 1000 along x comes out as 3000.
            EXPECT_EQ(fake.knockBack, Vec3(3000, 0, 0)) << c.what;
        }
        // An attack hands the striker's velocity over weighted by the struck part's links.
        const bool attack = !c.strikeSpent && !c.holdingVictim && !c.bothKnocked;
        // With 3 links an attack hands over 1.5 × 3 × 1000 = 4500, a plain contact 0.5 × 1000 =
        // 500. The weighting and the blow are decided separately: a knocked victim, or a grabbing
        // striker, still gives 4500 with no events.
        EXPECT_FLOAT_EQ(struck.impulse.x, attack ? 1.5f * 3 * 1000 : 0.5f * 1000) << c.what;
        world.FreeBox(striker.index);
        world.FreeBox(struck.index);
    }
}

TEST_F(CharacterContact, ABodderBowledIntoAnEnemyBurnsItsFuseTwiceAsFast) {
    // Spawned high above the two boxes, so the bomb takes no part in the pair test and its fuse
    // can change only through the blow.
    const int bomb = world.SpawnSphere(0, 20, 0, true);
    // Kind and FirstSphere ignore which character is asked, so striker and victim both report kind
    // 2 and this bomb.
    fake.kind = 2;
    fake.bombSphere = bomb;
    fake.thrownTimer = 3;
    BoxBody& striker = Box(PlaceBox({0, 0, 0}));
    BoxBody& struck = Box(PlaceBox({1.5f, 0, 0}));
    striker.owner = fake.other;
    // Same setting as the bowling case: a third character's part, thrown by the player, with the
    // thrown timer still running.
    striker.thrower = fake.player;
    striker.attacking = true;
    struck.owner = fake.enemy;
    EXPECT_TRUE(PairTest(world, striker, struck));
    EXPECT_EQ(Sphere(bomb).fuse, 37);
}

TEST_F(CharacterContact, PartsOfTheSameCharacterOrLooseBoxesNeverAttack) {
    BoxBody& a = Box(PlaceBox({0, 0, 0}));
    BoxBody& b = Box(PlaceBox({1.5f, 0, 0}));
    BoxBody& loose = Box(PlaceBox({-1.5f, 0, 0}));
    a.owner = b.owner = fake.enemy;
    a.attacking = true;
    a.vel = Vec3(1000, 0, 0);
    EXPECT_TRUE(PairTest(world, a, b));
    // The attacking part comes second here, so the rule is also checked with the arguments the
    // other way round. The loose box has no owner, and the contact still counts as a touch.
    EXPECT_TRUE(PairTest(world, loose, a));
    EXPECT_TRUE(fake.events.empty());
    EXPECT_TRUE(sounds.empty());
}
TEST_F(CharacterContact, AFlyingSkeletonsOwnPartsPassThroughEachOtherButMeetEverythingElse) {
    struct Case {
        const char* what;
        bool firstKnocked, secondKnocked, sameOwner, held;
        bool touch;
    };
    // Both parts must be knocked and share an owner for the pair to be skipped. Being held lifts
    // the exception, and the parts meet again.
    const Case cases[] = {
        {"two parts of one standing character", false, false, true, false, true},
        {"one knocked part and one standing part of one character", true, false, true, false, true},
        {"two parts of one knocked character", true, true, true, false, false},
        {"two parts of one knocked character held in a hand", true, true, true, true, true},
        {"knocked parts of two characters", true, true, false, false, true},
    };
    for (const Case& c : cases) {
        BoxBody& a = Box(PlaceBox({0, -20, 0}));
        BoxBody& b = Box(PlaceBox({1.5f, -20, 0}));
        a.owner = fake.enemy;
        b.owner = c.sameOwner ? fake.enemy : fake.other;
        a.knocked = c.firstKnocked;
        b.knocked = c.secondKnocked;
        fake.held = c.held ? fake.enemy : nullptr;
        // Goes through the grid instead of calling PairTest, so the choice of pairs is tested as
        // well. BinBodies must come first, because CellPass finds its pairs in the cell lists that
        // it fills.
        BinBodies(world);
        CellPass(world);
        // A contact is recorded on both bodies or on neither, so the two lists are checked against
        // the same expectation.
        EXPECT_EQ(!a.boxContacts.empty(), c.touch) << c.what;
        EXPECT_EQ(!b.boxContacts.empty(), c.touch) << c.what;
        world.FreeBox(a.index);
        world.FreeBox(b.index);
    }
}
}  // namespace
