uniform mat3 colorMatrix;

vec4 apply(vec4 color, vec2 position)
{
    return vec4(clamp(colorMatrix * color.rgb, 0.0, 1.0), color.a);
}
