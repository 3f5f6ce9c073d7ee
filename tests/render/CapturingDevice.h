// A recording device that also keeps what tests need to check drawn geometry: the
// vertices drawn from memory and the material colours, in call order.
#pragma once
#include <array>
#include <cstring>
#include <vector>
#include "platform/HeadlessPlatform.h"

class CapturingDevice : public RecordingGraphicsDevice {
public:
    void DrawPrimitiveFromMemory(Primitive kind, int count, const void* vertices, int stride) override {
        RecordingGraphicsDevice::DrawPrimitiveFromMemory(kind, count, vertices, stride);
        const int n = kind == Primitive::TriangleStrip ? count + 2 : kind == Primitive::LineList ? count * 2 : count * 3;
        std::vector<unsigned char> bytes(static_cast<size_t>(n * stride));
        std::memcpy(bytes.data(), vertices, bytes.size());
        drawnFromMemory.push_back(bytes);
        texturesOfDraws.push_back(bound);
    }
    void SetTexture(TextureId texture) override {
        RecordingGraphicsDevice::SetTexture(texture);
        bound = texture;
    }
    void SetMaterial(const Material& material) override {
        RecordingGraphicsDevice::SetMaterial(material);
        materials.push_back({material.diffuse[0], material.diffuse[1], material.diffuse[2], material.diffuse[3]});
    }
    void DrawPrimitive(Primitive kind, int start, int count) override {
        RecordingGraphicsDevice::DrawPrimitive(kind, start, count);
        ++primitivesDrawn;
        // The colour each billboard was drawn with.
        if (!materials.empty()) billboardColours.push_back(materials.back());
    }
    void Forget() {
        calls.clear();
        drawnFromMemory.clear();
        texturesOfDraws.clear();
        materials.clear();
        billboardColours.clear();
        primitivesDrawn = 0;
    }

    std::vector<std::vector<unsigned char>> drawnFromMemory;
    std::vector<TextureId> texturesOfDraws;  // bound when each draw from memory was made
    TextureId bound = 0;
    std::vector<std::array<float, 4>> materials;
    std::vector<std::array<float, 4>> billboardColours;
    int primitivesDrawn = 0;
};
