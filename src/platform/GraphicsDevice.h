// The drawing device the renderer talks to: the fixed-function operations the game draws
// with (transforms, one directional light, materials, textures, vertex buffers, two
// vertex formats) plus two small shader effects. The real one drives OpenGL in the
// window's context; the headless one records the calls it received so tests can check
// order and state. Matrices are the game's row-vector matrices with depth mapped to 0..1.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include "common/Matrix4.h"

enum class DeviceState { Ready, Lost, ReadyForReset, DriverError };

// Position, normal, texture coordinate: 32 bytes, vertex format 274.
struct WorldVertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};
// Position, colour 0xAARRGGBB, texture coordinate: 24 bytes, vertex format 322.
struct ScreenVertex {
    float x, y, z;
    uint32_t diffuse;
    float u, v;
};
// Position, normal, colour 0xAARRGGBB, texture coordinate: 36 bytes, vertex format 338.
// Lit, the colour is the material's ambient and diffuse colour, so cubes of many colours
// go in one draw.
struct ColouredWorldVertex {
    float x, y, z;
    float nx, ny, nz;
    uint32_t diffuse;
    float u, v;
};
constexpr uint32_t kWorldVertexFormat = 274;
constexpr uint32_t kScreenVertexFormat = 322;
constexpr uint32_t kColouredWorldVertexFormat = 338;

enum class TransformKind { World, View, Projection };
enum class Primitive { TriangleList, TriangleStrip, LineList };

struct Material {
    float diffuse[4] = {0, 0, 0, 0};
    float ambient[4] = {0, 0, 0, 0};
    float specular[4] = {0, 0, 0, 0};
    float emissive[4] = {0, 0, 0, 0};
    float power = 0.0f;
};

// A light shining along `direction` in world space.
struct DirectionalLight {
    float diffuse[4] = {0, 0, 0, 0};
    float specular[4] = {0, 0, 0, 0};
    float ambient[4] = {0, 0, 0, 0};
    Vec3 direction;
};

enum class RenderState {
    DepthTest, Lighting, AlphaBlend, SourceBlend, DestinationBlend, Ambient, CullMode, DepthWrite, DepthFunction
};
// Which fragments pass the depth test: those in front of what is drawn (the default), or
// only those behind it.
enum DepthCompare : uint32_t { DepthLessEqual, DepthGreater };
enum BlendFactor : uint32_t { BlendZero, BlendOne, BlendSourceAlpha, BlendInverseSourceAlpha };
enum CullMode : uint32_t { CullNone, CullClockwise, CullCounterClockwise };
enum class StageState { AlphaOperation };
enum TextureOperation : uint32_t { TextureModulate };
enum class SamplerState { AddressU, AddressV };
enum TextureAddress : uint32_t { AddressWrap, AddressClamp };

enum class DeviceType { Hardware, Reference };
// Vertex processing asked of a new device.
constexpr uint32_t kSoftwareVertexProcessing = 32;
constexpr uint32_t kHardwareVertexProcessing = 64;
constexpr uint32_t kPureDevice = 16;

struct PresentParameters {
    int width = 0;
    int height = 0;
    bool windowed = true;
    bool vsync = true;
};

enum class ResourceError { None, OutOfMemory, OutOfVideoMemory, InvalidCall, Unknown };

// Handles of device objects; 0 is "none".
using TextureId = uint32_t;
using BufferId = uint32_t;
using EffectId = uint32_t;
using TargetId = uint32_t;

