// The services module in its own file: its progress interface and the screens' progress dialog share a
// name, so no file may include both.
#include "net/uDmServices.h"

TdmServices* CriarServicosDeTeste(TConfig& config) {
    dmServices = new TdmServices(config);
    return dmServices;
}

void LiberarServicosDeTeste(TdmServices* services) {
    if (dmServices == services) dmServices = nullptr;
    delete services;
}
