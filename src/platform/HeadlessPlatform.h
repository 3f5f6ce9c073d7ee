// Headless stand-ins for every platform device: no window, a scripted keyboard, a graphics
// device that records its calls and a manual clock. Tests drive the real game through them.
#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>
#include "platform/Clock.h"
#include "platform/GraphicsDevice.h"
#include "platform/HeadlessSoundDevice.h"
#include "platform/Joystick.h"
#include "platform/Keyboard.h"
#include "platform/Platform.h"
#include "platform/Window.h"

class HeadlessWindow : public Window {
public:
    bool Create(int w, int h, bool full, const std::string&, const std::string&) override;
    std::string LastError() const override { return failCreate ? "no display" : ""; }
    WindowEvent PollEvent() override;
    void HideCursor() override { cursorHidden = true; }
    bool IsActive() const override { return active; }
    bool IsFullScreen() const override { return fullScreen; }
    // Full screen takes the desktop's size; the window's own size comes back with the window.
    bool SetFullScreen(bool on) override;
    bool SetWindowSize(int w, int h) override;
    void DesktopSize(int& w, int& h) const override {
        w = desktopWidth;
        h = desktopHeight;
    }
    bool SetVSync(bool on) override {
        vsync = on;
        return true;
    }
    int RefreshRate() const override { return refreshRate; }
    // Queues an event that a later PollEvent hands out, oldest first.
    void Post(WindowEvent event) { pending.push_back(event); }

    bool failCreate = false;
    bool cursorHidden = false;
    bool active = true;
    bool fullScreen = false;
    // A test sets refuseModes to play a display that turns every change down.
    bool refuseModes = false;
    int width = 0, height = 0;              // the window's size when not in full screen
    int desktopWidth = 1920, desktopHeight = 1080;
    bool vsync = false;
    // Without a screen there is nothing to be smooth for: by default a picture per game frame.
    int refreshRate = 30;
    std::vector<WindowEvent> pending;
};

class ScriptedKeyboard : public Keyboard {
public:
    bool Acquire() override;
    void Unacquire() override { acquired = false; }
    // Copies the scripted state; fails (leaving state alone) while failReads is set.
    bool ReadState(uint8_t state[256]) override;
    void Press(int scanCode) { keys[scanCode] = 0x80; }
    void Release(int scanCode) { keys[scanCode] = 0; }
    void ReleaseAll() { keys.fill(0); }
    bool TypesText() const override { return typesText; }
    std::string TakeText() override {
        std::string taken;
        taken.swap(text);
        return taken;
    }

    std::array<uint8_t, 256> keys{};
    bool failReads = false;
    bool acquired = false;
    int acquireCount = 0;
    // A keyboard that delivers text hands out `text` at the next read.
    bool typesText = false;
    std::string text;
};

// Records every call as a line of text ("SetTexture 3", "DrawPrimitive list 0 12") and
// keeps textures and vertex buffers in memory so tests can read what was written. Device
// failures can be scripted. Only the newest calls are kept, so long runs stay small.
class RecordingGraphicsDevice : public GraphicsDevice {
public:
    bool CreateInterface() override;
    bool CreateDevice(DeviceType type, uint32_t vertexProcessing, const PresentParameters& parameters) override;
    bool Reset(const PresentParameters& parameters) override;
    DeviceState TestCooperativeLevel() override { return state; }
    bool SupportsEffects() const override { return effectsSupported; }

    void Clear(uint32_t colorXrgb) override;
    void ClearArea(int x, int y, int width, int height, uint32_t colorXrgb) override;
    void ClearDepth() override { Record("ClearDepth"); }
    void BeginScene() override;
    void EndScene() override { Record("EndScene"); }
    void Present() override;
    void SetViewport(int x, int y, int width, int height) override;
    // The size the device was made with, until a test sets another.
    void BackBufferSize(int& width, int& height) const override {
        width = backBufferWidth;
        height = backBufferHeight;
    }

    void SetTransform(TransformKind kind, const Matrix4& matrix) override;
    Matrix4 GetTransform(TransformKind kind) const override { return transforms[static_cast<int>(kind)]; }
    void SetMaterial(const Material& material) override;
    void SetLight(int index, const DirectionalLight& light) override;
    void EnableLight(int index, bool on) override;
    void SetRenderState(RenderState state, uint32_t value) override;
    void SetStageState(StageState state, uint32_t value) override;
    void SetSamplerState(SamplerState state, uint32_t value) override;

    TextureId CreateTexture(int width, int height) override;
    void WriteTexture(TextureId texture, const uint32_t* argbPixels) override;
    void ReleaseTexture(TextureId texture) override;
    void SetTexture(TextureId texture) override;

