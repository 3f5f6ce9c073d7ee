// Behaviour of the headless devices that is more than a field assignment.
#include "platform/HeadlessPlatform.h"
#include "platform/RegularFile.h"
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>

// Stands in for a window, a keyboard and a drawing device without touching real ones, so callers
// can be checked by what they asked for. The window keeps the last size and mode it accepted and
// hands out queued events, the keyboard copies out a prepared key table, and the device writes
// calls as lines of text into one list in the order received. Textures, buffers, effects and
// targets draw their ids from one counter, so an id depends on what was created before it, of
// whichever kind. Fields such as failCreate and failReset make chosen operations fail.
bool HeadlessWindow::Create(int w, int h, bool full, const std::string&, const std::string&) {
    if (failCreate) return false;
    width = w;
    height = h;
    fullScreen = full;
    return true;
}

bool HeadlessWindow::SetFullScreen(bool on) {
    if (refuseModes) return false;
    fullScreen = on;
    return true;
}

// A refusal leaves the previous width and height in place, so the window still reports a usable
// size afterwards.
bool HeadlessWindow::SetWindowSize(int w, int h) {
    if (refuseModes || w <= 0 || h <= 0) return false;
    width = w;
    height = h;
    return true;
}

// Events come out oldest first, one per call; None tells the caller that the queue is empty.
WindowEvent HeadlessWindow::PollEvent() {
    if (pending.empty()) return WindowEvent::None;
    WindowEvent event = pending.front();
    pending.erase(pending.begin());
    return event;
}

// Failed attempts are counted too, and a failing call also drops an earlier acquisition.
bool ScriptedKeyboard::Acquire() {
    ++acquireCount;
    acquired = !failReads;
    return acquired;
}

// Only failReads decides the outcome, not acquired. On failure the caller's array stays untouched;
// otherwise it must have room for all 256 bytes.
bool ScriptedKeyboard::ReadState(uint8_t state[256]) {
    if (failReads) return false;
    std::memcpy(state, keys.data(), 256);
    return true;
}

namespace {
// A threshold rather than a hard cap: it is checked only in BeginScene, so one long frame may go
// past it.
constexpr size_t kKeptCalls = 400000;

// The attribute lets the compiler check the arguments (from the second on) against the format
// string (the first).
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    // Longer text is cut to 255 characters plus the terminator, so strings of free length, such as
    // paths and effect parameter names, are joined on outside Format.
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}

const char* PrimitiveName(Primitive kind) {
    switch (kind) {
    case Primitive::TriangleList: return "list";
    case Primitive::TriangleStrip: return "strip";
    default: return "lines";
    }
}

// Indexed by the enum's value, so the names must stay in RenderState's order; the assertion below
// catches a wrong count but not a swapped pair.
const char* const kRenderStateNames[] = {"DepthTest", "Lighting",  "AlphaBlend", "SourceBlend",  "DestinationBlend",
                                         "Ambient",   "CullMode",  "DepthWrite", "DepthFunction"};
// One name per state, the last one included.
static_assert(std::size(kRenderStateNames) == static_cast<size_t>(RenderState::DepthFunction) + 1);
// Indexed by TransformKind in the same way; a new kind needs its name at the matching place.
const char* const kTransformNames[] = {"World", "View", "Projection"};
}  // namespace

void RecordingGraphicsDevice::Record(const std::string& call) {
    if (recording) calls.push_back(call);
}

// Compares whole lines, arguments included: "SetTexture 3" does not count "SetTexture 30". Lines
// already dropped by BeginScene are no longer counted.
int RecordingGraphicsDevice::Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

bool RecordingGraphicsDevice::CreateInterface() {
    Record("CreateInterface");
    return !failInterface;
}

// The attempt, its size and its line are stored before the outcome is decided, so failed attempts
// can be checked as well.
bool RecordingGraphicsDevice::CreateDevice(DeviceType type, uint32_t vertexProcessing, const PresentParameters& p) {
    deviceAttempts.emplace_back(type, vertexProcessing);
    backBufferWidth = p.width;
    backBufferHeight = p.height;
    Record(Format("CreateDevice %s %u %dx%d %s", type == DeviceType::Hardware ? "hardware" : "reference",
                  vertexProcessing, p.width, p.height, p.windowed ? "windowed" : "fullscreen"));
    // Counts down per attempt: with 2, the first two calls fail and the third succeeds, which
    // exercises the caller's fallback to other kinds of device.
    if (failingDeviceAttempts > 0) {
        --failingDeviceAttempts;
        return false;
    }
    return true;
}

bool RecordingGraphicsDevice::Reset(const PresentParameters&) {
    Record("Reset");
    if (failReset) return false;
    state = DeviceState::Ready;
    return true;
}

void RecordingGraphicsDevice::Clear(uint32_t colorXrgb) { Record(Format("Clear %06X", colorXrgb & 0xffffff)); }

