// The renderer's device life (creation with its fallbacks, loss and reset), the frame's
// passes, the viewport blend and the small 2-D and 3-D drawing helpers.
#include "render/Renderer.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sys/stat.h>
#include "core/ConfigFile.h"
#include "core/UserPaths.h"
#include "core/Log.h"
#include "core/Problems.h"
#include "common/Angles.h"
#include "platform/PngFile.h"

namespace {
constexpr float kSpaceWidth = 1024.0f, kSpaceHeight = 768.0f;
constexpr float kFieldOfView = 0.6981317f;  // 40 degrees

struct DeviceAttempt {
    DeviceType type;
    uint32_t vertexProcessing;
};
// Tried from top to bottom until one succeeds, so the reference device is reached when no hardware
// attempt worked.
constexpr DeviceAttempt kDeviceAttempts[] = {{DeviceType::Hardware, kPureDevice},
                                             {DeviceType::Hardware, kHardwareVertexProcessing},
                                             {DeviceType::Hardware, kSoftwareVertexProcessing},
                                             {DeviceType::Reference, kHardwareVertexProcessing},
                                             {DeviceType::Reference, kSoftwareVertexProcessing}};

// Diffuse and ambient get the same colour, so a surface keeps its hue whether the main light or
// the ambient light reaches it.
Material MaterialOf(const Rgba& c) {
    Material m;
    const float colour[4] = {c.r, c.g, c.b, c.a};
    std::copy_n(colour, 4, m.diffuse);
    std::copy_n(colour, 4, m.ambient);
    return m;
}

bool FileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}
}  // namespace

// The camera is built before the body runs because FitScreen ends by computing the projection,
// which reads the camera's clip planes.
Renderer::Renderer(GraphicsDevice& graphicsDevice) : camera(ConfigFile("CAMConfig")), device(graphicsDevice) {
    ConfigFile config("GFXConfig");
    screenWidth = config.GetInt("ScreenWidth");
    screenHeight = config.GetInt("ScreenHeight");
    fullScreen = config.GetInt("FullScreen") != 0;
    reduceFlashing = config.GetInt("ReduceFlashing") != 0;
    for (int i = 0; i < 4; ++i) LoadScheme(schemes[i], config.GetString("ColorScheme" + std::to_string(i + 1)));
    for (ColorSlot& slot : colorSlots)
        for (int i = 0; i < 4; ++i) slot.schemeColors[i] = PickColor(schemes[i]);
    FitScreen(screenWidth, screenHeight);
    SetRenderScale(ReadRenderScaleSetting(config));
}

// The automatic choice starts over at 100 percent, or at whatever its floor demands, with no
// timings kept from the setting before. Scenes are timed only if the result will be used: drawing
// time is being followed and the scale is automatic.
void Renderer::SetRenderScale(const RenderScaleSetting& setting) {
    renderScale = setting;
    autoScale = AutoRenderScale{};
    autoScale.SetFloor(setting.floor);
    device.TimeScenes(followingDrawing && setting.automatic);
}

void Renderer::FollowDrawingTime(int picturesPerSecond) {
    followingDrawing = true;
    autoScale.SetPicturesPerSecond(picturesPerSecond);
    device.TimeScenes(renderScale.automatic);
}

Renderer::~Renderer() { Release(); }

PresentParameters Renderer::Presentation() const {
    PresentParameters p;
    p.width = screenWidth;
    p.height = screenHeight;
    p.windowed = !fullScreen;
    p.vsync = true;
    return p;
}

// The interface must exist before a device can be made, and the device before effects can be
// loaded. Effects are loaded here rather than in CreateDevice, so a reset does not load them
// again.
bool Renderer::Initialise() {
    if (!device.CreateInterface()) return false;
    if (!CreateDevice(false)) return false;
    // Two-tone shading needs shader effects; without them the shading texture does the work.
    if (device.SupportsEffects()) shadingMode = VertexShader;
    if (shadingMode == VertexShader) {
        sphereEffect = LoadEffect("fx//sphereVS.fx");
        bombEffect = LoadEffect("fx//bombVS.fx");
    }
    return true;
}

