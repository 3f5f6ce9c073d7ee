// Vorpex Box bomb effect: the two-tone cel look of the spheres with a hard glossy
// highlight, so a bomb reads as polished metal while its colour throbs.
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
varying vec3 viewPosition;

#ifdef VERTEX_SHADER
void main()
{
    // The scene's one light shines along (-0.5, -2, -0.5).
    vec3 towardsLight = normalize(vec3(0.5, 2.0, 0.5));
    vec4 viewPos = View * (World * gl_Vertex);
    viewPosition = viewPos.xyz;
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
    vec3 l = normalize(viewLight);
    vec3 towardsEye = normalize(-viewPosition);
    float facing = dot(n, l);
    float edge = fwidth(facing);
    float lit = smoothstep(0.0 - edge, 0.0 + edge, facing);
    vec3 colour = mix(DarkColor.rgb, MatColor.rgb, lit);
    float gloss = pow(max(dot(n, normalize(l + towardsEye)), 0.0), 24.0);
    float glossEdge = fwidth(gloss);
    colour = mix(colour, vec3(1.0), 0.85 * smoothstep(0.6 - glossEdge, 0.6 + glossEdge, gloss));
    gl_FragColor = vec4(colour, MatColor.a);
}
#endif
