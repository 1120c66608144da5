#pragma once

#include "net/ServiceProgress.h"

#include <QString>

// The progress dialog of a headless run: one line on stderr, rewritten in place as the counter moves,
// a new line for each new step.
class ProgressLine : public ProgressView {
public:
    ~ProgressLine() override;
    void setDescricao(const QString& texto) override;
    void setContador(const QString& texto) override;
    void setPercentual(const QString& texto) override;
    double Maximo() const override { return FMaximo; }
    void setMaximo(double valor) override { FMaximo = valor; }
    double Valor() const override { return FValor; }
    void setValor(double valor) override { FValor = valor; }
    void Fechar() override;

private:
    void escrever();
    QString FDescricao, FContador, FPercentual, FEscrito;
    double FMaximo = 0, FValor = 0;
    bool FAberta = false;
};
