// Qt's application object for drawing without a window.
#pragma once

#include <memory>

class QGuiApplication;

namespace qv::cli {

// Starts Qt for drawing into images, on the offscreen platform unless QT_QPA_PLATFORM names
// another: qvc needs no display. [argc] and [argv] must outlive the result.
std::unique_ptr<QGuiApplication> StartGraphics(int& argc, char** argv);

}  // namespace qv::cli
