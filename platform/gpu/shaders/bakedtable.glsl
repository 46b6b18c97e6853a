uniform sampler2D bakedTable;

// The table holds 64 tiles of 64 x 64 entries in one column, tile n for blue n / 63, red
// across and green up each tile: the two tiles around a colour's blue are read at the same
// place, one tile apart.
vec4 apply(vec4 color, vec2 position)
{
    vec3 c = clamp(color.rgb, 0.0, 1.0);
    float blue = c.b * 63.0;
    float tile = floor(blue);
    vec2 below = vec2(0.5 + 63.0 * c.r, tile * 64.0 + 0.5 + 63.0 * c.g) / vec2(64.0, 4096.0);
    vec3 low = texture2D(bakedTable, below).rgb;
    vec3 high = texture2D(bakedTable, below + vec2(0.0, 64.0 / 4096.0)).rgb;
    return vec4(mix(low, high, blue - tile), color.a);
}
