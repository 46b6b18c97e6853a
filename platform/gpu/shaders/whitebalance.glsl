uniform float warmth;
uniform float tintShift;

const mat3 rgbToYiq = mat3(0.299, 0.596, 0.211, 0.587, -0.274, -0.523, 0.114, -0.322, 0.312);
const mat3 yiqToRgb = mat3(1.0, 1.0, 1.0, 0.956, -0.272, -1.106, 0.621, -0.647, 1.703);
const vec3 warmColor = vec3(0.93, 0.54, 0.0);

vec4 apply(vec4 color, vec2 position)
{
    vec3 yiq = rgbToYiq * color.rgb;
    yiq.b = clamp(yiq.b + tintShift, -0.5226, 0.5226);
    vec3 rgb = yiqToRgb * yiq;
    vec3 low = 2.0 * rgb * warmColor;
    vec3 high = 1.0 - 2.0 * (1.0 - rgb) * (1.0 - warmColor);
    vec3 overlay = mix(low, high, step(0.5, rgb));
    return vec4(clamp(mix(rgb, overlay, warmth), 0.0, 1.0), color.a);
}
