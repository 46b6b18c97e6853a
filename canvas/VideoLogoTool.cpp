/*
 * Runs the logo tool. setup builds the panel and overlay, takes the canvas picture and window of
 * the newest canvas command and the choices of the newest logo command, and fills four bars. Each
 * bar click stores a choice and calls updateUI, which loads the logo with logoPicture, places it
 * through placer into newimg and lays out the overlay. A photo from the library is kept in a
 * numbered file, so a stored command can reload it. updateCmd_lastcmd_preimg replays the same
 * steps on a fresh tool for a new video picture.
 */
#include "canvas/VideoLogoTool.h"

#include "canvas/LogoPlacement.h"
#include "canvas/NumberedItems.h"
#include "canvas/PhotoPreparation.h"
#include "canvas/WindowOverlay.h"
#include "editor/UIImage.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/Paths.h"
#include "platform/core/QtGeometry.h"
#include "platform/core/StringTable.h"

#include <QFileInfo>

namespace {

// The stickers' own size, which a missing one keeps as a grey square.
constexpr int kStickerPixels = 128;

// The photo entry, then the stickers 1 to 131, each its own icon.
const std::vector<QKItemInfo> &stickerItems()
{
    // Built once, on first use, and shared by every tool afterwards.
    static const std::vector<QKItemInfo> table = numberedItems("icon%03d.png", 1, 131, 0, true);
    return table;
}

// Tag = the position step kept in i3ind.
const QKItemInfo kPositionItems[] = {
    {"", "hhs0.png", 0},
    {"", "hhs1.png", 1},
    {"", "hhs2.png", 2},
    {"", "hhs3.png", 3},
    {"", "hhs4.png", 4},
};

// Tag = the size step kept in i4ind.
const QKItemInfo kSizeItems[] = {
    {"5%", "hht0.png", 0},
    {"10%", "hht1.png", 1},
    {"15%", "hht2.png", 2},
    {"20%", "hht3.png", 3},
    {"25%", "hht4.png", 4},
    {"30%", "hht5.png", 5},
    {"35%", "hht6.png", 6},
    {"40%", "hht7.png", 7},
};

// The margin icons are numbered one higher than their steps.
const QKItemInfo kMarginItems[] = {
    {"5%", "hho1.png", 0},
    {"10%", "hho2.png", 1},
    {"15%", "hho3.png", 2},
    {"20%", "hho4.png", 3},
    {"25%", "hho5.png", 4},
    {"30%", "hho6.png", 5},
    {"35%", "hho7.png", 6},
    {"40%", "hho8.png", 7},
};

// Each prepared photo gets a file of its own for the process.
int g_logoPhotos = 0;

} // namespace

QString VideoLogoTool::toolname() const
{
    return core::localizedString(QStringLiteral("Logo"));
}

void VideoLogoTool::setup()
{
    // Both commands are looked up before the panel is built. The canvas command decides which
    // canvas the logo lies on, and the logo command gives the starting choices.
    const std::shared_ptr<EditCmd> canvas = lastCmdofType(EditCmd::kCanvas);
    const std::shared_ptr<EditCmd> logo = lastCmdofType(EditCmd::kLogo);
    makePanel();
    makeOverlay();
    // overimg3 shows the placed logo inside the overlay, stretched to fill it. Without an overlay
    // it is not created.
    if (overimg) {
        overimg3 = new ui::ImageView(overimg);
        overimg3->setContentMode(ui::ImageView::ContentMode::ScaleToFill);
        overimg3->show();
    }
    if (canvas) {
        dstimg = canvas->watermark;
        dstrc = canvas->waterrect;
    }
    makeSegments({QStringLiteral("Logo"), QStringLiteral("Position"), QStringLiteral("Size"),
        QStringLiteral("Margin")});
    const QString hhg = QStringLiteral("hhg");
    addBar({kStickerBar, 5, 5, 3, 3, {30, 30}, 2, QStringLiteral("sticker"), Qt::transparent},
        stickerItems().data(), int(stickerItems().size()));
    addBar({kPositionBar, 15, 5, 15, 3, {30, 30}, 2, hhg, Qt::transparent}, kPositionItems,
        int(std::size(kPositionItems)));
    addBar({kSizeBar, 5, 5, 3, 3, {30, 30}, 2, hhg, Qt::transparent}, kSizeItems,
        int(std::size(kSizeItems)));
    addBar({kMarginBar, 8, 5, 7, 3, {30, 30}, 2, hhg, Qt::transparent}, kMarginItems,
        int(std::size(kMarginItems)));
    if (logo) {
        takeChoice(*logo);
    } else {
        // With no logo command the start is sticker 1, position 0, size step 2 (15 %) and margin
        // step 0 (5 %).
        imageind = 1;
        i3ind = 0;
        i4ind = 2;
        i5ind = 0;
    }
    // Each entry of `choices` goes to the bar at the same place, so the order of the addBar calls
    // above must match the order of the choices.
    selectOnBars();
    becomeDelegateOfBars();
    // A logo command holding a photo (imageind 0) reopens on its saved file instead of a sticker.
    // Every other case draws at once.
    if (logo && imageind == 0)
        reopenOnSavedPhoto(*logo);
    else
        updateUI();
    slideIn();
}

void VideoLogoTool::takeChoice(const EditCmd &logo)
{
    imageind = logo.imageind;
    i3ind = logo.ratioind;
    i4ind = logo.styleind;
    i5ind = logo.shapeind;
    tmpimg = logo.tmpimg;
}

void VideoLogoTool::selectOnBars()
{
    const int choices[] = {imageind, i3ind, i4ind, i5ind};
    // The loop stops at the shorter of the bars and the four choices, and skips a bar that no
    // longer exists.
    for (size_t i = 0; i < bars().size() && i < std::size(choices); ++i) {
        if (bars()[i])
            bars()[i]->selectItem(choices[i]);
    }
}

