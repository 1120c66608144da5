/*
 * Defines the four shared module pointers, null until assigned elsewhere.
 */
#include "DataModules.h"

TdmServices* dmServices = nullptr;
TdmSincronia* dmSincronia = nullptr;
TdmGlobal* dmGlobal = nullptr;
TdmImpressao* dmImpressao = nullptr;
