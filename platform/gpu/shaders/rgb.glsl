uniform vec3 gains;

vec4 apply(vec4 color, vec2 position)
{
    return vec4(clamp(color.rgb * gains, 0.0, 1.0), color.a);
}
