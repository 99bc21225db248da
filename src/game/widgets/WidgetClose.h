#pragma once
#include <functional>

#include "platform/display/DisplayObject.h"

namespace gld {

// The screens close every widget through one maker, MenuWidgets::close. Each widget adds its own
// closer here: a closer answers true when the widget is one of its kind and it has closed it;
// otherwise the widget goes to the closer that was there before (and, at the end of the chain, is
// removed and disposed).
struct WidgetClose {
    using Closer = std::function<bool(DisplayObject& widget)>;
    static void add(Closer closer);
};

}  // namespace gld
