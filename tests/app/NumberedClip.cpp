#include "tests/app/NumberedClip.h"

#include "tests/ClipFixtures.h"

namespace numberedclip {

namespace {

// The squares of the number: three across and two down, bit 0 top left, bit 3 bottom left.
constexpr int kSquare = 24;
constexpr int kLeft = 160 - 3 * kSquare / 2;
constexpr int kTop = 90 - kSquare;
constexpr int kUprightFrames = 24;

// ffmpeg's geq draws each frame from its number N: inside the block the bit of the square under
// the pixel (of N mixed with the pattern), elsewhere the quarter's colour; `frames` of them.
// `turn` follows it: a filter that turns the drawn picture, or nothing.
QString drawn(const QString &name, int frames, const QString &turn)
{
    const QString inBlock = QStringLiteral("between(X,%1,%2)*between(Y,%3,%4)")
                                .arg(kLeft)
                                .arg(kLeft + 3 * kSquare - 0.5)
                                .arg(kTop)
                                .arg(kTop + 2 * kSquare - 0.5);
    const QString square
        = QStringLiteral("(floor((X-%1)/%3)+3*floor((Y-%2)/%3))").arg(kLeft).arg(kTop).arg(kSquare);
    const QString bit = QStringLiteral("abs(mod(floor(N/pow(2,%1)),2)-mod(floor(%2/pow(2,%1)),2))")
                            .arg(square)
                            .arg(kPattern);
    const auto channel = [&](const char *quarters) {
        return QStringLiteral("if(%1,255*%2,255*(%3))").arg(inBlock, bit, QLatin1String(quarters));
    };
    const QString seconds = QString::number(double(frames) / kFramesPerSecond);
    const QString picture
        = QStringLiteral("color=c=black:size=320x180:rate=30:duration=%4,format=rgb24,"
                         "geq=r='%1':g='%2':b='%3'")
              .arg(channel("128/255"), channel("gte(X,160)"), channel("gte(Y,90)"), seconds)
        + turn;
    return testsupport::ffmpegClip(name,
        {picture, QStringLiteral("sine=frequency=440:sample_rate=44100:duration=%1").arg(seconds)},
        {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-preset", "ultrafast", "-qp", "0", "-c:a",
            "aac", "-ac", "2", "-ar", "44100"});
}

} // namespace

QString path(Input input)
{
    switch (input) {
    case Input::Landscape:
        return drawn(QStringLiteral("numbered.mp4"), kFrames, QString());
    case Input::Upright:
        return drawn(QStringLiteral("numbered-upright.mp4"), kUprightFrames,
            QStringLiteral(",transpose=clock"));
    case Input::RotationTagged: {
        const QString stored
            = drawn(QStringLiteral("numbered-short.mp4"), kUprightFrames, QString());
        const QString tagged = stored.isEmpty()
            ? QString()
            : testsupport::withDisplayRotation(QStringLiteral("numbered-tagged.mp4"), stored, -90);
        return tagged.isEmpty() || testsupport::probedDisplayRotation(tagged) != -90 ? QString()
                                                                                     : tagged;
    }
    }
    return {};
}

int frames(Input input)
{
    return input == Input::Landscape ? kFrames : kUprightFrames;
}

QSizeF shownSize(Input input)
{
    return input == Input::Landscape ? QSizeF(kSize) : QSizeF(kSize).transposed();
}

QTransform shownPlace(Input input)
{
    // Turned a quarter to the right: (x, y) goes to (height - y, x).
    return input == Input::Landscape ? QTransform() : QTransform(0, 1, -1, 0, kSize.height(), 0);
}

QPointF bitCentre(int bit)
{
    return {kLeft + (bit % 3 + 0.5) * kSquare, kTop + (bit / 3 + 0.5) * kSquare};
}

const std::array<Quarter, 8> &quarters()
{
    const QColor topLeft(128, 0, 0), topRight(128, 255, 0), bottomLeft(128, 0, 255),
        bottomRight(128, 255, 255);
    static const std::array<Quarter, 8> all{{{{100, 55}, topLeft}, {{220, 55}, topRight},
        {{100, 125}, bottomLeft}, {{220, 125}, bottomRight}, {{50, 30}, topLeft},
        {{270, 30}, topRight}, {{50, 150}, bottomLeft}, {{270, 150}, bottomRight}}};
    return all;
}

} // namespace numberedclip