void RecordingGraphicsDevice::ClearArea(int x, int y, int width, int height, uint32_t colorXrgb) {
    Record(Format("ClearArea %d %d %d %d %06X", x, y, width, height, colorXrgb & 0xffffff));
}

// Old frames are dropped a block at a time at the start of a frame.
void RecordingGraphicsDevice::BeginScene() {
    // With 400001 lines the oldest 200000 go and 200001 stay. Dropping half at once keeps the
    // costly shift of the rest rare, and doing it before recording keeps this frame's own line.
    if (calls.size() > kKeptCalls) calls.erase(calls.begin(), calls.begin() + calls.size() / 2);
    Record("BeginScene");
    scenePixels = static_cast<double>(backBufferWidth) * backBufferHeight;
}

// A made-up but repeatable time: with 2 ms fixed and 4 ms per megapixel, a 1000x500 scene takes 2
// + 4 * 0.5 = 4 ms.
double RecordingGraphicsDevice::SceneMilliseconds() const {
    return timingScenes ? sceneFixedMs + sceneMsPerMegapixel * scenePixels / 1e6 : 0.0;
}

TargetId RecordingGraphicsDevice::CreateTarget(int width, int height) {
    Record(Format("CreateTarget %dx%d", width, height));
    // A refused target uses up no id, though the request is already recorded.
    if (refuseTargets || width <= 0 || height <= 0) return 0;
    const TargetId id = nextId++;
    targets[id] = TargetSize{width, height};
    return id;
}

void RecordingGraphicsDevice::ReleaseTarget(TargetId target) {
    Record(Format("ReleaseTarget %u", target));
    // Keeps boundTarget from naming a target that no longer exists.
    if (boundTarget == target) boundTarget = 0;
    targets.erase(target);
}

void RecordingGraphicsDevice::SetTarget(TargetId target) {
    Record(Format("SetTarget %u", target));
    const auto it = targets.find(target);
    boundTarget = it != targets.end() ? target : 0;
    // Binding 0 keeps the last target's pixel count, so a scene drawn into a 960x540 target and
    // then laid over a larger window is still timed as 518400 pixels.
    if (it != targets.end()) scenePixels = static_cast<double>(it->second.width) * it->second.height;
}

void RecordingGraphicsDevice::DrawTarget(TargetId target, int x, int y, int width, int height, bool blended) {
    Record(Format("DrawTarget %u %d %d %d %d %s", target, x, y, width, height, blended ? "blended" : "opaque"));
}

void RecordingGraphicsDevice::DrawWindowInto(TargetId target) { Record(Format("DrawWindowInto %u", target)); }

void RecordingGraphicsDevice::Present() {
    ++presentCount;
    Record("Present");
}

void RecordingGraphicsDevice::SetViewport(int x, int y, int width, int height) {
    Record(Format("SetViewport %d %d %d %d", x, y, width, height));
}

void RecordingGraphicsDevice::SetTransform(TransformKind kind, const Matrix4& matrix) {
    transforms[static_cast<int>(kind)] = matrix;
    Record(Format("SetTransform %s", kTransformNames[static_cast<int>(kind)]));
}

void RecordingGraphicsDevice::SetMaterial(const Material& m) {
    Record(Format("SetMaterial %.3f %.3f %.3f %.3f", m.diffuse[0], m.diffuse[1], m.diffuse[2], m.diffuse[3]));
}

void RecordingGraphicsDevice::SetLight(int index, const DirectionalLight& light) {
    Record(Format("SetLight %d %.2f %.2f %.2f", index, light.direction.x, light.direction.y, light.direction.z));
}

void RecordingGraphicsDevice::EnableLight(int index, bool on) { Record(Format("EnableLight %d %d", index, on)); }

void RecordingGraphicsDevice::SetRenderState(RenderState state, uint32_t value) {
    Record(Format("SetRenderState %s %X", kRenderStateNames[static_cast<int>(state)], value));
}

void RecordingGraphicsDevice::SetStageState(StageState, uint32_t value) { Record(Format("SetStageState Alpha %u", value)); }

void RecordingGraphicsDevice::SetSamplerState(SamplerState state, uint32_t value) {
    Record(Format("SetSamplerState %s %u", state == SamplerState::AddressU ? "U" : "V", value));
}

TextureId RecordingGraphicsDevice::CreateTexture(int width, int height) {
    TextureId id = nextId++;
    textures[id].assign(static_cast<size_t>(width) * height, 0);
    Record(Format("CreateTexture %dx%d", width, height));
    return id;
}

void RecordingGraphicsDevice::WriteTexture(TextureId texture, const uint32_t* argbPixels) {
    auto it = textures.find(texture);
    // Reads exactly as many pixels as CreateTexture reserved, so argbPixels must hold width x
    // height of them; an unknown id is ignored.
    if (it != textures.end()) std::copy_n(argbPixels, it->second.size(), it->second.begin());
}

