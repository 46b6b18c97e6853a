#pragma once

namespace ui {

// Views added to a shown view are shown, as on the phone, where a view added to a visible
// superview is visible unless it was hidden. Qt leaves a widget that is created in, or moved
// into, an already shown parent hidden until someone calls show(), which code written for the
// phone forgets: a control made after its panel was shown never appears, and no tap reaches
// it. Once this rule is installed such a widget is shown as soon as the event loop runs, unless
// the code hid it itself (hide(), setVisible(false)) or it is a window of its own. It is
// installed when the application starts in every program that uses the phone window or view
// controllers (they call this, which also links it in); installing it again does nothing. Each
// widget it shows is logged under the debug level of "reelhue.ui.views". Main thread only.
void keepAddedViewsShown();

} // namespace ui
