uniform vec2 center;
uniform vec3 vignetteColor;
uniform float vignetteStart;
uniform float vignetteEnd;

vec4 apply(vec4 color, vec2 position)
{
    float d = distance(position, center);
    float span = vignetteEnd - vignetteStart;
    float t = span > 0.0 ? clamp((d - vignetteStart) / span, 0.0, 1.0) : step(vignetteStart, d);
    float amount = t * t * (3.0 - 2.0 * t);
    return vec4(mix(color.rgb, vignetteColor, amount), color.a);
}
