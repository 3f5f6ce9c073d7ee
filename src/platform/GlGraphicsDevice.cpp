// OpenGL drawing device. The game's matrices are row-major for row vectors; their memory,
// loaded as it is, is the same transform for OpenGL. Projections map depth to 0..1 and are
// widened to OpenGL's -1..1 here, once. OpenGL never loses its context, but a minimised
// window, or one left for another, is reported as a lost device so the game pauses and
// reloads its resources on return.
#include "platform/GlGraphicsDevice.h"
#include "platform/RegularFile.h"
#include "platform/SdlWindow.h"
#include <cstdint>
#include <SDL2/SDL.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {
// Row-vector matrix that keeps x, y and w and turns a 0..w depth into -w..w.
Matrix4 DepthToMinusOneOne() {
    Matrix4 r = Matrix4::Identity();
    r.m[2][2] = 2.0f;
    r.m[3][2] = -1.0f;
    return r;
}

void ColorOf(uint32_t argb, float out[4]) {
    out[0] = ((argb >> 16) & 0xff) / 255.0f;
    out[1] = ((argb >> 8) & 0xff) / 255.0f;
    out[2] = (argb & 0xff) / 255.0f;
    out[3] = ((argb >> 24) & 0xff) / 255.0f;
}

GLenum BlendOf(uint32_t factor) {
    switch (factor) {
    case BlendZero: return GL_ZERO;
    case BlendOne: return GL_ONE;
    case BlendSourceAlpha: return GL_SRC_ALPHA;
    default: return GL_ONE_MINUS_SRC_ALPHA;
    }
}

GLenum PrimitiveOf(Primitive kind) {
    switch (kind) {
    case Primitive::TriangleList: return GL_TRIANGLES;
    case Primitive::TriangleStrip: return GL_TRIANGLE_STRIP;
    default: return GL_LINES;
    }
}

int VertexCount(Primitive kind, int primitiveCount) {
    switch (kind) {
    case Primitive::TriangleList: return primitiveCount * 3;
    case Primitive::TriangleStrip: return primitiveCount + 2;
    default: return primitiveCount * 2;
    }
}

// The drawable size of the window whose context is current; false when there is none. On a
// high-density screen it is larger than the window's size in screen units.
bool DrawableSize(int& width, int& height) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window) return false;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return width > 0 && height > 0;
}

double NowMilliseconds() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A texture of one level, linearly filtered, with room for width x height RGBA pixels; the
// texture bound before stays bound.
GLuint NewTexture(int width, int height, GLint wrap, GLuint bound) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glBindTexture(GL_TEXTURE_2D, bound);
    return name;
}

// Framebuffer objects came with OpenGL 3.0, and as an extension before it.
bool HasFramebufferObjects() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version && std::atoi(version) >= 3) return true;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::strstr(extensions, "GL_ARB_framebuffer_object") != nullptr;
}

unsigned CompileStage(GLenum stage, const std::string& source) {
    unsigned shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Whether every coloured world vertex in memory has a colour of full alpha.
bool OpaqueColours(const void* vertices, int stride, int count) {
    const auto* bytes = static_cast<const unsigned char*>(vertices);
    for (int i = 0; i < count; ++i) {
        const unsigned char* vertex = bytes + static_cast<size_t>(i) * static_cast<size_t>(stride);
        uint32_t colour = 0;
        std::memcpy(&colour, vertex + offsetof(ColouredWorldVertex, diffuse), sizeof colour);
        if ((colour >> 24) != 0xFFu) return false;
    }
    return true;
}
}  // namespace

bool GlGraphicsDevice::CreateInterface() {
    hasContext = SDL_GL_GetCurrentContext() != nullptr && glGetString(GL_VERSION) != nullptr;
    return hasContext;
}

// Every kind of device is the one context the window made.
bool GlGraphicsDevice::CreateDevice(DeviceType, uint32_t, const PresentParameters&) {
    if (!hasContext) return false;
    SetDefaultState();
    return true;
}

