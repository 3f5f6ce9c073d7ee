// Vorpex Box sphere effect: two-tone cel shading for loose spheres and the
// round parts of characters, with a dark rim that joins the outline ring
// (GLSL 1.20, vertex and fragment stage).
//
// Each sphere is drawn on a flat card turned to the eye, and every pixel of
// the card finds where its line of sight meets the true sphere: the outline
// is round at any size, every pixel has the sphere's exact normal and depth,
// and a sphere costs two triangles instead of hundreds of tiny ones. All the
// spheres go in one draw, so each card's vertices carry its sphere.
//
// What the program expects from the renderer:
//  - One text file, two stages: the vertex shader follows the vertex
//    marker line below, the fragment shader the fragment marker line; each
//    stage starts with its own "#version 120".
//  - "View", "Projection" (mat4): the game's own row-major matrices for row
//    vectors (point times matrix), uploaded unchanged, i.e. with transpose =
//    GL_FALSE. GLSL reads that memory column by column, which turns each
//    into its transpose, so Projection * View * p below is exactly the
//    game's p x View x Projection.
//  - "Projection" is the game's own projection as the game set it, mapping
//    depth to 0..w as Direct3D does. The program widens that to OpenGL's
//    -w..w itself, the same widening the layer applies once to the matrix it
//    gives fixed-function drawing, so both depth-test against each other.
//    The layer must therefore hand this uniform the unwidened matrix.
//  - "View" is a rigid look-at matrix: the eye is the origin of view space.
//  - Vertex data through the fixed-function arrays, six vertices (two
//    triangles) per sphere: gl_Vertex is the sphere's centre in the world,
//    gl_MultiTexCoord0.xy the card's corner, (+-R, +-R) with R the sphere's
//    radius, and gl_Color the sphere's colour. Its shadow tone is the same
//    colour at half brightness. No texture is read.
// The scene's one light travels along (-0.5, -2, -0.5) in world space and
// never moves, so it is a constant here. The tone edge sits where N.L = 0.1.

// @vertex
#version 120

uniform mat4 View;
uniform mat4 Projection;

varying vec3 viewPosition;
varying vec3 viewCentre;
varying float radius;
varying vec3 viewTowardLight;
varying vec4 litColor;

// Unit vector towards the light: -(-0.5, -2, -0.5) normalised.
const vec3 towardLight = vec3(0.2357023, 0.9428090, 0.2357023);

void main()
{
    vec3 centre = (View * vec4(gl_Vertex.xyz, 1.0)).xyz;
    radius = abs(gl_MultiTexCoord0.x);
    // The card stands at the centre, square to the line of sight, as wide as
    // the cone of sight lines that graze the sphere is there.
    float distance = max(length(centre), 0.0001);
    vec3 forward = centre / distance;
    float grazing = max(distance * distance - radius * radius, 0.0001 * radius * radius);
    float reach = radius * distance * inversesqrt(grazing);
    vec3 side = abs(forward.y) < 0.999 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
    vec3 right = normalize(cross(side, forward));
    vec3 up = cross(forward, right);
    viewPosition = centre + (right * sign(gl_MultiTexCoord0.x) + up * sign(gl_MultiTexCoord0.y)) * reach;
    viewCentre = centre;
    gl_Position = Projection * vec4(viewPosition, 1.0);
    gl_Position.z = gl_Position.z * 2.0 - gl_Position.w;
    viewTowardLight = mat3(View) * towardLight;
    litColor = gl_Color;
}

// @fragment
#version 120

uniform mat4 Projection;

varying vec3 viewPosition;
varying vec3 viewCentre;
varying float radius;
varying vec3 viewTowardLight;
varying vec4 litColor;

const float toneEdge = 0.1;
// The outline's ink starts where the surface is turned this far from the eye
// (cosine), about the outer tenth of the sphere's radius on screen.
const float rimEdge = 0.4;
const vec3 inkColor = vec3(0.110, 0.086, 0.157);

void main()
{
    // Where the line of sight through this pixel first meets the sphere; a
    // line that misses is taken to the edge, so the blur below still sees
    // its neighbours, and the pixel is dropped at the end.
    vec3 ray = normalize(viewPosition);
    float along = dot(ray, viewCentre);
    float miss = along * along - dot(viewCentre, viewCentre) + radius * radius;
    vec3 surface = ray * (along - sqrt(max(miss, 0.0)));
    vec3 n = (surface - viewCentre) / radius;

    float lit = dot(n, normalize(viewTowardLight));
    // One screen pixel of blend keeps the tone edge crisp but not jagged.
    float blur = max(fwidth(lit), 0.0001);
    vec3 color = mix(litColor.rgb * 0.5, litColor.rgb, smoothstep(toneEdge - blur, toneEdge + blur, lit));

    // Where the surface turns away from the eye it takes the outline's ink,
    // so the thin outline ring drawn around the sphere reads as a line as
    // bold as the boxes' edges.
    float facing = dot(n, -ray);
    float rimBlur = max(fwidth(facing), 0.0001);
    color = mix(color, inkColor, 1.0 - smoothstep(rimEdge - rimBlur, rimEdge + rimBlur, facing));

    // The depth of the sphere's own surface, as the game's projection puts it
    // (0..1 from near to far), within the window's depth range.
    vec4 clip = Projection * vec4(surface, 1.0);
    gl_FragDepth = gl_DepthRange.near + gl_DepthRange.diff * (clip.z / clip.w);
    if (miss < 0.0) discard;
    gl_FragColor = vec4(color, litColor.a);
}