void RecordingGraphicsDevice::ReleaseTexture(TextureId texture) {
    // Recorded only if something was really released, so a second release leaves no line. Buffers
    // and effects follow the same rule; ReleaseTarget records every call.
    if (textures.erase(texture)) Record("ReleaseTexture");
}

void RecordingGraphicsDevice::SetTexture(TextureId texture) { Record(Format("SetTexture %u", texture)); }

void RecordingGraphicsDevice::SetVertexFormat(uint32_t format) { Record(Format("SetVertexFormat %u", format)); }

BufferId RecordingGraphicsDevice::CreateVertexBuffer(size_t bytes, ResourceError* error) {
    // Written on success too, as None, so the caller never reads a stale reason.
    if (error) *error = bufferFailure;
    if (bufferFailure != ResourceError::None) return 0;
    BufferId id = nextId++;
    buffers[id].assign(bytes, 0);
    Record(Format("CreateVertexBuffer %zu", bytes));
    return id;
}

void* RecordingGraphicsDevice::LockVertexBuffer(BufferId buffer, size_t offset, size_t size) {
    auto it = buffers.find(buffer);
    // The offset is checked first so that the subtraction cannot wrap, and offset + size is never
    // formed, as it could overflow. In a 100-byte buffer, offset 90 with size 20 fails because
    // only 10 bytes remain.
    if (it == buffers.end() || offset > it->second.size() || size > it->second.size() - offset) return nullptr;
    // Points straight into the stored bytes, so writes land at once and UnlockVertexBuffer has
    // nothing to copy. The pointer is good only until the buffer is released.
    return it->second.data() + offset;
}

void RecordingGraphicsDevice::UnlockVertexBuffer(BufferId) {}

void RecordingGraphicsDevice::ReleaseVertexBuffer(BufferId buffer) {
    if (buffers.erase(buffer)) Record("ReleaseVertexBuffer");
}

void RecordingGraphicsDevice::SetStreamSource(BufferId buffer, int stride) {
    Record(Format("SetStreamSource %u %d", buffer, stride));
}

void RecordingGraphicsDevice::DrawPrimitive(Primitive kind, int startVertex, int primitiveCount) {
    Record(Format("DrawPrimitive %s %d %d", PrimitiveName(kind), startVertex, primitiveCount));
}

void RecordingGraphicsDevice::DrawPrimitiveFromMemory(Primitive kind, int primitiveCount, const void*, int stride) {
    Record(Format("DrawFromMemory %s %d %d", PrimitiveName(kind), primitiveCount, stride));
}

EffectId RecordingGraphicsDevice::CreateEffectFromFile(const std::string& path) {
    Record("CreateEffect " + path);
    std::string text, refused;
    // The file must be readable even though its text is then discarded, so a wrong path yields 0
    // here as well; nothing is compiled.
    if (!effectsSupported || ReadRegularFile(path, FileLimit::kText, text, refused) != FileRead::Read) return 0;
    EffectId id = nextId++;
    effects[id] = path;
    return id;
}

void RecordingGraphicsDevice::ReleaseEffect(EffectId effect) {
    if (effects.erase(effect)) Record("ReleaseEffect");
}

bool RecordingGraphicsDevice::SetEffectTechnique(EffectId effect, const std::string& technique) {
    Record(Format("SetEffectTechnique %u ", effect) + technique);
    // The technique's name is not checked, only that the effect exists.
    return effects.count(effect) != 0;
}

void RecordingGraphicsDevice::SetEffectMatrix(EffectId effect, const std::string& name, const Matrix4&) {
    Record(Format("SetEffectMatrix %u ", effect) + name);
}

void RecordingGraphicsDevice::SetEffectVector(EffectId effect, const std::string& name, const float v[4]) {
    Record(Format("SetEffectVector %u ", effect) + name + Format(" %.3f %.3f %.3f %.3f", v[0], v[1], v[2], v[3]));
}

int RecordingGraphicsDevice::BeginEffect(EffectId effect) {
    Record(Format("BeginEffect %u", effect));
    // One pass for any id, so a caller looping over the passes runs pass 0 once.
    return 1;
}

void RecordingGraphicsDevice::BeginEffectPass(EffectId effect, int pass) {
    Record(Format("BeginEffectPass %u %d", effect, pass));
}

void RecordingGraphicsDevice::CommitEffectChanges(EffectId effect) { Record(Format("CommitEffectChanges %u", effect)); }

void RecordingGraphicsDevice::EndEffectPass(EffectId effect) { Record(Format("EndEffectPass %u", effect)); }

void RecordingGraphicsDevice::EndEffect(EffectId effect) { Record(Format("EndEffect %u", effect)); }
