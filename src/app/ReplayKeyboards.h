// Keyboards between the device and the game: one writes every key read into a replay, the
// other feeds a replay's reads back instead of the device. The game reads its keys only
// through a Keyboard, so the run it plays is decided by these reads and the seed alone.
#pragma once
#include "app/Replay.h"
#include "platform/Keyboard.h"

class RecordingKeyboard : public Keyboard {
public:
    RecordingKeyboard(Keyboard& source, Replay& replay) : source(source), replay(replay) {}
    bool Acquire() override { return source.Acquire(); }
    void Unacquire() override { source.Unacquire(); }
    bool ReadState(uint8_t state[256]) override;
    void RebindActionKeys(const uint8_t* actionKeys, int count) override { source.RebindActionKeys(actionKeys, count); }
    bool TypesText() const override { return source.TypesText(); }
    std::string TakeText() override { return source.TakeText(); }

private:
    Keyboard& source;
    Replay& replay;
};

class ReplayKeyboard : public Keyboard {
public:
    explicit ReplayKeyboard(const Replay& replay) : cursor(replay) {}
    bool Acquire() override { return true; }
    void Unacquire() override {}
    bool ReadState(uint8_t state[256]) override { return cursor.Next(state); }
    // Every recorded read has been handed out.
    bool Finished() const { return cursor.AtEnd(); }
    uint32_t Reads() const { return cursor.Reads(); }

private:
    ReplayCursor cursor;
};