EffectId Renderer::LoadEffect(const std::string& path) {
    const EffectId effect = device.CreateEffectFromFile(path);
    // A failed load is reported but does not stop start-up; the zero handle is returned and
    // stored.
    if (!effect) ReportProblem(path + " is missing, damaged or does not compile: what it draws is drawn without it");
    return effect;
}

// Serves both the first creation and the return from a lost device. Viewport, render states,
// textures and buffers are set up on both paths, since a reset leaves none of them in place.
bool Renderer::CreateDevice(bool reset) {
    const PresentParameters parameters = Presentation();
    if (!reset) {
        bool created = false;
        // The assignment inside the condition is intended: it records success and ends the loop at
        // the first attempt that works.
        for (const DeviceAttempt& attempt : kDeviceAttempts)
            if ((created = device.CreateDevice(attempt.type, attempt.vertexProcessing, parameters))) break;
        if (!created) return false;
    } else if (!device.Reset(parameters)) {
        AppendSlowLog("Could not reset device after Alt-Tab");
    }
    deviceReady = true;
    device.SetViewport(0, 0, screenWidth, screenHeight);
    device.SetVertexFormat(kWorldVertexFormat);
    device.SetRenderState(RenderState::Lighting, 1);
    SetRenderStates();
    LoadAllTextures();
    // Done at creation only, so a reset leaves the camera and projection where play had them.
    if (!reset) {
        camera.SetLookAt(Vec3(38.6f, 17.8f, 41.0f), Vec3(0, 1, 0), Vec3(0, -15, 0));
        aspect = static_cast<float>(menuRect.width) / static_cast<float>(menuRect.height);
        projection = PerspectiveFovLH(kFieldOfView, aspect, camera.nearClip, camera.farClip);
    }
    CreateShapeBuffers();
    LoadSphereMeshes();
    CreateBuriedBuffers();
    return true;
}

void Renderer::SetRenderStates() {
    DirectionalLight light;
    const float white[4] = {1, 1, 1, 1};
    std::copy_n(white, 4, light.diffuse);
    light.direction = Vec3(-0.5f, -2.0f, -0.5f);
    device.SetLight(0, light);
    device.EnableLight(0, true);
    // Ordinary transparency: an alpha of 0.25 shows a quarter of the new colour over three
    // quarters of what is already there.
    device.SetRenderState(RenderState::AlphaBlend, 1);
    device.SetRenderState(RenderState::SourceBlend, BlendSourceAlpha);
    device.SetRenderState(RenderState::DestinationBlend, BlendInverseSourceAlpha);
    device.SetStageState(StageState::AlphaOperation, TextureModulate);
    // Clamping keeps a texture's opposite edge from bleeding in where coordinates reach 0 or 1.
    device.SetSamplerState(SamplerState::AddressU, AddressClamp);
    device.SetSamplerState(SamplerState::AddressV, AddressClamp);
}

DeviceCheck Renderer::CheckDevice() {
    switch (device.TestCooperativeLevel()) {
    case DeviceState::Lost:
        return DeviceCheck::Lost;
    case DeviceState::ReadyForReset:
        // Device objects are let go before the reset and made again after it. The fonts are
        // released along with them but not reloaded by CreateDevice, hence the separate call.
        ReleaseDeviceObjects();
        CreateDevice(true);
        fonts.LoadFonts(*this);
        return DeviceCheck::Restored;
    case DeviceState::DriverError:
        return DeviceCheck::DriverError;
    default:
        return DeviceCheck::Ready;
    }
}

// Everything the device holds that is made again from files or memory after a reset.
void Renderer::ReleaseDeviceObjects() {
    scaledView.Release();
    ReleaseShapeBuffers();
    for (SphereMesh& mesh : sphereMeshes) {
        device.ReleaseVertexBuffer(mesh.buffer);
        mesh = SphereMesh{};
    }
    // The buffer of the mesh last bound is gone, so no mesh may count as bound.
    boundMesh = -1;
    for (ColorSlot& slot : colorSlots) {
        device.ReleaseVertexBuffer(slot.buried.buffer);
        slot.buried = BuriedBuffer{};
    }
    ReleaseAllTextures();
    fonts.ReleaseFonts(*this);
}