bool GlGraphicsDevice::Reset(const PresentParameters&) {
    if (!hasContext) return false;
    wasLost = false;
    SetDefaultState();
    return true;
}

// The fixed pipeline's states before the game sets any: depth test, lighting and
// counter-clockwise culling on, blending off.
void GlGraphicsDevice::SetDefaultState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    blendRequested = blending = false;
    effectRunning = false;
    glEnable(GL_LIGHTING);
    lighting = true;
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    glShadeModel(GL_SMOOTH);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glDisable(GL_COLOR_MATERIAL);
    viewChanged = modelViewChanged = projectionChanged = true;
    materialSet = false;
    arrays = ArrayBinding{};
}

// Drawing off screen goes on whether the window is shown or not.
DeviceState GlGraphicsDevice::TestCooperativeLevel() {
    if (!SdlWindowIsActive() && !windowTarget) {
        wasLost = true;
        return DeviceState::Lost;
    }
    return wasLost ? DeviceState::ReadyForReset : DeviceState::Ready;
}

bool GlGraphicsDevice::SupportsEffects() const {
    return hasContext && glGetString(GL_SHADING_LANGUAGE_VERSION) != nullptr;
}

void GlGraphicsDevice::Clear(uint32_t colorXrgb) {
    float c[4];
    ColorOf(colorXrgb, c);
    glClearColor(c[0], c[1], c[2], 1.0f);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlGraphicsDevice::ClearDepth() {
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void GlGraphicsDevice::ClearArea(int x, int y, int width, int height, uint32_t colorXrgb) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, PictureHeight(height) - y - height, width, height);
    Clear(colorXrgb);
    glDisable(GL_SCISSOR_TEST);
}

bool GlGraphicsDevice::WindowSize(int& width, int& height) const {
    const auto standIn = targets.find(windowTarget);
    if (standIn == targets.end()) return DrawableSize(width, height);
    width = standIn->second.width;
    height = standIn->second.height;
    return true;
}

void GlGraphicsDevice::BackBufferSize(int& width, int& height) const {
    if (!WindowSize(width, height)) width = height = 0;
}

void GlGraphicsDevice::Present() {
    if (windowTarget) return;
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_GL_SwapWindow(window);
}

void GlGraphicsDevice::SetViewport(int x, int y, int width, int height) {
    // OpenGL counts rows from the bottom of the window.
    glViewport(x, PictureHeight(height) - y - height, width, height);
    glDepthRange(0.0, 1.0);
}

void GlGraphicsDevice::SetTransform(TransformKind kind, const Matrix4& matrix) {
    switch (kind) {
    case TransformKind::World:
        world = matrix;
        modelViewChanged = true;
        break;
    case TransformKind::View:
        view = matrix;
        viewChanged = modelViewChanged = true;
        break;
    case TransformKind::Projection:
        projection = matrix;
        projectionChanged = true;
        break;
    }
}

Matrix4 GlGraphicsDevice::GetTransform(TransformKind kind) const {
    switch (kind) {
    case TransformKind::World: return world;
    case TransformKind::View: return view;
    default: return projection;
    }
}

// Lights live in world space: they are placed while the modelview holds the view alone.
void GlGraphicsDevice::ApplyTransforms() {
    if (projectionChanged) {
        Matrix4 p = projection * DepthToMinusOneOne();
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(&p.m[0][0]);
        glMatrixMode(GL_MODELVIEW);
        projectionChanged = false;
    }
    if (viewChanged) {
        glLoadMatrixf(&view.m[0][0]);
        for (int i = 0; i < 8; ++i) {
            const Vec3& d = lights[i].direction;
            const float towardsLight[4] = {-d.x, -d.y, -d.z, 0.0f};
            glLightfv(GL_LIGHT0 + i, GL_POSITION, towardsLight);
        }
        viewChanged = false;
        modelViewChanged = true;
    }
    if (modelViewChanged) {
        Matrix4 modelView = world * view;
        glLoadMatrixf(&modelView.m[0][0]);
        modelViewChanged = false;
    }
}

