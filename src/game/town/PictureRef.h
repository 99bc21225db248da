#pragma once
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/values/Value.h"

namespace gld {

// A display object as the town's screens hand it to scripts in their fields: null when it is
// missing or disposed.
inline Value pictureRef(const std::shared_ptr<DisplayObject>& o) {
    if (!o || o->isDisposed()) return Value::null();
    return Value(std::static_pointer_cast<ValueObject>(o));
}

}  // namespace gld
