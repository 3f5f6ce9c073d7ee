// The renderer: owns everything that draws (the graphics device's states, the 47 textures,
// the shapes, the sphere meshes, the four colour schemes and their blend, the 25 box colour
// slots with their buried-box buffers, the camera, the projection and the fonts) and draws
// the frame's 2-D and 3-D passes through the graphics device.
#pragma once
#include <array>
#include <string>
#include <vector>
#include "platform/GraphicsDevice.h"
#include "render/Camera.h"
#include "render/ChunkHandover.h"
#include "render/ColorScheme.h"
#include "render/CubeBatches.h"
#include "render/FacingQuads.h"
#include "render/Fonts.h"
#include "render/RenderScale.h"
#include "render/ScaledView.h"
#include "render/GlyphCanvas.h"
#include "render/SchemeBlend.h"
#include "render/ScreenSpot.h"
#include "render/SphereCards.h"
#include "render/TextureSlot.h"
#include "render/TextureTable.h"
#include "render/WorldPass.h"

struct ImageData;
struct BoxBody;
struct SphereBody;

enum ShadingMode { Flat = 0, ShadeTexture = 1, VertexShader = 2 };

constexpr int kTextureSlots = kTextureSlotCount;
constexpr int kColorSlots = 25;
constexpr int kBuriedBoxesPerBuffer = 300;
// Room a buried buffer starts with; it doubles as boxes come, up to kBuriedBoxesPerBuffer,
// so colours that bury few boxes hold little memory.
constexpr int kBuriedBoxesAtFirst = 16;

// Boxes baked into one static vertex buffer, drawn with one call. The baked vertices are
// also kept here, to fill a larger buffer when this one is full.
struct BuriedBuffer {
    BufferId buffer = 0;
    int vertexCount = 0;
    int triangleCount = 0;
    int capacity = 0;  // boxes
    std::vector<WorldVertex> vertices;
};

// A box colour: one per colour scheme, the blend of them now, and the slot's buried boxes.
struct ColorSlot {
    Rgba schemeColors[4];
    Rgba current;
    BuriedBuffer buried;
};

struct ViewportRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct SphereMesh {
    int triangleCount = 0;
    BufferId buffer = 0;
};

// What CheckDevice found; the game pauses, winds its music and reloads around it.
enum class DeviceCheck { Ready, Lost, Restored, DriverError };

// Shapes for BindShape.
enum Shape { Quad15 = 0, Quad1 = 1, kShapeCount = 2 };

// Final, so the renderer's own calls to the canvas functions stay direct.
// Told of every text and every plain 2-D rectangle drawn, in the order drawn, with where it
// stands and its opacity (0..255): for tests that look at what a screen shows.
class DrawingWitness {
public:
    virtual void Text(const std::string& text, const Box2D& ink, int alpha) = 0;
    virtual void Rect(const Box2D& area, int alpha) = 0;

protected:
    ~DrawingWitness() = default;
};

class Renderer final : public GlyphCanvas {
public:
    // Reads GFXConfig and CAMConfig, loads the four colour schemes and picks the slot
    // colours; touches no device.
    explicit Renderer(GraphicsDevice& device);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Opens the device and creates every resource; false when there is nothing to draw with.
    bool Initialise();
    // An effect file made into an effect; 0, said once in the log, when it cannot be.
    EffectId LoadEffect(const std::string& path);
    bool CreateDevice(bool reset);
    // Once per update. Lost: the update must stop here. Restored: every resource was made again.
    DeviceCheck CheckDevice();
    // Releases every device object (at exit).
    void Release();
    bool HasDevice() const { return deviceReady; }

