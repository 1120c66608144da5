#pragma once

#include "TPaginaConsulta.h"

class TCampoEscolha;
class TProntaEntregaItem;
class TVXScrollBox;
class TouchLineEdit;

// "Pronta entrega": the factory's stock for ready delivery, as the lots the representative may sell,
// for reading only.
class TPaginaProntaEntrega : public TPaginaConsulta {
    Q_OBJECT
public:
    TPaginaProntaEntrega(const TContextoConsulta& contexto, QWidget* tela);
    void Reiniciar() override;
    void Pesquisar() override;
    const QList<TProntaEntregaItem*>& Cartoes() const { return FCartoes; }

    TouchLineEdit* edtReferencia;
    TCampoEscolha *edtPadronizacao, *edtMarca, *edtLinha;

protected:
    void Mostrar(const QJsonObject& resposta) override;
    void Dispor(const QRect& area) override;

private:
    void mostrarEstoque(const QByteArray& texto);
    void limparCartoes();
    TVXScrollBox* FLista;
    QWidget* FConteudo;
    QList<TProntaEntregaItem*> FCartoes;
};
