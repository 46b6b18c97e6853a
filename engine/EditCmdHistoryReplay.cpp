// The replay of the history: into a still picture (applycmd) and into a render item
// (applycmdVideo2_ss and its helpers).

#include "engine/CurrentTrackTransform.h"
#include "engine/EditCmdHistory.h"
#include "engine/ORVCompositor.h"
#include "engine/VideoItem.h"

#include <QPainter>
#include <cmath>

using core::AffineTransform;
using core::MediaTime;
using core::Size;

namespace {

constexpr double kHalfTurn = M_PI;

// A transform built step by step: each step acts after those before it.
class Steps {
public:
    Steps &move(double dx, double dy) { return then(AffineTransform::makeTranslation(dx, dy)); }
    Steps &scale(double sx, double sy) { return then(AffineTransform::makeScale(sx, sy)); }
    Steps &rotate(double radians) { return then(AffineTransform::makeRotation(radians)); }
    Steps &then(const AffineTransform &step)
    {
        m_transform = core::concat(m_transform, step);
        return *this;
    }
    const AffineTransform &transform() const { return m_transform; }

private:
    AffineTransform m_transform;
};

// The fix that turns a track's stored pictures upright inside its display size (k, l),
// chosen by the rounded a, b, c, d of its preferred transform.
AffineTransform orientationFix(const AffineTransform &preferred, Size display)
{
    const int a = static_cast<int>(std::round(preferred.a));
    const int b = static_cast<int>(std::round(preferred.b));
    const int c = static_cast<int>(std::round(preferred.c));
    const int d = static_cast<int>(std::round(preferred.d));
    const double k = display.width, l = display.height;
    Steps steps;
    auto around = [&](double x, double y, const std::function<void(Steps &)> &middle) {
        steps.move(-x / 2, -y / 2);
        middle(steps);
        steps.move(k / 2, l / 2);
    };
    if (a == 0 && b == 1 && c == -1 && d == 0)
        around(l, k, [](Steps &s) { s.rotate(kHalfTurn / 2); });
    else if (a == 0 && b == -1 && c == 1 && d == 0)
        around(l, k, [](Steps &s) { s.rotate(-kHalfTurn / 2); });
    else if (a == -1 && b == 0 && c == 0 && d == -1)
        around(k, l, [](Steps &s) { s.rotate(kHalfTurn); });
    else if (a == 0 && b == 1 && c == 1 && d == 0)
        around(l, k, [](Steps &s) { s.rotate(kHalfTurn / 2).scale(-1, 1); });
    else if (a == 0 && b == -1 && c == -1 && d == 0)
        around(l, k, [](Steps &s) { s.rotate(kHalfTurn / 2).scale(1, -1); });
    else if (a == 1 && b == 0 && c == 0 && d == -1)
        around(k, l, [](Steps &s) { s.scale(1, -1); });
    else if (a == -1 && b == 0 && c == 0 && d == 1)
        around(k, l, [](Steps &s) { s.scale(-1, 1); });
    return steps.transform();
}

AffineTransform roundedComponents(const AffineTransform &t)
{
    return {std::round(t.a), std::round(t.b), std::round(t.c), std::round(t.d), std::round(t.tx),
        std::round(t.ty)};
}

} // namespace

QImage EditCmdHistory::applycmd(const QImage &picture) const
{
    if (cmdlist.empty() || picture.isNull())
        return picture;
    int width = picture.width();
    int height = picture.height();
    // How tall the steps below leave the picture, standing on the bottom edge.
    double stepsHeight = height;
    // The size the video replay renders the same commands at.
    if (const auto geometry = lastCmdofType(EditCmd::kCrop | EditCmd::kTransform)) {
        const Size out = itemLayout(nullptr, {0, 0}).picture;
        width = static_cast<int>(out.width);
        height = static_cast<int>(out.height);
        stepsHeight = geometry->croprc.height();
    }

    // The steps work with the origin at the bottom left, as bitmap contexts count.
    Steps t;
    for (const auto &cmd : cmdlist) {
        if (cmd->cmdtype == EditCmd::kCrop) {
            const float dy = static_cast<float>(
                -(cmd->beforeds.height - (cmd->croprc.y() + cmd->croprc.height())));
            t.move(-cmd->croprc.x(), dy);
        } else if (cmd->cmdtype == EditCmd::kTransform) {
            t.move(-cmd->beforeds.width / 2, -cmd->beforeds.height / 2);
            t.rotate(cmd->rst * kHalfTurn / 2);
            if (cmd->vst)
                t.scale(1, -1);
            if (cmd->hst)
                t.scale(-1, 1);
            // The straightening leans the picture as the tool showed it: turned and mirrored.
            t.rotate(-cmd->angle);
            t.move(cmd->croprc.width() / 2, cmd->croprc.height() / 2);
        }
    }
    QImage result(width, height,
        picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (result.isNull())
        return result;
    result.fill(Qt::red);
    // Qt counts from the top left: flip the picture into bottom-left space, apply the steps,
    // and flip the result back with its top on row 0. The rows an even output height leaves
    // out are then the bottom ones, as in the video replay.
    Steps full;
    full.scale(1, -1)
        .move(0, picture.height())
        .then(t.transform())
        .scale(1, -1)
        .move(0, stepsHeight);
    const AffineTransform &m = full.transform();
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty));
    painter.drawImage(0, 0, picture);
    return result;
}

