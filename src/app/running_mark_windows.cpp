// The Windows side of the running program's mark (app/running_mark.h).
#include "app/running_mark.h"

#include <windows.h>

namespace kandelo::app {

RunningMark::RunningMark()
    : handle_(CreateMutexW(nullptr, FALSE, L"" KANDELO_RUNNING_MARK))
{
}

RunningMark::~RunningMark()
{
    if (handle_)
        CloseHandle(handle_);
}

} // namespace kandelo::app
