#pragma once

#include "sync/Notificacoes.h"
#include "toolkit/TGavetaLateral.h"

class QComboBox;
class TouchLineEdit;

// The notifications' filters drawer: situation, type, read state and period, with "Limpar" and
// "Pesquisar".
class TFiltroNotificacoesGaveta : public TGavetaLateral {
    Q_OBJECT
public:
    explicit TFiltroNotificacoesGaveta(QWidget* parent = nullptr);

    // The filters chosen; a date that is not a whole valid date counts as not set.
    TFiltroNotificacoes Filtro() const;
    void setFiltro(const TFiltroNotificacoes& filtro);

    QComboBox* cbSituacao;
    QComboBox* cbTipo;
    QComboBox* cbLido;
    TouchLineEdit* edtDataInicial;
    TouchLineEdit* edtDataFinal;
};
