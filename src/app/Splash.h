// The splash window shown while the program starts: the program's name on a plain panel.
#pragma once

#include <QWidget>

namespace qv::app {

class TSplash final : public QWidget {
public:
    // A splash showing [title], its font lowered point by point until it fits.
    explicit TSplash(const QString& title);

    // Shows the splash and paints it at once, before the event loop runs.
    void ShowNow();
};

}  // namespace qv::app
