#pragma once

namespace gld {

// Scripted play's reach into the shops: the base shop's operations as methods of every shop
// class (currentMenu.returnToShopIntro("..."), currentMenu.doTransaction(150, "buying", "gold"),
// currentMenu.viewEquipment("sword", 3), ...), registered from one table.
void registerShopScript();

}  // namespace gld
