#pragma once

#include <QList>
#include <QPointF>

// Where the touches of one event are, in the watched view: landing, moving and lifting.
class TapEventDelegate {
public:
    virtual void tapBegin(const QList<QPointF> &touches) = 0;
    virtual void tapMove(const QList<QPointF> &touches) = 0;
    virtual void tapEnd(const QList<QPointF> &touches) = 0;

protected:
    ~TapEventDelegate() = default;
};
