// The POSIX side of the running program's mark (app/running_mark.h): none.
#include "app/running_mark.h"

namespace kandelo::app {

RunningMark::RunningMark() = default;

RunningMark::~RunningMark() = default;

} // namespace kandelo::app
