// Measures the still preview of an open colour tool on a 1280 x 720 picture with every stage on
// (lookup table included): `adjust` is what a slider drag costs per step, `create` what a
// change of the table fields costs. Prints the median of each.

#include "EveryStageRecord.h"
#include "engine/ColorVideoParam.h"

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QImage benchPicture()
{
    QImage image(1280, 720, QImage::Format_RGBA8888);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y,
                QColor::fromHsvF(float(x) / image.width(), 0.3f + 0.7f * y / image.height(),
                    0.4f + 0.6f * (1.0f - float(y) / image.height())));
    return image;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gpu::ImageView view;
    view.resize(375, 211);
    view.show(); // the view learns its size, and reads frames back at it

    ColorVideoParam chain;
    chain.input = benchPicture();
    chain.outview = &view;
    chain.param = everyStageRecord();
    chain.create(); // warm-up: builds the programs once
    if (!chain.map) {
        std::fprintf(stderr, "no lookup stage: are the table pictures in the resources?\n");
        return 1;
    }

    std::vector<double> adjustMs;
    for (int i = 0; i < 40; ++i) {
        chain.param.sat = 0.2f + 0.01f * (i % 10);
        QElapsedTimer timer;
        timer.start();
        chain.adjust();
        adjustMs.push_back(timer.nsecsElapsed() / 1e6);
        app.processEvents();
    }
    std::vector<double> createMs;
    for (int i = 0; i < 10; ++i) {
        QElapsedTimer timer;
        timer.start();
        chain.create();
        createMs.push_back(timer.nsecsElapsed() / 1e6);
        app.processEvents();
    }
    std::printf("still preview 1280x720, every stage on: adjust %zu runs, create %zu runs\n",
        adjustMs.size(), createMs.size());
    std::printf(
        "adjust_median_ms=%.2f create_median_ms=%.2f\n", median(adjustMs), median(createMs));
    return 0;
}
