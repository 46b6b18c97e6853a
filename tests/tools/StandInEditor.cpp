/*
 * Hosts one tool at a time for the tool tests. open lays the GPU and still preview views over prc,
 * which comes from the root view's size and the tool's bar height, and then runs setup. apply
 * records the tool's command in the history, takes a colour command's values as the current record
 * and closes the tool. cancel, the destructor and a second open each run the tool's cleanup before
 * dropping it, and undo rebuilds the record from what the history keeps.
 */
#include "tests/tools/StandInEditor.h"

#include "platform/core/QtGeometry.h"
#include "platform/gpu/ImageView.h"
#include "platform/ui/ImageView.h"
#include "tests/TestSupport.h"
#include "tools/ColorTools.h"

#include <QWidget>

StandInEditor::StandInEditor(const QImage &still)
    : m_preview(still)
{
    view()->resize(375, 667);
    m_previewGPU = new gpu::ImageView(view());
    // Both previews stay hidden until a tool opens and are hidden again when it closes.
    m_previewGPU->hide();
    m_previewImg = new ui::ImageView(view());
    m_previewImg->setContentMode(ui::ImageView::ContentMode::AspectFit);
    m_previewImg->hide();
    view()->show();
}

StandInEditor::~StandInEditor()
{
    if (m_tool)
        m_tool->cleanup();
    m_tool.reset();
}

VideoToolBase *StandInEditor::open(std::unique_ptr<VideoToolBase> tool)
{
    if (m_tool)
        m_tool->cleanup();
    m_tool = std::move(tool);
    // An empty tool leaves the previews and prc as they were.
    if (!m_tool)
        return nullptr;
    const QSize screen = view()->size();
    // On the 375 x 667 view with a bar of 110, this gives (10, 98, 355, 449).
    m_prc = core::Rect(
        10, 98, float(screen.width() - 20), float(screen.height() - 88 - m_tool->barheight() - 20));
    m_isc = core::Size{double(m_preview.width()), double(m_preview.height())};
    m_previewGPU->setGeometry(core::toQRect(m_prc));
    m_previewGPU->show();
    m_previewImg->setImage(m_preview);
    m_previewImg->setGeometry(core::toQRect(m_prc));
    m_tool->setup();
    return m_tool.get();
}

VideoToolBase *StandInEditor::open(long long tag)
{
    return open(createColorTool(tag, this));
}

std::shared_ptr<EditCmd> StandInEditor::apply()
{
    std::shared_ptr<EditCmd> cmd = m_tool ? m_tool->nowCmd() : nullptr;
    // The command goes to the history whatever its type; only kColor replaces the record.
    m_history.doCmd(cmd);
    if (cmd && cmd->cmdtype == EditCmd::kColor)
        record = cmd->cp;
    cancel();
    return cmd;
}

void StandInEditor::cancel()
{
    if (m_tool)
        m_tool->cleanup();
    m_tool.reset();
    m_previewGPU->hide();
    m_previewImg->hide();
}

void StandInEditor::undo()
{
    m_history.undo();
    const ColorParam *last = m_history.lastColorParam();
    record = last ? *last : ColorParam{};
}

void StandInEditor::seekTo(const QImage &still)
{
    m_preview = still;
    if (m_tool)
        m_tool->updateImage(still);
}

QImage StandInEditor::nextShownFrame()
{
    bool shown = false;
    // Connecting before waiting counts only frames shown after this call, and disconnecting
    // afterwards stops the lambda writing to shown once that local is gone.
    QMetaObject::Connection connection
        = QObject::connect(m_previewGPU, &gpu::ImageView::frameShown, [&shown] { shown = true; });
    testsupport::runEventsUntil([&shown] { return shown; });
    QObject::disconnect(connection);
    return m_previewGPU->currentImage();
}

QImage flatPicture(const QColor &colour, QSize size)
{
    QImage picture(size, QImage::Format_RGBA8888);
    picture.fill(colour);
    return picture;
}

double meanLevel(const QImage &picture)
{
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    double sum = 0;
    for (int y = 0; y < rgba.height(); ++y) {
        const uchar *row = rgba.constScanLine(y);
        for (int x = 0; x < rgba.width(); ++x)
            sum += (row[4 * x] + row[4 * x + 1] + row[4 * x + 2]) / 3.0;
    }
    const double count = double(rgba.width()) * rgba.height();
    // An empty picture gives 0 instead of a division by zero.
    return count > 0 ? sum / count : 0;
}
