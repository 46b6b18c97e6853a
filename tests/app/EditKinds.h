#pragma once

#include <QString>
#include <vector>

class EditingSession;

// The kinds of edit a user makes on the main screen, each made as a user makes it (taps and
// drags on the window), with the tool's still checked before Apply when the session asks,
// and the session's model moved on to what the edit should do.
struct EditKind {
    QString name;
    void (*make)(EditingSession &session);
};

// Every kind: colour, crop (centred, off-centre), quarter turn, mirror with straighten,
// square canvas, shape canvas, frame, logo, video in photo, trim (keep, cut) and dub.
const std::vector<EditKind> &editKinds();
// The kind named `name`; fails the running test when there is none.
const EditKind &editKind(const QString &name);
