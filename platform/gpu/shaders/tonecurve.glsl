uniform sampler2D curveTable;

vec4 apply(vec4 color, vec2 position)
{
    // Entry i of the table sits at the centre of texel i.
    vec3 at = (clamp(color.rgb, 0.0, 1.0) * 255.0 + 0.5) / 256.0;
    float r = texture2D(curveTable, vec2(at.r, 0.5)).r;
    float g = texture2D(curveTable, vec2(at.g, 0.5)).g;
    float b = texture2D(curveTable, vec2(at.b, 0.5)).b;
    return vec4(r, g, b, color.a);
}
