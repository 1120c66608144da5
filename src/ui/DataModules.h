#pragma once

#include "net/uDmServices.h"
#include "printing/uDMImpressao.h"
#include "store/udmGlobal.h"
#include "sync/udmSincronia.h"

// The application's data modules, created by the start-up in its fixed order and kept for the run. The
// screens reach them here; the core is handed what it needs by reference.
extern TdmServices* dmServices;
extern TdmSincronia* dmSincronia;
extern TdmGlobal* dmGlobal;
extern TdmImpressao* dmImpressao;
