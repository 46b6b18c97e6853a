uniform sampler2D lookupTable;

vec2 tileOrigin(float tile)
{
    float row = floor(tile / 8.0);
    return vec2(tile - row * 8.0, row) * 0.125;
}

vec4 apply(vec4 color, vec2 position)
{
    vec3 c = clamp(color.rgb, 0.0, 1.0);
    float blue = c.b * 63.0;
    vec2 inTile = 0.5 / 512.0 + (0.125 - 1.0 / 512.0) * c.rg;
    vec3 low = texture2D(lookupTable, tileOrigin(floor(blue)) + inTile).rgb;
    vec3 high = texture2D(lookupTable, tileOrigin(ceil(blue)) + inTile).rgb;
    return vec4(mix(low, high, fract(blue)), color.a);
}
