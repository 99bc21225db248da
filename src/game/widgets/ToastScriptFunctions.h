#pragma once

namespace gld {

// Script functions that lay the floating texts on the top particle layer, for scenario checks and
// screenshots:
//   DamageSplat.show(amt, dFrame, word, stars, x, y)
//   MiniText.show(amt, x, y, style)        (amt a number or a text)
//   GiantTextAnim.show(goldText, silverText[, fadeOut])   (in the pool "scriptGiantText")
struct ToastScriptFunctions {
    static void registerAll();
};

}  // namespace gld