std::shared_ptr<EditCmd> VideoLogoTool::nowCmd()
{
    auto cmd = std::make_shared<EditCmd>();
    cmd->cmdtype = EditCmd::kLogo;
    cmd->watermark = newimg;
    cmd->imageind = imageind;
    cmd->tmpimg = tmpimg;
    cmd->ratioind = i3ind;
    cmd->styleind = i4ind;
    cmd->shapeind = i5ind;
    return cmd;
}

int VideoLogoTool::barButtonClicked_ptr_index(QKTabBar *bar, int64_t ptr, int)
{
    switch (barTag(bar)) {
    case kStickerBar:
        // Entry 0 is the photo entry. Clicking it only opens the picker and leaves imageind as it
        // was; photoPicked switches to the photo once one is chosen.
        if (ptr == 0) {
            openPhotoPicker();
            return 0;
        }
        imageind = int(ptr);
        break;
    case kPositionBar:
        i3ind = int(ptr);
        break;
    case kSizeBar:
        i4ind = int(ptr);
        break;
    case kMarginBar:
        i5ind = int(ptr);
        break;
    // A click on a bar this tool did not add changes nothing and redraws nothing.
    default:
        return 0;
    }
    updateUI();
    return 0;
}

CanvasToolFrame::PictureMaker VideoLogoTool::photoMaker() const
{
    return placer();
}

CanvasToolFrame::PhotoKeeping VideoLogoTool::photoKeeping()
{
    // The picked photo's file name comes from nextPhotoPath with the prefix "logo" and this tool's
    // own counter.
    return {fiximage, nextPhotoPath("logo", g_logoPhotos)};
}

void VideoLogoTool::photoPicked(const QImage &kept, const QString &file)
{
    // The picture is kept for drawing now and the file for the command, so
    // updateCmd_lastcmd_preimg can load the photo again.
    pickimg = kept;
    tmpimg = file;
    imageind = 0;
}

void VideoLogoTool::takePicture(const ToolPicture &made)
{
    newimg = made.picture;
}

QImage VideoLogoTool::logoPicture() const
{
    QImage logo;
    QString what = tmpimg;
    // imageind 0 means the picked photo. A positive index is a sticker file, e.g. 7 gives
    // icon007.png in sticker.bundle.
    if (imageind <= 0) {
        logo = pickimg;
    } else {
        what = QStringLiteral("%1/sticker.bundle/icon%2.png")
                   .arg(core::resourcesDirectory())
                   .arg(imageind, 3, 10, QLatin1Char('0'));
        if (QFileInfo::exists(what))
            logo = QImage(what);
    }
    // A missing sticker file and an empty photo both end here. The console line names the sticker
    // path or the photo's file.
    if (logo.isNull()) {
        core::consoleLog(QStringLiteral("logo %1 cannot be loaded").arg(what));
        logo = QImage(kStickerPixels, kStickerPixels, QImage::Format_ARGB32_Premultiplied);
        logo.fill(QColor(128, 128, 128));
    }
    return logo;
}

CanvasToolFrame::PictureMaker VideoLogoTool::placer() const
{
    // Uses the canvas picture's size when a canvas command exists, and the video's own size
    // otherwise.
    const core::Size canvas
        = dstimg.isNull() ? orgsize : core::Size{double(dstimg.width()), double(dstimg.height())};
    // The choices are copied into the maker, so a maker handed out keeps the choices of the moment
    // it was made.
    return [canvas, position = i3ind, size = i4ind, margin = i5ind](const QImage &logo) {
        return ToolPicture{placedLogoPicture(logo, canvas, position, size, margin), {}};
    };
}

void VideoLogoTool::updateImage()
{
    takePicture(placer()(logoPicture()));
}

void VideoLogoTool::updateUI()
{
    updateImage();
    layoutOverlay();
}

void VideoLogoTool::layoutOverlay()
{
    if (!overimg || !overimg3)
        return;
    overimg3->setImage(newimg);
    // On a canvas, the shared window layout places overimg. Otherwise overimg goes to getrc0(),
    // and the editor's preview is matched to it when there is an editor.
    if (!dstimg.isNull()) {
        layoutWindowOverlay(*this);
        overimg3->setGeometry(overimg->rect());
        return;
    }
    overimg->setGeometry(core::toQRect(getrc0()));
    overimg3->setGeometry(overimg->rect());
    if (ui::ImageView *picture = editor() ? editor()->previewImg() : nullptr)
        picture->setGeometry(overimg->rect());
}

void VideoLogoTool::updateCmd_lastcmd_preimg(const std::shared_ptr<EditCmd> &cmd,
    const std::shared_ptr<EditCmd> &lastcmd, const QImage &picture)
{
    if (!cmd)
        return;
    // A local tool that is never shown, so the on-screen tool's state is untouched. Only the
    // fields updateImage reads are filled in.
    VideoLogoTool tool;
    tool.takeChoice(*cmd);
    // The command stores only the photo's file, so the photo is read back from that file.
    if (tool.imageind == 0)
        tool.pickimg = UIImage::imageWithContentsOfFile(tool.tmpimg).bitmap();
    tool.orgimg = picture;
    tool.orgsize = core::Size{double(picture.width()), double(picture.height())};
    if (lastcmd) {
        tool.dstimg = lastcmd->watermark;
        tool.dstrc = lastcmd->waterrect;
    }
    tool.updateImage();
    // Only the picture is replaced; the command's choices and photo file stay.
    cmd->watermark = tool.newimg;
}

#include "moc_VideoLogoTool.cpp"
