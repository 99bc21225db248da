/*
 * Chains closers around MenuWidgets::close: the closer added last is asked first, and the function
 * it replaced runs only when that closer declines.
 */
#include "game/widgets/WidgetClose.h"

#include <utility>

#include "game/menu/MenuWidgets.h"

namespace gld {

void WidgetClose::add(Closer closer) {
    auto before = MenuWidgets::close;
    MenuWidgets::close = [closer = std::move(closer), before = std::move(before)](DisplayObject& widget) {
        if (closer && closer(widget)) return;
        if (before) {
            before(widget);
            return;
        }
        widget.removeFromParent(true);
    };
}

}  // namespace gld
