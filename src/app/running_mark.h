#pragma once

namespace kandelo::app {

// The sign, for as long as the program runs, that it runs: the installer and
// the uninstaller look for it before they replace or remove the program's
// files, and ask the user to end the program first. On Windows a mutex named
// KANDELO_RUNNING_MARK (CMakeLists.txt, whence the installer takes it too);
// other systems replace a running program's files without harm and need none.
class RunningMark {
public:
    RunningMark();
    ~RunningMark();
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;

private:
    void* handle_ = nullptr;
};

} // namespace kandelo::app