    // Frame passes. BeginFrame first takes up the picture's size when the window changed it,
    // then clears to the backdrop of the scheme blend (the fixed clear colour while the game
    // is idle); margins beside the 2-D layout that no 3-D view covers are black.
    void BeginFrame(bool idle);
    // The first of the frame also begins the 3-D view, drawn at the render scale.
    void Begin3D();
    void Begin2D();
    // Lays the frame's 3-D view over the window when it was drawn at a lower scale; the
    // 2-D layers drawn after it are sharp. EndFrame does it if nothing did before.
    void ShowWorldView();
    // Ends and presents the frame; first writes it as the next numbered PNG in the working
    // directory when asked, and to capturePath when that is set (which it then clears).
    // Both are the picture as shown.
    void EndFrame(bool screenshot = false);
    // The frame drawn so far as a PNG; false when there is no frame or no file.
    bool SaveFrame(const std::string& path);
    // The render scale from now on; the automatic one starts again from 100 %.
    void SetRenderScale(const RenderScaleSetting& setting);
    const RenderScaleSetting& RenderScale() const { return renderScale; }
    // From now on the automatic render scale follows how long pictures take to draw, to hold
    // this many a second (0: the usual 60). Until then it stays at 100 %.
    void FollowDrawingTime(int picturesPerSecond);
    // The scale the next 3-D view is drawn at, and the one the last was drawn at (100 when
    // it went straight to the window).
    int ChosenRenderScale() const { return renderScale.automatic ? autoScale.Percent() : renderScale.percent; }
    int ShownRenderScale() const { return scaledView.Percent(); }
    // Moves the 3-D view between the full screen (0) and the menus' upper part (1).
    void SetViewportBlend(float t);
    // A band along the bottom of the picture kept apart from the game's views (a replay
    // viewer's controls), as a share of the picture's height; 0 for none. The views fit
    // above it from the next BeginFrame.
    float bandShare = 0.0f;
    static constexpr float kBandUnits = 48.0f;
    // The band's pixel rows (y from the top) once the views are fitted; 0 rows for none.
    ViewportRect BandRect() const;
    // 2-D drawing in the band: kBandUnits tall, as many units wide as keep them square.
    // Returns that width.
    float BeginBand2D();
    // Fits the views to a picture of width x height pixels: the 3-D view fills it, the 2-D
    // layout keeps its 4:3 shape in the largest area that fits, centred.
    void FitScreen(int width, int height);
    // The share of the screen the 2-D layout takes, for placing what the 3-D view shows in it.
    LayoutShare LayoutShareOfScreen() const {
        return {screenWidth > 0 ? static_cast<float>(layoutRect.width) / static_cast<float>(screenWidth) : 1.0f,
                screenHeight > 0 ? static_cast<float>(layoutRect.height) / static_cast<float>(screenHeight) : 1.0f};
    }
    // A sphere of the world as the 2-D layout sees it through the current camera.
    ScreenSpot SeenInLayout(const Vec3& centre, float radius) const {
        return SphereOnScreen(centre, radius, camera.view, projection, camera.nearClip, LayoutShareOfScreen());
    }
    // Once per update, before the camera: every slot's colour follows the scheme blend.
    void UpdateSlotColors();
    Rgba BackdropColor() const;
    // A new sphere's colour for each scheme, drawn from schemes 1 to 4 in order.
    void PickSphereColors(float (&phaseColors)[4][4]) const;
    // An arena tile's colour for each scheme: the second checkerboard colour on even
    // squares (parity 0), the first on odd ones.
    void TileColors(int parity, float (&colors)[4][4]) const;
    // Debug hot keys: lower or raise the blend by 0.01, or swing it by 0.5 between 0 and 4.
    // Each freezes the blend until the next stage start.
    void DebugBlendKeys(bool lower, bool raise, bool swing);

    void ResetMaterial();
    void SetMaterialColor(const Rgba& colour);
    void SetAmbient(uint32_t argb);
    void EnableMainLight(bool on);
    void BindTexture(int slot);
    void BindTexture(const TextureSlot& slot);

    // 2-D drawing, in the 1024 x 768 space with y up.
    void DrawRect2D(float x0, float y0, float x1, float y1, uint32_t argb, float z);
    // The slot's whole texture with (x, y) at the picture's bottom-left corner.
    void DrawSprite(const TextureSlot& slot, float x, float y, float scale, uint32_t argb) override;
    void DrawLine3D(const Vec3& from, const Vec3& to);
    void DrawFlash(int alpha);
    void MeasureText(int fontChoice, const std::string& text, float scale, float& width, float& height) const;
    void DrawText(int fontChoice, const std::string& text, float scale, float x, float y, int alpha, int red,
                  int green, int blue);

    // Textures: a picture into a slot (an empty slot when it cannot be made).
    void LoadTexture(TextureSlot& slot, const ImageData* image) override;
    void ReleaseTexture(TextureSlot& slot) override;
    void LoadAllTextures();
    void ReleaseAllTextures();

    // Shapes and meshes.
    void BindShape(int shape);
    void BindSphereMesh(int mesh);
    void LoadSphereMeshes();
    void CreateBuriedBuffers();
    // Bakes one box at its world transform into the slot's static buffer; a full slot
    // keeps its boxes and takes no more.
    void AppendBuriedBox(int slot, const Matrix4& world);
    void ClearBuriedBoxes();
    void DrawBuriedBoxes();

    // Bodies.
    void DrawBox(const BoxBody& box);
    // The palette colour of a box's slot, weighed with its own colour by its tint.
    Rgba BoxColour(const BoxBody& box) const;
    void BeginSpheres(int mesh);
    void DrawSphere(const SphereBody& sphere);
    void EndSpheres();
    void BeginBombs();
    void DrawBomb(SphereBody& bomb);
    void EndBombs();
    void DrawBombOutline(const SphereBody& bomb);
    void DrawBillboard();
    void DrawBillboardScaled(const Vec3& position, float scale, float roll);
    void DrawQuad3D(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3);

    // The world pass: arena, bodies, and the late pass of outlines and goal markers.
    void DrawWorld(WorldPassInputs& inputs);
    void DrawLateWorld(WorldPassInputs& inputs);
    // The debug toggles of body drawing (F1 boxes, F2 spheres, F3 shell culling).
    void ToggleDebugDrawing(bool f1, bool f2, bool f3);

