// The control's automation members, carried out on a Player.
#pragma once

#include "standins/flash/player.h"

namespace tolvex::standin {

// IDispatch::Invoke. The arguments must fit the member's declaration in `type`.
HRESULT InvokeMember(Player& player, ITypeInfo& type, DISPID id, WORD kind, DISPPARAMS& parameters,
                     VARIANT* result);

// Puts each property that the bag has a value for.
void LoadProperties(Player& player, IPropertyBag& bag);

}  // namespace tolvex::standin
