/*
 * Renders each code point of kEmoji from a colour emoji font into its own transparent 128-pixel
 * PNG inside a sticker.bundle folder. writeStickers first makes sure a Qt GUI application exists,
 * because loading fonts needs one, and then loads the font file. It checks each code point before
 * drawing that glyph centred at 104 pixels. Files are numbered from icon001.png in table order,
 * and the first failure stops the run with false.
 */
#include "resources/generator/Generators.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QRawFont>

#include <array>
#include <cstdio>

namespace {

// The font the stickers are drawn from, as Debian's fonts-noto-color-emoji installs it.
const char kEmojiFont[] = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
// Side of each square sticker in pixels. The glyph size is smaller so the emoji has room inside
// the image.
constexpr int kStickerPixels = 128;
constexpr int kGlyphPixels = 104;

// One hundred and thirty-one emoji, each a single code point with a colour picture of its own,
// numbered from 1 in this order: faces, hearts, animals, food, and sky and party things.
constexpr std::array<char32_t, 131> kEmoji = {
    0x1F600,
    0x1F601,
    0x1F602,
    0x1F603,
    0x1F604,
    0x1F605,
    0x1F606,
    0x1F607,
    0x1F608,
    0x1F609,
    0x1F60A,
    0x1F60B,
    0x1F60C,
    0x1F60D,
    0x1F60E,
    0x1F60F,
    0x1F610,
    0x1F611,
    0x1F612,
    0x1F613,
    0x1F614,
    0x1F615,
    0x1F616,
    0x1F617,
    0x1F618,
    0x1F619,
    0x1F61A,
    0x1F61B,
    0x1F61C,
    0x1F61D,
    0x1F61E,
    0x1F61F,
    0x1F620,
    0x1F621,
    0x1F622,
    0x1F623,
    0x1F624,
    0x1F625,
    0x1F626,
    0x1F627,
    0x1F628,
    0x1F629,
    0x1F62A,
    0x1F62B,
    0x1F62C,
    0x1F62D,
    0x1F62E,
    0x1F62F,
    0x1F630,
    0x1F631,
    0x1F632,
    0x1F633,
    0x1F634,
    0x1F635,
    0x1F636,
    0x1F637,
    0x1F493,
    0x1F494,
    0x1F495,
    0x1F496,
    0x1F497,
    0x1F498,
    0x1F499,
    0x1F49A,
    0x1F49B,
    0x1F49C,
    0x1F49D,
    0x1F49E,
    0x1F49F,
    0x1F431,
    0x1F436,
    0x1F42D,
    0x1F439,
    0x1F430,
    0x1F98A,
    0x1F43B,
    0x1F43C,
    0x1F428,
    0x1F42F,
    0x1F981,
    0x1F42E,
    0x1F437,
    0x1F438,
    0x1F435,
    0x1F414,
    0x1F427,
    0x1F426,
    0x1F424,
    0x1F986,
    0x1F989,
    0x1F984,
    0x1F41D,
    0x1F98B,
    0x1F41E,
    0x1F422,
    0x1F419,
    0x1F420,
    0x1F42C,
    0x1F433,
    0x1F34E,
    0x1F34A,
    0x1F34B,
    0x1F34C,
    0x1F349,
    0x1F347,
    0x1F353,
    0x1F352,
    0x1F351,
    0x1F34D,
    0x1F355,
    0x1F354,
    0x1F35F,
    0x1F369,
    0x1F36A,
    0x1F382,
    0x1F366,
    0x1F36D,
    0x1F36B,
    0x2615,
    0x2B50,
    0x1F31F,
    0x1F308,
    0x1F31E,
    0x1F319,
    0x26A1,
    0x1F525,
    0x1F338,
    0x1F339,
    0x1F33B,
    0x1F388,
    0x1F389,
};

} // namespace

bool writeStickers(const QString &folder)
{
    // Fonts need an application object; the build may run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps a reference to argc, so argc and argv stay in scope as long as the
    // application does.
    int argc = 1;
    char name[] = "reelhue_resource_generator";
    char *argv[] = {name, nullptr};
    // The application lives only until this function returns, and all font work happens within it.
    const QGuiApplication application(argc, argv);
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kEmojiFont));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // addApplicationFont returns -1 when the file cannot be loaded, which gives an empty family
    // list here.
    if (families.isEmpty()) {
        std::fprintf(
            stderr, "cannot load %s (Debian package fonts-noto-color-emoji)\n", kEmojiFont);
        return false;
    }
    QFont font(families.first());
    font.setPixelSize(kGlyphPixels);
    // The raw font is used only to ask whether the font has each code point.
    const QRawFont raw = QRawFont::fromFont(font);
    const QDir bundle(QDir(folder).filePath(QStringLiteral("sticker.bundle")));
    if (!QDir().mkpath(bundle.path()))
        return false;
    for (std::size_t i = 0; i < kEmoji.size(); ++i) {
        // A missing code point stops the run instead of writing a sticker drawn with some fallback
        // glyph.
        if (!raw.supportsCharacter(uint(kEmoji[i]))) {
            std::fprintf(stderr, "the emoji font has no U+%X\n", unsigned(kEmoji[i]));
            return false;
        }
        QImage sticker(kStickerPixels, kStickerPixels, QImage::Format_ARGB32_Premultiplied);
        // Filled first because a new QImage's pixels are not initialised.
        sticker.fill(Qt::transparent);
        QPainter painter(&sticker);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, kStickerPixels, kStickerPixels), Qt::AlignCenter,
            QString::fromUcs4(&kEmoji[i], 1));
        painter.end();
        // Numbered from 1 and zero-padded to three digits: index 0 becomes icon001.png and the
        // last of the 131 becomes icon131.png.
        const QString name = QStringLiteral("icon%1.png").arg(i + 1, 3, 10, QLatin1Char('0'));
        if (!savePicture(sticker, bundle.filePath(name)))
            return false;
    }
    return true;
}