// Bodies change their colour on every draw; only what changed goes to OpenGL.
void GlGraphicsDevice::SetMaterial(const Material& m) {
    materialAlpha = m.diffuse[3];
    auto differs = [](const float* a, const float* b) { return !std::equal(a, a + 4, b); };
    const bool first = !materialSet;
    if (first || differs(m.diffuse, material.diffuse)) glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m.diffuse);
    if (first || differs(m.ambient, material.ambient)) glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.ambient);
    if (first || differs(m.specular, material.specular)) glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.specular);
    if (first || differs(m.emissive, material.emissive)) glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, m.emissive);
    if (first || m.power != material.power) glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m.power);
    material = m;
    materialSet = true;
}

void GlGraphicsDevice::SetLight(int index, const DirectionalLight& light) {
    if (index < 0 || index >= 8) return;
    lights[index] = light;
    glLightfv(GL_LIGHT0 + index, GL_DIFFUSE, light.diffuse);
    glLightfv(GL_LIGHT0 + index, GL_SPECULAR, light.specular);
    glLightfv(GL_LIGHT0 + index, GL_AMBIENT, light.ambient);
    viewChanged = true;  // re-places the light in world space before the next draw
}

void GlGraphicsDevice::EnableLight(int index, bool on) {
    if (index < 0 || index >= 8) return;
    if (on)
        glEnable(GL_LIGHT0 + index);
    else
        glDisable(GL_LIGHT0 + index);
}

void GlGraphicsDevice::SetRenderState(RenderState state, uint32_t value) {
    switch (state) {
    case RenderState::DepthTest:
        if (value) glEnable(GL_DEPTH_TEST); else glDisable(GL_DEPTH_TEST);
        break;
    case RenderState::Lighting:
        lighting = value != 0;
        if (lighting) glEnable(GL_LIGHTING); else glDisable(GL_LIGHTING);
        break;
    case RenderState::AlphaBlend:
        blendRequested = value != 0;
        break;
    case RenderState::SourceBlend:
        sourceBlend = value;
        ApplyBlendFactors();
        break;
    case RenderState::DestinationBlend:
        destinationBlend = value;
        ApplyBlendFactors();
        break;
    case RenderState::Ambient: {
        float c[4];
        ColorOf(value, c);
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, c);
        break;
    }
    case RenderState::DepthWrite:
        glDepthMask(value ? GL_TRUE : GL_FALSE);
        break;
    case RenderState::DepthFunction:
        glDepthFunc(value == DepthGreater ? GL_GREATER : GL_LEQUAL);
        break;
    case RenderState::CullMode:
        if (value == CullNone) {
            glDisable(GL_CULL_FACE);
        } else {
            // The faces that stay are the ones wound the other way on screen.
            glEnable(GL_CULL_FACE);
            glFrontFace(value == CullCounterClockwise ? GL_CW : GL_CCW);
            glCullFace(GL_BACK);
        }
        break;
    }
}

