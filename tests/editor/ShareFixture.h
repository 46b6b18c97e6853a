#pragma once

#include "editor/AppDelegate.h"
#include "editor/CaptureViewController.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <gtest/gtest.h>

namespace ui {
class ActionSheet;
class AlertView;
} // namespace ui

// The share sheet's targets by their place on it.
enum ShareTarget { kVine = 0, kInstagram = 1, kFacebook = 2, kEmail = 3, kPhotos = 4, kMore = 5 };

// The names of the files in `folder` that match `pattern`, sorted.
QStringList entries(const QString &folder, const QString &pattern = QStringLiteral("*"));
// The alerts up and not closing, and the sheet up, anywhere in the application.
QList<ui::AlertView *> openAlerts();
ui::ActionSheet *openSheet();

// The main screen as the app starts it, with a short clip of one colour loaded in place of
// the sample, no application registered for videos and no mail handler. The Vine post form is
// a stand-in that notes what it was given.
class ShareTest : public ::testing::Test {
protected:
    ShareTest();
    ~ShareTest() override;

    void load(const QString &path);
    // Runs a target as a tap on the share sheet does.
    void choose(int target);
    // Waits for the export to end and its completion to have run.
    bool exportEnded();
    // The open alert's title, message and first button, which is then tapped; empty when no
    // alert comes.
    QString alertText();
    QString temporary() const;

    // The (video, poster) pairs the post form was opened with.
    QList<QPair<QString, QString>> vineForms;
    AppDelegate delegate;
    CaptureViewController *screen = nullptr;
    QList<QUrl> opened;

private:
    MainScreenFactories formRecorder();
};
