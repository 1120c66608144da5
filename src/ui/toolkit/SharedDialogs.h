#pragma once

#include <functional>

// The dialogs shared by every screen (the search-and-pick dialogs, the visit dialog) register how to free
// their instance; a screen closing for good frees them all. Holders are QPointers, so a freed dialog is
// simply created again by its next user.
void RegistrarDialogoCompartilhado(std::function<void()> liberar);
void LiberarDialogosCompartilhados();
