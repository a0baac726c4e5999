#pragma once
// The code of the in/out error a step raises, for comparing in one expectation.

#include "vcl/sysutils.h"

// 0 when the step raises nothing.
template <class Step>
int IoErrorOf(Step&& step) {
    try {
        step();
    } catch (const EInOutError& e) {
        return e.ErrorCode();
    }
    return 0;
}
