varying vec2 textureCoordinate;
uniform sampler2D inputImageTexture;
uniform vec2 texelStep;
uniform float weights[17];
uniform int taps;

void main()
{
    vec4 sum = texture2D(inputImageTexture, textureCoordinate) * weights[0];
    for (int i = 1; i < 17; ++i) {
        if (i > taps)
            break;
        vec2 offset = texelStep * float(i);
        sum += (texture2D(inputImageTexture, textureCoordinate + offset) +
                texture2D(inputImageTexture, textureCoordinate - offset)) * weights[i];
    }
    gl_FragColor = sum;
}
