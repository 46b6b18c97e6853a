/*
 * Drives the live preview. create() makes a fresh still source, an optional lookup stage and six
 * standard stages, and links them from source through lookup, hsb, tone, rgb, contrast, white
 * balance and vignette to the view. It then calls adjust(), which writes every stage from param
 * and renders. Most setters store one field and call adjust(). Colour picks, map colours and
 * brightness call create() instead, and only create() rebuilds the lookup table.
 */
#include "engine/ColorStages.h"
#include "engine/ColorVideoParam.h"
#include "engine/ProcessPictureSync.h"

void ColorVideoParam::create()
{
    // Every stage pointer is replaced below, so no filter of an earlier chain is reused.
    source = gpu::StillPicture::create(input);
    hsb = gpu::HueSaturationBrightnessFilter::create();
    map.reset();
    // The table is built from param here only, so pick and map colour changes show only after
    // create().
    const QImage table = createMap(&param);
    if (!table.isNull())
        map = LookupImageFilter::initWithImage(table);
    // With no source the stages are still made and linked from hsb onward, so adjust() can set
    // them.
    if (source) {
        if (map) {
            source->addTarget(map);
            map->addTarget(hsb);
        } else {
            source->addTarget(hsb);
        }
    }
    tone = gpu::ToneCurveFilter::create();
    rgb = gpu::RgbFilter::create();
    con = gpu::ContrastFilter::create();
    whi = gpu::WhiteBalanceFilter::create();
    wig = gpu::VignetteFilter::create();
    hsb->addTarget(tone);
    tone->addTarget(rgb);
    rgb->addTarget(con);
    con->addTarget(whi);
    whi->addTarget(wig);
    // The view is held by QPointer; once it is gone the chain simply ends at the vignette.
    if (outview)
        wig->addTarget(outview->input());
    adjust();
}

void ColorVideoParam::adjust()
{
    // Nothing to set before the first create().
    if (!hsb)
        return;
    // setHsbStage composes onto hsb's matrix, so without this reset each call would stack onto the
    // previous settings.
    hsb->reset();
    setHsbStage(*hsb, param);
    setRgbStage(*rgb, param);
    setContrastStage(*con, param);
    setWhiteBalanceStage(*whi, param);
    setVignetteStage(*wig, param);
    setToneStage(*tone, param);
    processPictureSync(source);
}

void ColorVideoParam::update()
{
    processPictureSync(source);
}

void ColorVideoParam::adjustBrightness(float v)
{
    param.bri = v;
    // Unlike the other slider values, brightness rebuilds the whole chain instead of re-rendering.
    create();
}

void ColorVideoParam::adjustSaturation(float v)
{
    param.sat = v;
    adjust();
}

void ColorVideoParam::adjustHue(float v)
{
    param.hue = v;
    adjust();
}

void ColorVideoParam::adjustRed(float v)
{
    param.rm = v;
    adjust();
}

void ColorVideoParam::adjustGreen(float v)
{
    param.gm = v;
    adjust();
}

void ColorVideoParam::adjustBlue(float v)
{
    param.bm = v;
    adjust();
}

void ColorVideoParam::adjustCon(float v)
{
    param.con = v;
    adjust();
}

void ColorVideoParam::adjustTemp(float v)
{
    param.temp = v;
    adjust();
}

void ColorVideoParam::adjustTint(float v)
{
    param.tint = v;
    adjust();
}

void ColorVideoParam::adjustVigStart(float v)
{
    param.start = v;
    adjust();
}

void ColorVideoParam::adjustVigEnd(float v)
{
    param.end = v;
    adjust();
}

void ColorVideoParam::adjustVigColor(colorbase c)
{
    param.vigcolor = c;
    adjust();
}

void ColorVideoParam::adjustCurve_tool(const float *points, int tool)
{
    // Tool 1 to 4 picks the curve, and points must hold six floats (three x, y pairs); a null
    // pointer or any other tool stores nothing but still re-renders.
    float *curves[] = {param.ball, param.bred, param.bgreen, param.bblue};
    if (points && tool >= 1 && tool <= 4)
        std::copy(points, points + 6, curves[tool - 1]);
    adjust();
}

void ColorVideoParam::adjustColor1(colorcc c)
{
    // Keep picks change the lookup table, so this and the recolour setters rebuild the chain.
    param.c1 = c;
    create();
}

void ColorVideoParam::adjustColor2(colorcc c)
{
    param.c2 = c;
    create();
}

void ColorVideoParam::adjustColor3(colorcc c)
{
    param.c3 = c;
    create();
}

void ColorVideoParam::adjustReColor1(recolorcc c)
{
    param.rc1 = c;
    create();
}

void ColorVideoParam::adjustReColor2(recolorcc c)
{
    param.rc2 = c;
    create();
}

void ColorVideoParam::adjustReColor3(recolorcc c)
{
    param.rc3 = c;
    create();
}

void ColorVideoParam::adjustMap1(colorbase c)
{
    // Setting either end switches the map on; an end never set stays 0, black.
    param.bmap = 1;
    param.map1 = c;
    create();
}

void ColorVideoParam::adjustMap2(colorbase c)
{
    param.bmap = 1;
    param.map2 = c;
    create();
}
