#pragma once

class QWidget;

// The login area's templates on the template screen: the settings ("layProxy"), the maintenance-script
// prompt ("layScripts"), the password change ("layAlterarSenha") and the new customer's CPF/CNPJ ("layCPF").
// Parts are found by name.
void RegistrarModelosLogin();

// A labelled text field of the templates: the field is named `nome`.
QWidget* CampoComRotulo(QWidget* pai, const QString& rotulo, const QString& nome, bool senha = false);