class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;

    // False when no drawing is possible at all (no drawing context).
    virtual bool CreateInterface() = 0;
    // False when this kind of device cannot be made; the caller tries the next kind.
    virtual bool CreateDevice(DeviceType type, uint32_t vertexProcessing, const PresentParameters& parameters) = 0;
    // Brings a lost device back after it reported ReadyForReset. Device objects must have
    // been released before and are recreated by the caller after.
    virtual bool Reset(const PresentParameters& parameters) = 0;
    virtual DeviceState TestCooperativeLevel() = 0;
    virtual bool SupportsEffects() const = 0;

    // Colour is 0xAARRGGBB with the alpha ignored; depth is cleared to 1.
    virtual void Clear(uint32_t colorXrgb) = 0;
    // The same within a rectangle counted from the top-left corner of the window.
    virtual void ClearArea(int x, int y, int width, int height, uint32_t colorXrgb) = 0;
    virtual void ClearDepth() = 0;
    virtual void BeginScene() = 0;
    virtual void EndScene() = 0;
    virtual void Present() = 0;
    // Pixel rectangle counted from the top-left corner of the window, depth 0..1.
    virtual void SetViewport(int x, int y, int width, int height) = 0;
    // The size in pixels of the picture drawn: the window's, which the player may change at
    // any time. 0 x 0 while there is none.
    virtual void BackBufferSize(int& width, int& height) const = 0;

    virtual void SetTransform(TransformKind kind, const Matrix4& matrix) = 0;
    virtual Matrix4 GetTransform(TransformKind kind) const = 0;
    virtual void SetMaterial(const Material& material) = 0;
    virtual void SetLight(int index, const DirectionalLight& light) = 0;
    virtual void EnableLight(int index, bool on) = 0;
    virtual void SetRenderState(RenderState state, uint32_t value) = 0;
    virtual void SetStageState(StageState state, uint32_t value) = 0;
    virtual void SetSamplerState(SamplerState state, uint32_t value) = 0;

    // A texture of one level, power-of-two width and height; 0 when it cannot be made.
    virtual TextureId CreateTexture(int width, int height) = 0;
    // Fills level 0 from width x height pixels 0xAARRGGBB, row 0 first (row 0 is v = 0).
    virtual void WriteTexture(TextureId texture, const uint32_t* argbPixels) = 0;
    virtual void ReleaseTexture(TextureId texture) = 0;
    // Binds a texture to stage 0, or none with 0.
    virtual void SetTexture(TextureId texture) = 0;

    virtual void SetVertexFormat(uint32_t format) = 0;
    // A write-only buffer; 0 with the reason in `error` when it cannot be made.
    virtual BufferId CreateVertexBuffer(size_t bytes, ResourceError* error) = 0;
    // Memory for the bytes [offset, offset + size) that reach the buffer at Unlock;
    // null when the range lies outside the buffer.
    virtual void* LockVertexBuffer(BufferId buffer, size_t offset, size_t size) = 0;
    virtual void UnlockVertexBuffer(BufferId buffer) = 0;
    virtual void ReleaseVertexBuffer(BufferId buffer) = 0;
    virtual void SetStreamSource(BufferId buffer, int stride) = 0;
    // Draws from the bound stream, starting at a vertex.
    virtual void DrawPrimitive(Primitive kind, int startVertex, int primitiveCount) = 0;
    // Draws from memory in the current vertex format.
    virtual void DrawPrimitiveFromMemory(Primitive kind, int primitiveCount, const void* vertices, int stride) = 0;

    // A shader effect from a file; 0 when it cannot be read or compiled.
    virtual EffectId CreateEffectFromFile(const std::string& path) = 0;
    virtual void ReleaseEffect(EffectId effect) = 0;
    virtual bool SetEffectTechnique(EffectId effect, const std::string& technique) = 0;
    virtual void SetEffectMatrix(EffectId effect, const std::string& name, const Matrix4& matrix) = 0;
    virtual void SetEffectVector(EffectId effect, const std::string& name, const float value[4]) = 0;
    // Returns the number of passes.
    virtual int BeginEffect(EffectId effect) = 0;
    virtual void BeginEffectPass(EffectId effect, int pass) = 0;
    virtual void CommitEffectChanges(EffectId effect) = 0;
    virtual void EndEffectPass(EffectId effect) = 0;
    virtual void EndEffect(EffectId effect) = 0;

    // The frame drawn so far, top row first, pixels 0xAARRGGBB; false when there is none.
    // With an off-screen target bound, that target's picture.
    virtual bool ReadFrame(int& width, int& height, std::vector<uint32_t>& pixels) = 0;

    // Off-screen targets: a picture of width x height pixels (colour with alpha, and depth)
    // to draw into instead of the window. 0 when the device cannot make one; the caller then
    // draws straight into the window.
    virtual TargetId CreateTarget(int width, int height) = 0;
    virtual void ReleaseTarget(TargetId target) = 0;
    // Draws into the target from now on, or into the window with 0. Viewports and cleared
    // areas then count in the target's pixels from its top-left corner. While a target is
    // bound, blended draws also add up coverage in its alpha, so that its colours come out
    // already multiplied by that coverage.
    virtual void SetTarget(TargetId target) = 0;
    // Clears the bound target to transparent black and its depth to 1.
    virtual void ClearTransparent() = 0;
    // Lays the target's picture over the rectangle (x, y, width, height from the top-left) of
    // what is drawn into now, scaled with linear filtering. Blended, by its coverage, so what
    // was drawn into a transparent target lands as if drawn there itself; otherwise it
    // replaces what was there. Leaves every state as it was.
    virtual void DrawTarget(TargetId target, int x, int y, int width, int height, bool blended) = 0;
    // Pictures meant for the window go into this target instead, for drawing what nobody
    // watches (a video): binding 0 binds it, the picture's size is its size and presenting
    // shows nothing. 0 gives the window back.
    virtual void DrawWindowInto(TargetId target) = 0;

    // Timing the drawing itself: while on, EndScene waits until the scene is wholly drawn and
    // SceneMilliseconds then gives the time from BeginScene, without the wait for the screen
    // that presenting may add. 0 while off.
    virtual void TimeScenes(bool on) = 0;
    virtual double SceneMilliseconds() const = 0;
};
