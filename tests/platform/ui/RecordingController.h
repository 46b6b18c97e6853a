/*
 * Test controller that turns each life-cycle override into a "name:event" entry in a caller-owned
 * log, so tests can compare the exact call order across several controllers.
 */
#pragma once

#include "platform/ui/ViewController.h"

#include <QStringList>

// A controller that writes every life-cycle call into a shared log as "name:event".
class RecordingController : public ui::ViewController {
public:
    RecordingController(const QString &name, QStringList *log)
        : m_name(name)
        , m_log(log)
    {
    }

protected:
    void viewDidLoad() override { record("didLoad"); }
    void viewWillAppear(bool) override { record("willAppear"); }
    void viewDidAppear(bool) override { record("didAppear"); }
    void viewWillDisappear(bool) override { record("willDisappear"); }
    void viewDidDisappear(bool) override { record("didDisappear"); }

private:
    void record(const char *event)
    {
        m_log->append(m_name + QLatin1Char(':') + QLatin1String(event));
    }

    QString m_name;
    // Not owned; the log has to outlive the controller, because every life-cycle call writes to
    // it.
    QStringList *m_log;
};
