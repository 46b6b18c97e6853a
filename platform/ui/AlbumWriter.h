#pragma once

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QUrl>

#include <functional>

namespace ui {

// Saves finished videos into the user's saved-videos album, a folder (core::albumDirectory()
// unless another is given). Each video is copied under a name of its own next to the others;
// the copy appears there under that name only once it is whole. The copy runs on a background
// queue and the answer comes back on the main queue.
class AlbumWriter {
public:
    // The album's error codes. Access refused by the file system counts as the user's privacy
    // setting (-3311), a read-only album as a refusal for everyone (-3312).
    static constexpr int kAccessUserDenied = -3311;
    static constexpr int kAccessGloballyDenied = -3312;
    static constexpr int kDataUnavailable = -3303; // the video to save cannot be read
    static constexpr int kWriteFailed = -3302;

    struct Result {
        QUrl assetURL; // the saved copy; empty on failure
        int errorCode = 0; // 0 after success
        QString localizedDescription; // what went wrong, for the user
        bool succeeded() const { return errorCode == 0; }
    };
    using Completion = std::function<void(const Result &result)>;

    // An empty folder means the user's album folder, looked up at each write.
    explicit AlbumWriter(QString albumFolder = {});
    virtual ~AlbumWriter() = default;

    // Copies the video at `path` into the album on a background queue; `completion` runs once
    // on the main queue.
    virtual void writeVideoAtPathToSavedPhotosAlbum(const QString &path, Completion completion);

    // The copy itself, on the caller's thread.
    Result writeVideo(const QString &path) const;

    // The album's answer for a system error number met while writing into the album.
    static Result failureForErrno(int errnoValue);

protected:
    // Links `to` to the file at `from`; 0 or the error number. Tests stand in for a file
    // system without hard links here.
    virtual int hardLink(const QByteArray &from, const QByteArray &to) const;

private:
    QString moveUnderFreeName(
        const QString &partial, const QString &folder, const QFileInfo &video, int *error) const;

    QString m_albumFolder;
};

} // namespace ui
