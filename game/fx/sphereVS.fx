// Vorpex Box sphere effect: two-tone cel shading of the body spheres.
// One file holds both stages; the loader compiles it twice, putting
// "#version 120" and then "#define VERTEX_SHADER" or "#define FRAGMENT_SHADER" in front.
// World, View and Projection are the game's own row-vector matrices, uploaded as they are
// stored (so they read as column-vector matrices here), with Direct3D's depth range 0..1.

uniform mat4 World;
uniform mat4 View;
uniform mat4 Projection;
uniform vec4 MatColor;   // lit tone
uniform vec4 DarkColor;  // shadow tone

varying vec3 viewNormal;
varying vec3 viewLight;

#ifdef VERTEX_SHADER
void main()
{
    // The scene's one light shines along (-0.5, -2, -0.5).
    vec3 towardsLight = normalize(vec3(0.5, 2.0, 0.5));
    vec4 viewPos = View * (World * gl_Vertex);
    viewNormal = (View * (World * vec4(gl_Normal, 0.0))).xyz;
    viewLight = (View * vec4(towardsLight, 0.0)).xyz;
    gl_Position = Projection * viewPos;
    // Direct3D clips depth to 0..w, OpenGL to -w..w.
    gl_Position.z = gl_Position.z * 2.0 - gl_Position.w;
}
#endif

#ifdef FRAGMENT_SHADER
void main()
{
    vec3 n = normalize(viewNormal);
    float facing = dot(n, normalize(viewLight));
    float edge = fwidth(facing);
    float lit = smoothstep(0.1 - edge, 0.1 + edge, facing);
    float shine = smoothstep(0.88 - edge, 0.88 + edge, facing);
    vec3 colour = mix(DarkColor.rgb, MatColor.rgb, lit);
    colour = mix(colour, vec3(1.0), 0.3 * shine);
    // A dark rim where the surface turns away from the eye thickens the outline ring.
    float rim = smoothstep(0.22, 0.12, abs(n.z));
    colour *= 1.0 - 0.6 * rim;
    gl_FragColor = vec4(colour, MatColor.a);
}
#endif
