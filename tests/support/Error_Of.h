#pragma once
// The number of the run-time error an action raises, 0 when it raises none.
#include <functional>

#include "platform/VbError.h"

inline int Error_Of(const std::function<void()>& action)
{
    try {
        action();
    } catch (const VbError& e) {
        return e.Number;
    }
    return 0;
}
