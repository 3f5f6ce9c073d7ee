// The real drawing device: OpenGL (compatibility profile) in the SDL window's context.
// Fixed-function lighting and texturing stand in for the device's fixed pipeline; the two
// effects are GLSL 1.20 programs.
#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <vector>
#include "platform/GraphicsDevice.h"

class GlGraphicsDevice : public GraphicsDevice {
public:
    bool CreateInterface() override;
    bool CreateDevice(DeviceType type, uint32_t vertexProcessing, const PresentParameters& parameters) override;
    bool Reset(const PresentParameters& parameters) override;
    DeviceState TestCooperativeLevel() override;
    bool SupportsEffects() const override;

    void Clear(uint32_t colorXrgb) override;
    void ClearArea(int x, int y, int width, int height, uint32_t colorXrgb) override;
    void ClearDepth() override;
    void BeginScene() override;
    void EndScene() override;
    void Present() override;
    void SetViewport(int x, int y, int width, int height) override;
    void BackBufferSize(int& width, int& height) const override;

    void SetTransform(TransformKind kind, const Matrix4& matrix) override;
    Matrix4 GetTransform(TransformKind kind) const override;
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

    void SetVertexFormat(uint32_t format) override { vertexFormat = format; }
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
    void EndEffect(EffectId) override {}

    bool ReadFrame(int& width, int& height, std::vector<uint32_t>& pixels) override;

    TargetId CreateTarget(int width, int height) override;
    void ReleaseTarget(TargetId target) override;
    void SetTarget(TargetId target) override;
    void ClearTransparent() override;
    void DrawTarget(TargetId target, int x, int y, int width, int height, bool blended) override;
    void DrawWindowInto(TargetId target) override;

    void TimeScenes(bool on) override { timingScenes = on; }
    double SceneMilliseconds() const override { return timingScenes ? sceneMilliseconds : 0.0; }

private:
    struct Target {
        unsigned framebuffer = 0, colour = 0, depth = 0;
        int width = 0, height = 0;
    };
    struct Buffer {
        unsigned name = 0;
        size_t bytes = 0;
        size_t lockOffset = 0, lockSize = 0;
    };
    // What the game writes into a locked range, uploaded at unlock. Buffers are write-only,
    // so one staging area serves them all (one lock at a time) instead of a full copy of
    // every buffer.
    std::vector<unsigned char> lockStaging;
    struct Effect {
        unsigned program = 0;
        std::map<std::string, std::vector<float>> pending;  // parameters not yet uploaded
    };
    struct TextureSampling {
        uint32_t addressU = AddressWrap, addressV = AddressWrap;
        bool opaque = false;
    };

    void ApplyTransforms();
    void ApplySampling();
    void ApplyBlending(bool opaqueVertices);
    void DrawArrays(Primitive kind, int first, int count);
    void BindArrays(BufferId buffer, const unsigned char* base, int stride);
    void UploadEffectParameters(Effect& effect);
    void SetDefaultState();
    void ApplyBlendFactors();
    // The height of what is drawn into now (the bound target or the window), for turning
    // rows counted from the top into OpenGL's rows counted from the bottom.
    int PictureHeight(int fallback) const;

    bool hasContext = false;
    bool wasLost = false;
    Matrix4 world = Matrix4::Identity(), view = Matrix4::Identity(), projection = Matrix4::Identity();
    bool viewChanged = true, modelViewChanged = true, projectionChanged = true;
    DirectionalLight lights[8];
    uint32_t vertexFormat = kWorldVertexFormat;
    BufferId stream = 0;
    int streamStride = 0;
    TextureId boundTexture = 0;
    TextureSampling sampling;
    bool lighting = true;
    bool blendRequested = false, blending = false, effectRunning = false;
    float materialAlpha = 1.0f;
    Material material;
    bool materialSet = false;
    bool tracksVertexColour = false;
    // What the vertex arrays point at now; stride 0 when unknown.
    struct ArrayBinding {
        BufferId buffer = 0;
        const unsigned char* base = nullptr;
        int stride = 0;
        uint32_t format = 0;
        bool lighting = false;
        bool operator==(const ArrayBinding& o) const {
            return buffer == o.buffer && base == o.base && stride == o.stride && format == o.format && lighting == o.lighting;
        }
    } arrays;
    uint32_t sourceBlend = BlendOne, destinationBlend = BlendZero;
    std::unordered_map<BufferId, Buffer> buffers;
    std::unordered_map<TextureId, TextureSampling> textures;
    std::unordered_map<EffectId, Effect> effects;
    std::unordered_map<TargetId, Target> targets;
    TargetId boundTarget = 0;
    // What stands in for the window (DrawWindowInto); 0 for the window itself.
    TargetId windowTarget = 0;
    // The window's size, or its stand-in's.
    bool WindowSize(int& width, int& height) const;
    bool timingScenes = false;
    double sceneStart = 0.0, sceneMilliseconds = 0.0;
};