// Over a target's transparent start, a blend towards the source by its alpha also makes the
// target that much more covered; laid over the window later, the result is the same as if
// each draw had been blended there.
void GlGraphicsDevice::ApplyBlendFactors() {
    const GLenum source = BlendOf(sourceBlend), destination = BlendOf(destinationBlend);
    if (boundTarget && destinationBlend == BlendInverseSourceAlpha)
        glBlendFuncSeparate(source, destination, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
        glBlendFunc(source, destination);
}

void GlGraphicsDevice::SetStageState(StageState, uint32_t) {
    // Colour and alpha are both modulated by the texture, the only operation the game uses.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

void GlGraphicsDevice::SetSamplerState(SamplerState state, uint32_t value) {
    if (state == SamplerState::AddressU)
        sampling.addressU = value;
    else
        sampling.addressV = value;
}

TextureId GlGraphicsDevice::CreateTexture(int width, int height) {
    auto powerOfTwo = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
    if (!hasContext || !powerOfTwo(width) || !powerOfTwo(height)) return 0;
    GLuint name = NewTexture(width, height, GL_REPEAT, boundTexture);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        return 0;
    }
    textures[name] = TextureSampling{};
    return name;
}

// 0xAARRGGBB words in memory are the bytes B, G, R, A on this little-endian machine.
void GlGraphicsDevice::WriteTexture(TextureId texture, const uint32_t* argbPixels) {
    if (textures.count(texture) == 0) return;
    GLint width = 0, height = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argbPixels);
    bool opaque = true;
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n && opaque; ++i) opaque = (argbPixels[i] >> 24) == 0xff;
    textures[texture].opaque = opaque;
    glBindTexture(GL_TEXTURE_2D, boundTexture);
}

void GlGraphicsDevice::ReleaseTexture(TextureId texture) {
    if (textures.erase(texture) == 0) return;
    GLuint name = texture;
    glDeleteTextures(1, &name);
    if (boundTexture == texture) SetTexture(0);
}

void GlGraphicsDevice::SetTexture(TextureId texture) {
    if (texture != 0 && textures.count(texture) == 0) texture = 0;
    boundTexture = texture;
    if (texture) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
    } else {
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

// The device samples with the stage's address modes; OpenGL keeps them per texture.
void GlGraphicsDevice::ApplySampling() {
    if (!boundTexture) return;
    TextureSampling& current = textures[boundTexture];
    if (current.addressU == sampling.addressU && current.addressV == sampling.addressV) return;
    current.addressU = sampling.addressU;
    current.addressV = sampling.addressV;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, sampling.addressU == AddressClamp ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, sampling.addressV == AddressClamp ? GL_CLAMP_TO_EDGE : GL_REPEAT);
}

BufferId GlGraphicsDevice::CreateVertexBuffer(size_t bytes, ResourceError* error) {
    auto fail = [error](ResourceError reason) {
        if (error) *error = reason;
        return BufferId{0};
    };
    if (!hasContext || bytes == 0) return fail(ResourceError::InvalidCall);
    Buffer buffer;
    buffer.bytes = bytes;
    glGenBuffers(1, &buffer.name);
    glBindBuffer(GL_ARRAY_BUFFER, buffer.name);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    arrays = ArrayBinding{};
    GLenum status = glGetError();
    if (status != GL_NO_ERROR) {
        glDeleteBuffers(1, &buffer.name);
        return fail(status == GL_OUT_OF_MEMORY ? ResourceError::OutOfVideoMemory : ResourceError::Unknown);
    }
    if (error) *error = ResourceError::None;
    BufferId id = buffer.name;
    buffers[id] = std::move(buffer);
    return id;
}

