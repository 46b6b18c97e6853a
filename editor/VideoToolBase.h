#pragma once

#include "editor/ToolEditor.h"
#include "engine/EditCmd.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

// The interface every tool implements. The main screen creates one tool per opening with
// itself as the editor, calls setup once the tool is current, updateImage after every seek,
// nowCmd on Apply and cleanup when the tool closes. The tool holds its editor weakly and never
// outlives its opening. Main thread only.
class VideoToolBase : public QObject {
    Q_OBJECT
public:
    explicit VideoToolBase(ToolEditor *editor = nullptr);

    // Stores the editor (weakly) and returns the tool.
    VideoToolBase *initWithEditor(ToolEditor *editor);

    // A new still preview after a seek.
    virtual void updateImage(const QImage &image);
    // The title shown while the tool is open.
    virtual QString toolname() const;
    // The tool's edit, or null when it has none.
    virtual std::shared_ptr<EditCmd> nowCmd();
    // The height of the bottom panel in points.
    virtual float barheight() const;
    virtual void setup();
    virtual void cleanup();

    ToolEditor *editor() const { return m_editor; }
    void setEditor(ToolEditor *editor) { m_editor = editor; }

private:
    QPointer<ToolEditor> m_editor;
};
