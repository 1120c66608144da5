#pragma once

#include <QString>
#include <functional>

class TdmServices;
class TdmGlobal;
class ProgressView;

// The first load of a person whose records are not in the factory database yet (`ImportarRepres`): the
// representatives (for a sub-agent, its sub-agent rows first, then its representative) are paged from the
// gateway into the factory database open in `global`, and the catalogue is marked as not up to date.
// `aoTerminar` runs on the main thread with true once every page is in; the caller then fills the person and
// starts the catalogue update with the same dialog. On a failed query the user has been told and it gets
// false.
void ImportarRepres(TdmGlobal& global, TdmServices& servicos, int represLogado, const QString& tipo,
                    ProgressView* dialogo, std::function<void(bool carregado)> aoTerminar);
