#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

// A database copy the central service offers at login: `codigo` is the file name, `nome` its label.
struct TBancoOferecido {
    QString Codigo;
    QString Nome;
};

enum class TTipoMensagem { Informacao, Aviso, Erro };

// What the server calls show the user. The screens install the real dialogs; until then messages go to
// the log. Called on the main thread only.
class ServiceFeedback {
public:
    virtual ~ServiceFeedback() = default;

    virtual void Mensagem(TTipoMensagem tipo, const QString& texto);
    // The busy indicator over `parent` (a screen area; nullptr for the current screen).
    virtual void ExibirAguarde(QObject* parent, const QString& texto) {}
    virtual void FecharAguarde(QObject* parent) {}
    // The login check found database copies on offer: the screen opens its picker with them.
    virtual void ExibirBancos(const QList<TBancoOferecido>& bancos) {}

    static ServiceFeedback& instance();
    // Installs the presenter (nullptr restores the logging one).
    static void install(std::shared_ptr<ServiceFeedback> feedback);
};