Size EditCmdHistory::assSize(const media::Asset *asset)
{
    const auto videos = asset ? asset->tracksWithMediaType(media::MediaType::Video)
                              : std::vector<std::shared_ptr<media::AssetTrack>>{};
    if (videos.empty())
        return {128, 128};
    const Size n = videos.front()->naturalSize();
    const AffineTransform t = videos.front()->preferredTransform();
    return {std::abs(n.width * t.a + n.height * t.c), std::abs(n.width * t.b + n.height * t.d)};
}

core::Rect EditCmdHistory::getrc(Size s) const
{
    return core::aspectFitRect(prc, s);
}

std::shared_ptr<VideoItem> EditCmdHistory::applycmdVideoTrans_ass_f1_f2(
    std::shared_ptr<VideoItem> item, std::shared_ptr<const media::Asset> asset, AffineTransform f1,
    Size f2) const
{
    auto n = std::make_shared<VideoItem>();
    n->ass = item->ass;
    n->audioMix = item->audioMix;
    n->videoComposition = item->videoComposition;
    const auto videos = asset ? asset->tracksWithMediaType(media::MediaType::Video)
                              : std::vector<std::shared_ptr<media::AssetTrack>>{};
    if (videos.empty())
        return item;
    const auto &v = videos.front();
    const auto audios = asset->tracksWithMediaType(media::MediaType::Audio);

    AffineTransform final = f1;
    if (!n->ass) {
        n->ass = media::MutableComposition::create();
        const core::TimeRange whole{MediaTime::zero(), asset->duration()};
        // Insertion errors leave a track short; the item still plays what there is.
        n->ass->addMutableTrack(media::MediaType::Video)
            ->insertTimeRange(whole, *v, MediaTime::zero());
        if (!audios.empty())
            n->ass->addMutableTrack(media::MediaType::Audio)
                ->insertTimeRange(whole, *audios.front(), MediaTime::zero());
        const AffineTransform fix
            = roundedComponents(orientationFix(v->preferredTransform(), assSize(asset.get())));
        final = core::concat(fix, f1);
    }

    if (n->videoComposition) {
        n->videoComposition->renderSize = f2;
        auto &instructions = n->videoComposition->instructions;
        if (!instructions.empty() && !instructions.front()->layerInstructions.empty())
            instructions.front()->layerInstructions.front()->setTransform(final, MediaTime::zero());
    } else {
        auto composition = std::make_shared<media::MutableVideoComposition>();
        composition->renderSize = f2;
        composition->frameDuration = {1, 30};
        auto instruction = std::make_shared<media::VideoCompositionInstruction>();
        instruction->timeRange = {MediaTime::zero(), n->ass->duration()};
        auto layer = std::make_shared<media::VideoCompositionLayerInstruction>(
            n->ass->mutableTracks().front()->trackID());
        layer->setTransform(final, MediaTime::zero());
        instruction->layerInstructions.push_back(layer);
        composition->instructions.push_back(instruction);
        n->videoComposition = composition;
    }
    setCurrentTrackTransform(final);
    return n;
}

std::shared_ptr<VideoItem> EditCmdHistory::applycmdVideo2_ss(
    std::shared_ptr<const media::Asset> asset, Size ss) const
{
    if (!asset)
        return nullptr;
    const ItemLayout layout = itemLayout(asset.get(), ss);
    const auto canvas = lastCmdofType(EditCmd::kCanvas);
    const auto logo = lastCmdofType(EditCmd::kLogo);

    Steps edit;
    for (const auto &cmd : cmdlist) {
        if (cmd->cmdtype == EditCmd::kCrop) {
            edit.move(-cmd->croprc.x(), -cmd->croprc.y());
        } else if (cmd->cmdtype == EditCmd::kTransform) {
            edit.move(-cmd->beforeds.width / 2, -cmd->beforeds.height / 2);
            edit.rotate(-cmd->rst * kHalfTurn / 2);
            if (cmd->vst)
                edit.scale(1, -1);
            if (cmd->hst)
                edit.scale(-1, 1);
            // The straightening leans the picture as the tool showed it: turned and mirrored.
            edit.rotate(cmd->angle);
            edit.move(cmd->croprc.width() / 2, cmd->croprc.height() / 2);
        }
    }
    edit.then(layout.placement);

    auto item = applycmdVideoTrans_ass_f1_f2(
        std::make_shared<VideoItem>(), asset, edit.transform(), layout.render);
    // Every frame of the item goes through the compositor and the frame cache's colour chain.
    if (item->videoComposition)
        item->videoComposition->setCustomVideoCompositorClass<ORVCompositor>();
    item->renderSize = layout.render;
    item->playSize = getrc(layout.render).size;
    if (canvas) {
        item->shapemark = std::make_shared<LayerBase>();
        item->shapemark->cmd = canvas;
        item->shapemark->updateForSize_s2_s3(layout.picture, layout.canvas, layout.render);
        item->crack = canvas->subtype == 1 ? 1 : 0;
    }
    if (logo) {
        item->watermark = std::make_shared<LayerBase>();
        item->watermark->cmd = logo;
        item->watermark->updateForSize_s2_s3(layout.picture, layout.canvas, layout.render);
    }
    return item;
}

std::shared_ptr<VideoItem> EditCmdHistory::applycmdVideo(
    std::shared_ptr<const media::Asset> asset) const
{
    return applycmdVideo2_ss(std::move(asset), {0, 0});
}

std::shared_ptr<VideoItem> EditCmdHistory::assToItem(
    std::shared_ptr<const media::Asset> asset) const
{
    if (!asset || asset->tracksWithMediaType(media::MediaType::Video).empty())
        return nullptr;
    const Size size = assSize(asset.get());
    return applycmdVideoTrans_ass_f1_f2(
        std::make_shared<VideoItem>(), asset, AffineTransform::identity(), size);
}
