#pragma once

#include "uPesquisa.h"

#include <QLineEdit>

// The customer search: name, tax number, code, group and city, searched together by "Pesquisar"; one
// customer, or several with CheckList.
class TPesquisaCliente : public TPesquisa {
    Q_OBJECT
public:
    explicit TPesquisaCliente(QWidget* AOwner, const QString& Conexao, bool CheckList = false,
                              bool ListarBloqueados = false, int TabPreco = 0, int Preposto = 0,
                              int Repres = 0);

    bool CheckList;
    bool ListarBloqueados;
    int TabPreco;
    int Preposto;
    int Repres;
    bool NFTriangular = false;
    // Who is logged in: the representative's code and whether the person is a sub-agent.
    int RepresLogado = 0;
    bool SubAgenteLogado = false;

    // The customer chosen by the last OK (single choice).
    QString Codigo;
    QString Nome;
    // Receives the local code of the customer (several: joined by ","; none chosen: empty).
    std::function<void(const QString& Codigo)> onOKClick;

    void ReiniciarArgumentos() override;
    void Limpar() override;
    void Pesquisar();
    // The group or city choice opened from this dialog, while it is open; none otherwise.
    TPesquisa* EscolhaAberta() const;

    QLineEdit* edtNome;
    QLineEdit* edtCNPJ;
    QLineEdit* edtCodigo;
    QLineEdit* edtGrupo;
    QLineEdit* edtCidade;

    static inline const QString SemRepresentante = QStringLiteral("NENHUM REPRESENTANTE VINCULADO.");

protected:
    void PreencherLista() override;
    void Confirmar() override;
    QWidget* CampoInicial() const override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void escolherGrupo();
    void escolherCidade();
    QString FGrupo, FCidade, FUF;
    QPointer<TPesquisa> FEscolha;
};
