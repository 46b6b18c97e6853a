#pragma once

#include "engine/ColorVideoParam.h"
#include "engine/FrameBufferObject.h"
#include "engine/GlPrograms.h"
#include "platform/core/Geometry.h"
#include "platform/core/TimedMutex.h"
#include "platform/gpu/TextureInput.h"
#include "platform/gpu/TextureOutput.h"

#include <QImage>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class VideoItem;

// The process-wide frame cache between the compositor's renderer and the colour filters. It
// holds the filter chain of the newest render item, copies every rendered frame into its own
// target, runs the chain on that copy and writes the result back into the frame. It keeps the
// last unfiltered frame for the still preview, the last finished frame for the GL view while a
// draw hook is set (the picture a frame for a screen was read back as, shared rather than
// copied, or else a GPU copy), a one-shot hook run at the next frame and a draw hook posted to
// the main queue after every frame.
//
// Frames pass one at a time (the frame lock, held across the filter wait); the GL mutex is
// given up while a frame waits for the chain, so the main thread's GL work goes on meanwhile,
// and the main thread never waits long for either lock.
class OverCache final : public gpu::TextureOutputDelegate,
                        public std::enable_shared_from_this<OverCache> {
public:
    using Hook = std::function<void()>;

    // How long a frame waits for the filter chain before it fails.
    static constexpr std::chrono::milliseconds kFilterWait{100000};

    // The one instance, made on first use and kept until releaseCache().
    static std::shared_ptr<OverCache> sharedCache();
    static void releaseCache();
    // A cache of its own, apart from the shared one: an export's frames go through it, so a
    // share never touches the chain, hooks or last frame the preview uses.
    static std::shared_ptr<OverCache> createPrivateCache();
    ~OverCache() override;

    // Replaces the cached item's targets and chain (main thread). The cache keeps its own copy
    // of `list`; the filters are connected input -> list[0] -> ... -> output. When a frame is
    // still in the chain after kMainThreadGlWait, that frame's successor makes the replacement
    // before it renders, so the main thread never waits out a slow chain.
    void cacheItem_ar(const std::shared_ptr<VideoItem> &item, const FilterList &list);
    // Deletes every target, program and connection the cache holds (as cacheItem_ar does).
    void destroyCache();
    // A texture holding a finished frame, with its size.
    struct FrameTexture {
        GLuint texture;
        int width;
        int height;
    };

    // Runs the chain on `frame` in place. The caller holds the GL lock with the shared context
    // current, as the renderer does; the lock is given up while the frame waits for the chain
    // and is held, with the context current, again on return. `time` is unused. False when
    // the chain did not answer in time: the frame is not a finished one then.
    bool render_tt(FrameBufferObject *frame, float time);
    // What render_tt does, except that the result is not written back into `frame`: returns
    // the texture that holds the frame to output (the frame's own, the cache's copy of it or
    // the chain's result), valid until the next frame; texture 0 when the chain did not
    // answer. The cache may take `frame`'s texture as its copy and leave its own in exchange,
    // so `frame`'s content is undefined afterwards; a renderer that reads the result straight
    // from the texture saves two full-frame copies. With `picture` the finished frame is also
    // read back into *picture (null when it cannot be), which the GL view then shows too: one
    // read-back serves both. It is read back at `pictureSize` (empty: `frame`'s size), or
    // larger where the draw hook's view shows frames larger (doWhenDraw), and the chain's last
    // pass renders at that size; the returned texture is then of that size too.
    FrameTexture renderFrame(
        FrameBufferObject *frame, float time, QImage *picture = nullptr, QSize pictureSize = {});
    // What sendFrame() did with a frame.
    enum class Sent {
        Failed, // nothing was sent (the GL context is gone): there is nothing to receive
        Kept, // sent, but the result is `frame`'s own texture: receive it before drawing there
        Taken, // sent, and `frame`'s texture may take the next frame before this one's result
    };
    // renderFrame() in two halves, for a renderer that converts its next frame while the chain
    // runs this one: sendFrame() starts `frame` through the chain as renderFrame() does (same
    // lock rules) and returns without waiting; receiveFrame() then waits for its result (giving
    // up the GL lock meanwhile) and answers as renderFrame() does. In between the cache holds
    // its frame lock: the sender receives its frame before anything else renders through the
    // cache. No picture is read back.
    Sent sendFrame(FrameBufferObject *frame);
    FrameTexture receiveFrame();
    // The chain's result for the frame in flight; on the kit's processing queue.
    void newFrameReadyFromTextureOutput(gpu::TextureOutput *output) override;
    // The last frame as it came in, before the filters; a null image until a frame of the
    // newest item was rendered, or when the GL lock is not free within kMainThreadGlWait.
    QImage getImage();
    // The one-shot hook run at the next rendered frame, on the rendering thread, before the
    // filters; an empty hook clears it.
    void doWhenRender(Hook hook);
    // The hook posted to the main queue after every rendered frame; empty clears it. `shownSize`
    // is the pixel size of the view the hook draws frames into, fitted with their aspect kept
    // (empty: the view needs whole frames): a frame read back as a picture is read no smaller
    // than that view shows it. `owner` is whoever set it, for forgetDrawHookOf().
    void doWhenDraw(Hook hook, QSize shownSize = {}, const void *owner = nullptr);
    // Clears the draw hook and its size when `owner` set the current one: a screen that goes
    // takes them along, so frames are no longer read back for a view nobody shows, and a hook
    // set since by someone else stays.
    void forgetDrawHookOf(const void *owner);

    // Each side truncated to a multiple of 16.
    static core::Size fixSize(core::Size size);

    // The newest finished frame for the GL view when it was read back as a picture (frames for
    // a screen); null when the newest is the GPU copy in buf(). Any thread.
    QImage shownPicture();

    // Read by the GL view under the GL lock. buf() is null until a frame was rendered with a
    // draw hook set.
    FrameBufferObject *buf() const { return m_buf; }
    const CopyProgram *copyh() const { return m_copyh; }
    const FilterList &ar() const { return m_ar; }
    // How many filters the frames are made with: the newest list asked for, which a frame
    // being made takes before the next one. Any thread.
    std::size_t filterCount();
    FrameBufferObject *obj() const { return m_obj; }

    // Tests shorten the wait to see what a chain that never answers does.
    void setFilterWaitForTesting(std::chrono::milliseconds wait) { m_filterWait = wait; }

private:
    // What a cacheItem_ar asks for: targets of this size (none when 0) and this chain.
    struct Replacement {
        int width = 0;
        int height = 0;
        FilterList list;
    };

    OverCache() = default;
    // Makes the replacement now, or leaves it to the next frame when one is in flight.
    void request(Replacement replacement);
    // Deletes what the cache holds and builds what `replacement` asks for. The frame lock and
    // the GL lock are held.
    void replace(const Replacement &replacement);
    void destroyHeld();
    void copyTexture(FrameBufferObject *into, const FrameTexture &from);
    // Both halves of a frame; with `mayTrade` `frame`'s texture may become the cache's copy,
    // with `picture` the result is read back into it. Nothing when the chain did not answer in
    // time.
    std::optional<FrameTexture> process(
        FrameBufferObject *frame, bool mayTrade, QImage *picture = nullptr, QSize pictureSize = {});
    // The first half: takes the frame lock, copies or trades `frame` in as the chain's input and
    // sends it on. The second: waits for the result, reads the picture (`frame` then serves as
    // scratch) and posts the draw hook; nothing when the chain did not answer in time.
    Sent startPass(FrameBufferObject *frame, bool mayTrade, bool withPicture, QSize pictureSize);
    std::optional<FrameTexture> finishPass(FrameBufferObject *frame, QImage *picture);
    // The size a picture of `frame` is read back at when the screen shows it at `shown`.
    QSize pictureSizeFor(const FrameBufferObject *frame, QSize shown);
    // The finished frame read back at `size` (scaled through `frame`, or a target of that size,
    // when the result is of another size).
    QImage readPicture(FrameBufferObject *frame, const FrameTexture &result, QSize size);
    // Runs the chain on `m_obj`; filterFrame() then waits for its result without the GL lock:
    // the result's texture, or nothing when the chain did not answer in time.
    void sendToChain();
    std::optional<FrameTexture> filterFrame();

    // One frame at a time through the targets and the chain; never waited for while holding
    // the GL lock, which its holder needs again after the filter wait.
    core::TimedMutex m_frameMutex;
    // The frame between the halves of its pass, holding the frame lock; only its sender
    // touches it.
    struct Pass {
        std::unique_lock<core::TimedMutex> frameLock;
        FrameTexture incoming;
        bool filtering;
        QSize shownSize; // the picture's size; empty without a picture
    };
    std::optional<Pass> m_pass;
    // A replacement the main thread could not make at once; the next frame makes it.
    std::mutex m_pendingMutex;
    std::optional<Replacement> m_pending;
    // The size of m_ar, readable from any thread without waiting for a frame.
    std::atomic<std::size_t> m_filterCount{0};

    // Targets and chain: changed holding the frame and GL locks, read holding either.
    FrameBufferObject *m_buf = nullptr;
    CopyProgram *m_copyh = nullptr;
    FilterList m_ar;
    FrameBufferObject *m_obj = nullptr;
    // Where a result is scaled to a picture's size before its read-back; made when needed.
    FrameBufferObject *m_shownTarget = nullptr;
    // Whether m_obj holds a frame; a new target holds no picture. Guarded by the GL lock.
    bool m_objHasFrame = false;
    std::shared_ptr<gpu::TextureInput> m_inp;
    std::shared_ptr<gpu::TextureOutput> m_outp;

    // The frame in flight: guarded by m_flightMutex. Each frame sent to the chain gets a token;
    // a result is taken only for the frame whose token is still waiting, so a result that
    // arrives after its frame gave up is dropped.
    std::mutex m_flightMutex;
    std::condition_variable m_flightDone;
    FrameTexture m_result{};
    bool s_ka = false;
    uint64_t m_lastToken = 0;
    uint64_t m_waitingToken = 0;
    uint64_t m_runningToken = 0; // the token of the run on the processing queue; only read there

    // The hooks and the shown picture, guarded by their own mutex, which nobody holds for long.
    std::mutex m_hookMutex;
    Hook m_renderHook;
    Hook m_drawHook;
    QSize m_drawSize;
    const void *m_drawOwner = nullptr;
    QImage m_shownPicture;
    std::atomic<std::chrono::milliseconds> m_filterWait{kFilterWait};
};