    // Configuration.
    int screenWidth = 0;
    int screenHeight = 0;
    bool fullScreen = false;

    // Colours.
    ColorScheme schemes[4];
    float blendPosition = 0.0f;
    bool freezeBlend = false;
    bool debugSwingRising = true;
    ColorSlot colorSlots[kColorSlots];
    int clearColor[3] = {0, 0, 0};

    // Views.
    ViewportRect viewport;
    ViewportRect menuRect;
    // Where the 2-D layout's 1024 x 768 units land on the screen.
    ViewportRect layoutRect;
    // The picture size the device last reported; the views are fitted again when it changes.
    int backBufferWidth = 0, backBufferHeight = 0;
    int fittedBand = 0;
    float viewportBlend = 1.0f;
    float aspect = 4.0f / 3.0f;
    Matrix4 projection = Matrix4::Identity();
    Camera camera;
    // Where the eye of the view the 3-D pass draws with stands.
    Vec3 viewEye;

    // Resources.
    int shadingMode = ShadeTexture;
    // The player's choice to soften full-screen flashes and shaking lettering into gentle
    // fades; drawing only, the game runs the same.
    bool reduceFlashing = false;
    std::array<TextureSlot, kTextureSlots> textures;
    std::array<SphereMesh, 3> sphereMeshes;
    // The radius of the ordinary spheres' mesh, which the sphere effect's cards take (0
    // without that mesh: then they are not drawn either).
    float sphereRadius = 0.0f;
    int boundMesh = -1;
    Fonts fonts;
    DrawingWitness* witness = nullptr;

    std::string capturePath;

    // World pass state.
    WorldPassState pass;

    GraphicsDevice& device;

private:
    // A rectangle, textured with what is bound; DrawRect2D's without telling the witness.
    void DrawQuad2D(float x0, float y0, float x1, float y1, uint32_t argb, float z);
    void DrawBodies(WorldPassInputs& inputs);
    void DrawArena(WorldPassInputs& inputs, bool behindBodies);
    void DrawFramingQuad(const WorldVertex (&quad)[4], const TextureWindow& middle);
    // A new vertex buffer holding the bytes; false when the device gave no memory to fill.
    bool FillVertexBuffer(BufferId& buffer, const void* bytes, size_t size);
    void StartEffect(EffectId effect);
    void DrawShadedMesh(const Matrix4& world, const Rgba& colour);
    void DrawGoalMarkers(WorldPassInputs& inputs);
    bool GrowBuriedBuffer(BuriedBuffer& buried);
    void DrawLooseBoxes(const World& world, const Character* left);
    // The helper thread's part of DrawLooseBoxes: culls the boxes in pass.boxesByDistance
    // into boxChunks, publishing each chunk through boxHandover.
    void FillBoxChunks(const World& world);
    void DrawLooseSpheres(World& world, const Character* left);
    void DrawSeenThroughPile(const World& world, const Character& owner);
    void DrawPlayerMarker(const World& world, const Character& player);
    void DrawHeldHighlight(const World& world, const Character& player);
    // The cubes gathered in cubeBatches, in one call, then emptied.
    void DrawCubeBatches();
    // A buried sphere deep in the pile behind drawn walls is not drawn.
    bool SphereHidden(const SphereBody& sphere, float buryMargin) const;
    void SetRenderStates();
    // The window's backdrop clear that BeginFrame left to the scaled view, when it is not to be.
    void ClearPendingBackdrop();
    // A viewport given in the window's pixels, on whatever is drawn into now.
    void SetPictureViewport(const ViewportRect& rect);
    void CreateShapeBuffers();
    void ReleaseDeviceObjects();
    void ReleaseShapeBuffers();
    static std::string NextScreenshotName();
    PresentParameters Presentation() const;
    // The sphere effect, or the bomb effect, when the shading mode can use it; 0 otherwise.
    EffectId ActiveEffect(EffectId effect) const;

    // Shape vertex buffers: unit cube, large cube, quad 1.5, quad 1.
    std::array<BufferId, kShapeCount> shapeBuffers{};
    EffectId sphereEffect = 0;
    EffectId bombEffect = 0;
    EffectId runningEffect = 0;
    CubeBatches cubeBatches;
    // The loose boxes in chunks of this many drawn boxes, filled by a helper thread.
    static constexpr size_t kBoxesPerChunk = 128;
    std::vector<CubeBatches> boxChunks;
    ChunkHandover boxHandover;
    SphereCards sphereCards;
    FacingQuads outlineRings;
    bool deviceReady = false;
    Matrix4 identity = Matrix4::Identity();
    RenderScaleSetting renderScale;
    AutoRenderScale autoScale;
    bool followingDrawing = false;
    ScaledView scaledView{device};
    bool viewBegun = false;
    uint32_t backdrop = 0;
    bool backdropPending = false;
};