void* GlGraphicsDevice::LockVertexBuffer(BufferId id, size_t offset, size_t size) {
    auto it = buffers.find(id);
    if (it == buffers.end() || offset > it->second.bytes || size > it->second.bytes - offset) return nullptr;
    try {
        lockStaging.resize(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    it->second.lockOffset = offset;
    it->second.lockSize = size;
    return lockStaging.data();
}

void GlGraphicsDevice::UnlockVertexBuffer(BufferId id) {
    auto it = buffers.find(id);
    if (it == buffers.end() || it->second.lockSize == 0) return;
    Buffer& buffer = it->second;
    glBindBuffer(GL_ARRAY_BUFFER, buffer.name);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(buffer.lockOffset),
                    static_cast<GLsizeiptr>(buffer.lockSize), lockStaging.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    arrays = ArrayBinding{};
    buffer.lockSize = 0;
}

void GlGraphicsDevice::ReleaseVertexBuffer(BufferId id) {
    auto it = buffers.find(id);
    if (it == buffers.end()) return;
    glDeleteBuffers(1, &it->second.name);
    buffers.erase(it);
    arrays = ArrayBinding{};
    if (stream == id) stream = 0;
}

void GlGraphicsDevice::SetStreamSource(BufferId buffer, int stride) {
    stream = buffers.count(buffer) ? buffer : 0;
    streamStride = stride;
}

// Points the vertex arrays at a buffer (base is then an offset) or at memory; a draw from
// the same buffer in the same format as the last one keeps the arrays as they are.
void GlGraphicsDevice::BindArrays(BufferId buffer, const unsigned char* base, int stride) {
    const ArrayBinding wanted{buffer, base, stride, vertexFormat, lighting};
    if (buffer != 0 && arrays == wanted) return;
    if (arrays.buffer != buffer || arrays.stride == 0) glBindBuffer(GL_ARRAY_BUFFER, buffer);
    arrays = wanted;
    // With a buffer bound, base is null and the offsets travel as pointer values; adding to a
    // null pointer is undefined, so the sum is taken on the address as an integer.
    const auto at = [base](uintptr_t offset) {
        return reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(base) + offset);
    };
    glVertexPointer(3, GL_FLOAT, stride, base);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    if (vertexFormat == kScreenVertexFormat) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, at(12));
        glDisableClientState(GL_NORMAL_ARRAY);
        glNormal3f(0.0f, 0.0f, 0.0f);
        glTexCoordPointer(2, GL_FLOAT, stride, at(16));
        // With lighting on, a coloured vertex supplies the diffuse colour.
        glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    } else if (vertexFormat == kColouredWorldVertexFormat) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, stride, at(12));
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, at(24));
        glTexCoordPointer(2, GL_FLOAT, stride, at(28));
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    } else {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, stride, at(12));
        glTexCoordPointer(2, GL_FLOAT, stride, at(24));
        glDisableClientState(GL_COLOR_ARRAY);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);  // the colour of unlit vertices without one
    }
    tracksVertexColour = lighting && vertexFormat != kWorldVertexFormat;
}

// Vertex colours stand in for the material only during their own draw. OpenGL keeps the
// last of them in its material afterwards, so the next material set is sent whole.
void GlGraphicsDevice::DrawArrays(Primitive kind, int first, int count) {
    if (tracksVertexColour) glEnable(GL_COLOR_MATERIAL);
    glDrawArrays(PrimitiveOf(kind), first, count);
    if (!tracksVertexColour) return;
    glDisable(GL_COLOR_MATERIAL);
    materialSet = false;
}

// Blending an opaque colour over the target gives the colour itself, so draws that are
// known to be opaque skip the blend (and its read of the target); the picture is the same.
void GlGraphicsDevice::ApplyBlending(bool opaqueVertices) {
    const bool opaqueColour = vertexFormat == kWorldVertexFormat ? !lighting || materialAlpha >= 1.0f
                                                                 : vertexFormat == kColouredWorldVertexFormat && opaqueVertices;
    bool opaque = !effectRunning && opaqueColour;
    if (opaque && boundTexture) opaque = textures[boundTexture].opaque;
    const bool wanted = blendRequested && !opaque;
    if (wanted == blending) return;
    blending = wanted;
    if (blending) glEnable(GL_BLEND); else glDisable(GL_BLEND);
}

void GlGraphicsDevice::DrawPrimitive(Primitive kind, int startVertex, int primitiveCount) {
    if (!stream || primitiveCount <= 0) return;
    ApplyTransforms();
    ApplyBlending(false);
    ApplySampling();
    BindArrays(stream, nullptr, streamStride);
    DrawArrays(kind, startVertex, VertexCount(kind, primitiveCount));
}

