#pragma once

#include "RotaMenu.h"

#include <QPointer>

class TfrmConsulta;
enum class TTipoPaginaConsulta;

// The menu's query road: the online queries' screen, kept for the run while the factory and the person
// stay the same.
class TRotasConsulta : public TRotaMenu {
public:
    explicit TRotasConsulta(TMenuCompartilhado& menu);

    // Opens the query screen (creating it for the current factory) on one of its pages.
    void abrirConsulta(TTipoPaginaConsulta pagina);
    // The query screen, once opened.
    TfrmConsulta* Consulta() const;

private:
    QPointer<TfrmConsulta> FConsulta;
};
