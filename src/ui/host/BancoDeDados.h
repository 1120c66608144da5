#pragma once

#include <QWidget>

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TdmGlobal;
class TdmServices;

// The device window's "Banco de dados": the factory databases of this installation, each of which can be
// checked, repaired (rebuilt from what can still be read, keeping every order, customer and visit that can
// be read) or downloaded again from the maker's maintenance service. The outcome is written in the window.
// Desktop tooling around the device, not one of its screens.
class TfrmBancoDeDados : public QWidget {
    Q_OBJECT
public:
    TfrmBancoDeDados(TdmGlobal& global, TdmServices& servicos, QWidget* parent = nullptr);

    // Lists the factories of the manager database again.
    void Recarregar();
    // The database file of the chosen factory (a path in the database folder), empty when none is chosen.
    QString Escolhido() const;

    QListWidget* lstBancos;
    QPushButton* btnVerificar;
    QPushButton* btnReparar;
    QPushButton* btnBaixar;
    QPlainTextEdit* txtResultado;

Q_SIGNALS:
    // A download again ended (true when the maker's copy took the file's place).
    void downloadTerminado(bool ok);

private:
    void verificar();
    void reparar();
    void baixarNovamente();
    void ocupado(bool sim);

    TdmGlobal& FGlobal;
    TdmServices& FServicos;
};