void GlGraphicsDevice::DrawPrimitiveFromMemory(Primitive kind, int primitiveCount, const void* vertices, int stride) {
    if (!vertices || primitiveCount <= 0) return;
    const int count = VertexCount(kind, primitiveCount);
    ApplyTransforms();
    ApplyBlending(vertexFormat == kColouredWorldVertexFormat && OpaqueColours(vertices, stride, count));
    ApplySampling();
    BindArrays(0, static_cast<const unsigned char*>(vertices), stride);
    DrawArrays(kind, 0, count);
}

// An effect file holds both stages of one program, each after its marker line and opening
// with its own version line: "// @vertex" first, then "// @fragment". A file without both
// markers in that order is no effect.
EffectId GlGraphicsDevice::CreateEffectFromFile(const std::string& path) {
    if (!SupportsEffects()) return 0;
    std::string body, refused;
    if (ReadRegularFile(path, FileLimit::kText, body, refused) != FileRead::Read) return 0;
    const std::string vertexMarker = "// @vertex\n", fragmentMarker = "// @fragment\n";
    const size_t vertexAt = body.find(vertexMarker);
    const size_t fragmentAt = vertexAt == std::string::npos ? std::string::npos : body.find(fragmentMarker, vertexAt);
    if (fragmentAt == std::string::npos) return 0;
    const size_t vertexStart = vertexAt + vertexMarker.size();
    unsigned vertex = CompileStage(GL_VERTEX_SHADER, body.substr(vertexStart, fragmentAt - vertexStart));
    if (!vertex) return 0;
    unsigned fragment = CompileStage(GL_FRAGMENT_SHADER, body.substr(fragmentAt + fragmentMarker.size()));
    if (!fragment) {
        glDeleteShader(vertex);
        return 0;
    }
    unsigned program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        glDeleteProgram(program);
        return 0;
    }
    effects[program].program = program;
    return program;
}

void GlGraphicsDevice::ReleaseEffect(EffectId effect) {
    auto it = effects.find(effect);
    if (it == effects.end()) return;
    glDeleteProgram(it->second.program);
    effects.erase(it);
}

// Our effects have one technique, "t0", with one pass.
bool GlGraphicsDevice::SetEffectTechnique(EffectId effect, const std::string& technique) {
    return effects.count(effect) != 0 && technique == "t0";
}

void GlGraphicsDevice::SetEffectMatrix(EffectId effect, const std::string& name, const Matrix4& matrix) {
    auto it = effects.find(effect);
    if (it != effects.end()) it->second.pending[name].assign(&matrix.m[0][0], &matrix.m[0][0] + 16);
}

void GlGraphicsDevice::SetEffectVector(EffectId effect, const std::string& name, const float value[4]) {
    auto it = effects.find(effect);
    if (it != effects.end()) it->second.pending[name].assign(value, value + 4);
}

int GlGraphicsDevice::BeginEffect(EffectId effect) { return effects.count(effect) ? 1 : 0; }

void GlGraphicsDevice::BeginEffectPass(EffectId effect, int) {
    auto it = effects.find(effect);
    if (it == effects.end()) return;
    glUseProgram(it->second.program);
    effectRunning = true;
    UploadEffectParameters(it->second);
}

void GlGraphicsDevice::CommitEffectChanges(EffectId effect) {
    auto it = effects.find(effect);
    if (it != effects.end()) UploadEffectParameters(it->second);
}

// Matrices go up as they are stored, so the shader reads them as column-vector matrices.
void GlGraphicsDevice::UploadEffectParameters(Effect& effect) {
    for (const auto& [name, value] : effect.pending) {
        GLint location = glGetUniformLocation(effect.program, name.c_str());
        if (location < 0) continue;
        if (value.size() == 16)
            glUniformMatrix4fv(location, 1, GL_FALSE, value.data());
        else
            glUniform4fv(location, 1, value.data());
    }
    effect.pending.clear();
}

void GlGraphicsDevice::EndEffectPass(EffectId) {
    glUseProgram(0);
    effectRunning = false;
}

