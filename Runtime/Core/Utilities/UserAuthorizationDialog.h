#pragma once
// The host game object of the user-authorization dialog: created while the dialog is
// wanted, destroyed when it no longer is.
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/GameObjects/GameObject.h"

struct UserAuthorizationDialogState
{
    bool wanted = false;
    PPtr<Orvex::GameObject> host;
};

// While wanted: the host's script component (created with the host when there is none yet;
// null when the script is missing). Otherwise the host is destroyed and the answer is null.
Orvex::Component* GetUserAuthorizationDialog(UserAuthorizationDialogState& state);