// Does nothing unless a device was made, and clears deviceReady at the end, so an explicit call
// followed by the destructor releases things once.
void Renderer::Release() {
    if (!deviceReady) return;
    ReleaseDeviceObjects();
    device.ReleaseEffect(sphereEffect);
    device.ReleaseEffect(bombEffect);
    sphereEffect = bombEffect = 0;
    deviceReady = false;
}

namespace {
// Height 768 with share 0.05 gives 38 pixels. The quarter-height cap wins over the minimum: at
// height 80 the band is 20, not 26. A share of zero means no band.
int BandPixels(int pictureHeight, float share) {
    // Tall enough for a readable line of text in a small window.
    constexpr int kFewest = 26;
    if (share <= 0.0f || pictureHeight <= 0) return 0;
    return std::min(pictureHeight / 4, std::max(kFewest, static_cast<int>(static_cast<float>(pictureHeight) * share)));
}
}  // namespace

// Fits the largest centred 4:3 layout into the window. For 1920 by 1080 the layout is 1440 by 1080
// at x 240, and menuRect is its first two thirds, 1440 by 720. The products are compared in 64
// bits so large sizes cannot overflow the test. The blend is applied again at the end because
// viewport and projection depend on these rectangles.
void Renderer::FitScreen(int width, int height) {
    screenWidth = width;
    screenHeight = height;
    const bool wide = int64_t{width} * 3 > int64_t{height} * 4;
    const int layoutWidth = wide ? height * 4 / 3 : width, layoutHeight = wide ? height : width * 3 / 4;
    layoutRect = ViewportRect{(width - layoutWidth) / 2, (height - layoutHeight) / 2, layoutWidth, layoutHeight};
    menuRect = ViewportRect{layoutRect.x, layoutRect.y, layoutRect.width, layoutRect.height * 2 / 3};
    SetViewportBlend(viewportBlend);
}

// At t = 0 the 3-D view fills the screen area, at t = 1 it fills menuRect. Halfway at 1920 by 1080
// it is 1680 by 900 at x 120. The aspect is blended from the two end shapes, with 4:3 standing in
// when the screen height is zero.
void Renderer::SetViewportBlend(float t) {
    viewportBlend = t;
    const float u = 1.0f - t;
    viewport.x = static_cast<int>(t * menuRect.x);
    viewport.y = static_cast<int>(t * menuRect.y);
    viewport.width = static_cast<int>(u * screenWidth + t * menuRect.width);
    viewport.height = static_cast<int>(u * screenHeight + t * menuRect.height);
    aspect = t * (static_cast<float>(menuRect.width) / static_cast<float>(menuRect.height)) +
             u * (screenHeight > 0 ? static_cast<float>(screenWidth) / static_cast<float>(screenHeight) : 4.0f / 3.0f);
    projection = PerspectiveFovLH(kFieldOfView, aspect, camera.nearClip, camera.farClip);
}

Rgba Renderer::BackdropColor() const {
    const Rgba backdrops[4] = {schemes[0].backdrop, schemes[1].backdrop, schemes[2].backdrop, schemes[3].backdrop};
    return SchemeBlend(backdrops, blendPosition);
}

void Renderer::UpdateSlotColors() {
    for (ColorSlot& slot : colorSlots) slot.current = SchemeBlend(slot.schemeColors, blendPosition);
}

// Gives the colour for each of the four schemes rather than the blended one, leaving the mixing to
// the caller.
void Renderer::PickSphereColors(float (&phaseColors)[4][4]) const {
    for (int i = 0; i < 4; ++i) StoreRgba(PickColor(schemes[i]), phaseColors[i]);
}

void Renderer::TileColors(int parity, float (&colors)[4][4]) const {
    for (int i = 0; i < 4; ++i) StoreRgba(parity == 0 ? schemes[i].bigBox2 : schemes[i].bigBox1, colors[i]);
}

