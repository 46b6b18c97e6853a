uniform float rangeReduction;

const vec3 luminanceWeights = vec3(0.2125, 0.7154, 0.0721);

vec4 apply(vec4 color, vec2 position)
{
    float luminance = dot(color.rgb, luminanceWeights);
    return vec4(clamp(color.rgb + (0.5 - luminance) * rangeReduction, 0.0, 1.0), color.a);
}
