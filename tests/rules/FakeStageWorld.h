// A stage world that records what the rules asked of it, with a settable number of live
// enemies and pile heights, so rule tests need no physics or fighters.
#pragma once
#include <set>
#include <string>
#include <vector>
#include "rules/StageWorld.h"

// Stands in for the stage's world by turning each command from the rules into a list entry or a
// counter, and each question into a read of a public field. A test sets the fields it cares about,
// runs rule code against the StageWorld interface, then reads the lists back in call order.
// Separate lists keep no order between them, so an effect and a song cannot be placed relative to
// each other. Little feeds back: KnockDown changes what IsDown answers, and HitPlayer wears down
// playerHealth.
struct SpawnRecord {
    int code;
    Vec3 entry, target;
};

class FakeStageWorld : public StageWorld {
public:
    void PlayEffect(int id) override { effects.push_back(id); }
    void PlayStageSong(const char* song) override { songs.push_back(song); }
    void WindDownMusic() override { ++windDowns; }
    void LoadStageColours(int stage) override { colourStages.push_back(stage); }
    void RebuildArena(int missingWallRows) override { arenas.push_back(missingWallRows); }
    void DropBomb(const Vec3& at) override { bombs.push_back(at); }
    int ColumnHeight(int cellX, int cellZ) const override { return heights[cellX][cellZ]; }
    // Spawning and defeats leave this number alone, so a test that needs it to follow them must
    // set it itself.
    int LiveEnemies() const override { return liveEnemies; }
    void SpawnEnemy(int code, const Vec3& entry, const Vec3& target) override {
        spawns.push_back({code, entry, target});
    }
    // Reuses the spawn record: the wall code goes in code, and the one position fills both entry
    // and target.
    void AddWallMark(const Vec3& at, int wallCode) override { marks.push_back({wallCode, at, at}); }
    void PlayerDropsHeld() override { calls.push_back("PlayerDropsHeld"); }
    void KnockAllEnemies() override { calls.push_back("KnockAllEnemies"); }
    void RemoveAllEnemies() override { calls.push_back("RemoveAllEnemies"); }
    void PlayerToStageEnd() override { calls.push_back("PlayerToStageEnd"); }
    void PlayerToNeutral() override { calls.push_back("PlayerToNeutral"); }
    // While player is null, a null owner counts as the player.
    bool IsPlayer(const Character* owner) const override { return owner == player; }
    bool IsDown(const Character* owner) const override { return down.count(owner) != 0; }
    void KnockDown(Character* owner, int frames, const Vec3& velocity) override {
        knocks.push_back({owner, frames, velocity});
        down.insert(owner);
    }
    bool InGame() const override { return inGame; }
    // Counts every call, but takes health only while inGame is true. From 7, the seventh such hit
    // returns true, and so does each later one as health goes below zero.
    bool HitPlayer() override {
        ++playerHits;
        return inGame && --playerHealth <= 0;
    }
    void EnemyDefeated(Character* enemy) override { defeated.push_back(enemy); }
    void AddBlastEffects(const Vec3& at) override { blasts.push_back(at); }
    void AddScorePopup(const Vec3&, int) override {}
    void OpenInterstitial() override { calls.push_back("OpenInterstitial"); }

    struct Knock {
        Character* owner;
        int frames;
        Vec3 velocity;
    };

    int liveEnemies = 0;
    int heights[10][10] = {};
    std::vector<int> effects, colourStages, arenas;
    std::vector<std::string> songs, calls;
    int windDowns = 0;
    std::vector<Vec3> bombs;
    std::vector<SpawnRecord> spawns, marks;  // a mark's code is its wall code

    Character* player = nullptr;
    // Filled by KnockDown and never emptied here, so a character stays down until the test erases
    // it.
    std::set<const Character*> down;
    std::vector<Knock> knocks;
    std::vector<Character*> defeated;
    std::vector<Vec3> blasts;
    bool inGame = true;
    int playerHits = 0;
    int playerHealth = 7;
};