void Renderer::DebugBlendKeys(bool lower, bool raise, bool swing) {
    if (!lower && !raise && !swing) return;
    if (lower) blendPosition -= 0.01f;
    if (raise) blendPosition += 0.01f;
    if (swing) {
        blendPosition += debugSwingRising ? 0.5f : -0.5f;
        // The direction turns once an end is reached, before the clamp below, so repeated swings
        // go up to 4 and back down to 0 in steps of 0.5.
        if (blendPosition >= 4.0f) debugSwingRising = false;
        if (blendPosition <= 0.0f) debugSwingRising = true;
    }
    blendPosition = std::clamp(blendPosition, 0.0f, 4.0f);
    // Marks the blend as frozen once a key has moved it by hand.
    freezeBlend = true;
}

void Renderer::BeginFrame(bool idle) {
    uint32_t colour;
    if (idle) {
        colour = static_cast<uint32_t>(clearColor[0] & 0xff) << 16 | static_cast<uint32_t>(clearColor[1] & 0xff) << 8 |
                 static_cast<uint32_t>(clearColor[2] & 0xff);
    } else {
        const Rgba c = BackdropColor();
        // Channels are cut, not rounded, to a byte: 0.5 becomes 127 and 1.0 becomes 255. The alpha
        // byte is added where the colour is used.
        colour = static_cast<uint32_t>(static_cast<int>(c.r * 255.0f) & 0xff) << 16 |
                 static_cast<uint32_t>(static_cast<int>(c.g * 255.0f) & 0xff) << 8 |
                 static_cast<uint32_t>(static_cast<int>(c.b * 255.0f) & 0xff);
    }
    int width = 0, height = 0;
    device.BackBufferSize(width, height);
    const int band = BandPixels(height, bandShare);
    // The layout is worked out again only when the window or band changed. A size of zero is
    // ignored, so the last good layout stays. The band is taken off the height first, so
    // screenHeight does not include it.
    if (width > 0 && height > 0 && (width != backBufferWidth || height != backBufferHeight || band != fittedBand)) {
        backBufferWidth = width;
        backBufferHeight = height;
        fittedBand = band;
        FitScreen(width, height - band);
    }
    // The backdrop shows wherever the layout or the 3-D view is; the rest is black margin.
    const int left = std::min(layoutRect.x, viewport.x), top = std::min(layoutRect.y, viewport.y);
    const int right = std::max(layoutRect.x + layoutRect.width, viewport.x + viewport.width);
    const int bottom = std::max(layoutRect.y + layoutRect.height, viewport.y + viewport.height);
    viewBegun = false;
    backdropPending = false;
    // No margin is left to blacken, so a single clear will do, and even that may be put off.
    if (left <= 0 && top <= 0 && right >= screenWidth && bottom >= screenHeight) {
        backdrop = 0xFF000000u | colour;
        // A view drawn scaled then covers the whole window by itself: clearing the window as
        // well would be work for nothing, and a big window's pixels are what cost.
        backdropPending = ChosenRenderScale() < 100 && scaledView.Available();
        if (!backdropPending) device.Clear(backdrop);
    } else {
        // The whole window goes black first and the backdrop is laid over its part; the other way
        // round would wipe it out.
        device.Clear(0xFF000000u);
        device.ClearArea(left, top, right - left, bottom - top, 0xFF000000u | colour);
    }
    device.BeginScene();
}

// Pays the clear that BeginFrame put off. Begin2D and EndFrame call it too, so a frame that never
// opens a 3-D view still gets its backdrop.
void Renderer::ClearPendingBackdrop() {
    if (!backdropPending) return;
    backdropPending = false;
    device.Clear(backdrop);
}

// Takes a rectangle in window pixels; scaledView.Map gets to adjust a copy of it before the device
// sees it.
void Renderer::SetPictureViewport(const ViewportRect& rect) {
    int x = rect.x, y = rect.y, width = rect.width, height = rect.height;
    scaledView.Map(x, y, width, height);
    device.SetViewport(x, y, width, height);
}

