#include "DataModules.h"

TdmServices* dmServices = nullptr;
TdmGlobal* dmGlobal = nullptr;
TdmImpressao* dmImpressao = nullptr;
