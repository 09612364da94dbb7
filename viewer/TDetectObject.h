// TDetectObject: the list entry that owns one copy of a hit.
#pragma once

#include "viewer/TDetect.h"

namespace viewer {

class TDetectObject {
public:
    explicit TDetectObject(const TDetect& hit) : hit_(hit) {}

    const TDetect& hit() const { return hit_; }

private:
    TDetect hit_;
};

} // namespace viewer