void Renderer::ShowWorldView() { scaledView.Show(); }

// The strip under the area given to FitScreen, across the full window width.
ViewportRect Renderer::BandRect() const {
    return ViewportRect{0, backBufferHeight - fittedBand, backBufferWidth, fittedBand};
}

// Returns the band's width in its own units, in which its height is kBandUnits: a band of 1920 by
// 40 pixels is 48 times that wide. Begin2D must come first, because its projection and viewport
// are then replaced by the band's.
float Renderer::BeginBand2D() {
    const ViewportRect band = BandRect();
    const float width = band.height > 0 ? kBandUnits * static_cast<float>(band.width) / static_cast<float>(band.height)
                                        : kSpaceWidth;
    Begin2D();
    device.SetTransform(TransformKind::Projection, OrthoOffCenterLH(0, width, 0, kBandUnits, 0, 100));
    device.SetViewport(band.x, band.y, band.width, band.height);
    return width;
}

void Renderer::Begin3D() {
    // The scaled view is opened once a frame; later calls only set the 3-D states again. If Begin
    // declines, backdropPending is still set and the clear below fills the window instead.
    if (!viewBegun) {
        viewBegun = true;
        // Over a window that holds nothing but the backdrop, the view itself brings it.
        if (scaledView.Begin(ChosenRenderScale(), screenWidth, screenHeight, backdropPending ? &backdrop : nullptr))
            backdropPending = false;
        ClearPendingBackdrop();
    }
    device.SetRenderState(RenderState::DepthTest, 1);
    device.SetRenderState(RenderState::Lighting, 1);
    device.SetTransform(TransformKind::Projection, projection);
    device.SetTransform(TransformKind::View, camera.view);
    // Worked out from the view matrix in use, so it must follow any camera move made before this
    // call.
    viewEye = EyeOfView(camera.view);
    device.SetVertexFormat(kWorldVertexFormat);
    SetPictureViewport(viewport);
}

// Switches to a flat space of 1024 by 768 units with y growing upward, shown inside the 4:3
// layout. Depth test and lighting stay off until Begin3D turns them on again.
void Renderer::Begin2D() {
    ClearPendingBackdrop();
    device.SetRenderState(RenderState::DepthTest, 0);
    device.SetRenderState(RenderState::Lighting, 0);
    device.SetTransform(TransformKind::Projection, OrthoOffCenterLH(0, kSpaceWidth, 0, kSpaceHeight, 0, 100));
    device.SetTransform(TransformKind::View, identity);
    device.SetTransform(TransformKind::World, identity);
    device.SetVertexFormat(kScreenVertexFormat);
    SetPictureViewport(layoutRect);
}

void Renderer::EndFrame(bool screenshot) {
    // The order matters: the backdrop and the 3-D view must be in the frame before it is saved,
    // and saving comes before Present hands the picture over.
    ClearPendingBackdrop();
    ShowWorldView();
    if (screenshot) {
        const std::string name = NextScreenshotName();
        if (!name.empty() && SaveFrame(name)) WriteLog("Screenshot written to " + name);
    }
    if (!capturePath.empty()) {
        SaveFrame(capturePath);
        // Emptied whether or not the save worked, so one request gives one attempt.
        capturePath.clear();
    }
    device.EndScene();
    // Read after EndScene, when the scene being timed is complete.
    if (followingDrawing && renderScale.automatic) autoScale.PictureDrawn(device.SceneMilliseconds());
    device.Present();
}

bool Renderer::SaveFrame(const std::string& path) {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    return device.ReadFrame(width, height, pixels) && SavePngFile(path, width, height, pixels);
}

// The first free "screenshotNNNN.png" in the player's data folder; empty when all are taken.
std::string Renderer::NextScreenshotName() {
    // Numbers run from 0001 to 9999, and a gap left by a deleted picture is filled first.
    for (int n = 1; n < 10000; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "screenshot%04d.png", n);
        if (!FileExists(UserDataFile(name))) return UserDataFile(name);
    }
    return "";
}