    void SetVertexFormat(uint32_t format) override;
    BufferId CreateVertexBuffer(size_t bytes, ResourceError* error) override;
    void* LockVertexBuffer(BufferId buffer, size_t offset, size_t size) override;
    void UnlockVertexBuffer(BufferId buffer) override;
    void ReleaseVertexBuffer(BufferId buffer) override;
    void SetStreamSource(BufferId buffer, int stride) override;
    void DrawPrimitive(Primitive kind, int startVertex, int primitiveCount) override;
    void DrawPrimitiveFromMemory(Primitive kind, int primitiveCount, const void* vertices, int stride) override;

    EffectId CreateEffectFromFile(const std::string& path) override;
    void ReleaseEffect(EffectId effect) override;
    bool SetEffectTechnique(EffectId effect, const std::string& technique) override;
    void SetEffectMatrix(EffectId effect, const std::string& name, const Matrix4& matrix) override;
    void SetEffectVector(EffectId effect, const std::string& name, const float value[4]) override;
    int BeginEffect(EffectId effect) override;
    void BeginEffectPass(EffectId effect, int pass) override;
    void CommitEffectChanges(EffectId effect) override;
    void EndEffectPass(EffectId effect) override;
    void EndEffect(EffectId effect) override;

    bool ReadFrame(int&, int&, std::vector<uint32_t>&) override { return false; }

    TargetId CreateTarget(int width, int height) override;
    void ReleaseTarget(TargetId target) override;
    void SetTarget(TargetId target) override;
    void ClearTransparent() override { Record("ClearTransparent"); }
    void DrawTarget(TargetId target, int x, int y, int width, int height, bool blended) override;
    void DrawWindowInto(TargetId target) override;

    void TimeScenes(bool on) override { timingScenes = on; }
    // What a scene costs here is the test's to say: a fixed part and a part that grows with
    // the pixels drawn into (the last target of the scene, or else the back buffer).
    double SceneMilliseconds() const override;

    // Number of recorded calls that equal `call` (among the kept ones).
    int Count(const std::string& call) const;

    std::vector<std::string> calls;
    // Off, nothing is written to `calls`: a long run that reads none of them (the bot) then
    // spares the heap the hundreds of thousands of short strings it would free in blocks,
    // whose tidying-up later lands in an unrelated frame.
    bool recording = true;
    DeviceState state = DeviceState::Ready;
    // Scripted failures.
    bool failInterface = false;
    int failingDeviceAttempts = 0;  // this many CreateDevice calls fail first
    bool failReset = false;
    bool effectsSupported = false;
    bool refuseTargets = false;
    ResourceError bufferFailure = ResourceError::None;
    // What the device holds.
    std::map<TextureId, std::vector<uint32_t>> textures;
    std::map<BufferId, std::vector<unsigned char>> buffers;
    std::map<EffectId, std::string> effects;
    std::vector<std::pair<DeviceType, uint32_t>> deviceAttempts;
    int presentCount = 0;
    int backBufferWidth = 0, backBufferHeight = 0;
    struct TargetSize {
        int width = 0, height = 0;
    };
    std::map<TargetId, TargetSize> targets;
    TargetId boundTarget = 0;
    bool timingScenes = false;
    double sceneFixedMs = 0.0, sceneMsPerMegapixel = 0.0;

private:
    void Record(const std::string& call);
    Matrix4 transforms[3] = {Matrix4::Identity(), Matrix4::Identity(), Matrix4::Identity()};
    uint32_t nextId = 1;
    double scenePixels = 0.0;
};

// A gamepad whose state the test sets; unplugged until the test says otherwise.
class ScriptedJoystick : public Joystick {
public:
    void Read(JoystickState& out) override { out = state; }

    JoystickState state;
};

class ManualClock : public Clock {
public:
    uint32_t Ticks() override { return now; }
    // Advances the clock instead of waiting; a zero-length wait still moves it by one
    // millisecond so that a frame wait always finishes.
    void Sleep(uint32_t ms) override { now += ms > 0 ? ms : 1; }
    void Advance(uint32_t ms) { now += ms; }

    uint32_t now = 0;
};

// Owns one of each headless device and exposes them as a Platform.
struct HeadlessPlatform {
    HeadlessWindow window;
    ScriptedKeyboard keyboard;
    RecordingGraphicsDevice graphics;
    ManualClock clock;
    RecordingSoundDevice sound;

    Platform Devices() { return Platform{&window, &keyboard, &graphics, &clock, &sound}; }
};
