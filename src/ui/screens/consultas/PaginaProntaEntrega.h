#pragma once

#include "TPaginaConsulta.h"

class TCampoEscolha;
class TProntaEntregaItem;
class TVXDotz;
class TVXPageItems;
class TouchLineEdit;

// "Pronta entrega": the factory's stock for ready delivery, as the lots the representative may sell,
// for reading only, a page of cards at a time.
class TPaginaProntaEntrega : public TPaginaConsulta {
    Q_OBJECT
public:
    TPaginaProntaEntrega(const TContextoConsulta& contexto, QWidget* tela);
    void Reiniciar() override;
    void Pesquisar() override;
    QList<TProntaEntregaItem*> Cartoes() const;

    TouchLineEdit* edtReferencia;
    TCampoEscolha *edtPadronizacao, *edtMarca, *edtLinha;
    TVXPageItems* pgCartoes;
    TVXDotz* dotsCartoes;

protected:
    void Mostrar(const QJsonObject& resposta) override;
    void Dispor(const QRect& area) override;

private:
    void mostrarEstoque(const QByteArray& texto);
    void limparCartoes();
};
