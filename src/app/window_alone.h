#pragma once

#include <functional>
#include <memory>

class QApplication;

namespace kandelo::app {

// The application object for a window the command line opens by itself. A
// display that cannot be opened (DISPLAY naming no server) ends the program
// with `refuse`, which says so in one line and gives the exit status, rather
// than with Qt's report and an abort. Qt's messages while it starts are held
// back and passed on once it has started.
std::unique_ptr<QApplication> windowApplication(int& argc, char** argv, std::function<int()> refuse);

} // namespace kandelo::app
