#pragma once

#include "platform/gpu/BakedTable.h"
#include "platform/gpu/Filter.h"
#include "platform/gpu/Rgba.h"

#include <QString>

#include <memory>
#include <mutex>

namespace gpu {

class Framebuffer;
class UniformWriter;

// A filter that computes each output pixel from the same input pixel (plus its position and
// any tables it holds). Its shader is one GLSL ES 1.00 function, so a connected run of such
// filters (each with one target) renders as a single fused pass: on a CPU-only GL a full-frame
// pass is the unit of cost. Only the last filter of a run holds a result afterwards; it is of
// the picture's size, or smaller where every target of the run uses less (Input::usefulSize).
//
// Settings may be changed from any thread between runs; rendering happens on the processing
// thread.
class PixelFilter : public Filter {
public:
    void newFrameReady(
        const std::shared_ptr<Framebuffer> &frame, double time, int location) override;
    PixelFilter *fusableFilter() override;

    // The CPU twin: what the filter makes of `in` at picture position (x, y), both 0 to 1 with
    // (0, 0) the top left.
    virtual Rgba reference(Rgba in, float x, float y) const = 0;
    // True when the current settings leave every picture unchanged.
    bool isNeutral() const;

protected:
    // The Qt resource of the shader: uniforms and `vec4 apply(vec4 color, vec2 position)`.
    virtual QString shaderResource() const = 0;
    // Called with the settings locked, on the processing thread.
    virtual void setUniforms(UniformWriter &writer) const = 0;
    virtual bool neutral() const { return false; }
    // True when the result depends on where the pixel is, not only on its colour.
    virtual bool usesPosition() const { return false; }
    // A frame at a texture location other than 0; ignored unless a filter takes a table.
    virtual void secondFrameReady(const std::shared_ptr<Framebuffer> &, int) { }
    // False while the filter waits for more than its picture (a table).
    virtual bool readyToRender() const { return true; }
    // Called after the filter took part in a pass.
    virtual void frameConsumed() { }
    // Renders a picture that arrived before the filter was ready; processing thread.
    void renderPendingPicture(double time);

    mutable std::mutex m_settingsMutex;

private:
    void renderRun(double time);

    std::shared_ptr<Framebuffer> m_picture;
    std::shared_ptr<Framebuffer> m_ownFramebuffer;
    BakedTable m_bakedTable; // of the runs this filter heads

    friend class FusedPass;
};

} // namespace gpu
