/*
 * Throws ArithmeticError out of line for the inline checked operations.
 */
#include "core/checked.h"

namespace kandelo::core::checked {

void raise(ArithmeticError::Kind kind)
{
    throw ArithmeticError(kind);
}

} // namespace kandelo::core::checked
