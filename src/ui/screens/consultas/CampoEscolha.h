#pragma once

#include "screens/common/EscolhaPesquisa.h"
#include "toolkit/TouchComboBox.h"
#include "toolkit/TouchLineEdit.h"
#include "toolkit/pesquisa/uPesquisa.h"

#include <functional>

// A filter field filled by a picker: tapping it opens the picker; the field shows the description of the
// choice and keeps its code. Empty means "Todos".
class TCampoEscolha : public TouchLineEdit {
    Q_OBJECT
public:
    // `abrir` prepares the picker and hands back its choice through the given callback.
    using TAbrir = std::function<void(std::function<void(const QString& codigo, const QString& descricao)>)>;
    TCampoEscolha(const QString& nome, TAbrir abrir, QWidget* parent = nullptr);
    QString Codigo() const { return FCodigo; }
    void Escolher(const QString& codigo, const QString& descricao);
    void Limpar();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TAbrir FAbrir;
    QString FCodigo;
};

// A drop-down of fixed choices: the text cannot be typed over, a tap opens the list.
class TListaEscolha : public TouchComboBox {
    Q_OBJECT
public:
    explicit TListaEscolha(const QString& nome, const QStringList& itens = {}, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
};

// A date field "dd/mm/aaaa".
TouchLineEdit* CampoData(const QString& nome);
// Its text, empty when nothing was typed.
QString TextoData(const QLineEdit* campo);

// Opens the shared picker of kind T over `area` (after `preparar`); a choice fills the field, OK without
// one is refused with `recusa`.
template <class T>
TCampoEscolha::TAbrir AbrirPesquisa(QWidget* area, const QString& conexao, const QString& recusa,
                                    std::function<void(T*)> preparar = {}) {
    return [=](std::function<void(const QString&, const QString&)> escolher) {
        T* pesquisa = PesquisaCompartilhada<T>(area, conexao);
        if (preparar) preparar(pesquisa);
        pesquisa->onOKClick = [pesquisa, recusa, escolher](const QString& codigo, const QString& descricao) {
            AoEscolher(pesquisa, recusa, [escolher, descricao](const QString& escolhido) {
                escolher(escolhido, descricao);
            })(codigo);
        };
        pesquisa->Popup();
    };
}
