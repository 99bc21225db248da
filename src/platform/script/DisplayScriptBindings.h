#pragma once

namespace gld {

// What scripts reach of the platform's display and service extras, so scenarios can stage them
// with no screen of the game around them:
//   constructors  TextInput(w, h[, face, size, colour]), Polygon(), Stroke(), Sprite3D(), Quad(w, h[, colour])
//   methods       <Stage|Sprite|Sprite3D>.addChild(object), Polygon.addVertex(x, y[, colour, alpha]),
//                 Stroke.addVertex(x, y[, thickness, colour, alpha]), Stroke.clear(), Stroke.isOnLine(x, y)
//   functions     Clipboard.setText(text), Clipboard.text(), LinkOpener.open(address),
//                 LinkOpener.opened() (the accepted addresses, oldest first)
// Text fields are typed into with the `type` and `key` commands once a `tap-at` has focused them.
void registerDisplayScriptBindings();

}  // namespace gld
