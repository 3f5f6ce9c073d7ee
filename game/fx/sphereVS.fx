// Vorpex Box sphere effect: two-tone cel shading for loose spheres and the
// round parts of characters, with a dark rim that joins the outline ring
// (GLSL 1.20, vertex and fragment stage).
//
// What the program expects from the renderer:
//  - One text file, two stages: the vertex shader follows the vertex
//    marker line below, the fragment shader the fragment marker line; each
//    stage starts with its own "#version 120".
//  - "World", "View", "Projection" (mat4): the game's own row-major matrices
//    for row vectors (point times matrix), uploaded unchanged, i.e. with
//    transpose = GL_FALSE. GLSL reads that memory column by column, which
//    turns each into its transpose, so Projection * View * World * p below is
//    exactly the game's p x World x View x Projection.
//  - "Projection" is the game's own projection as the game set it, mapping
//    depth to 0..w as Direct3D does. The program widens that to OpenGL's
//    -w..w itself, the same widening the layer applies once to the matrix it
//    gives fixed-function drawing, so both depth-test against each other.
//    The layer must therefore hand this uniform the unwidened matrix.
//  - "View" is a rigid look-at matrix: the eye is the origin of view space.
//  - "MatColor" (vec4): the body's colour; "DarkColor" (vec4): its shadow
//    tone, the same colour at half brightness. Alpha comes from MatColor.
//  - Vertex data through the fixed-function arrays: gl_Vertex (position),
//    gl_Normal, gl_MultiTexCoord0. World is a translation with at most a
//    uniform scale, so normals only need renormalising. No texture is read.
// The scene's one light travels along (-0.5, -2, -0.5) in world space and
// never moves, so it is a constant here. The tone edge sits where N.L = 0.1.

// @vertex
#version 120

uniform mat4 World;
uniform mat4 View;
uniform mat4 Projection;

varying vec3 viewNormal;
varying vec3 viewPosition;
varying vec3 viewTowardLight;

// Unit vector towards the light: -(-0.5, -2, -0.5) normalised.
const vec3 towardLight = vec3(0.2357023, 0.9428090, 0.2357023);

void main()
{
    vec4 viewPoint = View * (World * gl_Vertex);
    gl_Position = Projection * viewPoint;
    gl_Position.z = gl_Position.z * 2.0 - gl_Position.w;
    viewPosition = viewPoint.xyz;
    viewNormal = mat3(View) * (mat3(World) * gl_Normal);
    viewTowardLight = mat3(View) * towardLight;
    gl_TexCoord[0] = gl_MultiTexCoord0;
}

// @fragment
#version 120

uniform vec4 MatColor;
uniform vec4 DarkColor;

varying vec3 viewNormal;
varying vec3 viewPosition;
varying vec3 viewTowardLight;

const float toneEdge = 0.1;
// The outline's ink starts where the surface is turned this far from the eye
// (cosine), about the outer tenth of the sphere's radius on screen.
const float rimEdge = 0.4;
const vec3 inkColor = vec3(0.110, 0.086, 0.157);

void main()
{
    vec3 n = normalize(viewNormal);
    float lit = dot(n, normalize(viewTowardLight));
    // One screen pixel of blend keeps the tone edge crisp but not jagged.
    float blur = max(fwidth(lit), 0.0001);
    vec3 color = mix(DarkColor.rgb, MatColor.rgb, smoothstep(toneEdge - blur, toneEdge + blur, lit));

    // Where the surface turns away from the eye it takes the outline's ink,
    // so the thin outline ring drawn around the sphere reads as a line as
    // bold as the boxes' edges.
    float facing = dot(n, normalize(-viewPosition));
    float rimBlur = max(fwidth(facing), 0.0001);
    color = mix(color, inkColor, 1.0 - smoothstep(rimEdge - rimBlur, rimEdge + rimBlur, facing));
    gl_FragColor = vec4(color, MatColor.a);
}
