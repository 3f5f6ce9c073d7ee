// Drawing a list of coloured world triangles from memory, as the cube and sphere batches do.
#pragma once
#include <vector>
#include "platform/GraphicsDevice.h"

inline void DrawColouredTriangles(GraphicsDevice& device, const std::vector<ColouredWorldVertex>& vertices) {
    if (vertices.empty()) return;
    device.SetVertexFormat(kColouredWorldVertexFormat);
    device.DrawPrimitiveFromMemory(Primitive::TriangleList, static_cast<int>(vertices.size() / 3), vertices.data(),
                                   sizeof(ColouredWorldVertex));
    device.SetVertexFormat(kWorldVertexFormat);
}