// No texture and plain white, so the colour of the last thing drawn does not tint the next.
void Renderer::ResetMaterial() {
    device.SetTexture(0);
    device.SetMaterial(MaterialOf(Rgba{1, 1, 1, 1}));
}

void Renderer::SetMaterialColor(const Rgba& colour) { device.SetMaterial(MaterialOf(colour)); }

void Renderer::SetAmbient(uint32_t argb) { device.SetRenderState(RenderState::Ambient, argb); }

void Renderer::EnableMainLight(bool on) { device.EnableLight(0, on); }

void Renderer::BindTexture(int slot) { device.SetTexture(textures[slot].texture); }

void Renderer::BindTexture(const TextureSlot& slot) { device.SetTexture(slot.texture); }

// The witness gets the corners in sorted order, as callers may pass them either way round, and the
// alpha from the top byte: 0x80FFFFFF reports 128. DrawQuad2D by itself reports nothing, which is
// why sprites are not recorded.
void Renderer::DrawRect2D(float x0, float y0, float x1, float y1, uint32_t argb, float z) {
    if (witness)
        witness->Rect({std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)}, static_cast<int>(argb >> 24));
    DrawQuad2D(x0, y0, x1, y1, argb, z);
}

void Renderer::DrawQuad2D(float x0, float y0, float x1, float y1, uint32_t argb, float z) {
    // The corners run in a zigzag, the x0 pair and then the x1 pair, so two triangles cover the
    // rectangle.
    const ScreenVertex strip[4] = {{x0, y0, z, argb, 0, 0}, {x0, y1, z, argb, 0, 1}, {x1, y0, z, argb, 1, 0},
                                   {x1, y1, z, argb, 1, 1}};
    device.DrawPrimitiveFromMemory(Primitive::TriangleStrip, 2, strip, sizeof(ScreenVertex));
}

void Renderer::DrawSprite(const TextureSlot& slot, float x, float y, float scale, uint32_t argb) {
    BindTexture(slot);
    // Size follows the texture: 64 units wide at scale 0.5 draws 32 wide.
    DrawQuad2D(x, y, x + scale * static_cast<float>(slot.width), y + scale * static_cast<float>(slot.height), argb, 0.5f);
}

void Renderer::DrawLine3D(const Vec3& from, const Vec3& to) {
    const WorldVertex line[2] = {{from.x, from.y, from.z, 1, 0, 0, 0, 0}, {to.x, to.y, to.z, 1, 0, 0, 0, 0}};
    device.DrawPrimitiveFromMemory(Primitive::LineList, 1, line, sizeof(WorldVertex));
}

// Softened, the white flash is a faint fade that never hides the play.
void Renderer::DrawFlash(int alpha) {
    // A full 255 becomes 51.
    if (reduceFlashing) alpha = alpha / 5;
    Begin2D();
    DrawRect2D(0, 0, kSpaceWidth, kSpaceHeight, static_cast<uint32_t>(alpha & 0xff) << 24 | 0xFFFFFF, 1.0f);
    // Puts the 3-D states back, so a caller in the middle of the 3-D pass can go on drawing.
    Begin3D();
}

void Renderer::MeasureText(int fontChoice, const std::string& text, float scale, float& width, float& height) const {
    fonts.MeasureText(fontChoice, text, scale, width, height);
}

void Renderer::DrawText(int fontChoice, const std::string& text, float scale, float x, float y, int alpha, int red,
                        int green, int blue) {
    // The ink box is computed from the same arguments as the drawing, so the record matches the
    // text on screen.
    if (witness) witness->Text(text, fonts.InkBox(fontChoice, text, scale, x, y), alpha);
    fonts.DrawText(fontChoice, text, scale, x, y, alpha, red, green, blue);
}

// Zero means no effect, which callers get whenever shader shading is not in use, even if an effect
// was loaded.
EffectId Renderer::ActiveEffect(EffectId effect) const { return shadingMode == VertexShader ? effect : 0; }
