uniform float contrast;

vec4 apply(vec4 color, vec2 position)
{
    return vec4(clamp((color.rgb - 0.5) * contrast + 0.5, 0.0, 1.0), color.a);
}
