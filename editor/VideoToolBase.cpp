/*
 * Default implementations for tools: a tool that overrides nothing shows the title "Base", has no
 * edit, ignores previews and uses a 100-point panel.
 */
#include "editor/VideoToolBase.h"

VideoToolBase::VideoToolBase(ToolEditor *editor)
{
    initWithEditor(editor);
}

VideoToolBase *VideoToolBase::initWithEditor(ToolEditor *editor)
{
    m_editor = editor;
    return this;
}

void VideoToolBase::updateImage(const QImage &image)
{
    Q_UNUSED(image);
}

QString VideoToolBase::toolname() const
{
    return QStringLiteral("Base");
}

std::shared_ptr<EditCmd> VideoToolBase::nowCmd()
{
    return nullptr;
}

float VideoToolBase::barheight() const
{
    return 100;
}

void VideoToolBase::setup() { }

void VideoToolBase::cleanup() { }

#include "moc_VideoToolBase.cpp"