bool GlGraphicsDevice::ReadFrame(int& width, int& height, std::vector<uint32_t>& pixels) {
    if (!hasContext) return false;
    const auto target = targets.find(boundTarget);
    if (target != targets.end()) {
        width = target->second.width;
        height = target->second.height;
    } else if (!WindowSize(width, height)) {
        return false;
    }
    std::vector<uint32_t> bottomUp(static_cast<size_t>(width) * height);
    glReadBuffer(target != targets.end() || windowTarget ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, bottomUp.data());
    pixels.resize(bottomUp.size());
    for (int row = 0; row < height; ++row)
        std::copy_n(&bottomUp[static_cast<size_t>(height - 1 - row) * width], width,
                    &pixels[static_cast<size_t>(row) * width]);
    return true;
}

int GlGraphicsDevice::PictureHeight(int fallback) const {
    int width = 0, height = 0;
    const auto target = targets.find(boundTarget);
    return target != targets.end() ? target->second.height : WindowSize(width, height) ? height : fallback;
}

void GlGraphicsDevice::BeginScene() {
    if (timingScenes) sceneStart = NowMilliseconds();
}

// Drawing goes on in the driver after the calls return (a software rasteriser does most of
// its work only when the picture is finished): the time counts until it is all done.
void GlGraphicsDevice::EndScene() {
    if (!timingScenes) return;
    glFinish();
    sceneMilliseconds = NowMilliseconds() - sceneStart;
}

TargetId GlGraphicsDevice::CreateTarget(int width, int height) {
    if (!hasContext || width <= 0 || height <= 0 || !HasFramebufferObjects()) return 0;
    while (glGetError() != GL_NO_ERROR) {
    }
    Target target;
    target.width = width;
    target.height = height;
    target.colour = NewTexture(width, height, GL_CLAMP_TO_EDGE, boundTexture);
    glGenRenderbuffers(1, &target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    const auto bound = targets.find(boundTarget);
    glBindFramebuffer(GL_FRAMEBUFFER, bound != targets.end() ? bound->second.framebuffer : windowTarget);
    if (!complete || glGetError() != GL_NO_ERROR) {
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteRenderbuffers(1, &target.depth);
        glDeleteTextures(1, &target.colour);
        return 0;
    }
    targets[target.framebuffer] = target;
    return target.framebuffer;
}

void GlGraphicsDevice::ReleaseTarget(TargetId id) {
    const auto it = targets.find(id);
    if (it == targets.end()) return;
    if (windowTarget == id) DrawWindowInto(0);
    if (boundTarget == id) SetTarget(0);
    glDeleteFramebuffers(1, &it->second.framebuffer);
    glDeleteRenderbuffers(1, &it->second.depth);
    glDeleteTextures(1, &it->second.colour);
    targets.erase(it);
}

void GlGraphicsDevice::SetTarget(TargetId id) {
    if (targets.count(id) == 0) id = 0;
    boundTarget = id;
    const unsigned framebuffer = id ? id : windowTarget;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glDrawBuffer(framebuffer ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    ApplyBlendFactors();
}

void GlGraphicsDevice::DrawWindowInto(TargetId id) {
    windowTarget = targets.count(id) ? id : 0;
    if (boundTarget == 0) SetTarget(0);
}

void GlGraphicsDevice::ClearTransparent() {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// One textured rectangle on the fixed pipeline, every state it touches kept and put back.
void GlGraphicsDevice::DrawTarget(TargetId id, int x, int y, int width, int height, bool blended) {
    const auto it = targets.find(id);
    if (it == targets.end() || id == boundTarget) return;
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_VIEWPORT_BIT | GL_DEPTH_BUFFER_BIT | GL_TEXTURE_BIT |
                 GL_LIGHTING_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glViewport(x, PictureHeight(height) - y - height, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, it->second.colour);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    if (blended) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(-1.0f, -1.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(1.0f, -1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(-1.0f, 1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(1.0f, 1.0f);
    glEnd();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}
