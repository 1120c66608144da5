#pragma once

#include "RotaMenu.h"

#include <QPointer>

class PosicaoDispositivo;
class QLineEdit;
class TCliente;
class TfrmCadCliente;
class TfrmVisitas2;
class TPopDialog;
enum class TTipoCadCliente;

// The menu's customer roads: a new customer (after the CPF/CNPJ check), editing one, and the visits map.
class TRotasCliente : public TRotaMenu {
public:
    explicit TRotasCliente(TMenuCompartilhado& menu);

    void acClienteNovo();
    void acClienteEditar();
    void acClienteVisitas();
    // Opens the customer registration, also for a customer refused by the factory.
    void abrirCadastroCliente(TCliente cliente, TTipoCadCliente tipo);

    TPopDialog* PromptCPF() const;
    // Closes the CPF/CNPJ prompt, emptied for the next customer.
    void FecharPromptCPF();
    // The customer registration opened by Inserir or Editar, while it is open.
    TfrmCadCliente* CadastroCliente() const;
    TfrmVisitas2* Visitas() const;

private:
    QPointer<TPopDialog> FPopValidaCNPJ;
    QLineEdit* FEdtCnpj = nullptr;
    QPointer<TfrmCadCliente> FCadastroCliente;
    QPointer<TfrmVisitas2> FVisitas;
    PosicaoDispositivo* FPosicao = nullptr; // the device's position, for the maps
};
